/*
 * Fires the player tank's gun and animates its recoil. Update turns a request, from the left
 * Control key or the Fire flag, into a normal shell or a slow-motion one, depending on what a ray
 * through the middle of the view hits. Either way the shot sets coolingdown, which blocks further
 * shots, and recoil, which starts the tilt that TurretBackRecoil and TurretForwardRecoil carry out
 * in turn. A slow-motion shot also freezes the hull through SetTankRunning until
 * EnableTankAfterSlowMoo releases it.
 */
#include "game/vehicles/FireScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/BulletTimeController.h"
#include "game/vehicles/AudioHandlingScript.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankButtonHandler.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankShellSlowMoo.h"
#include "game/vehicles/TankTurret.h"

namespace game {

engine::Ref<FireScript> FireScript::Instance;

KESTREL_STATICS(FireScript) { FireScript::Instance = nullptr; }

namespace {

constexpr int kSlowMooTankLayer = 12;
constexpr float kSlowMooMinDistance = 70;  // nearer tanks always get a normal shell
constexpr float kShellLife = 15;
constexpr float kTurretMaxAngularVelocity = 1.5f;
constexpr int kMuzzleSmoke = 5;
constexpr float kShutFarClip = 0.2f;
const engine::Vector3 kRecoilTilt{10, 0, 0};
constexpr float kTiltDone = 0.01f;

// Switches the objects that carry the sources rather than the sources themselves, and skips any
// that are unset.
void SwitchEngineSounds(engine::GameObject& hull, bool on) {
  auto* sounds = hull.GetComponent<AudioHandlingScript>();
  if (!sounds) return;
  for (engine::AudioSource* source :
       {sounds->IdleEngine.get(), sounds->RunningEngine.get(), sounds->Brakes.get(), sounds->Turret.get()})
    if (source) source->gameObject()->SetActive(on);
}

// Moves `body`'s local Euler angles a frame's share toward `goal`; true once there.
bool TiltToward(engine::Transform& body, const engine::Vector3& goal) {
  const engine::Vector3 now = body.localEulerAngles();
  // At 0.02 s a frame the share is 0.1, so a tilt from 0 toward 10 goes to 1, then 1.9, and so on.
  // The clamp keeps a frame longer than 0.2 s from asking for more than the whole way.
  const engine::Vector3 next = engine::LerpVec(now, goal, std::clamp(engine::Time::deltaTime * 5, 0.0f, 1.0f));
  // Steps that shrink like this never quite arrive, so a remainder of 0.01 or less is snapped to
  // the goal. From 10 away at 0.02 s a frame that takes 66 steps.
  if (glm::length(next - goal) > kTiltDone) {
    body.SetLocalEulerAngles(next);
    return false;
  }
  body.SetLocalEulerAngles(goal);
  return true;
}

}  // namespace

void FireScript::Awake() {
  // An inactive gun doesn't take over Instance from another one.
  if (gameObject()->activeInHierarchy()) Instance = this;
  TempRecoilForce = RecoilForce;
  if (Turret) {
    if (auto* body = Turret->GetComponent<engine::Rigidbody>()) {
      rigid = body;
      body->maxAngularVelocity = kTurretMaxAngularVelocity;
      body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    }
  }
}

void FireScript::Update() {
  // Fire is left set during the cooldown, so a request made through it goes off once the cooldown
  // ends, while a key press in that time is lost.
  if (coolingdown) return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::LeftControl) && !Fire) return;
  Fire = false;
  engine::Camera* view = engine::Camera::main();
  engine::RaycastHit hit;
  // Viewport coordinates run from 0 to 1, so this is the screen's centre. Without a main camera or
  // a hit, the shot is a normal one.
  const bool aimed = view && engine::Physics::Raycast(view->ViewportPointToRay({0.5f, 0.5f, 0}), hit);
  SlowMotion = aimed && hit.transform && SlowMooTarget(*hit.transform);
  if (SlowMotion) {
    // The controller is there: SlowMooTarget returns true only after finding it on this same
    // transform.
    hit.transform->GetComponent<EnemyTankController>()->SetEnabled(false);
    LaunchSlowMooShell(hit.transform.get(), hit.point);
  } else {
    FireNormalShell();
  }

  engine::Instantiate(groundSmoke.get(), transform()->position(), transform()->rotation());
  coolingdown = true;
  // Setting recoil and clearing originalPos starts the tilt over from its backward stroke, even if
  // the forward one was still running.
  recoil = true;
  originalPos = false;
  if (fireSmoke) fireSmoke->Emit(kMuzzleSmoke);
  if (SlowMotion) {
    SwitchEngineSounds(*gameObject(), false);
    if (fireSmoke) fireSmoke->Play();
  }
  // The push goes against the turret's forward. VelocityChange ignores the body's mass, so
  // RecoilForce acts as a speed. A null rigid, as EnableHingeJoint can leave it, skips the push.
  if (rigid) rigid->AddForce(-Turret->transform()->forward() * RecoilForce, engine::ForceMode::VelocityChange);
  if (auto* sounds = GetComponent<AudioHandlingScript>()) sounds->ShootSound();
}

