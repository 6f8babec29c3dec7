/*
 * Flies a pooled arrow, sticks it into what its ray meets and returns it to the pool.
 * InitializeProjectile must run before each flight, since it fetches the components and clears the
 * last shot's state. Update then casts a ray each frame until HitTarget sets `hit`; from there it
 * only counts down to recycling and watches whether the struck collider is still enabled.
 * HitTarget freezes the arrow, attaches it to a moving body through a holder, and passes the
 * damage to DamageStruck, which chooses by layer.
 */
#include "game/weapons/ArrowObject.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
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
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/PropDamage.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPropLayer = 0;
constexpr int kBreakableLayer = 1;
constexpr int kNpcLayer = 13;
constexpr float kNpcStickDepth = 0.15f;  // from the struck collider's centre towards the hit point
// Below this speed the velocity gives no dependable direction, so the arrow keeps its last
// rotation.
constexpr float kMinTurnSpeed = 0.01f;

engine::Transform* PoolTransform() { return OrnObjectPool::instance->transform(); }

template <class T>
bool AIEnabled(const T& damageTaker) {
  // False when the AI link is missing or its component is switched off; such a character takes no
  // arrow damage.
  return damageTaker.AIComponent && damageTaker.AIComponent->enabled();
}

}  // namespace

void ArrowObject::Start() {
  engine::Camera* cam = engine::Camera::main();
  engine::Ref<CameraControl> rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
  FPSPlayerComponent = rig->playerObj->GetComponent<FPSPlayer>();
}

// Undoes everything HitTarget and ComeLoose changed, because the same object is launched again and
// again.
void ArrowObject::InitializeProjectile() {
  hit = false;
  falling = false;
  AmmoPickupComponent = GetComponent<AmmoPickup>();
  // An arrow in flight cannot be collected; HitTarget switches the pick-up on.
  AmmoPickupComponent->SetEnabled(false);
  myRigidbody = GetComponent<engine::Rigidbody>();
  myBoxCol = GetComponent<engine::BoxCollider>();
  myMeshRenderer = GetComponent<engine::MeshRenderer>();
  myMeshRenderer->SetEnabled(false);
  // Back from the widened box that HitTarget leaves behind.
  myBoxCol->size = initialColSize;
  startTime = engine::Time::time;
  myRigidbody->isKinematic = false;
  myRigidbody->interpolation = engine::RigidbodyInterpolation::Interpolate;
  myBoxCol->isTrigger = true;
  gameObject()->tag = "Untagged";
  transform()->SetParent(PoolTransform());
  // Set after the change of parent, because a local scale is relative to the parent.
  transform()->SetLocalScale(scale);
  DeleteEmptyObj();
}

void ArrowObject::Update() {
  const float now = engine::Time::time;
  // With startTime 10 and visibleDelay 0.2, the arrow is first drawn at 10.2.
  if (now >= startTime + visibleDelay) myMeshRenderer->SetEnabled(true);
  if (hit) {
    if (now >= hitTime + waitDuration) {
      // The arrow must leave the holder first: destroying a parent destroys its children, and the
      // pool would get back a dead object.
      transform()->SetParent(PoolTransform());
      if (emptyObject) engine::Destroy(emptyObject.get());
      OrnObjectPool::instance->RecyclePooledObj(objectPoolIndex, gameObject());
    }
    // A BreakableObject, for one, disables its box collider when it breaks, and that frees the
    // arrow here. It repeats each frame while the collider stays off, which is harmless as it sets
    // the same values.
    if (hitCol && !hitCol->enabled()) ComeLoose();
    return;
  }
  engine::Transform* self = transform();
  // Triggers are ignored, so trigger volumes do not stop an arrow. With hitCheckDist 0.4 the ray
  // is 0.4 long at velFactor 0 and 1.6 at velFactor 1.
  if (engine::Physics::Raycast(self->position(), self->forward(), arrowRayHit, CheckDistance(), rayMask,
                               engine::QueryTriggerInteraction::Ignore)) {
    HitTarget();
  }
  const Vector3 velocity = myRigidbody->velocity;
  if (!falling && engine::Magnitude(velocity) > kMinTurnSpeed) self->SetRotation(engine::LookRotation(velocity));
}

// `hit` stays true, so a loose arrow never strikes again and its countdown to the pool goes on.
// The box turns solid so that the arrow can come to rest on things.
void ArrowObject::ComeLoose() {
  myRigidbody->isKinematic = false;
  myRigidbody->interpolation = engine::RigidbodyInterpolation::Interpolate;
  myBoxCol->isTrigger = false;
  gameObject()->tag = "Usable";
  falling = true;
}

