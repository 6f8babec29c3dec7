// The normal shot: melee swing or recoil kick, spread, casts, hits and projectiles.
#include <cmath>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/LocationDamage.h"
#include "game/core/OrnObjectPool.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/PropDamage.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/AnimatorTrigger.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

using engine::Vector3;

namespace {

// HitObject switches on these layer numbers to choose which component takes the damage. An object
// on another layer still gets the push and the impact effects.
constexpr int kPropLayer = 0;
constexpr int kBreakableLayer = 1;
constexpr int kNpcLayer = 13;
constexpr int kSpreadRaySlot = 8;  // the one weapon whose unzoomed ray follows the spread
// Counted through hitCount, which FireOneShot sets to zero for each shot. If eight pellets land on
// flesh, three show an impact effect, and the cap leaves the damage of the other five untouched.
constexpr int kMaxFleshEffects = 3;

// These four tests answer false when the component is absent, so a weapon without its player parts
// shoots as if standing, unzoomed and outside the dead zone.
bool Zoomed(const WeaponBehavior& w) { return w.FPSPlayerComponent && w.FPSPlayerComponent->zoomed; }
bool DeadZoneAiming(const WeaponBehavior& w) { return w.MouseLookComponent && w.MouseLookComponent->dzAiming; }
bool Crouched(const WeaponBehavior& w) { return w.FPSWalkerComponent && w.FPSWalkerComponent->crouched; }
bool Prone(const WeaponBehavior& w) { return w.FPSWalkerComponent && w.FPSWalkerComponent->prone; }

// The string-length growth of spread and climb: (shots past the threshold + 1) to the power
// 1.2 / increase.
float Growth(int bulletsJustFired, int shotsBeforeRecoil, float increase) {
  // Callers use this only once bulletsJustFired is above the threshold, so the base is at least 2.
  // With a threshold of 4, a fifth shot and an increase of 2, it gives 2 to the power 0.6, about
  // 1.52. The increase divides the exponent, so a larger value makes the growth slower.
  return std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1), 1.2f / increase);
}

// Camera position, forward axis and the camera component of the level camera.
WeaponBehavior::ShotView ViewOf(const WeaponBehavior& w) {
  WeaponBehavior::ShotView v;
  v.transform = w.mainCamTransform.get();
  // A null transform is the sign of a missing camera, and FireOneShot tests for it before using
  // the view.
  if (!v.transform) return v;
  v.position = v.transform->position();
  v.forward = v.transform->forward();
  // This may be null even when the transform is set, so GunCast and LaunchProjectile each test it
  // before use.
  v.camera = v.transform->gameObject()->GetComponent<engine::Camera>();
  return v;
}

}  // namespace

// ---------------------------------------------------------------- the shot sequence

