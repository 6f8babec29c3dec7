#include "game/vehicles/EnemyTankController.h"

#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/vehicles/AudioHandlingScript.h"
#include "game/vehicles/EnemyFireScript.h"
#include "game/vehicles/EnemyTankTurret.h"

namespace game {

namespace {

// Where a model's wheels and bones sit: heights relative to d (grounded) or s (airborne).
struct EnemyModelOffsets {
  int rightSlot = -1;  // -1: the model registers no right wheels
  bool placed = false;  // false: wheels and bones keep their heights
  float groundedBone = 0, groundedWheel = 0, airborneBone = 0, airborneWheel = 0;
};

EnemyModelOffsets EnemyModelOffsetsOf(const engine::GameObject& tank) {
  if (tank.GetName() == "Tank") return {7, true, -0.3f, 0.6f, -0.8f, 0.03f};
  const std::string& tag = tank.tag;
  if (tag == "Fire") return {4, false};
  if (tag == "Panzer4") return {5, false};
  if (tag == "EnemyRussianTank") return {5, true, -0.7f, -0.3f, -0.25f, 0.04f};
  if (tag == "EnemyRussianTank2") return {5, true, -0.8f, -0.4f, -0.35f, 0.03f};
  if (tag == "EnemyAmericanTank") return {6, true, -2.32f, -2.1f, -0.21f, 0.01f};
  if (tag == "EnemyAmericanTank2") return {6, true, -0.18f, 0.05f, -0.25f, -0.02f};
  return {};
}

// The scroll axis goes by the tag alone, even for the tank named "Tank".
bool ScrollsHorizontally(const engine::GameObject& tank) {
  const std::string& tag = tank.tag;
  return tag == "Panzer4" || tag == "EnemyRussianTank" || tag == "EnemyAmericanTank";
}

float WrapSpin(float value, float range) {
  float r = std::fmod(value, range);
  if (r < 0) r += range;
  return r;
}

void SetEnemyTrackOffset(engine::GameObject& track, float offset, bool horizontal) {
  engine::Material* material = engine::Ref<engine::Renderer>(track.GetComponent<engine::Renderer>())->material();
  material->SetTextureOffset("_MainTex", horizontal ? engine::Vector2{-offset, 0} : engine::Vector2{0, -offset});
}

}  // namespace

void EnemyTankController::Start() {
  rigid = GetComponent<engine::Rigidbody>();
  rigid->SetCenterOfMass(COM->localPosition());
  wheels.assign(LeftChainCollider.size() + rightChainCollider.size(), WheelData{});
  auto make = [](const engine::Ref<engine::Transform>& wheel, const engine::Ref<engine::WheelCollider>& col,
                 const engine::Ref<engine::Transform>& bone) {
    return WheelData{wheel, col, bone, wheel->localPosition(), 0};
  };
  for (std::size_t i = 0; i < LeftChainCollider.size(); ++i) {
    if (i < LeftChainWheel.size() && LeftChainWheel[i]) wheels[i] = make(LeftChainWheel[i], LeftChainCollider[i], leftTrackBones.at(i));
  }
  const int k = EnemyModelOffsetsOf(*gameObject()).rightSlot;
  if (k < 0) return;
  for (std::size_t i = 0; i < rightChainCollider.size(); ++i) {
    const std::size_t slot = static_cast<std::size_t>(k) + i;
    // A model with fewer left wheels than its slot would write past the array.
    if (slot >= wheels.size()) continue;
    if (i < RightChainWheel.size() && RightChainWheel[i]) wheels[slot] = make(RightChainWheel[i], rightChainCollider[i], rightTrackBones.at(i));
  }
}

void EnemyTankController::FixedUpdate() {
  Speed = engine::Magnitude(rigid->velocity) * 3.6f;
  steer = 0;
}

void EnemyTankController::Update() {
  CarMove(accel, steer);
  UpdateWheels();
  const float ramp = std::clamp(engine::Time::deltaTime * AccelerationSpeed, 0.0f, 1.0f);
  if (accel > 0) {
    if (Forword) {
      Brake = false;
      Once = true;
      OffBrakeSound();
      torque += (maxAccel - torque) * ramp;
    } else {
      BrakeSound();
      if (Speed < 1) Forword = true;
      Reverse = false;
      CancelInvoke("ZeroTorque");
      ApplyBrake_WhenForwordAndBackSwitch();
    }
  }
  if (accel < 0) {
    if (Reverse) {
      Brake = false;
      Once = true;
      OffBrakeSound();
      torque += (maxAccel - torque) * ramp;
    } else {
      BrakeSound();
      if (Speed < 1) Reverse = true;
      Forword = false;
      CancelInvoke("ZeroTorque");
      ApplyBrake_WhenForwordAndBackSwitch();
    }
  }
  // The gun only kicks the hull back while it stands.
  EnemyTankTurret* turret = GetComponent<EnemyTankTurret>();
  EnemyFireScript* gun = GetComponent<EnemyFireScript>();
  if (turret && turret->rotator && gun) gun->RecoilForce = (accel != 0 || steer != 0) ? 0 : gun->TempRecoilForce;
}

void EnemyTankController::CarMove(float accelInput, float steerInput) {
  if (accelInput == 0 && steerInput == 0) {
    ApplyBrake();
    return;
  }
  if (Brake) return;
  const float motor = Speed < MaxSpeed ? torque * accelInput : 0;
  for (auto* side : {&rightChainCollider, &LeftChainCollider}) {
    for (auto& col : *side) {
      col->brakeTorque = 0;
      col->motorTorque = motor;
    }
  }
}

void EnemyTankController::UpdateWheels() {
  const float dt = engine::Time::fixedDeltaTime;
  const EnemyModelOffsets model = EnemyModelOffsetsOf(*gameObject());
  const bool horizontal = ScrollsHorizontally(*gameObject());
  const engine::Vector3 up = transform()->up();
  for (WheelData& w : wheels) {
    if (!w.wheelTransform) continue;
    engine::Transform& wheel = *w.wheelTransform;
    engine::WheelCollider& col = *w.col;
    const engine::Vector3 p = wheel.localPosition();
    if (model.placed) {
      float boneY = 0, wheelY = 0;
      engine::WheelHit hit;
      if (col.GetGroundHit(hit)) {
        const float d = p.y - (engine::Dot(wheel.position() - hit.point, up) - wheelRadius);
        boneY = d + model.groundedBone;
        wheelY = d + model.groundedWheel;
      } else {
        const float s = w.wheelStartPos.y - wheelOffset;
        boneY = s + model.airborneBone;
        wheelY = s + model.airborneWheel;
      }
      w.bones->SetLocalPosition({p.x, boneY, p.z});
      wheel.SetLocalPosition({p.x, wheelY, p.z});
    }
    w.rotation = WrapSpin(w.rotation + dt * col.rpm() * 360 / 60, 360);
    wheel.SetLocalRotation(engine::Euler(w.rotation, col.steerAngle, 90));
    for (auto& dummy : DummyWheels) dummy->SetLocalRotation(wheel.localRotation());
    if (leftTrack) {
      // Advances once per wheel, with the rpm of the wheel handled before.
      leftTrackTextureOffset = WrapSpin(leftTrackTextureOffset + dt * rpm * trackTextureSpeed / 60, 1);
      rightTrackTextureOffset = WrapSpin(rightTrackTextureOffset + dt * rpm * trackTextureSpeed / 60, 1);
      SetEnemyTrackOffset(*leftTrack, leftTrackTextureOffset, horizontal);
      SetEnemyTrackOffset(*rightTrack, rightTrackTextureOffset, horizontal);
    }
    rpm = col.rpm();
  }
}

void EnemyTankController::BrakeAll() {
  Brake = true;
  for (auto* side : {&LeftChainCollider, &rightChainCollider}) {
    for (auto& col : *side) col->brakeTorque = maxAccel;
  }
}

void EnemyTankController::ApplyBrake() {
  if (Speed < 1) Invoke("ZeroTorque", 1);
  BrakeAll();
}

void EnemyTankController::ApplyBrake_WhenForwordAndBackSwitch() { BrakeAll(); }

void EnemyTankController::ZeroTorque() { torque = 0; }

void EnemyTankController::Aim() {
  EnemyTankTurret& turret = *engine::Ref<EnemyTankTurret>(GetComponent<EnemyTankTurret>());
  const engine::Vector3 local = transform()->InverseTransformPoint(turret.Target->position());
  const engine::Vector3 spin = transform()->InverseTransformDirection(rigid->angularVelocity);
  if (std::abs(spin.y) >= 1) return;
  if (local.x < -1) rigid->AddRelativeTorque({0, -2, 0}, engine::ForceMode::Acceleration);
  else if (local.x > 1) rigid->AddRelativeTorque({0, 2, 0}, engine::ForceMode::Acceleration);
}

void EnemyTankController::BrakeSound() {
  AudioHandlingScript& audio = *engine::Ref<AudioHandlingScript>(GetComponent<AudioHandlingScript>());
  audio.StopIdleEngineSound();
  audio.StopRunningEngineSound();
  audio.BrakeSound();
}

void EnemyTankController::OffBrakeSound() {
  AudioHandlingScript& audio = *engine::Ref<AudioHandlingScript>(GetComponent<AudioHandlingScript>());
  audio.StopIdleEngineSound();
  audio.RunningEngineSound();
  audio.StopBrakeSound();
}

void EnemyTankController::IdleEngineSound() {
  AudioHandlingScript& audio = *engine::Ref<AudioHandlingScript>(GetComponent<AudioHandlingScript>());
  audio.IdleEngineSound();
  audio.StopRunningEngineSound();
  audio.StopBrakeSound();
}

void EnemyTankController::StopIdleEngineSound() {
  AudioHandlingScript& audio = *engine::Ref<AudioHandlingScript>(GetComponent<AudioHandlingScript>());
  audio.StopIdleEngineSound();
  audio.StopRunningEngineSound();
  audio.StopBrakeSound();
}

using EnemyTankControllerWheelData = EnemyTankController::WheelData;
KESTREL_DESCRIBE_NAMED(EnemyTankControllerWheelData, "EnemyTankController.WheelData", "") {
  t.Field("wheelTransform", &EnemyTankControllerWheelData::wheelTransform);
  t.Field("col", &EnemyTankControllerWheelData::col);
  t.Field("bones", &EnemyTankControllerWheelData::bones);
  t.Field("wheelStartPos", &EnemyTankControllerWheelData::wheelStartPos);
  t.Field("rotation", &EnemyTankControllerWheelData::rotation);
}

struct EnemyTankControllerDescription {
  static void Describe(engine::TypeBuilder<EnemyTankController>& t) {
    using C = EnemyTankController;
    t.Field("SlowMoo", &C::SlowMoo);
    t.Field("LeftChainCollider", &C::LeftChainCollider);
    t.Field("rightChainCollider", &C::rightChainCollider);
    t.Field("LeftChainWheel", &C::LeftChainWheel);
    t.Field("leftTrackBones", &C::leftTrackBones);
    t.Field("RightChainWheel", &C::RightChainWheel);
    t.Field("rightTrackBones", &C::rightTrackBones);
    t.Field("DummyWheels", &C::DummyWheels);
    t.Field("wheelOffset", &C::wheelOffset);
    t.Field("wheelRadius", &C::wheelRadius);
    t.Field("maxSteer", &C::maxSteer);
    t.Field("maxAccel", &C::maxAccel);
    t.Field("maxBrake", &C::maxBrake);
    t.Field("COM", &C::COM);
    t.Field("Speed", &C::Speed);
    t.Field("MaxSpeed", &C::MaxSpeed);
    t.Field("AccelerationSpeed", &C::AccelerationSpeed);
    t.Field("torque", &C::torque);
    t.Field("t", &C::t);
    t.Field("accel", &C::accel);
    t.Field("steer", &C::steer);
    t.Field("Reverse", &C::Reverse);
    t.Field("Forword", &C::Forword);
    t.Field("Brake", &C::Brake);
    t.Field("Once", &C::Once);
    t.Field("rpm", &C::rpm);
    t.Field("val", &C::val);
    t.Field("WheelDustParticles", &C::WheelDustParticles);
    t.Field("exhaustSmoke", &C::exhaustSmoke);
    t.Field("rightTrack", &C::rightTrack);
    t.Field("leftTrack", &C::leftTrack);
    t.Field("leftTrackTextureOffset", &C::leftTrackTextureOffset);
    t.Field("rightTrackTextureOffset", &C::rightTrackTextureOffset);
    t.Field("trackTextureSpeed", &C::trackTextureSpeed);
    t.Field("rotateOnStandTorque", &C::rotateOnStandTorque);
    t.Field("wheels", &C::wheels);
    t.Field("rigid", &C::rigid);
    t.Field("PlayerSpeak", &C::PlayerSpeak);
    t.Method("Aim", &C::Aim);
    t.Method("BrakeSound", &C::BrakeSound);
    t.Method("OffBrakeSound", &C::OffBrakeSound);
    t.Method("IdleEngineSound", &C::IdleEngineSound);
    t.Method("StopIdleEngineSound", &C::StopIdleEngineSound);
    t.Method("ZeroTorque", &C::ZeroTorque);
  }
};

KESTREL_COMPONENT(EnemyTankController, Behaviour) { EnemyTankControllerDescription::Describe(t); }

}  // namespace game
