// The walker in water and on ladders: the vertical speed of climbing and swimming, the swimming
// forces, and drowning with the gasp on surfacing.
#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"

namespace game {

using engine::Mathf::Abs;
using engine::Mathf::Clamp;
using engine::Mathf::MoveTowards;
using engine::Physics;
using engine::Vector3;

// Sweeps the capsule between p1 and p2 as they stand, so they must be up to date before the call.
// A hit also overwrites hit2.
bool FPSRigidBodyWalker::BottomBelow() {
  return Physics::CapsuleCast(p1, p2, capsuleCheckRadius * 0.9f, -upVec, hit2, capsuleCastHeight, clipMask,
                              engine::QueryTriggerInteraction::Ignore);
}

// Replaces the body's vertical speed while climbing or swimming; a jump is left alone so that its
// own speed survives.
void FPSRigidBodyWalker::ClimbSwimVerticalSpeed() {
  if (!(climbing || swimming) || jumping) return;
  const float moveY = InputComponent->moveY;
  const float pitch = SmoothMouseLookComponent ? SmoothMouseLookComponent->inputY : 0.0f;
  if (moveY > 0.1f) {
    if (climbing) {
      // With climbSpeed 4, a level look climbs at 0.2, a pitch of 48 at 1.2 and a pitch of -48
      // descends at 0.8.
      verticalSpeedAmt = Clamp(climbSpeed * 0.25f * (pitch / 48) + 0.2f, -climbSpeed, climbSpeed);
    } else {
      verticalSpeedAmt = Clamp(verticalSpeedAmt, -swimSpeed, swimSpeed);
      if (belowWater) {
        // Swimming down at the bottom goes along it instead.
        verticalSpeedAmt = (pitch <= -15 && BottomBelow()) ? 0.0f : swimSpeed * pitch / 48 + 1;
      } else {
        // At the surface only a steep look down dives: with swimSpeed 4, a pitch of -60 gives 1 -
        // 5 = -4.
        verticalSpeedAmt = pitch < -55 ? 1 - swimSpeed * Abs(pitch / 48) : 0.0f;
      }
    }
  }
  // Without forward input the vertical speed is zeroed, which holds a climber in place on the
  // ladder.
  RigidbodyComponent->velocity = Vector3(velocity.x, moveY > 0.1f ? verticalSpeedAmt : 0.0f, velocity.z);
}

void FPSRigidBodyWalker::SwimmingForces(float now, float dt) {
  if (now < swimStartTime + 0.2f) {
    // Just in: a body that dropped in lately bobs back up unless it stands on the bottom.
    if (now < landStartTime + 0.3f && !BottomBelow())
      RigidbodyComponent->AddForce(upVec * swimmingVerticalSpeed, engine::ForceMode::VelocityChange);
    return;
  }
  const InputControl& input = *InputComponent;
  if (input.jumpHold) {
    if (belowWater) {
      // Builds up from 0 to 3 in 0.75 seconds, and the value is added as a velocity change on each
      // call.
      swimmingVerticalSpeed = MoveTowards(swimmingVerticalSpeed, 3, 4 * dt);
      // Rising on a held jump key from a held breath bars the water jump until the key is released
      // at the surface.
      if (holdingBreath) canWaterJump = false;
    } else {
      swimmingVerticalSpeed = 0;
    }
  } else if (input.crouchHold) {
    swimmingVerticalSpeed = MoveTowards(swimmingVerticalSpeed, -3, 4 * dt);
  } else if (belowWater) {
    // With no key held the body sinks slowly.
    swimmingVerticalSpeed = MoveTowards(swimmingVerticalSpeed, -0.2f, 4 * dt);
  } else {
    swimmingVerticalSpeed = 0;
  }
  if (!belowWater && !input.jumpHold) canWaterJump = true;
  RigidbodyComponent->AddForce(upVec * swimmingVerticalSpeed, engine::ForceMode::VelocityChange);
}

// Damage and the gasp share the dive clock: with a breath of 15 seconds, the drowning flag is set
// after 10 and damage starts after 15, repeating about every 1.75 seconds.
void FPSRigidBodyWalker::Drowning(float now) {
  FPSPlayer& player = *FPSPlayerComponent;
  if (player.invulnerable) return;
  if (holdingBreath) {
    if (now - diveStartTime > holdBreathDuration / 1.5f) drowning = true;
    if (now - diveStartTime > holdBreathDuration && drownStartTime < now) {
      player.ApplyDamage(drownDamage, nullptr, false);
      drownStartTime = now + 1.75f;
    }
  } else if (drowning) {
    // Only a dive long enough to set the flag ends in a gasp, and clearing it keeps that to one.
    const Vector3 at = mainCamTransform ? mainCamTransform->position() : myTransform->position();
    PlayAudioAtPos::PlayClipAt(player.gasp, at, 0.75f, 0, 1, 1, 500);
    drowning = false;
  }
}

}  // namespace game
