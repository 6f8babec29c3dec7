#pragma once
// An arrow or bolt handed out by the object pool. It looks a short way ahead every frame (further
// at full draw), sticks into what its ray meets (riding a holder object on a moving body),
// damages props and NPCs, reports the hit as a melee impact, can be collected through its
// pick-up, comes loose when the struck collider is switched off, and goes back to the pool
// `waitDuration` seconds after the strike.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class AmmoPickup;
class FPSPlayer;

class ArrowObject : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> myRigidbody;
  engine::Ref<engine::MeshRenderer> myMeshRenderer;
  engine::Ref<engine::BoxCollider> myBoxCol;
  bool hit = false;
  bool falling = false;    // let go by what it stuck in: a free body
  float damage = 50;
  float damageAdd = 20;    // extra damage at full draw
  float force = 3;         // impulse given to a struck rigid body
  float damageAddAmt = 0;  // extra damage of this shot
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<AmmoPickup> AmmoPickupComponent;
  float hitTime = 0;
  float startTime = 0;
  bool startState = false;
  float waitDuration = 30;  // a struck arrow goes back to the pool after this
  int objectPoolIndex = 0;
  engine::Ref<engine::Collider> hitCol;
  engine::Ref<engine::GameObject> emptyObject;  // the holder on a moving body
  engine::Vector3 scale{1, 1, 1};
  engine::Vector3 initialColSize{0, 0, 0};
  bool drawHelperGizmos = false;
  engine::RaycastHit arrowRayHit;
  float hitCheckDist = 0.4f;
  engine::LayerMask rayMask;
  float velFactor = 0;     // speed factor of this shot
  float visibleDelay = 0;  // seconds after launch before the arrow is drawn

  void Start() override;
  void Update() override;
  void InitializeProjectile();
  void HitTarget();
  void DeleteEmptyObj();

  // The look-ahead ray's length for this shot.
  float CheckDistance() const { return hitCheckDist + hitCheckDist * 3 * velFactor; }

 private:
  void DamageStruck(engine::GameObject& struck, const engine::Vector3& forward);
  void ComeLoose();
};

}  // namespace game