engine::Sequence WeaponBehavior::FireOneShot() {
  // Turns the camera to its kicked pose when the shot ends, whichever way it ends.
  struct KickAfterCasts {
    engine::Ref<engine::Transform> cam;
    engine::Quaternion kicked;
    KickAfterCasts(engine::Ref<engine::Transform> c, engine::Quaternion k) : cam(std::move(c)), kicked(k) {}
    // A copy would turn the camera a second time when it was destroyed, so copying is ruled out
    // and emplace builds the object in place.
    KickAfterCasts(const KickAfterCasts&) = delete;
    KickAfterCasts& operator=(const KickAfterCasts&) = delete;
    ~KickAfterCasts() {
      if (cam) cam->SetLocalRotation(kicked);
    }
  };
  // Declared outside the gun branch so that it lives until the sequence ends. Its destructor then
  // covers the early co_return exits as well as the normal end, and it stays empty for a melee
  // attack.
  std::optional<KickAfterCasts> kickAfterCasts;
  // A quick melee begun in a sprint is held back for 0.15 seconds. meleeActive is read again after
  // the wait, so the branch below follows its value at that moment.
  if (meleeActive && FPSWalkerComponent && FPSWalkerComponent->sprintActive) co_await engine::Wait(0.15f);
  hitCount = 0;
  const bool thirdPerson = IsThirdPerson();

  if (IsMeleeWeapon() || meleeActive) {
    // The swing animations are triggered before the wait and the cast comes after it, so the blow
    // lands partway through the swing.
    co_await engine::Wait(StartMeleeSwing(thirdPerson));
  } else {
    if (useWeaponKick && mainCamTransform) {
      // The kick is worked out now but turns the view only once this shot's casts are done:
      // the shot goes where the crosshair was, and the kick throws off the next one.
      const engine::Quaternion aimed = mainCamTransform->localRotation();
      WeaponKick();
      // WeaponKick turns the camera itself, so its result is read back here and kept for the end
      // of the shot. The aimed rotation must be restored before the loop, because ViewOf and
      // SprayDirection read the camera. No wait follows on this path, so the casts run in the same
      // step as the kick.
      kickAfterCasts.emplace(mainCamTransform, mainCamTransform->localRotation());
      mainCamTransform->SetLocalRotation(aimed);
    } else if (useWeaponKick) {
      WeaponKick();
    }
    // Called once, ahead of the pellet loop, so a shot of many pellets still costs one round.
    StartGunShot();
  }

  // Each pellet draws its own spread and then takes one of three ways: a melee cast, a gun cast or
  // a launched projectile.
  for (int pellet = 0; pellet < projectileCount; ++pellet) {
    direction = SprayDirection();
    const ShotView view = ViewOf(*this);
    if (!view.transform) {
      engine::Debug::LogError("WeaponBehavior.FireOneShot: \"" + GetName() + "\" has no level camera to shoot from");
      co_return;
    }
    float tpSpawnDist = 0;
    Vector3 eye{0, 0, 0};
    if (thirdPerson && playerObj) {
      engine::Transform* body = playerObj->transform();
      // The third-person shot is worked out from a point 0.8 units above the body's position,
      // along the body's own up axis.
      eye = body->position() + body->up() * 0.8f;
      // direction already holds about one unit of forward, so adding forward halves the spread
      // angle: a sideways 0.04 over 1 becomes 0.04 over 2. Unzoomed, this ray has no spread.
      const Vector3 aimDir = Zoomed(*this) ? view.forward + direction : view.forward;
      // The start is moved forward by the distance from camera to eye, so that objects between the
      // camera and the player are not taken as the aim point.
      const Vector3 start = view.position + view.forward * engine::Distance(view.position, eye);
      engine::RaycastHit aimHit;
      // When nothing is hit within range, a point well ahead of the camera stands in, so
      // lookDirection still has something to aim at.
      const Vector3 aimPoint = engine::Physics::Raycast(start, aimDir, aimHit, range, bulletMask)
                                   ? aimHit.point
                                   : view.position + (view.forward + direction) * 20.0f;
      lookDirection = engine::Normalized(aimPoint - eye);
      // Nine tenths of the way from the camera to the body: with the camera 4 units away, the
      // later ray or projectile starts 3.6 units ahead of the camera.
      tpSpawnDist = 0.9f * engine::Distance(body->position(), view.position);
    }

    // Pool entry 0 marks a weapon that hits by casting. A quick melee casts too, even when the
    // weapon in hand launches projectiles.
    if (projectilePoolIndex == 0 || meleeActive) {
      if (IsMeleeWeapon() || meleeActive) {
        MeleeCast(view, thirdPerson);
        if (meleeActive) break;  // a quick melee strikes once
        continue;
      }
      GunCast(view, thirdPerson, eye, tpSpawnDist);
      continue;
    }
    // A failed launch has already logged its reason, and the remaining projectiles of the shot are
    // dropped with it.
    if (!LaunchProjectile(view, thirdPerson, tpSpawnDist)) co_return;
  }
}

