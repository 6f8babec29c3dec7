/*
 * Start pairs each collider with its visible wheel in one list, and FixedUpdate works from that
 * list and the track lists. A physics step measures the speed, reads the axes, gives both sides
 * the same motor torque, moves meshes and bones, and last turns the wheels by their colliders'
 * rpm. Lists of one side are matched by index, so its wheels and bones need at least as many
 * entries as its colliders; `at` throws on a shorter list.
 */
#include "game/vehicles/standalone/TankTrackController.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

namespace test_tank {

// The collider transform must carry a WheelCollider, since FixedUpdate dereferences `col` for
// every entry. The spin angle starts at 0.
TankTrackController::WheelData Wheel(const engine::Ref<engine::Transform>& visible,
                                     const engine::Ref<engine::Transform>& collider) {
  TankTrackController::WheelData d;
  d.wheelTransform = visible;
  d.col = collider->GetComponent<engine::WheelCollider>();
  d.wheelStartPos = visible->localPosition();
  return d;
}

}  // namespace test_tank

void TankTrackController::Start() {
  const size_t left = LeftTrackColliders.size();
  // Sized for both sides up front, so right wheel i lands at left + i: with 5 left colliders,
  // right wheel 0 is entry 5.
  wheels.assign(left + rightTrackColliders.size(), WheelData{});
  for (size_t i = 0; i < left; ++i) wheels.at(i) = test_tank::Wheel(leftTrackWheels.at(i), LeftTrackColliders.at(i));
  for (size_t i = 0; i < rightTrackColliders.size(); ++i)
    wheels.at(left + i) = test_tank::Wheel(rightTrackWheels.at(i), rightTrackColliders.at(i));
}

void TankTrackController::FixedUpdate() {
  engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  // Metres per second to km/h: 10 m/s gives 36. With MaxSpeed at 0 the test below never holds, and
  // the tracks get only the reduced torque.
  Speed = glm::length(body.velocity) * 3.6f;
  accel = engine::Input::GetAxis("Vertical");
  steer = engine::Input::GetAxis("Horizontal");

  // Past the top speed the tracks still push, with a fifth of the torque.
  const float motor = Speed < MaxSpeed ? torque * accel : torque * accel / 5;
  for (const auto* side : {&LeftTrackColliders, &rightTrackColliders}) {
    for (const auto& collider : *side) {
      engine::WheelCollider& w = *engine::Ref<engine::WheelCollider>(collider->GetComponent<engine::WheelCollider>());
      w.brakeTorque = 0;
      w.motorTorque = motor;
    }
  }

  // Local positions are copied without conversion, so colliders, wheels and bones need parents
  // with matching frames. A collider at y 1.0 puts its bone at y 0.2.
  const auto place = [](const std::vector<engine::Ref<engine::Transform>>& colliders,
                        const std::vector<engine::Ref<engine::Transform>>& visible,
                        const std::vector<engine::Ref<engine::Transform>>& bones) {
    for (size_t i = 0; i < colliders.size(); ++i) {
      const engine::Vector3 p = colliders.at(i)->localPosition();
      visible.at(i)->SetLocalPosition(p);
      bones.at(i)->SetLocalPosition({p.x, p.y - 0.8f, p.z});
    }
  };
  place(LeftTrackColliders, leftTrackWheels, leftTrackBones);
  place(rightTrackColliders, rightTrackWheels, rightTrackBones);

  const float step = engine::Time::fixedDeltaTime;
  for (WheelData& w : wheels) {
    engine::WheelCollider& col = *w.col;
    // One rpm is 6 degrees per second: 100 rpm over a 0.02 s step adds 12 degrees, so 355 wraps to
    // 7. In reverse the angle wraps the other way instead of going negative.
    w.rotation = engine::Mathf::Repeat(w.rotation + step * col.rpm() * 360.0f / 60.0f, 360.0f);
    w.wheelTransform->SetLocalRotation(engine::Euler(w.rotation, col.steerAngle, 90));
    rpm = col.rpm();
  }
}

using TrackWheelData = TankTrackController::WheelData;
KESTREL_DESCRIBE_NAMED(TrackWheelData, "TankTrackController.WheelData", "") {
  t.Field("wheelTransform", &TrackWheelData::wheelTransform);
  t.Field("col", &TrackWheelData::col);
  t.Field("wheelStartPos", &TrackWheelData::wheelStartPos);
  t.Field("rotation", &TrackWheelData::rotation);
}

KESTREL_COMPONENT(TankTrackController, Behaviour) {
  t.Field("wheelCollider", &TankTrackController::wheelCollider);
  t.Field("wheelRadius", &TankTrackController::wheelRadius);
  t.Field("suspensionOffset", &TankTrackController::suspensionOffset);
  t.Field("trackTextureSpeed", &TankTrackController::trackTextureSpeed);
  t.Field("leftTrack", &TankTrackController::leftTrack);
  t.Field("leftTrackUpperWheels", &TankTrackController::leftTrackUpperWheels);
  t.Field("leftTrackWheels", &TankTrackController::leftTrackWheels);
  t.Field("LeftTrackColliders", &TankTrackController::LeftTrackColliders);
  t.Field("leftTrackBones", &TankTrackController::leftTrackBones);
  t.Field("rightTrack", &TankTrackController::rightTrack);
  t.Field("rightTrackUpperWheels", &TankTrackController::rightTrackUpperWheels);
  t.Field("rightTrackColliders", &TankTrackController::rightTrackColliders);
  t.Field("rightTrackWheels", &TankTrackController::rightTrackWheels);
  t.Field("rightTrackBones", &TankTrackController::rightTrackBones);
  t.Field("leftTrackTextureOffset", &TankTrackController::leftTrackTextureOffset);
  t.Field("rightTrackTextureOffset", &TankTrackController::rightTrackTextureOffset);
  t.Field("delta", &TankTrackController::delta);
  t.Field("rpm", &TankTrackController::rpm);
  t.Field("COM", &TankTrackController::COM);
  t.Field("Speed", &TankTrackController::Speed);
  t.Field("MaxSpeed", &TankTrackController::MaxSpeed);
  t.Field("AccelerationSpeed", &TankTrackController::AccelerationSpeed);
  t.Field("t", &TankTrackController::t);
  t.Field("torque", &TankTrackController::torque);
  t.Field("accel", &TankTrackController::accel);
  t.Field("steer", &TankTrackController::steer);
  // Start replaces the whole list, so entries loaded from scene data do not last.
  t.Field("wheels", &TankTrackController::wheels);
}

}  // namespace game
