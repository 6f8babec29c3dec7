/*
 * Works in two beats: FixedUpdate samples speed and stick into Speed, accel and steer, and Update
 * uses them for driving, turning, wheel placement, effects, torque and the turret hinge. Brake,
 * Forword, Reverse and torque carry over between frames, so CarMove acts on what the previous
 * frame's direction logic left. Start must fill the wheels table before UpdateWheels can move
 * anything, and ModelOf tells it where the right track begins. Both beats swallow exceptions, so
 * an incomplete rig cuts a step short without ending the game loop. Separately, the trigger and
 * collision handlers deal with trees and props.
 */
#include "game/vehicles/TankController.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"
#include "engine/packages/joystick/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/missions/TempGameManager.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/TankTurret.h"

namespace game {

using engine::Vector3;

engine::Ref<TankController> TankController::instance;
int TankController::TankKillsCounter = 0;

KESTREL_STATICS(TankController) {
  TankController::instance = nullptr;
  TankController::TankKillsCounter = 0;
}

namespace {

constexpr int kTreeLayer = 17;
constexpr int kLoosePropLayer = 10;

float Clamp01(float v) { return engine::Mathf::Clamp01(v); }

// A missing piece of the rig ends the step as a caught failure, never as a null dereference.
template <class T>
T& Need(T* p, const char* what) {
  // Only FixedUpdate and Update catch this. Thrown from Start or Aim, it leaves the method and
  // reaches the caller.
  if (!p) throw engine::MissingReference(std::string("TankController: no ") + what);
  return *p;
}

}  // namespace

// The name is tested before the tags, so a hull named "Tank" gets the first row whatever its tag.
// The values are the first right-hand slot in wheels, then the vertical offsets of bone and wheel
// on the ground, then of bone and wheel in the air. With no match rightBase stays -1: Start then
// registers no right wheels and UpdateWheels leaves the heights alone.
TankController::Model TankController::ModelOf() const {
  const engine::GameObject* go = gameObject();
  if (go->GetName() == "Tank") return {7, -0.3f, 0.6f, -0.8f, 0.03f};
  if (go->CompareTag("RussianTank")) return {5, -0.7f, -0.3f, -0.25f, 0.04f};
  if (go->CompareTag("RussianTank2")) return {5, -0.8f, -0.4f, -0.35f, 0.03f};
  if (go->CompareTag("AmericanTank2")) return {6, -0.18f, 0.05f, -0.25f, -0.02f};
  if (go->CompareTag("AmericanTank")) return {6, -2.32f, -2.1f, -0.21f, 0.01f};
  return {};
}

bool TankController::ScrollsAlongFirstAxis() const {
  return gameObject()->CompareTag("RussianTank") || gameObject()->CompareTag("AmericanTank");
}

void TankController::Start() {
  TankKillsCounter = 0;
  // The hull's own arrow becomes the pain indicator of the level.
  Need(GetComponent<PainDirectionIndicator>(), "PainDirectionIndicator").Init();
  instance = this;
  rigid = GetComponent<engine::Rigidbody>();
  rigid->SetCenterOfMass(COM->localPosition());

  // Slots that neither loop fills keep a null col, which UpdateWheels takes as a sign to skip
  // them. The at() lookups below need a wheel mesh and a bone for each collider; a shorter list
  // throws.
  wheels.assign(LeftChainCollider.size() + rightChainCollider.size(), WheelData{});
  for (size_t i = 0; i < LeftChainCollider.size(); ++i)
    wheels.at(i) = SetupWheels(LeftChainWheel.at(i).get(), LeftChainCollider.at(i).get(), leftTrackBones.at(i).get());
  const int base = ModelOf().rightBase;
  if (base < 0) return;
  for (size_t i = 0; i < rightChainCollider.size(); ++i) {
    // A left track shorter than the model's base would push the right wheels past the table's
    // end; those wheels are left out rather than written beyond it.
    const size_t slot = static_cast<size_t>(base) + i;
    // For example, 5 left and 5 right colliders with a base of 7 give a table of 10: right wheels
    // 0 to 2 land in slots 7 to 9, and the fourth would need slot 10, so the loop ends.
    if (slot >= wheels.size()) break;
    wheels.at(slot) =
        SetupWheels(RightChainWheel.at(i).get(), rightChainCollider.at(i).get(), rightTrackBones.at(i).get());
  }
}

// The mesh's current local position is kept as its rest position, from which UpdateWheels hangs
// the wheel while it is off the ground. This must therefore run before the wheels are first moved.
TankController::WheelData TankController::SetupWheels(engine::Transform* wheel, engine::WheelCollider* col,
                                                      engine::Transform* bone) {
  WheelData d;
  d.wheelTransform = wheel;
  d.col = col;
  d.bones = bone;
  d.wheelStartPos = Need(wheel, "wheel mesh").localPosition();
  d.rotation = 0;
  return d;
}

void TankController::FixedUpdate() {
  try {
    // Metres per second to km/h: a velocity of 10 gives 36.
    Speed = glm::length(rigid->velocity) * 3.6f;
    accel = engine::joystick::Joystick::GetAxis("Vertical");
    steer = engine::joystick::Joystick::GetAxis("Horizontal");
    if (accel == 0 && steer == 0) {
      ApplyBrake();
      IdleEngineSound();
      return;
    }
    const float s = std::fabs(steer);
    // Any real steering turns a partial throttle into a full one: a stick at vertical 0.3 and
    // horizontal 0.5 drives with accel 1. A vertical of exactly 0 stays 0, so a pure sideways push
    // turns the hull without motor torque.
    if (s >= 0.02f && s <= 1) accel = accel > 0 ? 1.0f : (accel < 0 ? -1.0f : 0.0f);
  } catch (const std::exception&) {
    // a missing piece of the rig ends this step; the next one starts afresh
  }
}

void TankController::Update() {
  try {
    PainDirectionIndicator::Instance->Tick();
    // Runs before the direction logic below, so changes to Brake and torque reach the wheels one
    // frame later.
    CarMove(accel, steer);
    UpdateWheels();
    Smoke();
    FireScript& gun = *FireScript::Instance;
    const float dt = engine::Time::deltaTime;
    if (accel > 0) {
      // Forword and Reverse latch the direction of travel. Pushing against the current motion only
      // brakes until Speed drops below 1, and then the latch flips. From a standstill with both
      // false, the first frame sets Forword but still brakes, the second clears Brake and builds
      // torque, and the third passes it to the wheels.
      if (Forword) {
        OffBrakeSound();
        Brake = false;
        // Closes a share of the gap to maxAccel each frame: from 0 towards 25 with dt 0.02 and
        // AccelerationSpeed 1, the first frame adds 0.5. The clamp keeps a long frame from
        // overshooting.
        torque += (maxAccel - torque) * Clamp01(dt * AccelerationSpeed);
      } else {
        if (Speed < 1) Forword = true;
        Reverse = false;
        // ApplyBrake may have left a ZeroTorque pending, which would otherwise wipe the torque
        // after driving has resumed.
        CancelInvoke("ZeroTorque");
        ApplyBrake_WhenForwordAndBackSwitch();
      }
    }
    if (accel < 0) {
      if (Reverse) {
        OffBrakeSound();
        Brake = false;
        torque += (maxAccel - torque) * Clamp01(dt * AccelerationSpeed);
      } else {
        if (Speed < 1) Reverse = true;
        Forword = false;
        CancelInvoke("ZeroTorque");
        ApplyBrake_WhenForwordAndBackSwitch();
      }
    }
    if (accel == 0 && steer == 0) {
      TankTurret* turret = &Need(GetComponent<TankTurret>(), "TankTurret");
      // The hinge is requested only while the rotator has no Rigidbody, so one that already
      // carries a body is left as it is. Recoil force is given back at rest and set to zero as
      // soon as the stick moves.
      if (!turret->rotator->gameObject()->GetComponent<engine::Rigidbody>()) gun.EnableHingeJoint();
      gun.RecoilForce = gun.TempRecoilForce;
    } else {
      gun.DisableHingeJoint();
      gun.RecoilForce = 0;
    }
  } catch (const std::exception&) {
    // a missing piece of the rig ends this frame's drive; the next frame starts afresh
  }
}

void TankController::CarMove(float a, float s) {
  if (a == 0 && s == 0) {
    ApplyBrake();
    return;
  }
  if (!Brake) {
    // The throttle supplies the sign: torque 20 with a at -1 gives -20. At MaxSpeed the motor is
    // cut but no brake is applied, so the tank coasts back under the limit. While Brake is set
    // this block is skipped and the brake torque stays on the wheels.
    const float motor = Speed < MaxSpeed ? torque * a : 0.0f;
    for (auto* side : {&rightChainCollider, &LeftChainCollider}) {
      for (auto& w : *side) {
        w->brakeTorque = 0;
        w->motorTorque = motor;
      }
    }
  }
  engine::Transform* cam = Need(GetComponent<TankTurret>(), "TankTurret").CameraObj->transform();
  const Vector3 f = cam->forward();
  const Vector3 r = cam->right();
  // Flattens the camera axes to the ground plane and scales them by the stick. The throttle loses
  // its sign, so reversing does not swing the hull round: with camera forward (0,0,1), right
  // (1,0,0), s at 1 and a at -1, the heading is (1,0,1) while the motor pulls backwards.
  HandleRotation({r.x * s, 0, r.z * s}, {f.x * std::fabs(a), 0, f.z * std::fabs(a)});
}

void TankController::HandleRotation(const Vector3& h, const Vector3& v) {
  const Vector3 d = h + v;
  if (accel == 0 && steer == 0) return;
  // A zero sum has no direction for LookRotation to face, and a heading that already matches needs
  // no turn.
  if (glm::length(d) == 0 || engine::AngleBetween(d, transform()->forward()) == 0) return;
  const engine::Quaternion look = engine::LookRotation(d);
  const engine::Quaternion hull = transform()->rotation();
  // The absolute value is taken because a quaternion and its negation describe the same rotation.
  // This threshold treats hulls within about 0.16 degrees of the target as aligned.
  if (std::fabs(glm::dot(hull, look)) > 0.999999f) return;
  // Covers a fraction of the remaining angle, so the turn slows as it nears the target: with a
  // frame of 0.02 s the fraction is 0.01, or 0.9 degrees of a remaining 90.
  rigid->SetRotation(engine::Slerp(hull, look, engine::Time::deltaTime * 0.5f));
}

void TankController::UpdateWheels() {
  const float step = engine::Time::fixedDeltaTime;
  const Model model = ModelOf();
  const bool firstAxis = ScrollsAlongFirstAxis();
  const Vector3 up = transform()->up();
  for (WheelData& w : wheels) {
    if (!w.col) continue;
    engine::Transform& wheel = *w.wheelTransform;
    const Vector3 p = wheel.localPosition();
    if (model.rightBase >= 0) {
      engine::WheelHit hit;
      if (w.col->GetGroundHit(hit)) {
        const float height = engine::Dot(w.col->transform()->position() - hit.point, up) - wheelRadius;
        const float y = p.y - height;
        w.bones->SetLocalPosition({p.x, y + model.groundBone, p.z});
        wheel.SetLocalPosition({p.x, y + model.groundWheel, p.z});
      } else {
        // Starts from the stored rest height, so the result is the same however long the wheel
        // stays airborne. On an AmericanTank2 with rest height 0.5 and wheelOffset 0.1, the wheel
        // sits at 0.38 and the bone at 0.15.
        const float y = w.wheelStartPos.y - wheelOffset;
        w.bones->SetLocalPosition({p.x, y + model.airBone, p.z});
        wheel.SetLocalPosition({p.x, y + model.airWheel, p.z});
      }
    }
    // Rpm times 360/60 is degrees per second, so 60 rpm over a step of 0.02 s adds 7.2 degrees.
    // Repeat wraps the angle in both directions, which keeps it bounded over a long drive.
    w.rotation = engine::Mathf::Repeat(w.rotation + step * w.col->rpm() * 360.0f / 60.0f, 360.0f);
    const engine::Quaternion spin = engine::Euler(w.rotation, w.col->steerAngle, 90);
    wheel.SetLocalRotation(spin);
    // Dummy wheels have no collider of their own. Each entry overwrites their rotation, so they
    // end the pass with the spin of the last entry that has a collider.
    for (auto& dummy : DummyWheels) dummy->SetLocalRotation(spin);

    // The scroll takes the previous entry's rpm, once per wheel entry.
    leftTrackTextureOffset = engine::Mathf::Repeat(leftTrackTextureOffset + step * rpm * trackTextureSpeed / 60, 1);
    rightTrackTextureOffset = engine::Mathf::Repeat(rightTrackTextureOffset + step * rpm * trackTextureSpeed / 60, 1);
    const auto offset = [firstAxis](float o) { return firstAxis ? engine::Vector2{o, 0} : engine::Vector2{0, o}; };
    Need(leftTrack->GetComponent<engine::Renderer>(), "left track renderer").material()->SetTextureOffset("_MainTex", offset(leftTrackTextureOffset));
    Need(rightTrack->GetComponent<engine::Renderer>(), "right track renderer").material()->SetTextureOffset("_MainTex",
                                                                              offset(rightTrackTextureOffset));
    // After the loop this holds the last such wheel's rpm, which Smoke reads for the exhaust and
    // the next pass uses for its first scroll.
    rpm = w.col->rpm();
  }
}

void TankController::Smoke() {
  if (TempGameManager::Instance->WheelDust) {
    for (size_t i = 0; i < 2; ++i) {
      auto* dust = &Need(WheelDustParticles.at(i)->GetComponent<engine::ParticleSystem>(), "dust particles");
      engine::WheelHit hit;
      // Dust needs the last wheel of both tracks on the ground as well as some speed. Its rate
      // then grows linearly up to 25 km/h: 10 km/h gives 8, and 25 or more gives 20.
      if (Speed > 1 && LeftChainCollider.at(LeftChainCollider.size() - 1)->isGrounded() &&
          rightChainCollider.at(rightChainCollider.size() - 1)->GetGroundHit(hit)) {
        dust->Emit(1);
        dust->emission.enabled = true;
        dust->emission.rateOverTime.constant = 20 * Clamp01(Speed / 25);
      } else {
        dust->emission.enabled = false;
      }
    }
  }
  // Negative rpm clamps to 0, so wheels turning backwards give the idle exhaust. At 500 rpm r is
  // 0.5, which makes the rate 5, the start speed 1.5 and the size 0.55.
  const float r = Clamp01(rpm / 1000);
  for (auto& smoke : exhaustSmoke) {
    auto* ps = &Need(smoke->GetComponent<engine::ParticleSystem>(), "exhaust particles");
    ps->emission.rateOverTime.constant = 10 * r;
    ps->main.startSpeed.constant = 3 * r;
    ps->main.startSize.constant = 0.1f + 0.9f * r;
  }
}

void TankController::ApplyBrake() {
  // Below 1 km/h the stored torque is dropped after a delay of 1, so a brief release of the stick
  // can keep the built-up pull. Update cancels the call when a change of direction begins.
  if (Speed < 1) Invoke("ZeroTorque", 1);
  Brake = true;
  for (auto* side : {&rightChainCollider, &LeftChainCollider})
    for (auto& w : *side) w->brakeTorque = maxAccel * 2;
}

void TankController::ApplyBrake_WhenForwordAndBackSwitch() {
  Brake = true;
  for (auto* side : {&rightChainCollider, &LeftChainCollider})
    for (auto& w : *side) w->brakeTorque = maxAccel;
}

void TankController::ZeroTorque() { torque = 0; }

// Calls the three methods in order, found by name through reflection. A missing script or method
// is passed over silently, so a rename there mutes the sound without a build error.
void TankController::Sound(const char* a, const char* b, const char* c) {
  // The hull's sound sources and their switches live on its AudioHandlingScript.
  engine::Component* audio = gameObject()->GetComponent(std::string("AudioHandlingScript"));
  if (!audio || !audio->typeInfo()) return;
  for (const char* name : {a, b, c}) {
    if (const engine::MethodInfo* m = audio->typeInfo()->FindMethod(name); m && m->call) m->call(audio, {});
  }
}

void TankController::IdleEngineSound() { Sound("IdleEngineSound", "StopRunningEngineSound", "StopBrakeSound"); }
void TankController::OffBrakeSound() { Sound("StopIdleEngineSound", "StopBrakeSound", "RunningEngineSound"); }
void TankController::BrakeSound() { Sound("StopIdleEngineSound", "BrakeSound", "StopRunningEngineSound"); }
void TankController::StopIdleEngineSound() {
  Sound("StopIdleEngineSound", "StopRunningEngineSound", "StopBrakeSound");
}

// Turns the hull towards the turret's target with a constant push. Nothing is added once the yaw
// rate reaches 1, which caps the turn, or while the target lies within 1 unit of the hull's centre
// line. A target at local x 3 gets a push of +2 about the up axis.
void TankController::Aim() {
  const Vector3 yawRate = rigid->angularVelocity;
  if (std::fabs(engine::Dot(yawRate, transform()->up())) >= 1) return;
  const float x = transform()->InverseTransformPoint(Need(GetComponent<TankTurret>(), "TankTurret").Target->position()).x;
  if (x < -1) rigid->AddRelativeTorque({0, -2, 0}, engine::ForceMode::Acceleration);
  if (x > 1) rigid->AddRelativeTorque({0, 2, 0}, engine::ForceMode::Acceleration);
}

void TankController::CalculateWheelPosition() {
  for (size_t i = 0; i < LeftChainCollider.size(); ++i) {
    const Vector3 p = LeftChainCollider.at(i)->transform()->localPosition();
    LeftChainWheel.at(i)->SetLocalPosition(p);
    leftTrackBones.at(i)->SetLocalPosition({p.x, p.y - 0.8f, p.z});
    rigid->AddRelativeTorque({0, 2, 0}, engine::ForceMode::Acceleration);
  }
  for (size_t i = 0; i < rightChainCollider.size(); ++i) {
    const Vector3 p = rightChainCollider.at(i)->transform()->localPosition();
    RightChainWheel.at(i)->SetLocalPosition(p);
    rightTrackBones.at(i)->SetLocalPosition({p.x, p.y - 0.8f, p.z});
  }
}

void TankController::SpawnFallingTree(engine::GameObject* parent, engine::Transform* at, bool reparent) {
  CodeOptimizationManager& level = *CodeOptimizationManager::Instance;
  engine::GameObject* templ = nullptr;
  if (level.TankSnowEnv) {
    const std::string& name = parent->GetName();
    // The whole name has to match, including its suffix, so renaming the tree prefabs would stop
    // their falling copies in the snow environment.
    if (name == "Tree_A Variant(Strewpaint Clone)") templ = level.DestroyTreeA.get();
    else if (name == "Tree_B Variant(Strewpaint Clone)") templ = level.DestroyTreeB.get();
    else if (name == "Tree_C Variant(Strewpaint Clone)") templ = level.DestroyTreeC.get();
    else if (name == "Tree_D Variant(Strewpaint Clone)") templ = level.DestroyTreeD.get();
    else return;  // a tree of another kind falls without a copy
  } else {
    templ = level.TreeObj.get();
  }
  if (!templ) return;
  engine::GameObject* copy = engine::Instantiate(templ, at->position(), at->rotation());
  if (reparent && level.TankSnowEnv) {
    // Parent first, scale second: the original's local scale only means the same size under the
    // same parent.
    copy->transform()->SetParent(parent->transform()->parent());
    copy->transform()->SetLocalScale(parent->transform()->localScale());
  }
  engine::Destroy(copy, 30);
}

void TankController::OnTriggerEnter(engine::Collider* other) {
  // Unlike the collision path, this one needs the dispatcher before it even hides the tree.
  if (other->gameObject()->layer != kTreeLayer || !CodeOptimizationManager::Instance) return;
  engine::Transform* parent = other->transform()->parent();
  if (!parent) return;
  // The parent is only deactivated, not destroyed, so its name, scale and position can still be
  // read for the copy.
  parent->gameObject()->SetActive(false);
  SpawnFallingTree(parent->gameObject(), other->transform(), false);
}

void TankController::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->layer == kTreeLayer) {
    engine::Transform* parent = other->transform()->parent();
    if (!parent) return;
    parent->gameObject()->SetActive(false);
    // Without the level's dispatcher there are no templates: the tree is only hidden.
    if (CodeOptimizationManager::Instance) SpawnFallingTree(parent->gameObject(), other->transform(), true);
  } else if (other->layer == kLoosePropLayer && !other->GetComponent<engine::Rigidbody>()) {
    // Adding a body lets physics move the prop. Later hits find that body and skip this branch, so
    // the mass is set once.
    other->AddComponent<engine::Rigidbody>()->mass = 5;
  }
}

