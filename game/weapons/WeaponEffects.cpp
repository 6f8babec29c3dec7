#include "game/weapons/WeaponEffects.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Ref<WeaponEffects> WeaponEffects::Instance;

KESTREL_STATICS(WeaponEffects) {
  WeaponEffects::Instance = nullptr;
}

void WeaponEffects::Init() {
  Instance = this;
  weaponObj = gameObject();
}

void WeaponEffects::OnEnable() {
  Instance = this;
  weaponObj = gameObject();
}

void WeaponEffects::EmitRotatedParticle(engine::ParticleSystem* partSysToRotate, engine::Vector3 /*direction*/) {
  engine::ParticleSystem& system = *engine::Ref<engine::ParticleSystem>(partSysToRotate);
  system.Emit(engine::Mathf::RoundToInt(system.emission.rateOverTime.constant));
}

void WeaponEffects::BulletMarks(const engine::RaycastHit& /*hit*/, bool /*meleeAttack*/) {}

void WeaponEffects::BulletTracers(engine::Vector3 /*direction*/, engine::Vector3 /*position*/, float /*tracerDist*/,
                                  float /*tracerDistSwim*/, bool /*isPlayer*/) {}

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