// Starts the swing animations and returns the seconds to wait before the cast. swingSide makes
// normal swings alternate, left when it is false and right when it is true. A possible backstab
// forces the right swing, while a quick melee plays its own animation and leaves swingSide as it
// was.
float WeaponBehavior::StartMeleeSwing(bool thirdPerson) {
  const bool backstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
  if ((!swingSide && !backstab) || meleeActive) {
    if (CameraAnimatorComponent) {
      CameraAnimatorComponent->speed = 1.6f;
      CameraAnimatorComponent->SetTrigger("CamMeleeSwingLeft");
    }
    if (meleeActive) {
      Trigger(WeaponAnimatorComponent.get(), "Melee");
      Trigger(PlayerModelAnim.get(), "OffhandMelee");
    } else {
      Trigger(WeaponAnimatorComponent.get(), "MeleeSwingLeft");
      Trigger(PlayerModelAnim.get(), "SwingLeft");
      swingSide = true;
    }
  } else {
    if (CameraAnimatorComponent) {
      CameraAnimatorComponent->speed = 1.7f;
      CameraAnimatorComponent->SetTrigger("CamMeleeSwingRight");
    }
    Trigger(WeaponAnimatorComponent.get(), "MeleeSwingRight");
    Trigger(PlayerModelAnim.get(), "SwingRight");
    swingSide = false;
  }
  // A quick melee's delay comes first, whichever view is in use.
  return meleeActive ? offhandMeleeDelay : thirdPerson ? tpMeleeSwingDelay : meleeSwingDelay;
}

void WeaponBehavior::StartGunShot() {
  // A weapon that reloads spends from its clip; one that does not has no clip to empty and spends
  // straight from the reserve.
  if (doReload) bulletsLeft -= 1;
  else ammo -= 1;
  if (burstFire) burstShotsFired += 1;
  Trigger(PlayerModelAnim.get(), "Fire");
  if (tpUseShotgunAnims && tpShotgunAnim && tpShotgunAnim->isInitialized()) tpShotgunAnim->SetTrigger("Pump");
  if (tpPistolAnim && tpPistolAnim->isInitialized()) tpPistolAnim->SetTrigger("Fire");
  PlayerAltAutoFireSources(nextFireTime);
}

void WeaponBehavior::MeleeCast(const ShotView& view, bool thirdPerson) {
  rangeAmt = meleeActive ? offhandMeleeRange : range;
  const float heightMod = FPSWalkerComponent ? FPSWalkerComponent->playerHeightMod : 0;
  const float radius = capsule ? 0.3f * capsule->radius : 0.0f;
  // The player's height modifier lengthens the sphere's reach by half its share: a range of 2 and
  // a modifier of 0.5 give 2.5. The ray keeps the plain range.
  float sphereLength = rangeAmt + rangeAmt * heightMod * 0.5f;
  float rayLength = rangeAmt;
  Vector3 castDir = weaponLookDirection + direction;
  Vector3 hitDir = direction;
  if (thirdPerson) {
    // In third person the cast starts at the camera behind the player, so both lengths grow by the
    // zoom distance to keep the reach in front of the body.
    const float extra = CameraControlComponent ? CameraControlComponent->zoomDistance : 0;
    castDir = view.forward;
    hitDir = view.forward;
    sphereLength += extra;
    rayLength += extra;
  }
  engine::RaycastHit meleeHit;
  // The thin ray is tried only when the sphere finds nothing, so one call strikes at most one
  // object.
  if (engine::Physics::SphereCast(view.position, radius, castDir, meleeHit, sphereLength, bulletMask) ||
      engine::Physics::Raycast(view.position, castDir, meleeHit, rayLength, bulletMask)) {
    HitObject(meleeHit, hitDir, false);
  }
}

