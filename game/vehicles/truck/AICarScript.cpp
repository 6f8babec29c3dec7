/*
 * Each frame aims the front wheels at the current path node, then sets the rear torques, then
 * picks the brake light material. Awake and Start prepare the steer limit, centre of mass and node
 * list that this loop relies on. BrakingSectorScript steps in through `inSector` and `isBreaking`,
 * which this class only reads.
 */
#include "game/vehicles/truck/AICarScript.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

void AICarScript::Awake() {
  // Keeps the forward steer limit, because Move overwrites maxSteer while reversing and restores
  // it from here.
  currentMaxSteer = maxSteer;
  // Start reads this position back for the rigid body, so it has to be set first.
  COM->SetPosition(centerOfMass);
}

void AICarScript::Start() {
  engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->SetCenterOfMass(COM->position());
  GetPath();
}

void AICarScript::Update() {
  // A nonzero flag holds the last steer angle and also stops progress along the path, since
  // GetSteer does both.
  if (flag == 0) GetSteer();
  Move();
  BreakingEffect();
}

void AICarScript::GetPath() {
  path.clear();
  for (engine::Transform* node : pathGroup->gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
    // The search also returns the group's own transform, which is not a node.
    if (node != pathGroup.get()) path.emplace_back(node);
  }
}

// In the truck's own space, x over distance is the sine of the angle to the node. A node at (10,
// 0, 10) gives 0.71, so a limit of 15 steers about 10.6 degrees right. An empty path throws at the
// lookup.
void AICarScript::GetSteer() {
  const engine::Vector3 r = transform()->InverseTransformPoint(path.at(static_cast<std::size_t>(currentPathObj))->position());
  const float length = engine::Magnitude(r);
  // A node right on the truck's origin has no direction: drive straight rather than steer by NaN.
  const float steer = length > 0 ? maxSteer * (r.x / length) : 0;
  wheelFL->steerAngle = steer;
  wheelFR->steerAngle = steer;
  if (length <= distFromPath) {
    ++currentPathObj;
    // Past the last node the updates end; Move still runs once more this frame, and its torques
    // then stay on the wheels.
    if (currentPathObj >= static_cast<int>(path.size())) SetEnabled(false);
  }
}

void AICarScript::Move() {
  // Approximate km/h: radius 0.5 at 200 rpm gives 36. Rolling backwards makes it negative, so the
  // top speed limits forward driving only.
  currentSpeed = engine::Mathf::Round(6 * wheelRL->radius * wheelRL->rpm() * 60 / 1000);
  // Leaving here protects the zone's brake torque, which the end of this method would clear.
  if (inSector) return;
  if (currentSpeed > topSpeed) {
    wheelRL->motorTorque = 0;
    wheelRR->motorTorque = 0;
    wheelRL->brakeTorque = decellarationSpeed;
    wheelRR->brakeTorque = decellarationSpeed;
    return;
  }
  if (reversing) {
    // GetSteer has already run this frame, so a changed limit shows in the next one.
    maxSteer = ReversingMaxSteer;
    wheelRL->motorTorque = -maxTorque;
    wheelRR->motorTorque = -maxTorque;
  } else {
    maxSteer = currentMaxSteer;
    wheelRL->motorTorque = maxTorque;
    wheelRR->motorTorque = maxTorque;
  }
  wheelRL->brakeTorque = 0;
  wheelRR->brakeTorque = 0;
}

void AICarScript::BreakingEffect() {
  if (!breakingMesh) return;
  breakingMesh->SetMaterial(isBreaking ? activeBreakLight : idleBreakLight);
}

KESTREL_COMPONENT(AICarScript, Behaviour) {
  using C = AICarScript;
  t.Field("COM", &C::COM);
  t.Field("centerOfMass", &C::centerOfMass);
  t.Field("path", &C::path);
  t.Field("pathGroup", &C::pathGroup);
  t.Field("maxSteer", &C::maxSteer);
  t.Field("wheelFL", &C::wheelFL);
  t.Field("wheelFR", &C::wheelFR);
  t.Field("wheelRL", &C::wheelRL);
  t.Field("wheelRR", &C::wheelRR);
  t.Field("currentPathObj", &C::currentPathObj);
  t.Field("distFromPath", &C::distFromPath);
  t.Field("maxTorque", &C::maxTorque);
  t.Field("currentSpeed", &C::currentSpeed);
  t.Field("topSpeed", &C::topSpeed);
  t.Field("decellarationSpeed", &C::decellarationSpeed);
  t.Field("breakingMesh", &C::breakingMesh);
  t.Field("idleBreakLight", &C::idleBreakLight);
  t.Field("activeBreakLight", &C::activeBreakLight);
  t.Field("isBreaking", &C::isBreaking);
  t.Field("inSector", &C::inSector);
  t.Field("flag", &C::flag);
  t.Field("reversing", &C::reversing);
  t.Field("currentMaxSteer", &C::currentMaxSteer);
  t.Field("ReversingMaxSteer", &C::ReversingMaxSteer);
  t.Field("sensorLength", &C::sensorLength);
  t.Field("frontSensorStartPoint", &C::frontSensorStartPoint);
  t.Field("frontSensorSideDist", &C::frontSensorSideDist);
  t.Field("frontSensorsAngle", &C::frontSensorsAngle);
  t.Field("sidewaySensorLength", &C::sidewaySensorLength);
  t.Field("avoidSpeed", &C::avoidSpeed);
  t.Field("reverCounter", &C::reverCounter);
  t.Field("waitToReverse", &C::waitToReverse);
  t.Field("reverFor", &C::reverFor);
  t.Field("respawnWait", &C::respawnWait);
  t.Field("respawnCounter", &C::respawnCounter);
}

}  // namespace game