using TankWheelData = TankController::WheelData;
KESTREL_DESCRIBE_NAMED(TankWheelData, "TankController.WheelData", "") {
  t.Field("wheelTransform", &TankWheelData::wheelTransform);
  t.Field("col", &TankWheelData::col);
  t.Field("bones", &TankWheelData::bones);
  t.Field("wheelStartPos", &TankWheelData::wheelStartPos);
  t.Field("rotation", &TankWheelData::rotation);
}

KESTREL_COMPONENT(TankController, Behaviour) {
  t.Field("LeftChainCollider", &TankController::LeftChainCollider);
  t.Field("rightChainCollider", &TankController::rightChainCollider);
  t.Field("LeftChainWheel", &TankController::LeftChainWheel);
  t.Field("leftTrackBones", &TankController::leftTrackBones);
  t.Field("RightChainWheel", &TankController::RightChainWheel);
  t.Field("rightTrackBones", &TankController::rightTrackBones);
  t.Field("DummyWheels", &TankController::DummyWheels);
  t.Field("wheelOffset", &TankController::wheelOffset);
  t.Field("wheelRadius", &TankController::wheelRadius);
  t.Field("maxAccel", &TankController::maxAccel);
  t.Field("COM", &TankController::COM);
  t.Field("Speed", &TankController::Speed);
  t.Field("MaxSpeed", &TankController::MaxSpeed);
  t.Field("AccelerationSpeed", &TankController::AccelerationSpeed);
  t.Field("torque", &TankController::torque);
  t.Field("accel", &TankController::accel);
  t.Field("steer", &TankController::steer);
  t.Field("Reverse", &TankController::Reverse);
  t.Field("Forword", &TankController::Forword);
  t.Field("Brake", &TankController::Brake);
  t.Field("rpm", &TankController::rpm);
  t.Field("WheelDustParticles", &TankController::WheelDustParticles);
  t.Field("exhaustSmoke", &TankController::exhaustSmoke);
  t.Field("rightTrack", &TankController::rightTrack);
  t.Field("leftTrack", &TankController::leftTrack);
  t.Field("leftTrackTextureOffset", &TankController::leftTrackTextureOffset);
  t.Field("rightTrackTextureOffset", &TankController::rightTrackTextureOffset);
  t.Field("trackTextureSpeed", &TankController::trackTextureSpeed);
  t.Field("wheels", &TankController::wheels);
  t.Field("rigid", &TankController::rigid);
  t.Method("CarMove", &TankController::CarMove);
  t.Method("UpdateWheels", &TankController::UpdateWheels);
  t.Method("Smoke", &TankController::Smoke);
  t.Method("ApplyBrake", &TankController::ApplyBrake);
  t.Method("ApplyBrake_WhenForwordAndBackSwitch", &TankController::ApplyBrake_WhenForwordAndBackSwitch);
  // Invoke and CancelInvoke also refer to ZeroTorque by string, so a rename has to cover those
  // calls too.
  t.Method("ZeroTorque", &TankController::ZeroTorque);
  t.Method("IdleEngineSound", &TankController::IdleEngineSound);
  t.Method("OffBrakeSound", &TankController::OffBrakeSound);
  t.Method("BrakeSound", &TankController::BrakeSound);
  t.Method("StopIdleEngineSound", &TankController::StopIdleEngineSound);
  t.Method("Aim", &TankController::Aim);
  t.Method("CalculateWheelPosition", &TankController::CalculateWheelPosition);
}

KESTREL_COMPONENT(TankInput, Behaviour) {}

}  // namespace game