// Every condition must hold, and any that fails means a normal shell. The distance is measured
// from the tank camera, not from the gun, and a target at exactly 70 is still too near.
bool FireScript::SlowMooTarget(const engine::Transform& hit) const {
  if (hit.gameObject()->layer != kSlowMooTankLayer) return false;
  if (glm::distance(hit.position(), KrellCamera::Instance->transform()->position()) <= kSlowMooMinDistance) return false;
  auto* enemy = hit.GetComponent<EnemyTankController>();
  if (!enemy || !enemy->SlowMoo) return false;
  const BulletTimeController& bullets = *BulletTimeController::Instance;
  return bullets.Timer <= 0 && bullets.HowManySlowMooIsActivated <= bullets.HowManySlowMooCanBeActiveInLevel;
}

// The tank is frozen and the level's camera and canvases are shut off before the shell appears.
// The shell is launched before the sequence starts, since StartSequence is handed the shell it
// follows.
void FireScript::LaunchSlowMooShell(engine::Transform* hitTransform, engine::Vector3 hitPoint) {
  BulletTimeController::Instance->TankSlowMooStart = true;
  DisableTankForSlowMoo();
  TempGameManager& level = *TempGameManager::Instance;
  if (level.CamObj) {
    if (auto* camera = level.CamObj->GetComponent<engine::Camera>()) {
      camera->SetEnabled(false);
      camera->farClipPlane = kShutFarClip;
    }
  }
  level.DisableCanvases();
  engine::Transform& muzzle = *bulletSpawnPosition->transform();
  engine::GameObject* copy = engine::Instantiate(ShellSlowMooBlueprint.get(), muzzle.position(), muzzle.rotation());
  auto& shell = *engine::Ref<TankShellSlowMoo>(copy->GetComponent<TankShellSlowMoo>());
  shell.Launch(force, hitTransform, hitPoint);
  // The sequence runs as a coroutine of this component, which the freeze leaves enabled; only the
  // drive, the turret and the engine sounds are switched off.
  StartCoroutine(bulletTimeController->StartSequence(&shell, hitPoint));
}

void FireScript::FireNormalShell() {
  // In the aim view the shell leaves from the aim camera, where the player looks.
  TankButtonHandler* buttons = TankButtonHandler::Instance.get();
  engine::Transform& from = buttons && buttons->aimButtoninfo.Aim ? *buttons->aimButtoninfo.CameraObj->transform()
                                                                  : *bulletSpawnPosition->transform();
  engine::GameObject* shell = engine::Instantiate(projectile.get(), from.position(), from.rotation());
  // Impulse divides by the shell's mass, so with the same force a heavier shell leaves more
  // slowly.
  if (auto* body = shell->GetComponent<engine::Rigidbody>())
    body->AddForce(shell->transform()->forward() * force, engine::ForceMode::Impulse);
  // The shell is removed 15 s after firing, hit or miss, so stray shells don't pile up.
  engine::Destroy(shell, kShellLife);
}

void FireScript::EnableHingeJoint() {
  engine::GameObject& turret = *Turret;
  // A turret that still has its body from before keeps it, and the recoil waits for the next hinge.
  rigid = turret.GetComponent<engine::Rigidbody>() ? nullptr : turret.AddComponent<engine::Rigidbody>();
  // Only a body added just now is set up here; one that was already on the turret keeps its own
  // settings.
  if (rigid) {
    rigid->maxAngularVelocity = kTurretMaxAngularVelocity;
    rigid->interpolation = engine::RigidbodyInterpolation::None;
    rigid->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
  }
  // The hinge comes after the body because it acts on the body of its own object.
  auto* hinge = turret.AddComponent<engine::HingeJoint>();
  hinge->connectedBody = hingeJointProperties.rigid;
  hinge->anchor = hingeJointProperties.Anchor;
  hinge->axis = hingeJointProperties.Axis;
  hinge->useSpring = true;
  hinge->spring.damper = hingeJointProperties.SpringDamper;
}

void FireScript::DisableHingeJoint() {
  engine::GameObject& turret = *Turret;
  // The hinge goes first, since it depends on the body removed next.
  if (auto* hinge = turret.GetComponent<engine::HingeJoint>()) engine::Destroy(hinge);
  if (auto* body = turret.GetComponent<engine::Rigidbody>()) engine::Destroy(body);
}