// The gun's cast: the ray, the direction handed to the hit, and the direction of a ray through water.
void WeaponBehavior::GunCast(const ShotView& view, bool thirdPerson, Vector3 eye, float tpSpawnDist) {
  engine::RaycastHit gunHit;
  bool struck = false;
  Vector3 hitDir = weaponLookDirection + direction;
  Vector3 waterRayDir = direction;
  Vector3 waterHitDir = hitDir;
  if (thirdPerson) {
    // The first ray runs from the player's eye towards the aim point. If it finds nothing in range
    // the method ends here, before the tracers.
    if (!engine::Physics::Raycast(eye, lookDirection, gunHit, range, bulletMask)) return;
    hitDir = waterHitDir = lookDirection;
    struck = true;
    // A hit closer than 1.5 units is kept, so cover right in front of the player stops the shot
    // even if the camera sees past it. Farther hits are replaced by a second ray from ahead of the
    // camera, which carries the spread and may itself miss.
    if (gunHit.distance >= 1.5f) {
      const Vector3 start = view.position + view.forward * tpSpawnDist;
      hitDir = waterHitDir = view.forward + direction;
      struck = engine::Physics::Raycast(start, view.forward + direction, gunHit, range, bulletMask);
    }
  } else {
    const bool dz = DeadZoneAiming(*this);
    const int slot = PlayerWeaponsComponent ? PlayerWeaponsComponent->currentWeapon : -1;
    if (slot == kSpreadRaySlot) {
      struck = engine::Physics::Raycast(view.position, dz ? weaponLookDirection + direction : direction, gunHit,
                                        range, bulletMask);
    } else if (Zoomed(*this) && ZoomFirePosition) {
      // The ray passes from the camera through the fire position, while the push, the damage and
      // any ray through water use that object's forward axis.
      engine::Transform* fire = ZoomFirePosition->transform();
      struck = engine::Physics::Raycast(view.position, fire->position() - view.position, gunHit, range, bulletMask);
      hitDir = waterRayDir = waterHitDir = fire->forward();
    } else if (Zoomed(*this)) {
      struck = engine::Physics::Raycast(view.position, dz ? weaponLookDirection : direction, gunHit, range,
                                        bulletMask);
      waterHitDir = weaponLookDirection;
    } else {
      // The unzoomed ray goes through the exact centre of the screen without spread. The spread
      // here reaches only the direction given to the hit, the ray through water and the tracers.
      const engine::Ray centre = view.camera ? view.camera->ViewportPointToRay({0.5f, 0.5f, 0})
                                             : engine::Ray(view.position, view.forward);
      struck = engine::Physics::Raycast(centre, gunHit, range, bulletMask);
    }
  }
  if (struck) {
    HitObject(gunHit, hitDir, false);
    // The water surface takes its own hit first. A second ray then goes on from that point with
    // liquidMask, and its hit is flagged so that HitObject leaves out the effects.
    if (gunHit.collider && gunHit.collider->CompareTag("Water")) {
      engine::RaycastHit underWater;
      if (engine::Physics::Raycast(gunHit.point, waterRayDir, underWater, range, liquidMask))
        HitObject(underWater, waterHitDir, true);
    }
  }
  // Outside the test for a hit, so a first-person miss still draws its tracer.
  if (useTracers) StartCoroutine(EmitTracers(direction));
}

