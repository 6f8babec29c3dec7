#pragma once
// A paratrooper's descent: eased from the drop point to the landing point, then the landing
// hands the soldier back to its brain and drops the parachute.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class AirborneLogic : public engine::Behaviour {
 public:
  float moveSpeed = 0;                      // phase speed of the descent, radians per second
  engine::Ref<engine::Transform> current;   // the drop point
  engine::Ref<engine::Transform> target;    // the landing point
  float sinTime = 0;                        // the descent phase, 0 to pi
  bool ReachTarget = false;                 // landed; the soldier's brain waits for it
  engine::Ref<engine::GameObject> Parachute;  // the parachute model, a child until the landing
  bool RunUpdate = false;
  bool sortOfReachTheTarget = false;        // the descent came within 0.01 m of the landing point

  void Start() override;
  void Update() override;

  void EnableBodyCollider();
  void DeactiveParachuteObj();
  // The easing curve, 0 at 0 and 1 at pi.
  float evaluate(float x) const;
  // A soldier standing on its landing point goes back up the same way.
  void swap();

 private:
  bool StandsOnTarget() const;
  void Descend();
  void Land();
};

}  // namespace game
