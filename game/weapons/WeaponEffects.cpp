/*
 * Turns shots and blasts into particles by moving particle systems and telling them to emit a
 * burst sized from their emission rate. To aim particles, BulletTracers and EmitRotatedParticle
 * emit first, copy the live particles into activeParticles, overwrite the velocity of the newest
 * and write the copy back. They share that buffer and numParticlesAlive, so each use overwrites
 * the last, and Init or OnEnable must have sized the buffer first. Init also finds the player's
 * weapon and walker, which BulletTracers consults to pick between the tracer systems and bubbles.
 */
#include "game/weapons/WeaponEffects.h"

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/ai/KillContract.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

// Held by whichever component ran Init or was enabled last; a second one silently takes over.
engine::Ref<WeaponEffects> WeaponEffects::Instance;

KESTREL_STATICS(WeaponEffects) {
  WeaponEffects::Instance = nullptr;
}

namespace {

// The emission rate read as a burst size, halves to even.
int RoundedRate(const engine::ParticleSystem& system) {
  // A rate of 2.5 gives 2 and 3.5 gives 4; at 0.5 or below nothing is emitted.
  return engine::Mathf::RoundToInt(system.emission.rateOverTime.constant);
}

// The walker of the player the camera rig follows; null when a link is missing.
FPSRigidBodyWalker* RigWalker() {
  TempGameManager* manager = TempGameManager::Instance.get();
  engine::GameObject* cam = manager ? manager->CamObj.get() : nullptr;
  CameraControl* rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
  engine::GameObject* player = rig ? rig->playerObj.get() : nullptr;
  return player ? player->GetComponent<FPSRigidBodyWalker>() : nullptr;
}

}  // namespace

void WeaponEffects::Init() {
  Instance = this;
  weaponObj = gameObject();
  // Without a player the weapon and walker links are left as they are. BulletTracers copes with
  // both being null.
  if (FPSPlayer::Instance) {
    PlayerWeaponsComponent = weaponObj->GetComponentInChildren<PlayerWeapons>();
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    FPSWalkerComponent = RigWalker();
  }
  // The size is fixed at kParticleBuffer and caps how many particles one read can return.
  activeParticles.assign(kParticleBuffer, engine::Particle{});
}

// Takes over Instance and renews the buffer, but does not look up the weapon or walker again; that
// is left to Init.
void WeaponEffects::OnEnable() {
  Instance = this;
  weaponObj = gameObject();
  activeParticles.assign(kParticleBuffer, engine::Particle{});
}

void WeaponEffects::EmitRotatedParticle(engine::ParticleSystem* partSysToRotate, engine::Vector3 direction) {
  engine::ParticleSystem& system = *engine::Ref<engine::ParticleSystem>(partSysToRotate);
  // Kept in a variable because the loop below needs the same count to tell new particles from old
  // ones.
  const int emitted = RoundedRate(system);
  system.Emit(emitted);
  // Without re-aiming, the new particles keep the velocities their system gave them.
  if (!rotateParticle) return;
  const int size = static_cast<int>(activeParticles.size());
  numParticlesAlive = system.GetParticles(activeParticles.data(), size);
  // The newest particles are the last ones read.
  for (int i = numParticlesAlive - 1; i >= numParticlesAlive - emitted && i >= 0; --i) {
    // With 40 alive and 6 emitted, i runs from 39 down to 34. If fewer are alive than were
    // emitted, the i >= 0 test stops the loop at the first particle.
    const float startSpeed = system.main.startSpeed.constant;
    // Splits the particles about evenly into slow and fast ones. At a start speed of 10 the slow
    // half gets 1 to 10 and the fast half 12.5 to 17.5, so none fall between. Clamping, unlike
    // scaling, makes the limits themselves come up often.
    if (engine::Random::value() > 0.5f) {
      randvel = startSpeed * engine::Mathf::Clamp(engine::Random::value(), 0.1f, 1.0f);
    } else {
      randvel = startSpeed + startSpeed * engine::Mathf::Clamp(engine::Random::value(), 0.25f, 0.75f);
    }
    activeParticles[static_cast<std::size_t>(i)].velocity = direction * randvel;
  }
  // The loop changed only a copy; without this write the system would keep the old velocities.
  system.SetParticles(activeParticles.data(), numParticlesAlive);
}

void WeaponEffects::BulletMarks(const engine::RaycastHit& /*hit*/, bool /*meleeAttack*/) {}

void WeaponEffects::BulletTracers(engine::Vector3 direction, engine::Vector3 position, float tracerDist,
                                  float tracerDistSwim, bool isPlayer) {
  // A missing look or walker (no first-person rig in the scene) counts as first person on land.
  WeaponBehavior* weapon = WeaponBehaviorComponent.get();
  SmoothMouseLook* look = weapon ? weapon->MouseLookComponent.get() : nullptr;
  const bool thirdPerson = look && look->thirdPerson;
  // The player's own system serves first person only; a player in third person shares the NPC
  // tracers.
  tracerParticles = isPlayer && !thirdPerson ? playerTracerParticles : npcTracerParticles;

  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  // The walker is the player's, so a player holding breath turns NPC tracers into bubbles too.
  // Bubbles sit behind the point, against the shot: a swim distance of 2 puts them 2 units back.
  // With no bubble system nothing is drawn, and no tracer replaces it.
  if (walker && walker->holdingBreath) {
    if (engine::ParticleSystem* bubbles = bubbleParticles.get()) {
      bubbles->transform()->SetPositionAndRotation(position - direction * tracerDistSwim,
                                                   engine::LookRotation(direction));
      bubbles->Emit(RoundedRate(*bubbles));
    }
    return;
  }
  engine::ParticleSystem* tracer = tracerParticles.get();
  if (!tracer) return;
  // Tracers start ahead of the given point, the opposite side from the bubbles.
  tracer->transform()->SetPosition(position + direction * tracerDist);
  tracer->Emit(RoundedRate(*tracer));
  const int size = static_cast<int>(activeParticles.size());
  numParticlesAlive = tracer->GetParticles(activeParticles.data(), size);
  // Only the newest particle is aimed, so a system whose rate rounds above 1 leaves the rest on
  // their own course. `direction` is not normalised here, so its length scales the tracer's speed.
  if (numParticlesAlive > 0) {
    activeParticles[static_cast<std::size_t>(numParticlesAlive - 1)].velocity =
        direction * tracer->main.startSpeed.constant;
  }
  tracer->SetParticles(activeParticles.data(), numParticlesAlive);
}

