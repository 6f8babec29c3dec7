/*
 * Fires an enemy tank's gun on request. Update passes three gates in order: a player must exist,
 * the cool-down must be over, and Fire must be raised. It then launches a shell marked with this
 * tank, starts the cool-down, and adds smoke, recoil and sound.
 */
#include "game/vehicles/EnemyFireScript.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/AudioHandlingScript.h"
#include "game/vehicles/EnemyShellScript.h"
#include "game/vehicles/TankController.h"

namespace game {

void EnemyFireScript::Awake() {
  TempRecoilForce = RecoilForce;
  // Update counts cooldownCounter itself down, so the full time is kept here to refill it.
  originalCounter = cooldownCounter;
}

void EnemyFireScript::Update() {
  // SoldierMode selects which player object must exist. While it is missing, the cool-down stands
  // still too.
  const bool player = engine::PlayerPrefs::GetInt("SoldierMode") == 1 ? static_cast<bool>(FPSPlayer::Instance)
                                                                        : static_cast<bool>(TankController::instance);
  if (!player) return;
  // Returns before Fire is looked at, so a request made during the cool-down stays pending. The
  // frame that ends the cool-down returns as well: with 0.01 left and a frame of 0.02 the counter
  // is refilled, and the shot comes on the next update at the earliest.
  if (coolingdown) {
    cooldownCounter -= engine::Time::deltaTime;
    if (cooldownCounter <= 0) {
      coolingdown = false;
      cooldownCounter = originalCounter;
    }
    return;
  }
  if (!Fire) return;
  // Taken down before the shot, so one request gives one shell.
  Fire = false;
  engine::Transform& muzzle = *bulletSpawnPosition->transform();
  engine::GameObject* shell = engine::Instantiate(&*projectile, muzzle.position(), muzzle.rotation());
  // Tells the shell which tank fired it. The wrapped lookups here expect the projectile to carry
  // both an EnemyShellScript and a Rigidbody.
  engine::Ref<EnemyShellScript>(shell->GetComponent<EnemyShellScript>())->TankRef = gameObject();
  // An impulse is divided by the mass: a force of 100 gives a shell of mass 2 a speed of 50.
  engine::Ref<engine::Rigidbody>(shell->GetComponent<engine::Rigidbody>())->AddForce(shell->transform()->forward() * force, engine::ForceMode::Impulse);
  // Limits the shell's life to 15 seconds, so one that hits nothing does not stay in the scene.
  engine::Destroy(shell, 15);
  coolingdown = true;
  recoil = true;
  originalPos = false;
  if (groundSmoke) engine::Instantiate(groundSmoke.get(), transform()->position(), transform()->rotation());
  if (fireSmoke) {
    if (auto* particles = fireSmoke->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  // The kick is opposite to the turret's facing, not the hull's. VelocityChange ignores mass, so
  // RecoilForce is the speed added, however heavy the tank is.
  if (rigid) rigid->AddForce(-Turret->transform()->forward() * RecoilForce, engine::ForceMode::VelocityChange);
  // The sound script must sit on this same object.
  engine::Ref<AudioHandlingScript>(GetComponent<AudioHandlingScript>())->ShootSound();
}

KESTREL_RECORD(EnemyFireJointLimits) {
  t.Field("min", &EnemyFireJointLimits::min);
  t.Field("max", &EnemyFireJointLimits::max);
}

KESTREL_COMPONENT(EnemyFireScript, Behaviour) {
  using F = EnemyFireScript;
  t.Field("projectile", &F::projectile);
  t.Field("bulletSpawnPosition", &F::bulletSpawnPosition);
  t.Field("Turret", &F::Turret);
  t.Field("force", &F::force);
  t.Field("RecoilForce", &F::RecoilForce);
  t.Field("cooldownCounter", &F::cooldownCounter);
  t.Field("originalCounter", &F::originalCounter);
  t.Field("coolingdown", &F::coolingdown);
  t.Field("Body", &F::Body);
  t.Field("recoil", &F::recoil);
  t.Field("originalPos", &F::originalPos);
  t.Field("joint", &F::joint);
  t.Field("jointRotationLimit", &F::jointRotationLimit);
  t.Field("inputSteer", &F::inputSteer);
  t.Field("maximumRotationLimit", &F::maximumRotationLimit);
  t.Field("useLimitsForRotation", &F::useLimitsForRotation);
  t.Field("thrust", &F::thrust);
  t.Field("groundSmoke", &F::groundSmoke);
  t.Field("fireSmoke", &F::fireSmoke);
  t.Field("Fire", &F::Fire);
  t.Field("rigid", &F::rigid);
  t.Field("TempRecoilForce", &F::TempRecoilForce);
  t.Method("EnableHingeJoint", &F::EnableHingeJoint);
  t.Method("DisableHingeJoint", &F::DisableHingeJoint);
}

}  // namespace game