// False makes the hull kinematic, so forces no longer move it, and switches off the drive, the
// turret and the engine sounds; true reverses all of it. Earlier states aren't remembered, so a
// part that was already off before the freeze is on after the release. Parts the hull lacks are
// skipped.
void FireScript::SetTankRunning(bool running) {
  engine::GameObject& hull = *gameObject();
  if (auto* body = hull.GetComponent<engine::Rigidbody>()) body->isKinematic = !running;
  if (auto* drive = hull.GetComponent<TankController>()) drive->SetEnabled(running);
  if (auto* turret = hull.GetComponent<TankTurret>()) turret->SetEnabled(running);
  SwitchEngineSounds(hull, running);
}

void FireScript::DisableTankForSlowMoo() { SetTankRunning(false); }

void FireScript::EnableTankAfterSlowMoo() { SetTankRunning(true); }

// Gives the look of a shot without a shell, a cooldown or the shot's sound.
void FireScript::CutsceneFire() {
  engine::GameObject& turret = *Turret;
  rigid = turret.GetComponent<engine::Rigidbody>() ? nullptr : turret.AddComponent<engine::Rigidbody>();
  // A running animator could overwrite the turret's pose and hide the recoil.
  if (auto* animator = turret.GetComponent<engine::Animator>()) animator->SetEnabled(false);
  recoil = true;
  originalPos = false;
  engine::Instantiate(groundSmoke.get(), transform()->position(), transform()->rotation());
  if (rigid) rigid->AddForce(-turret.transform()->forward() * RecoilForce, engine::ForceMode::VelocityChange);
  EnableHingeJoint();
}

// The backward stroke. Each call moves the tilt by one frame's share, so it has to be called every
// frame; on arrival it hands over to TurretForwardRecoil through originalPos.
void FireScript::TurretBackRecoil() {
  if (!recoil) return;
  if (TiltToward(*Body->transform(), kRecoilTilt)) {
    recoil = false;
    originalPos = true;
  }
}

// The forward stroke, idle until the backward one has finished. It brings the body back to zero
// angles, and clearing originalPos ends the cycle.
void FireScript::TurretForwardRecoil() {
  if (!originalPos) return;
  if (TiltToward(*Body->transform(), {0, 0, 0})) originalPos = false;
}

// EnableHingeJoint copies the connected body, anchor, axis and damper from this record onto each
// new hinge.
KESTREL_RECORD(HingeJointProperties) {
  t.Field("rigid", &HingeJointProperties::rigid);
  t.Field("Anchor", &HingeJointProperties::Anchor);
  t.Field("Axis", &HingeJointProperties::Axis);
  t.Field("ConnectedAnchor", &HingeJointProperties::ConnectedAnchor);
  t.Field("Spring", &HingeJointProperties::Spring);
  t.Field("SpringDamper", &HingeJointProperties::SpringDamper);
}

KESTREL_COMPONENT(FireScript, Behaviour) {
  t.Field("bulletTimeController", &FireScript::bulletTimeController);
  t.Field("ShellSlowMooBlueprint", &FireScript::ShellSlowMooBlueprint);
  t.Field("projectile", &FireScript::projectile);
  t.Field("bulletSpawnPosition", &FireScript::bulletSpawnPosition);
  t.Field("Turret", &FireScript::Turret);
  t.Field("force", &FireScript::force);
  t.Field("RecoilForce", &FireScript::RecoilForce);
  t.Field("TempRecoilForce", &FireScript::TempRecoilForce);
  t.Field("coolingdown", &FireScript::coolingdown);
  t.Field("Body", &FireScript::Body);
  t.Field("recoil", &FireScript::recoil);
  t.Field("originalPos", &FireScript::originalPos);
  t.Field("groundSmoke", &FireScript::groundSmoke);
  t.Field("fireSmoke", &FireScript::fireSmoke);
  t.Field("Fire", &FireScript::Fire);
  t.Field("rigid", &FireScript::rigid);
  t.Field("hingeJointProperties", &FireScript::hingeJointProperties);
  t.Field("SlowMotion", &FireScript::SlowMotion);
  t.Method("EnableHingeJoint", &FireScript::EnableHingeJoint);
  t.Method("DisableHingeJoint", &FireScript::DisableHingeJoint);
  t.Method("DisableTankForSlowMoo", &FireScript::DisableTankForSlowMoo);
  t.Method("EnableTankAfterSlowMoo", &FireScript::EnableTankAfterSlowMoo);
  t.Method("CutsceneFire", &FireScript::CutsceneFire);
  t.Method("TurretBackRecoil", &FireScript::TurretBackRecoil);
  t.Method("TurretForwardRecoil", &FireScript::TurretForwardRecoil);
}

}  // namespace game