// Works on the arrowRayHit that Update has just filled. The checks come before any change, so a
// rejected collider leaves the arrow flying.
void ArrowObject::HitTarget() {
  engine::Collider* struckCol = arrowRayHit.collider.get();
  if (hit || !struckCol) return;
  // Not into the player's own body, and arrows do not stick in arrows.
  FPSRigidBodyWalker* walker = FPSPlayerComponent ? FPSPlayerComponent->FPSWalkerComponent.get() : nullptr;
  if (walker && walker->capsule.get() == struckCol) return;
  GameObject& struck = *struckCol->gameObject();
  if (struck.GetComponent<ArrowObject>()) return;

  // Stored before DamageStruck, which reads the collider's centre from it.
  hitCol = struckCol;
  myRigidbody->isKinematic = true;
  myRigidbody->interpolation = engine::RigidbodyInterpolation::None;
  gameObject()->tag = "Usable";
  // Doubles the width and height but not the length: 0.1 x 0.1 x 0.8 becomes 0.2 x 0.2 x 0.8.
  myBoxCol->size = Vector3{initialColSize.x * 2, initialColSize.y * 2, initialColSize.z};
  AmmoPickupComponent->SetEnabled(true);
  // Struck from here on: a failure further down must not make the next frame strike again.
  hitTime = engine::Time::time;
  hit = true;
  engine::Transform* self = transform();
  self->SetPosition(arrowRayHit.point);
  const Vector3 forward = self->forward();

  engine::Rigidbody* body = struck.GetComponent<engine::Rigidbody>();
  // Looks one level up only, for a collider that is a direct child of its rigid body.
  if (!body && struck.transform()->parent()) body = struck.transform()->parent()->GetComponent<engine::Rigidbody>();
  if (body) {
    body->AddForce(forward * force, engine::ForceMode::Impulse);
    // The holder carries the arrow with the body without bending it to the body's scale.
    GameObject* holder = GameObject::Create("Arrow Holder");
    holder->transform()->SetPositionAndRotation(arrowRayHit.point, struck.transform()->rotation());
    holder->transform()->SetParent(struck.transform());
    self->SetParent(holder->transform());
    // One second longer than the arrow's own wait, so with 30 seconds the arrow has left at 30 and
    // the holder goes at 31 at the latest.
    engine::Destroy(holder, waitDuration + 1);
    emptyObject = holder;
  }

  DamageStruck(struck, forward);
  FPSPlayerComponent->WeaponEffectsComponent->ImpactEffects(struckCol, arrowRayHit.point, false, true,
                                                           arrowRayHit.normal);
}

void ArrowObject::DamageStruck(GameObject& struck, const Vector3& forward) {
  // A damage of 50 with a damageAddAmt of 20 deals 70.
  const float d = damage + damageAddAmt;
  FPSPlayer& player = *FPSPlayerComponent;
  switch (struck.layer) {
    case kNpcLayer: {
      engine::Camera* cam = engine::Camera::main();
      // Without a main camera the world origin is passed instead.
      const Vector3 camPos = cam ? cam->transform()->position() : Vector3{0, 0, 0};
      if (auto* npc = struck.GetComponent<CharacterDamage>(); npc && AIEnabled(*npc)) {
        npc->ApplyDamage(d, forward, camPos, transform(), true, false, nullptr, 0);
        player.UpdateHitTime();
      }
      // Tested independently of the check above: an object carrying both components is damaged
      // through both.
      if (auto* part = struck.GetComponent<LocationDamage>(); part && AIEnabled(*part)) {
        part->ApplyDamage(d, forward, camPos, transform(), true, false);
        player.UpdateHitTime();
      }
      const Vector3 centre = hitCol->transform()->position();
      // Moves the arrow in from the surface: a centre at height 1 and a hit 0.4 in front of it put
      // the arrow 0.15 in front of the centre. This happens even when no damage was dealt.
      transform()->SetPosition(centre + engine::Normalized(arrowRayHit.point - centre) * kNpcStickDepth);
      break;
    }
    case kBreakableLayer:
      if (auto* breakable = struck.GetComponent<BreakableObject>()) {
        breakable->ApplyDamage(d);
        player.UpdateHitTime();
      }
      break;
    case kPropLayer:
      if (DamageFirstProp<AppleFall, BreakableObject, ExplosiveObject, MineExplosion>(&struck, d)) player.UpdateHitTime();
      break;
    // Other layers take no damage, but the arrow still sticks and HitTarget still shows the
    // impact.
    default:
      break;
  }
}

void ArrowObject::DeleteEmptyObj() {
  if (!emptyObject) return;
  // Unparent first, or the arrow would be destroyed along with its holder.
  transform()->SetParent(PoolTransform());
  engine::Destroy(emptyObject.get());
  emptyObject = nullptr;
}

KESTREL_COMPONENT(ArrowObject, Behaviour) {
  using A = ArrowObject;
  t.Field("myRigidbody", &A::myRigidbody);
  t.Field("myMeshRenderer", &A::myMeshRenderer);
  t.Field("myBoxCol", &A::myBoxCol);
  t.Field("hit", &A::hit);
  t.Field("falling", &A::falling);
  t.Field("damage", &A::damage);
  t.Field("damageAdd", &A::damageAdd);
  t.Field("force", &A::force);
  t.Field("damageAddAmt", &A::damageAddAmt);
  t.Field("FPSPlayerComponent", &A::FPSPlayerComponent);
  t.Field("AmmoPickupComponent", &A::AmmoPickupComponent);
  t.Field("hitTime", &A::hitTime);
  t.Field("startTime", &A::startTime);
  t.Field("startState", &A::startState);
  t.Field("waitDuration", &A::waitDuration);
  t.Field("objectPoolIndex", &A::objectPoolIndex);
  t.Field("hitCol", &A::hitCol);
  t.Field("emptyObject", &A::emptyObject);
  t.Field("scale", &A::scale);
  t.Field("initialColSize", &A::initialColSize);
  t.Field("drawHelperGizmos", &A::drawHelperGizmos);
  t.Field("hitCheckDist", &A::hitCheckDist);
  t.Field("rayMask", &A::rayMask);
  t.Field("velFactor", &A::velFactor);
  t.Field("visibleDelay", &A::visibleDelay);
  t.Method("InitializeProjectile", &A::InitializeProjectile);
  t.Method("HitTarget", &A::HitTarget);
  t.Method("DeleteEmptyObj", &A::DeleteEmptyObj);
}

}  // namespace game
