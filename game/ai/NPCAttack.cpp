#include "game/ai/NPCAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void NPCAttack::OnEnable() {}
void NPCAttack::Update() {}
void NPCAttack::LateUpdate() {}
void NPCAttack::Fire() {}
void NPCAttack::FireOneShot() {}

KESTREL_COMPONENT(NPCAttack, Behaviour) {
  t.Field("AIComponent", &NPCAttack::AIComponent);
  t.Field("WeaponEffectsComponent", &NPCAttack::WeaponEffectsComponent);
  t.Field("FPSWalker", &NPCAttack::FPSWalker);
  t.Field("playerObj", &NPCAttack::playerObj);
  t.Field("myTransform", &NPCAttack::myTransform);
  t.Field("targetPos", &NPCAttack::targetPos);
  t.Field("range", &NPCAttack::range);
  t.Field("inaccuracy", &NPCAttack::inaccuracy);
  t.Field("fireRate", &NPCAttack::fireRate);
  t.Field("burstShots", &NPCAttack::burstShots);
  t.Field("randomShots", &NPCAttack::randomShots);
  t.Field("force", &NPCAttack::force);
  t.Field("damage", &NPCAttack::damage);
  t.Field("isMeleeAttack", &NPCAttack::isMeleeAttack);
  t.Field("damageAmt", &NPCAttack::damageAmt);
  t.Field("doneShooting", &NPCAttack::doneShooting);
  t.Field("shotsFired", &NPCAttack::shotsFired);
  t.Field("randBurstState", &NPCAttack::randBurstState);
  t.Field("randShotsAmt", &NPCAttack::randShotsAmt);
  t.Field("shooting", &NPCAttack::shooting);
  t.Field("reloading", &NPCAttack::reloading);
  t.Field("mFlashState", &NPCAttack::mFlashState);
  t.Field("rayOrigin", &NPCAttack::rayOrigin);
  t.Field("targetDir", &NPCAttack::targetDir);
  t.Field("hitObject", &NPCAttack::hitObject);
  t.Field("muzzleFlash", &NPCAttack::muzzleFlash);
  t.Field("muzzleFlashTransform", &NPCAttack::muzzleFlashTransform);
  t.Field("firesnd", &NPCAttack::firesnd);
  t.Field("fireFxRandPitch", &NPCAttack::fireFxRandPitch);
  t.Field("aSource", &NPCAttack::aSource);
  t.Field("shootStartTime", &NPCAttack::shootStartTime);
  t.Method("FireOneShot", &NPCAttack::FireOneShot);
  t.Method("Fire", &NPCAttack::Fire);
}

}  // namespace game
