/*
 * Runs a first-person player from one Update: it reads the camera's yaw and the last velocity,
 * lets either Climb or Walk fill moveDirection, hands that to the character controller and then
 * compares ground contact in Land. The ladder trigger writes the climb fields from outside, while
 * this code passes the ladder's facing to playerrotate and the hiding of weapons to
 * weaponselector. speed, airTime and prevGrounded carry over between frames, so the order of the
 * steps matters. Damage is called by Land or through its registered name.
 */
#include "game/player/playercontroller.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/player/playerrotate.h"
#include "game/player/weaponselector.h"

namespace game {

using engine::Time;
using engine::Vector3;
using engine::touch::TouchControls;

namespace {

// Puts `clip` on a loop source; a different clip starts over.
void LoopClip(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip) {
  // Remembered before the assignment, since afterwards the two clips compare equal. Calling this
  // each frame with the same clip therefore lets it play on.
  const bool switched = source.clip.get() != clip.get();
  if (switched) source.clip = clip;
  source.loop = true;
  if (switched || !source.isPlaying()) source.Play();
}

// Switches the loop's clip without starting it.
void SwapLoop(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip) {
  if (source.clip.get() == clip.get()) return;
  // Read before the clip changes, so the new loop sounds only if the old one did.
  const bool wasPlaying = source.isPlaying();
  source.clip = clip;
  if (wasPlaying) source.Play();
}

}  // namespace

// Overwrites whatever was set for reference and the component fields below. weaponroot and head
// must be assigned by now, because both are dereferenced here.
void playercontroller::Awake() {
  reference = engine::GameObject::Create("New Game Object")->transform();
  weaponanimator = weaponroot->GetComponent<engine::Animator>();
  headanimator = head->GetComponent<engine::Animator>();
  controller = GetComponent<engine::CharacterController>();
  rotatescript = GetComponent<playerrotate>();
  inventory = GetComponent<weaponselector>();
}

void playercontroller::Start() {
  // speed defaults to 0 and both Climb and Footsteps divide by it, so it needs a value before the
  // first Update.
  speed = normalspeed;
  painflashtexture->CrossFadeAlpha(0, 0, true);
  // Starts the eye height at standing level; left at 0, the camera would sink until the first
  // grounded Walk.
  cameranextposition = camerahighposition;
}

void playercontroller::SetAnimatorBool(const char* name, bool value) {
  weaponanimator->SetBool(name, value);
  headanimator->SetBool(name, value);
}

void playercontroller::Update() {
  const float dt = Time::deltaTime;
  engine::Transform* self = transform();

  // Only the yaw is copied, so forward stays level and looking up or down does not slow the walk.
  reference->SetEulerAngles(Vector3(0, mycamera->eulerAngles().y, 0));
  forward = reference->forward();
  // A quarter turn of forward in the ground plane: (0, 0, 1) gives (1, 0, 0).
  right = Vector3(forward.z, 0, -forward.x);
  // Velocity from an earlier Move, seen in the body's axes, so z is the speed straight ahead.
  localvelocity = self->InverseTransformDirection(controller->velocity());

  // At the foot of a ladder the grounded player still walks; climbing begins once the feet are off
  // the ground. canclimb keeps its value from the last grounded Walk, so leaving the ground
  // crouched rules climbing out.
  if (climbladder && !controller->isGrounded() && canclimb) Climb();
  else Walk(controller->isGrounded());

  if (hitpoints <= 0) {
    engine::Transform* body = controller->transform();
    engine::Instantiate(Deadplayer->gameObject(), body->position(), body->rotation());
    engine::Destroy(controller->gameObject());
  }

  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw engine::MissingReference("playercontroller: no main camera");
  engine::Transform* view = cam->transform();
  const Vector3 local = view->localPosition();
  // Moves a share of the remaining way each frame. At dt 0.02 the share is 0.08, so crouching from
  // 1.75 towards 0.9 first gives 1.682. The clamp makes a very long frame stop on the target
  // instead of passing it.
  cameranewpositionY = engine::Mathf::Lerp(local.y, cameranextposition, engine::Mathf::Clamp(4 * dt, 0.0f, 1.0f));
  view->SetLocalPosition(Vector3(local.x, cameranewpositionY, local.z));

  SetAnimatorBool("grounded", controller->isGrounded());
  const float moving = glm::length(localvelocity);
  weaponanimator->SetFloat("speed", moving, dampTime, 0.1f);
  headanimator->SetFloat("speed", moving, dampTime, 0.1f);

  // moveDirection is a velocity, hence the dt. Ground contact is asked again after the move, so
  // Land sees a touchdown in the frame it happens.
  controller->Move(moveDirection * dt);
  Land(controller->isGrounded());

  // regen is in points per second: at 100, a player on 500 is back at 1000 after five seconds.
  if (hitpoints < maxhitpoints) hitpoints += regen * dt;

  // Shows a tenth of the hit points, so 1000 reads as 100.
  healthtext->text = std::to_string(engine::Mathf::RoundToInt(hitpoints / 10));
  // The flash's scale is 1000 whatever maxhitpoints says.
  painflashtexture->CrossFadeAlpha(1 - hitpoints / 1000, 0.5f, false);
}

// Replaces the whole of moveDirection, including y, so no gravity acts while climbing. Clearing
// airTime makes a fall from the ladder count from where the player lets go.
void playercontroller::Climb() {
  inventory->hideweapons = true;
  airTime = 0;
  crouching = false;
  if (glm::length(localvelocity) / speed >= 0.1f) LoopClip(*myAudioSource, climbloop);
  else myAudioSource->Stop();
  const Vector3 at = controller->transform()->position();
  // The pull towards the ladder line has length 1 however far away the line is, and stops within
  // 0.05 so the climber does not swing back and forth across it.
  addVector = glm::length(ladderposition - at) > 0.05f ? engine::Normalized(ladderposition - at) : Vector3(0);
  rotatescript->climbing = true;
  rotatescript->ladderforward = ladderforward;
  const float v = TouchControls::GetAxisRaw("Vertical");
  targetDirection = engine::Normalized(climbdirection) * v + addVector;
  moveDirection = targetDirection * climbspeed;
}

// Sets x and z of moveDirection afresh but carries y over from frame to frame, which is how jumps
// and falls build up. The stick steers in the air as well as on the ground.
void playercontroller::Walk(bool grounded) {
  inventory->hideweapons = false;
  rotatescript->climbing = false;
  const float h = TouchControls::GetAxisRaw("Horizontal");
  const float v = TouchControls::GetAxisRaw("Vertical");
  const Vector3 wanted = right * h + forward * v;
  // Normalising keeps diagonals no faster than straight lines and gives a half-pushed stick full
  // speed. The length test avoids normalising a zero vector, which would yield NaN.
  targetDirection = glm::length(wanted) > 1e-5f ? glm::normalize(wanted) : Vector3(0);
  targetVelocity = targetDirection;

  if (grounded) {
    airTime = 0;
    if (TouchControls::GetButtonDown("Crouch")) crouchcheck();
    canrun = canrun2 = canclimb = !crouching;
    controller->height = crouching ? crouchHeight : normalHeight;
    // Centring at half the height keeps the capsule's bottom at the object's origin: height 2 is
    // centred at 1, height 1 at 0.5.
    controller->center = Vector3(0, controller->height / 2, 0);
    cameranextposition = crouching ? cameralowposition : camerahighposition;
    // Tests for a held button, so keeping it down jumps again once nextjump has passed.
    if (TouchControls::GetButton("Jump") && Time::time > nextjump) {
      nextjump = Time::time + jumpinterval;
      moveDirection.y = jumpHeight;
      myAudioSource->PlayOneShot(jumpclip);
      SetAnimatorBool("jump", true);
      // Jumping out of a crouch stands up if there is head room. The capsule was already sized
      // above, so it grows on the next grounded frame.
      if (crouching) crouchcheck();
    } else {
      SetAnimatorBool("jump", false);
    }
    Footsteps();
  } else {
    airTime += Time::deltaTime;
    // With gravity 20, a jump that starts at 2 units a second stops rising after 0.1 s.
    moveDirection.y -= gravity * Time::deltaTime;
    // Pushed on through each airborne frame, so the wait runs from landing: after touching down at
    // 10 s with an interval of 1.5, the next jump comes after 11.5 s.
    nextjump = Time::time + jumpinterval;
    // Footsteps runs only on the ground, so its loop has to be silenced here.
    myAudioSource->Pause();
  }

  // Needs real forward motion in the body's axes, so a run grows out of a walk and never starts
  // backwards or against a wall.
  running = TouchControls::GetButton("Fire2") && canrun && canrun2 && localvelocity.z > 0.5f;
  speed = running ? runspeed : (crouching ? crouchspeed : normalspeed);
  // Without input the sideways motion stops but y is left alone, so gravity still acts.
  if (respondstoInput) {
    targetVelocity = targetDirection * speed;
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
  } else {
    moveDirection.x = 0;
    moveDirection.z = 0;
  }
}

// Runs before Walk sets speed for this frame, so it compares the last velocity with the speed
// chosen then. Below a tenth of it, under 0.4 at a walk of 4, the player counts as standing.
void playercontroller::Footsteps() {
  engine::AudioSource& source = *myAudioSource;
  if (glm::length(localvelocity) / speed < 0.1f) {
    source.Pause();
    return;
  }
  const engine::AudioClip* now = source.clip.get();
  // Exact float comparison works because speed is a plain copy of one of the three speed fields.
  if (speed == runspeed) {
    if (now == walkloop.get() || now == crouchloop.get()) SwapLoop(source, runloop);
  } else if (speed == crouchspeed) {
    if (now == walkloop.get() || now == runloop.get()) SwapLoop(source, crouchloop);
  } else {
    SwapLoop(source, walkloop);
  }
  source.loop = true;
  if (!source.isPlaying()) source.Play();
}

// airTime still holds the fall here, since Walk clears it only on the next grounded frame. With
// falldamage 50, three seconds in the air cost 300, while anything up to falltreshold costs
// nothing.
void playercontroller::Land(bool grounded) {
  if (!prevGrounded && grounded) {
    if (airTime > falltreshold) Damage(airTime * falldamage * 2);
    if (!myAudioSource->isPlaying() && Time::time > nextcheck) myAudioSource2->PlayOneShot(landclip);
    // Keeps the landing sound from repeating within 0.8 s, as on steps or bumpy ground.
    nextcheck = Time::time + 0.8f;
  }
  // Also sounds when the player walks off a ledge, because only the loss of ground contact is
  // tested.
  if (prevGrounded && !grounded) myAudioSource2->PlayOneShot(jumpclip);
  prevGrounded = grounded;
}

void playercontroller::crouchcheck() {
  // A single ray from the controller's position, so only what lies straight above it counts. Its
  // 2.2 reaches just past the standing height of 2.
  if (!engine::Physics::Raycast(controller->transform()->position(), engine::Vec3::up, 2.2f, mask)) crouching = !crouching;
}

void playercontroller::Damage(float damage) {
  // The receiver is found by message name. With the default recoilscale of 0.05, damage of 300
  // sends 100 and kicks the view 5 degrees.
  recoilCamera->gameObject()->SendMessage("dorecoil", engine::Value(damage / 3));
  if (!myAudioSource->isPlaying() && hitpoints >= 0 && !hurtsounds.empty()) {
    // Index 0 holds the clip played last, so it is never picked twice running. A single clip
    // is all there is to play.
    const int count = static_cast<int>(hurtsounds.size());
    const int pick = count > 1 ? engine::Random::Range(1, count) : 0;
    const engine::Ref<engine::AudioClip> clip = hurtsounds.at(static_cast<size_t>(pick));
    // The pitch stays on the source, so later landing and jump sounds use it too until the next
    // hurt sound.
    myAudioSource2->pitch = 0.9f + 0.1f * engine::Random::value();
    myAudioSource2->PlayOneShot(clip);
    std::swap(hurtsounds.at(static_cast<size_t>(pick)), hurtsounds.at(0));
  }
  // Subtracted last, so the sound test above sees the hit points from before this hit. Death is
  // left to Update.
  hitpoints -= damage;
}

// crouchcheck and Damage are registered as methods, so they can be reached by these strings;
// renaming a member in C++ does not change its string.
KESTREL_COMPONENT(playercontroller, Behaviour) {
  t.Field("respondstoInput", &playercontroller::respondstoInput);
  t.Field("mycamera", &playercontroller::mycamera);
  t.Field("reference", &playercontroller::reference);
  t.Field("jumpHeight", &playercontroller::jumpHeight);
  t.Field("jumpinterval", &playercontroller::jumpinterval);
  t.Field("nextjump", &playercontroller::nextjump);
  t.Field("maxhitpoints", &playercontroller::maxhitpoints);
  t.Field("hitpoints", &playercontroller::hitpoints);
  t.Field("regen", &playercontroller::regen);
  t.Field("healthtext", &playercontroller::healthtext);
  t.Field("hurtsounds", &playercontroller::hurtsounds);
  t.Field("painflashtexture", &playercontroller::painflashtexture);
  t.Field("alpha", &playercontroller::alpha);
  t.Field("recoilCamera", &playercontroller::recoilCamera);
  t.Field("gravity", &playercontroller::gravity);
  t.Field("rotatespeed", &playercontroller::rotatespeed);
  t.Field("speed", &playercontroller::speed);
  t.Field("normalspeed", &playercontroller::normalspeed);
  t.Field("runspeed", &playercontroller::runspeed);
  t.Field("crouchspeed", &playercontroller::crouchspeed);
  t.Field("crouchHeight", &playercontroller::crouchHeight);
  t.Field("crouching", &playercontroller::crouching);
  t.Field("normalHeight", &playercontroller::normalHeight);
  t.Field("camerahighposition", &playercontroller::camerahighposition);
  t.Field("cameralowposition", &playercontroller::cameralowposition);
  t.Field("cameranewpositionY", &playercontroller::cameranewpositionY);
  t.Field("cameranewposition", &playercontroller::cameranewposition);
  t.Field("cameranextposition", &playercontroller::cameranextposition);
  t.Field("dampTime", &playercontroller::dampTime);
  t.Field("moveAmount", &playercontroller::moveAmount);
  t.Field("smoothSpeed", &playercontroller::smoothSpeed);
  t.Field("forward", &playercontroller::forward);
  t.Field("moveDirection", &playercontroller::moveDirection);
  t.Field("right", &playercontroller::right);
  t.Field("movespeed", &playercontroller::movespeed);
  t.Field("localvelocity", &playercontroller::localvelocity);
  t.Field("climbladder", &playercontroller::climbladder);
  t.Field("ladderRotation", &playercontroller::ladderRotation);
  t.Field("ladderposition", &playercontroller::ladderposition);
  t.Field("ladderforward", &playercontroller::ladderforward);
  t.Field("climbdirection", &playercontroller::climbdirection);
  t.Field("climbspeed", &playercontroller::climbspeed);
  t.Field("canclimb", &playercontroller::canclimb);
  t.Field("addVector", &playercontroller::addVector);
  t.Field("running", &playercontroller::running);
  t.Field("canrun", &playercontroller::canrun);
  t.Field("myAudioSource", &playercontroller::myAudioSource);
  t.Field("myAudioSource2", &playercontroller::myAudioSource2);
  t.Field("walkloop", &playercontroller::walkloop);
  t.Field("runloop", &playercontroller::runloop);
  t.Field("crouchloop", &playercontroller::crouchloop);
  t.Field("climbloop", &playercontroller::climbloop);
  t.Field("jumpclip", &playercontroller::jumpclip);
  t.Field("landclip", &playercontroller::landclip);
  t.Field("targetDirection", &playercontroller::targetDirection);
  t.Field("canrun2", &playercontroller::canrun2);
  t.Field("hideselectedweapon", &playercontroller::hideselectedweapon);
  t.Field("targetVelocity", &playercontroller::targetVelocity);
  t.Field("falldamage", &playercontroller::falldamage);
  t.Field("airTime", &playercontroller::airTime);
  t.Field("falltreshold", &playercontroller::falltreshold);
  t.Field("prevGrounded", &playercontroller::prevGrounded);
  t.Field("Deadplayer", &playercontroller::Deadplayer);
  t.Field("weaponroot", &playercontroller::weaponroot);
  t.Field("head", &playercontroller::head);
  t.Field("weaponanimator", &playercontroller::weaponanimator);
  t.Field("headanimator", &playercontroller::headanimator);
  t.Field("mask", &playercontroller::mask);
  t.Field("controller", &playercontroller::controller);
  t.Field("rotatescript", &playercontroller::rotatescript);
  t.Field("inventory", &playercontroller::inventory);
  t.Field("nextcheck", &playercontroller::nextcheck);
  t.Method("crouchcheck", &playercontroller::crouchcheck);
  t.Method("Damage", &playercontroller::Damage);
}

}  // namespace game