// Places one projectile, prepares it and pushes it off. It returns false when there is nothing to
// launch or the launched object has no rigid body, and the caller then ends the shot.
bool WeaponBehavior::LaunchProjectile(const ShotView& view, bool thirdPerson, float tpSpawnDist) {
  const float spawnDist = thirdPerson ? tpSpawnDist : DeadZoneAiming(*this) ? 0.5f : projSpawnForward;
  const engine::Quaternion spawnRot = view.transform->rotation();
  engine::GameObject* launched = nullptr;
  const Kind weapon = kind();
  // These two kinds are instantiated from their own blueprints; the other kinds are taken from the
  // object pool.
  if (weapon == Kind::FragGrenade || weapon == Kind::RPG) {
    const engine::Ref<engine::GameObject>& blueprint = weapon == Kind::RPG ? Rocket : Grenade;
    const float fpDist = DeadZoneAiming(*this) ? 0.5f : projSpawnForward;
    if (blueprint) launched = engine::Instantiate(blueprint.get(), view.position + view.forward * fpDist, spawnRot);
  } else {
    OrnObjectPool* pool = OrnObjectPool::instance.get();
    // The order of the tests matters: the pool must exist and the index must be in range before
    // the registry entry is read.
    const bool entryReady = pool && projectilePoolIndex > 0 &&
                            projectilePoolIndex < static_cast<int>(pool->objRegistry.size()) &&
                            !pool->objRegistry[static_cast<size_t>(projectilePoolIndex)].pooledObjs.empty();
    if (entryReady)
      launched = pool->SpawnPooledObj(projectilePoolIndex, view.position + view.forward * spawnDist, spawnRot);
  }
  if (!launched) {
    engine::Debug::LogError("WeaponBehavior.FireOneShot: \"" + GetName() + "\" has no projectile to launch (pool entry " +
                            std::to_string(projectilePoolIndex) + ")");
    return false;
  }
  projectile = launched;
  if (auto* projCollider = launched->GetComponent<engine::Collider>()) {
    // The projectile starts close to the player, so its collisions with the player's capsule are
    // turned off to let it leave without striking the shooter.
    if (FPSWalkerComponent && FPSWalkerComponent->capsule)
      engine::Physics::IgnoreCollision(projCollider, FPSWalkerComponent->capsule.get());
  }
  if (auto* arrow = launched->GetComponent<ArrowObject>()) {
    arrow->InitializeProjectile();
    // The pull strength scales both the added damage and the speed factor, so half a pull gives
    // half of damageAdd.
    arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
    arrow->velFactor = fireHoldMult;
    arrow->objectPoolIndex = projectilePoolIndex;
    const bool nearClip = view.camera && view.camera->nearClipPlane < 0.1f;
    arrow->visibleDelay = ((nearClip || thirdPerson) && !DeadZoneAiming(*this)) ? 0.2f : 0.0f;
  }
  projBody = launched->GetComponent<engine::Rigidbody>();
  if (!projBody) {
    engine::Debug::LogError("WeaponBehavior.FireOneShot: the projectile \"" + launched->GetName() +
                            "\" has no rigid body");
    return false;
  }
  // A pooled body can still carry the motion of its last flight, and the impulse below adds to
  // whatever velocity is there.
  projBody->velocity = Vector3{0, 0, 0};
  projBody->angularVelocity = Vector3{0, 0, 0};
  // A pulled weapon scales its force and then adds the minimum: a force of 30, a pull of 0.5 and a
  // minimum of 5 give 20. Without the pull option the full force is used.
  const float launchForce =
      pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
  projectileForceAmt = launchForce;
  projBody->AddForce((thirdPerson ? view.forward : direction) * launchForce, engine::ForceMode::Impulse);
  if (projRotUp > 0 || projRotSide > 0) {
    engine::Transform* t = launched->transform();
    // Each spin is drawn between one and one and a half times its setting, so a setting of zero
    // gives no spin on that axis. The torque is turned from the projectile's own axes into world
    // space.
    const float spinSide = engine::Random::Range(projRotSide, 1.5f * projRotSide);
    const float spinUp = engine::Random::Range(projRotUp, 1.5f * projRotUp);
    projBody->AddTorque(t->TransformDirection(Vector3{0, spinSide, 0}) +
                        t->TransformDirection(Vector3{spinUp, 0, 0}));
  }
  // Holding the throw burns the fuse down: a fuse of 4 seconds held to 0.75 leaves 4 * 0.25 + 0.2
  // = 1.2 seconds, and a full hold leaves 0.2.
  if (auto* grenade = launched->GetComponent<GrenadeObject>()) grenade->fuseTimeAmt = fuseTime * (1 - fireHoldMult) + 0.2f;
  // Cleared only after the arrow, the force and the fuse have read the hold, so it must stay below
  // them.
  fireHoldTimer = 0;
  fireHoldMult = 0;
  return true;
}

// ---------------------------------------------------------------- one hit

