/*
 * Fires an NPC's weapon in bursts by ray cast. A call of Fire shoots and opens a burst, which
 * Update carries on until the shot count is reached or the target is gone. FireOneShot aims, casts
 * the ray, deals the damage, plays the sound and leaves a flag from which LateUpdate shows the
 * muzzle flash. Both the pause between shots and the length of the flash are measured from
 * shootStartTime.
 */
#include "game/ai/NPCAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/LocationDamage.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/LeanColliderDamage.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

using engine::Vector3;

// Damage by the struck object's layer: the player and the lean collider, NPCs, props.
void DamageStruck(engine::GameObject& struck, float amount, engine::Transform* shooter, bool melee) {
  // Components are looked up on the struck object alone, not on its parents, and a layer not
  // listed here takes no damage.
  switch (struck.layer) {
    case 11:
    case 20:
      if (auto* player = struck.GetComponent<FPSPlayer>()) player->ApplyDamage(amount, shooter, melee);
      if (auto* lean = struck.GetComponent<LeanColliderDamage>()) lean->ApplyDamage(amount);
      break;
    case 13:
      // The zero direction, zero force and missing body mean that no push is passed on with the
      // damage.
      if (auto* npc = struck.GetComponent<CharacterDamage>())
        npc->ApplyDamage(amount, engine::Vec3::zero, shooter->position(), shooter, false, false, nullptr, 0);
      // With isPlayer false, the part hands the amount on without its multiplier and plays no
      // head-shot sound.
      if (auto* part = struck.GetComponent<LocationDamage>())
        part->ApplyDamage(amount, engine::Vec3::zero, shooter->position(), shooter, false, false);
      break;
    case 0:
      if (auto* apple = struck.GetComponent<AppleFall>()) apple->ApplyDamage(amount);
      if (auto* breakable = struck.GetComponent<BreakableObject>()) breakable->ApplyDamage(amount);
      if (auto* explosive = struck.GetComponent<ExplosiveObject>()) explosive->ApplyDamage(amount);
      if (auto* mine = struck.GetComponent<MineExplosion>()) mine->ApplyDamage(amount);
      break;
    default:
      break;
  }
}

}  // namespace

void NPCAttack::OnEnable() {
  AIComponent = GetComponent<AIR>();
  myTransform = transform();
  CameraControl* rig = nullptr;
  if (engine::Camera* cam = engine::Camera::main()) rig = cam->GetComponent<CameraControl>();
  // Without a camera rig, a playerObj that was set beforehand stays in use.
  if (rig && rig->playerObj) playerObj = rig->playerObj;
  if (engine::GameObject* player = playerObj.get()) {
    FPSWalker = player->GetComponent<FPSRigidBodyWalker>();
    FPSPlayer* fps = player->GetComponent<FPSPlayer>();
    if (fps && fps->weaponObj) WeaponEffectsComponent = fps->weaponObj->GetComponent<WeaponEffects>();
  }
  aSource = GetComponent<engine::AudioSource>();
  if (muzzleFlash) muzzleFlashTransform = muzzleFlash->transform();
  // Makes the weapon ready at once, even at time 0: with a fireRate of 0.5 this is -1, and -1 +
  // 0.5 lies before 0. It also puts the flash window in the past.
  shootStartTime = -2 * fireRate;
}

void NPCAttack::Fire() {
  // A reload pauses a burst without ending it, because shotsFired and doneShooting are left as
  // they are.
  if (reloading) {
    shooting = false;
    return;
  }
  if (!shooting) {
    FireOneShot();
    shootStartTime = engine::Time::time;
    shooting = true;
    // Opens the burst: from here on Update calls Fire by itself.
    doneShooting = false;
  } else if (shootStartTime + fireRate < engine::Time::time) {
    shooting = false;  // the next call fires
  }
}

void NPCAttack::Update() {
  // Done ahead of the Fire call below, so a shot that has become due is fired in this frame
  // instead of the next.
  if (shootStartTime + fireRate < engine::Time::time) shooting = false;
  // With burstShots 3 and randShotsAmt 2 the burst ends after five shots; losing the target ends
  // it sooner.
  if (!doneShooting && shotsFired < burstShots + randShotsAmt && TargetStillThere()) {
    Fire();
    // Drawn once per burst, after Update's first Fire call in it. Drawing each frame would keep
    // moving the burst's end.
    if (!randBurstState) {
      randShotsAmt = engine::Random::Range(0, randomShots);
      randBurstState = true;
    }
  } else {
    // Runs on each idle frame too, so the next outside call of Fire starts counting from 0.
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
  }
}

bool NPCAttack::TargetStillThere() const {
  const AIR* brain = AIComponent.get();
  const engine::Transform* target = brain ? brain->target.get() : nullptr;
  if (!target) return false;
  // The player counts as present by identity alone, whether the target is the body or the lean
  // object; another target needs an enabled AIR component.
  if (playerObj && target == playerObj->transform()) return true;
  if (FPSWalker && FPSWalker->leanObj && target == FPSWalker->leanObj->transform()) return true;
  return brain->TargetAIComponent && brain->TargetAIComponent->enabled();
}

