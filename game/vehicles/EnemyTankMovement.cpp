/*
 * Steers a tank from node to node. Start gathers the nodes once, and Update runs GetSteer each
 * frame, which sets the throttle on the tank's EnemyTankController, turns the body toward the
 * current node and moves on to the next one when near enough. Without that controller nothing
 * happens.
 */
#include "game/vehicles/EnemyTankMovement.h"

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/vehicles/EnemyTankController.h"

namespace game {

void EnemyTankMovement::Start() { GetPath(); }

void EnemyTankMovement::Update() { GetSteer(); }

void EnemyTankMovement::GetPath() {
  path.clear();
  for (engine::Transform* node : pathGroup->gameObject()->GetComponentsInChildren<engine::Transform>()) {
    // The search also returns the group's own transform, which is not a node and would otherwise
    // become the first stop.
    if (node != pathGroup.get()) path.emplace_back(node);
  }
}

void EnemyTankMovement::GetSteer() {
  EnemyTankController* controller = GetComponent<EnemyTankController>();
  if (!controller) return;
  controller->accel = 0.7f;
  // Without a node to drive to the tank goes straight on at that throttle.
  if (currentPathObj < 0 || currentPathObj >= static_cast<int>(path.size()) || !path[currentPathObj]) return;
  engine::Transform& self = *transform();
  const engine::Vector3 node = path[currentPathObj]->position();
  // The node is taken at the tank's own height, so a node up a hill or in a dip still counts as
  // reached by its horizontal distance.
  const engine::Vector3 local = self.InverseTransformPoint({node.x, self.position().y, node.z});
  engine::Vector3 h = node - self.position();
  h.y = 0;
  engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  if (engine::AngleBetween(h, self.forward()) != 0) {
    const engine::Quaternion look = engine::LookRotation(h);
    // Each frame covers a deltaTime share of the turn still left: at 0.02 s that is 2%, so the
    // turn is quick at first and eases out.
    if (engine::Angle(self.rotation(), look) != 0)
      body.SetRotation(engine::Slerp(body.rotation(), look, engine::Time::deltaTime));
  }
  if (engine::Magnitude(local) <= distFromPath) {
    ++currentPathObj;
    // With four nodes, reaching index 3 makes the index 4, which a loop turns back into 0.
    if (currentPathObj >= static_cast<int>(path.size())) {
      if (InLoop) {
        currentPathObj = 0;
      } else {
        // The end of a one-way path: the tank stays where it is.
        controller->SetEnabled(false);
        SetEnabled(false);
        body.isKinematic = true;
      }
    }
  }
}

KESTREL_COMPONENT(EnemyTankMovement, Behaviour) {
  t.Field("pathGroup", &EnemyTankMovement::pathGroup);
  t.Field("maxSteer", &EnemyTankMovement::maxSteer);
  t.Field("currentPathObj", &EnemyTankMovement::currentPathObj);
  t.Field("distFromPath", &EnemyTankMovement::distFromPath);
  t.Field("path", &EnemyTankMovement::path);
  t.Field("InLoop", &EnemyTankMovement::InLoop);
  t.Method("GetPath", &EnemyTankMovement::GetPath);
  t.Method("GetSteer", &EnemyTankMovement::GetSteer);
}

}  // namespace game