void WeaponBehavior::HitObject(engine::RaycastHit hit, Vector3 directionArg, bool isSecondCast) {
  if (!hit.collider) return;
  engine::GameObject* struck = hit.collider->gameObject();
  // Only bodies under gravity are pushed. With a force of 20, a step of 0.02 s applies 10 and a
  // step of 0.01 s applies 20; either way the impulse is 0.2.
  if (engine::Rigidbody* body = hit.rigidbody.get(); body && body->useGravity) {
    // Applied as a force over one physics step, so the push is the same at every step length.
    body->AddForceAtPosition(directionArg * (static_cast<float>(force) / (engine::Time::fixedDeltaTime * 100.0f)),
                             hit.point);
  }
  damageAmt = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);
  const Vector3 camPos = mainCamTransform ? mainCamTransform->position() : Vector3{0, 0, 0};
  auto hitTime = [this] {
    if (FPSPlayerComponent) FPSPlayerComponent->UpdateHitTime();
  };

  switch (struck->layer) {
    case kNpcLayer:
      // Damage and the hit time both depend on an enabled AI component, so a character whose AI is
      // off takes neither, though the impact effects below still play.
      if (auto* npc = struck->GetComponent<CharacterDamage>(); npc && npc->AIComponent && npc->AIComponent->enabled()) {
        npc->ApplyDamage(damageAmt, directionArg, camPos, myTransform.get(), true, false, nullptr, 0);
        hitTime();
      }
      if (auto* part = struck->GetComponent<LocationDamage>(); part && part->AIComponent && part->AIComponent->enabled()) {
        part->ApplyDamage(damageAmt, directionArg, camPos, myTransform.get(), true, false);
        hitTime();
      }
      break;
    case kBreakableLayer:
      if (auto* breakable = struck->GetComponent<BreakableObject>()) {
        breakable->ApplyDamage(damageAmt);
        hitTime();
      }
      break;
    case kPropLayer:
      if (auto* apple = struck->GetComponent<AppleFall>()) {
        apple->ApplyDamage(damageAmt);
        hitTime();
      }
      if (DamageFirstProp<BreakableObject, ExplosiveObject, MineExplosion>(struck, damageAmt)) hitTime();
      break;
    default:
      break;
  }
  // The ray through water stops here: it has pushed and damaged its target, but the impact effects
  // and marks belong to the first hit.
  if (isSecondCast) return;

  WeaponEffects* effects = WeaponEffectsComponent ? WeaponEffectsComponent.get() : WeaponEffects::Instance.get();
  if (!effects) return;
  const bool meleeAttack = IsMeleeWeapon() || meleeActive;
  if (struck->CompareTag("Flesh")) {
    hitCount += 1;
    if (hitCount <= kMaxFleshEffects) {
      // The effect is drawn 0.2 units back along the camera's forward axis, so it shows in front
      // of the body instead of inside it.
      const Vector3 back = mainCamTransform ? mainCamTransform->forward() * 0.2f : Vector3{0, 0, 0};
      effects->ImpactEffects(hit.collider.get(), hit.point - back, false, meleeAttack, hit.normal);
    }
    // Flesh leaves before BulletMarks, so no mark is placed on it, even for hits beyond the effect
    // limit.
    return;
  }
  effects->ImpactEffects(hit.collider.get(), hit.point, false, meleeAttack, hit.normal);
  // A trigger volume has no solid surface to hold a mark, so it gets the impact effect alone.
  if (!hit.collider->isTrigger) effects->BulletMarks(hit, meleeAttack);
}

// ---------------------------------------------------------------- spread and recoil

Vector3 WeaponBehavior::SprayDirection() {
  const bool selectableSemi = fireModeSelectable && semiAuto;
  float base;
  // A shotSpread of 0.06 becomes 0.02 when zoomed, or 0.012 in selectable semi-automatic fire.
  // Unzoomed it is 0.06 or 0.03. Crouching then takes a quarter off.
  if (Zoomed(*this) && !IsMeleeWeapon()) base = selectableSemi ? shotSpread / 5 : shotSpread / 3;
  else base = selectableSemi ? shotSpread * 0.5f : shotSpread;
  shotSpreadAmt = base * (Crouched(*this) ? 0.75f : 1.0f);

  float factor = 1;
  // With recoil increase on, spread starts at 1.2 times the base and follows Growth once the
  // string passes the threshold. With it off, the factor stays 1.
  if (useRecoilIncrease)
    factor = bulletsJustFired > shotsBeforeRecoil ? Growth(bulletsJustFired, shotsBeforeRecoil, aimDirRecoilIncrease)
                                                  : 1.2f;
  const float u = engine::Random::value();
  const float v = engine::Random::value();
  // Both offsets are spread evenly from minus to plus the limit, which fills a square. With a
  // depth of 1 they are slopes, so 0.05 is about 2.9 degrees. The result is slightly longer than a
  // unit vector.
  const Vector3 local{factor * shotSpreadAmt * (1 - 2 * u), factor * shotSpreadAmt * (1 - 2 * v), 1};
  engine::Transform* frame = IsThirdPerson() && mainCamTransform ? mainCamTransform.get() : myTransform.get();
  if (!frame) frame = transform();
  return frame->TransformDirection(local);
}

