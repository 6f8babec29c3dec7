// The walker's posture machine (standing, crouched, prone) with its standing-room tests, the
// capsule and camera heights the camera rig follows, and leaning.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"

namespace game {

using engine::Physics;
using engine::Time;
using engine::Vector3;

namespace {
constexpr auto kIgnoreTriggers = engine::QueryTriggerInteraction::Ignore;
}

// A capsule from `start` up to the top sphere centre of a capsule `capsuleHeight` tall standing
// where this one stands; the room is there when nothing overlaps it.
bool FPSRigidBodyWalker::RoomBetween(const Vector3& start, float capsuleHeight) const {
  // The test runs on the member capsule's own radius, so a change to that radius moves the top of
  // every room test below.
  const Vector3 bottom = CapsuleBottom();
  const Vector3 top = bottom + myUpVec * (capsuleHeight - capsule->radius);
  return !Physics::CheckCapsule(start, top, capsuleCheckRadius * 0.9f, clipMask, kIgnoreTriggers);
}

// The lower sphere centre is taken a little above the current one, so the floor never counts.
bool FPSRigidBodyWalker::StandingRoomFromBody() const {
  return RoomBetween(myTransform->position() + myTransform->up() * 0.75f, standingCapsuleheight);
}

// Used for rising from prone, where the start is measured from the capsule's bottom instead of the
// body's position. The extra 0.1 lifts the lower sphere centre clear of the floor.
bool FPSRigidBodyWalker::StandingRoomFromGround() const {
  return RoomBetween(CapsuleBottom() + myUpVec * (capsule->radius + 0.1f), standingCapsuleheight);
}

// Same start as the standing test from the ground but with a lower top, so a body can go from
// prone to crouched under a ceiling too low for standing.
bool FPSRigidBodyWalker::CrouchRoom() const {
  return RoomBetween(CapsuleBottom() + myUpVec * (capsule->radius + 0.1f), crouchingCapsuleHeight);
}

// Health comes from the walker's own player, while the reviving flag comes from the shared
// instance when there is one. Anything under 1 counts as dead, so 0.5 hit points does too.
bool FPSRigidBodyWalker::DeadForGood() const {
  const FPSPlayer* player = FPSPlayer::Instance ? FPSPlayer::Instance.get() : FPSPlayerComponent.get();
  return FPSPlayerComponent->hitPoints < 1 && !player->isReviving;
}

// Runs crouch, prone, jump and then the camera checks, each seeing the flags the earlier steps
// left. crouchState and proneState make a held key act once: they are set when a press is handled
// and cleared on release.
void FPSRigidBodyWalker::Posture(float now) {
  const InputControl& input = *InputComponent;

  if (allowCrouch) {
    if (input.crouchHold && !swimming && !climbing) {
      // A press made during the delay isn't lost: the latch stays open, so a key still held acts
      // as soon as the delay has passed.
      if (!crouchState && now > lastCrouchTime + crouchDelay) {
        // Until the camera check below sets crouchRisen, a press counts as a wish to stand up.
        if (crouched || !crouchRisen) {
          if (StandingRoomFromBody()) {
            camDampSpeed = 0.2f;
            crouched = false;
            lastCrouchTime = now;
          }
        } else if (prone) {
          if (CrouchRoom()) {
            crouched = true;
            crouchRisen = false;
            camDampSpeed = 0.15f;
            prone = false;
          }
          // Both timers restart even when there was no room, so neither key can change the posture
          // again at once.
          lastCrouchTime = lastProneTime = now;
          sprintActive = false;
        } else {
          camDampSpeed = 0.1f;
          crouched = true;
          lastCrouchTime = lastProneTime = now;
          sprintActive = false;
        }
        // Set even when the rise was blocked, so trying again takes a release and a new press.
        crouchState = true;
      }
    } else {
      // Swimming or climbing also lands here with the key still down, which rearms it.
      crouchState = false;
      // Only a body that is down has anything to rise from (and the room test costs a query).
      if (crouched && (sprintActive || climbing || swimming) && StandingRoomFromBody()) {
        camDampSpeed = 0.2f;
        crouched = false;
      }
    }
  }

  if (allowProne) {
    if (input.proneHold && !swimming && !climbing && grounded) {
      if (!proneState && now > lastProneTime + proneDelay) {
        if (prone) {
          if (StandingRoomFromGround()) {
            camDampSpeed = 0.2f;
            prone = false;
          }
        } else {
          camDampSpeed = 0.1f;
          // Going prone drops the crouch, because the height code tests prone first and the two
          // postures are meant to exclude each other.
          crouched = false;
          prone = true;
          sprintActive = false;
        }
        lastProneTime = lastCrouchTime = now;
        // Rearms the camera checks at the end of this method, which set the flags again from the
        // measured camera height.
        crouchRisen = proneRisen = false;
        proneState = true;
      }
    } else {
      proneState = false;
      if (prone && (sprintActive || climbing || swimming) && StandingRoomFromGround()) {
        camDampSpeed = 0.2f;
        prone = false;
      }
    }
  }

  // A jump from low down first stands the body up, and the landing pause holds the jump itself.
  if (input.jumpHold && (crouched || prone) && (prone ? StandingRoomFromGround() : StandingRoomFromBody())) {
    crouched = prone = false;
    camDampSpeed = 0.2f;
    // Footsteps reads landStartTime too, so standing up this way also mutes ground steps for 0.3
    // seconds.
    lastProneTime = lastCrouchTime = landStartTime = now;
  }

  const engine::Transform* cam = mainCamTransform ? mainCamTransform.get() : CameraObj->transform();
  // Height is measured along upVec from the body's position, so it holds for a tilted up direction
  // as well.
  const float camHeight = engine::Dot(cam->position() - myTransform->position(), upVec);
  if (camHeight > 0.95f * standingCamHeight) {
    camDampSpeed = 0.1f;
    if (!prone) proneRisen = true;
  }
  proneMove = moving && prone;
  if (camHeight > 0.5f * crouchingCamHeight && !crouchRisen) {
    camDampSpeed = 0.1f;
    crouchRisen = true;
  }
}

void FPSRigidBodyWalker::CapsuleAndCameraHeight(float dt) {
  if (Time::timeSinceLevelLoad <= 0.5f) return;
  // A rate factor that is 1 for a height modifier of 0 and 2 for 2.24, so taller players change
  // height faster.
  const float h = playerHeightMod / 2.24f + 1;
  if (prone || DeadForGood()) {
    // Also the death posture: the view sinks to the prone height.
    midPos = proneCamHeight;
    // Set in one step, not eased: a crouching height of 1.15 gives 1.0 at once.
    capsule->height = crouchingCapsuleHeight / 1.15f;
  } else if (crouched) {
    midPos = crouchingCamHeight;
    // Works in both directions, shrinking from standing and growing from prone, at 4 * h units per
    // second.
    capsule->height = engine::Mathf::MoveTowards(capsule->height, crouchingCapsuleHeight, h * dt * 4);
  } else {
    midPos = standingCamHeight;
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    // With h = 1 and dt = 0.02 the capsule grows 0.072 per call in first person and 0.16 in third
    // person.
    const float grow = h * (thirdPerson ? 2.0f : 0.9f) * dt * 4;
    capsule->height = engine::Mathf::Min(capsule->height + grow, standingCapsuleheight);
  }
}

// Works out a signed sideways target in leanAmt, negative for left, and eases leanPos towards it.
void FPSRigidBodyWalker::Lean(float dt) {
  if (!allowLeaning) {
    if (leanCol) leanCol->SetEnabled(false);
    leanAmt = 0;
    return;
  }
  if (leanDistance <= 0) return;

  const InputControl& input = *InputComponent;
  // Holding both keys cancels out, the same as holding neither.
  const bool oneSide = input.leanLeftHold != input.leanRightHold;
  if (Time::timeSinceLevelLoad > 0.5f && FPSPlayerComponent->hitPoints > 0 && !sprintActive && !prone && grounded &&
      oneSide) {
    const Vector3 pos = myTransform->position();
    if (crouched) {
      leanCheckPos = pos;
      leanFactorAmt = crouchLeanAmt;
    } else {
      leanCheckPos = pos + upVec * capsuleCheckRadius;
      leanFactorAmt = standLeanAmt;
    }
    leanCheckPos2 = pos + upVec * (capsule->height * 0.5f - capsuleCheckRadius);
    const bool left = input.leanLeftHold;
    const Vector3 side = left ? -myTransform->right() : myTransform->right();
    const float reach = leanDistance * leanFactorAmt;
    // The sweep is all or nothing: a hit anywhere within the reach gives no lean, not a shorter
    // one.
    const bool blocked =
        Physics::CapsuleCast(leanCheckPos, leanCheckPos2, capsuleCheckRadius * 0.8f, side, reach, clipMask, kIgnoreTriggers);
    leanAmt = blocked ? 0.0f : (left ? -reach : reach);
  } else {
    leanAmt = 0;
  }

  // The sphere jumps straight to the target offset, while leanPos takes about 0.1 seconds to
  // follow.
  if (sphereCol && sphereCol->enabled()) sphereCol->center.x = leanAmt;
  leanPos = engine::Mathf::SmoothDamp(leanPos, leanAmt, leanVel, 0.1f, engine::Mathf::Infinity, dt);
  if (leanCol) {
    const bool leaning = engine::Mathf::Abs(leanAmt) > 0.1f;
    leanCol->SetEnabled(leaning);
    if (leaning) leanCol->height = crouched ? 0.75f : 1.5f;
  }
}

}  // namespace game