void NPCAttack::FireOneShot() {
  AIR& brain = *AIComponent;
  const Vector3 here = myTransform->position();
  const Vector3 aimAt = brain.lastVisibleTargetPosition;
  targetPos = aimAt;
  // At 2.5 units or less the shot goes straight to the last seen position, with neither scatter
  // nor eye height added.
  if (engine::Distance(here, aimAt) > 2.5f) {
    const float x = engine::Random::Range(-inaccuracy, inaccuracy);
    const float y = engine::Random::Range(-inaccuracy, inaccuracy);
    const float z = engine::Random::Range(-inaccuracy, inaccuracy);
    targetPos += Vector3{x, y, z};
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    // A target without an AIR component is treated as the player, and the aim is raised while the
    // player stands; crouched or prone, it stays at the seen position.
    if (!brain.TargetAIComponent && walker && !walker->crouched && !walker->prone)
      targetPos += walker->transform()->up() * brain.targetEyeHeight;
  }

  rayOrigin = here + engine::Vec3::up * brain.eyeHeight;
  // The distance to targetPos also limits the ray below, so the bullet does not reach beyond the
  // aim point.
  targetDir = engine::Normalized(targetPos - rayOrigin);

  // The tracer starts at the muzzle, while the hit test starts at the eyes; both use the same
  // direction.
  if (muzzleFlash && WeaponEffectsComponent)
    WeaponEffectsComponent->BulletTracers(targetDir, muzzleFlashTransform->position(), -3, 0, false);

  hitObject = false;
  // The query reports the nearest first, so the first foreign hit is what the bullet meets.
  engine::Physics::RaycastNonAlloc(rayOrigin, targetDir, hits, engine::Distance(rayOrigin, targetPos), brain.searchMask);
  const engine::RaycastHit* struck = nullptr;
  for (const engine::RaycastHit& hit : hits) {
    // Passes over empty entries and the NPC's own colliders, which the ray may meet first as it
    // starts inside the body.
    if (hit.transform && !hit.transform->IsChildOf(myTransform.get())) {
      struck = &hit;
      break;
    }
  }

  if (struck) {
    hitObject = true;
    // Taken from the collider, so that a body part gets the hit by its own layer and components.
    engine::GameObject& obj = *struck->collider->gameObject();
    // The force grows as the physics step shrinks, keeping force times step constant: a force of
    // 20 becomes 10 at a step of 0.02 s and 20 at 0.01 s.
    if (engine::Rigidbody* body = struck->rigidbody.get())
      body->AddForceAtPosition(targetDir * (force / (engine::Time::fixedDeltaTime * 100.0f)), struck->point);
    // Hits on the player's two layers leave no impact effect.
    if (obj.layer != 11 && obj.layer != 20 && WeaponEffectsComponent)
      WeaponEffectsComponent->ImpactEffects(struck->collider.get(), struck->point, true, isMeleeAttack, struck->normal);
    // Each hit deals between one and two times the base damage, so a damage of 10 gives 10 to 20.
    damageAmt = engine::Random::Range(damage, 2 * damage);
    DamageStruck(obj, damageAmt, myTransform.get(), isMeleeAttack);
  }

  if (engine::AudioSource* source = aSource.get()) {
    source->clip = firesnd;
    source->pitch = engine::Random::Range(fireFxRandPitch, 1.0f);
    // Dividing by the volume evens out the source's own setting: at volume 0.5 the scale is 1.6,
    // and their product is 0.8. A muted source is skipped, which also avoids dividing by zero.
    if (source->volume > 0) source->PlayOneShot(firesnd, 0.8f / source->volume);
  }

  ++shotsFired;
  // Asks LateUpdate for one flash.
  mFlashState = true;
  // Update and LateUpdate must run after the shot to carry on the burst and put out the flash.
  SetEnabled(true);
}

void NPCAttack::LateUpdate() {
  engine::Renderer* flash = muzzleFlash.get();
  if (!flash) return;
  // The flash lasts for the first third or so of the shot interval, 0.099 s at a fireRate of 0.3.
  if (engine::Time::time - shootStartTime < 0.33f * fireRate) {
    if (mFlashState) {
      flash->SetEnabled(true);
      // Taking the request back lets the branch below switch the flash off when its time is over.
      mFlashState = false;
    }
  } else if (!mFlashState) {
    flash->SetEnabled(false);
  }
}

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
  // Registered by name next to the fields, so the strings must follow any renaming.
  t.Method("Fire", &NPCAttack::Fire);
  t.Method("FireOneShot", &NPCAttack::FireOneShot);
}

}  // namespace game