// Turns the camera by part of a random kick and, outside dead-zone aiming, feeds the lasting climb
// to the mouse look. In third person it changes nothing, so the rotation FireOneShot reads back
// equals the aimed one.
void WeaponBehavior::WeaponKick() {
  if (IsThirdPerson() || !mainCamTransform) return;
  const bool gun = !IsMeleeWeapon();
  if ((Zoomed(*this) || Prone(*this)) && gun) {
    kickUpAmt = kickUp;
    kickSideAmt = kickSide;
    kickRollAmt = kickRoll;
  } else {
    kickRollAmt = kickRoll * 0.5f;
    // Unsteady stances kick harder: a kickUp of 2 becomes 3.5, or 5.5 when crouched and moving,
    // while the roll is halved.
    const float mult = Crouched(*this) && (horizontal != 0 || vertical != 0) ? 2.75f : 1.75f;
    kickUpAmt = kickUp * mult;
    kickSideAmt = kickSide * mult;
  }
  // The side kick may go either way, but the upward one never falls below 1.5 times its amount, so
  // the view rises with every shot.
  const float side = engine::Random::Range(-2 * kickSideAmt, 2 * kickSideAmt);
  const float up = engine::Random::Range(1.5f * kickUpAmt, 2 * kickUpAmt);
  const bool dz = DeadZoneAiming(*this);
  if (!dz) {
    // The sign is drawn first and the size second, so the roll is at least half of kickRollAmt and
    // never close to zero.
    const float roll = engine::Random::value() > 0.5f ? engine::Random::Range(0.5f * kickRollAmt, kickRollAmt)
                                                      : engine::Random::Range(-kickRollAmt, -0.5f * kickRollAmt);
    randZkick = 1.5f * roll;
  }
  engine::Transform* cam = mainCamTransform.get();
  const Vector3 e = cam->localEulerAngles();
  kickRotation = engine::Euler(e.x - up, e.y - side, e.z);
  // Only a tenth of the turn is applied, so a kick of 6 degrees moves the view by about 0.6.
  cam->SetLocalRotation(engine::Slerp(cam->localRotation(), kickRotation, 0.1f));

  if (!useViewClimb || dz || !MouseLookComponent) return;
  SmoothMouseLook& look = *MouseLookComponent;
  if (!useRecoilIncrease) {
    if (viewClimbUp > 0) look.recoilY += up * 0.125f * viewClimbUp;
    // The side part changes sign from shot to shot, while viewClimbRight adds the same amount each
    // time and so makes a steady drift.
    if (viewClimbSide > 0 || viewClimbRight > 0) look.recoilX += side * 0.25f * viewClimbSide + viewClimbRight;
    return;
  }
  float d;
  // Lying prone holds the factor at 0.5 however long the string; otherwise it is 1.2 until the
  // threshold is passed and then grows.
  if (bulletsJustFired > shotsBeforeRecoil && !Prone(*this)) d = Growth(bulletsJustFired, shotsBeforeRecoil, viewKickIncrease);
  else d = Prone(*this) ? 0.5f : 1.2f;
  // For an up kick of 6 and a viewClimbUp of 1, a factor of 1.2 adds 0.15, against 0.75 on the
  // path without recoil increase.
  if (viewClimbUp > 0) look.recoilY += up * 0.125f * viewClimbUp * d / 6;
  if (viewClimbSide > 0 || viewClimbRight > 0) look.recoilX += (side * 0.25f * viewClimbSide + viewClimbRight) * d * 0.5f;
}

}  // namespace game