void WeaponEffects::ExplosionEffect(engine::Vector3 position) {
  // The same object serves each blast, so a new explosion moves it away from the last position.
  explosionObj = explosion;
  engine::GameObject& effect = *explosionObj;
  effect.transform()->SetPosition(position);
  // Only direct children are visited, and those without a particle system are skipped. partSys
  // ends up holding the last one that emitted.
  const std::vector<engine::Transform*> children = effect.transform()->children();
  for (engine::Transform* child : children) {
    auto* system = child->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!system) continue;
    partSys = system;
    system->Emit(RoundedRate(*system));
  }
}

// Always asks for removal without the busy exception that the weapon's method passes. The game::
// prefix reaches the free function that this member's name would otherwise hide.
void WeaponEffects::RemoveFromDogSigth(engine::GameObject* obj) { game::RemoveFromDogSigth(obj, DogRemoval::Always); }

// Binds each field to a name string, so renaming a member means keeping its string in step.
// activeParticles is left out, since Init and OnEnable build it.
KESTREL_COMPONENT(WeaponEffects, Behaviour) {
  using W = WeaponEffects;
  t.Field("PlayerWeaponsComponent", &W::PlayerWeaponsComponent);
  t.Field("WeaponBehaviorComponent", &W::WeaponBehaviorComponent);
  t.Field("FPSWalkerComponent", &W::FPSWalkerComponent);
  t.Field("weaponObj", &W::weaponObj);
  t.Field("dirtImpact", &W::dirtImpact);
  t.Field("metalImpact", &W::metalImpact);
  t.Field("woodImpact", &W::woodImpact);
  t.Field("waterImpact", &W::waterImpact);
  t.Field("glassImpact", &W::glassImpact);
  t.Field("fleshImpact", &W::fleshImpact);
  t.Field("stoneImpact", &W::stoneImpact);
  t.Field("explosion", &W::explosion);
  t.Field("explosionObj", &W::explosionObj);
  t.Field("waterSplash", &W::waterSplash);
  t.Field("rippleEffect", &W::rippleEffect);
  t.Field("bubblesEffect", &W::bubblesEffect);
  t.Field("splashTrail", &W::splashTrail);
  t.Field("impactObj", &W::impactObj);
  t.Field("impactObjID", &W::impactObjID);
  t.Field("npcTracerParticles", &W::npcTracerParticles);
  t.Field("playerTracerParticles", &W::playerTracerParticles);
  t.Field("bubbleParticles", &W::bubbleParticles);
  t.Field("dirtMarksID", &W::dirtMarksID);
  t.Field("metalMarksID", &W::metalMarksID);
  t.Field("woodMarksID", &W::woodMarksID);
  t.Field("glassMarksID", &W::glassMarksID);
  t.Field("stoneMarksID", &W::stoneMarksID);
  t.Field("dirtMarksMeleeID", &W::dirtMarksMeleeID);
  t.Field("metalMarksMeleeID", &W::metalMarksMeleeID);
  t.Field("woodMarksMeleeID", &W::woodMarksMeleeID);
  t.Field("markObjID", &W::markObjID);
  t.Field("defaultImpactSounds", &W::defaultImpactSounds);
  t.Field("metalImpactSounds", &W::metalImpactSounds);
  t.Field("woodImpactSounds", &W::woodImpactSounds);
  t.Field("waterImpactSounds", &W::waterImpactSounds);
  t.Field("glassImpactSounds", &W::glassImpactSounds);
  t.Field("fleshImpactSounds", &W::fleshImpactSounds);
  t.Field("stoneImpactSounds", &W::stoneImpactSounds);
  t.Field("defaultImpactSoundsMelee", &W::defaultImpactSoundsMelee);
  t.Field("metalImpactSoundsMelee", &W::metalImpactSoundsMelee);
  t.Field("woodImpactSoundsMelee", &W::woodImpactSoundsMelee);
  t.Field("fleshImpactSoundsMelee", &W::fleshImpactSoundsMelee);
  t.Field("stoneImpactSoundsMelee", &W::stoneImpactSoundsMelee);
  t.Field("hitSound", &W::hitSound);
  t.Field("hitVolumeAmt", &W::hitVolumeAmt);
  t.Field("partSys", &W::partSys);
  t.Field("tracerParticles", &W::tracerParticles);
  t.Field("numparticles", &W::numparticles);
  t.Field("numParticlesAlive", &W::numParticlesAlive);
  t.Field("rotateParticle", &W::rotateParticle);
  t.Field("randvel", &W::randvel);
  t.Field("EnemyAIObj", &W::EnemyAIObj);
  t.Field("hitAtBodyPart", &W::hitAtBodyPart);
}

}  // namespace game
