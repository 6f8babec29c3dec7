/*
 * Moves the view by writing noise-driven matrices into up to two cameras. The static calls check
 * their index and forward to the live instance, which starts a camshake coroutine or sets flags in
 * the preset table that running coroutines read. Overlapping coroutines share the same two
 * offsets, and the cameras' own matrices are restored when a shake ends. Start must run before a
 * shake, since it records the rest pose and finds the parent's camera.
 */
#include "game/story/CamShake.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/player/CameraShake.h"

namespace game {

engine::Ref<CamShake> CamShake::instance;

KESTREL_STATICS(CamShake) { CamShake::instance = nullptr; }

void CamShake::Awake() { instance = this; }

void CamShake::Start() {
  instance = this;
  StartPosition = transform()->localPosition();
  StartRotation = transform()->localEulerAngles();
  engine::Transform* parent = transform()->parent();
  CameraMain = parent ? parent->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

namespace {
// The live shaker with that preset, or null.
CamShake* ShakerWith(int DataNum) {
  // One bounds check serves the static calls that take an index: with three presets, 0 to 2 pass,
  // while -1 or 3 give null, so the at() calls behind it stay in range.
  CamShake* c = CamShake::instance.get();
  return c && DataNum >= 0 && DataNum < static_cast<int>(c->ShakeDataSet.size()) ? c : nullptr;
}
}  // namespace

void CamShake::shake(int DataNum) {
  if (CamShake* c = ShakerWith(DataNum)) c->StartCoroutine("camshake", engine::Value(DataNum));
}
void CamShake::shakeloop(int DataNum) {
  if (CamShake* c = ShakerWith(DataNum)) c->startloop(DataNum);
}
void CamShake::stop(int DataNum) {
  if (CamShake* c = ShakerWith(DataNum)) c->stopshake(DataNum);
}
void CamShake::stopfade(int DataNum) {
  if (CamShake* c = ShakerWith(DataNum)) c->stopshakefade(DataNum);
}
void CamShake::stoploop(int DataNum) {
  if (CamShake* c = ShakerWith(DataNum)) c->stoplooping(DataNum);
}
void CamShake::stopall() {
  if (CamShake* c = instance.get()) c->allstop();
}

void CamShake::startloop(int DataNum) {
  // The flag goes on even if the object is inactive and no coroutine starts; camshake reads it
  // only at the end of a run, to start the next.
  ShakeDataSet.at(DataNum).loop = true;
  if (gameObject()->activeInHierarchy()) StartCoroutine("camshake", engine::Value(DataNum));
}

void CamShake::stopshake(int DataNum) {
  ShakeData& d = ShakeDataSet.at(DataNum);
  d.loop = false;
  d.stop = true;
}

void CamShake::stopshakefade(int DataNum) {
  ShakeData& d = ShakeDataSet.at(DataNum);
  d.stopfade = true;
  d.loop = false;
}

void CamShake::stoplooping(int DataNum) { ShakeDataSet.at(DataNum).loop = false; }

void CamShake::allstop() {
  // Coroutines must stop first: one still running would add to the offsets and set the matrices
  // again on its next frame.
  StopAllCoroutines();
  ResetViews();
  RandRotMov = StartRotation;
  RandPosMov = StartPosition;
}

void CamShake::SetViews(const engine::Matrix4x4& main, const engine::Matrix4x4& second) {
  if (engine::Camera* c = CameraMain.get()) c->SetWorldToCameraMatrix(main);
  if (engine::Camera* c = CameraMain2.get()) c->SetWorldToCameraMatrix(second);
}

void CamShake::ResetViews() {
  if (engine::Camera* c = CameraMain.get()) c->ResetWorldToCameraMatrix();
  if (engine::Camera* c = CameraMain2.get()) c->ResetWorldToCameraMatrix();
}

engine::Sequence CamShake::camshake(int DataNum) {
  // The switch is read only here: a shake that is under way finishes even if a freeze comes.
  CameraShake* gate = CameraShake::Instance.get();
  if (!gate || gate->DisableCameraShake || !HasPreset(DataNum)) co_return;

  float elapsed = 0;
  engine::Vector3 rotationHold{0, 0, 0}, positionHold{0, 0, 0};
  const float seed = engine::Random::Range(0.0f, 36.0f);

  // The numbers are copied, so edits to the table do not touch a shake under way. The stop flags
  // are read from the table instead, which is how a stop reaches a running shake.
  const ShakeData preset = ShakeDataSet.at(DataNum);
  float duration = preset.Duration;
  const float frequency = static_cast<float>(preset.ShakeSpeed);
  const engine::Vector3 rotAmp{preset.rotX, preset.rotY, preset.rotZ};
  const engine::Vector3 posAmp{preset.posX, preset.posY, preset.posZ};
  const float strength = preset.StrengthX;
  // A stop flag left from an earlier run would end this one before its first step.
  ShakeDataSet.at(DataNum).stop = false;

  while (elapsed < duration && !ShakeDataSet.at(DataNum).stop) {
    elapsed += engine::Time::deltaTime;
    const float envelope = preset.Curve.Evaluate(elapsed / duration);
    const float t = elapsed * frequency;
    float n[6];
    // Six neighbouring noise rows, three for rotation and three for position, are sampled at a
    // time scaled by ShakeSpeed; the random seed makes repeats of a preset differ.
    for (int k = 0; k < 6; ++k) n[k] = engine::Mathf::PerlinNoise(t, seed + static_cast<float>(k));

    // Subtracting 0.5 centres the noise on zero. With rest angle 0, rotX 2, a sample of 0.75,
    // envelope 1 and strength 1, the x term is 0.25 * 2 * 5 = 2.5 degrees.
    const engine::Vector3 rotation =
        (StartRotation + engine::Vector3{n[0] - 0.5f, n[1] - 0.5f, n[2] - 0.5f} * rotAmp) * envelope * 5.0f * strength;
    const engine::Vector3 position =
        (StartPosition + engine::Vector3{n[3] - 0.5f, n[4] - 0.5f, n[5] - 0.5f} * posAmp) * envelope * 2.0f * strength;
    // Each shake adds only the change of its own term, so overlapping shakes sum.
    RandRotMov += rotationHold - rotation;
    RandPosMov += positionHold - position;
    rotationHold = rotation;
    positionHold = position;

    // The view convention looks down -z, hence the flipped scale.
    Matrixpos = glm::translate(engine::Matrix4x4(1.0f), RandPosMov) * glm::mat4_cast(engine::Euler(RandRotMov)) *
                glm::scale(engine::Matrix4x4(1.0f), engine::Vector3{1, 1, -1});
    const engine::Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    SetViews(Matrixpos * toLocal, Matrixpos * toLocal);

    ShakeData& live = ShakeDataSet.at(DataNum);
    // A fade gives the shake one more second from now: asked for at 2 s of 5, it ends at about 3
    // s, and the envelope goes on from 2/5 to about 2/3 of its curve.
    if (live.stopfade) {
      duration = elapsed + 1.0f;
      live.stopfade = false;
    }
    co_await engine::NextFrame();
  }

  const ShakeData& done = ShakeDataSet.at(DataNum);
  if (done.loop && gameObject()->activeInHierarchy()) StartCoroutine("camshake", engine::Value(DataNum));
  // A shake that runs its full length relies on its curve ending at 0 to take its term out of the
  // offsets. A hard stop cuts it midway, so the offsets are set to the rest pose here.
  if (ShakeDataSet.at(DataNum).stop) {
    RandRotMov = StartRotation;
    RandPosMov = StartPosition;
  }
  ResetViews();
}

using ShakeData = CamShake::ShakeData;
KESTREL_DESCRIBE_NAMED(ShakeData, "CamShake.ShakeData", "") {
  t.Field("name", &ShakeData::name);
  t.Field("Duration", &ShakeData::Duration);
  t.Field("Curve", &ShakeData::Curve);
  t.Field("ShakeSpeed", &ShakeData::ShakeSpeed);
  t.Field("rotX", &ShakeData::rotX);
  t.Field("rotY", &ShakeData::rotY);
  t.Field("rotZ", &ShakeData::rotZ);
  t.Field("posX", &ShakeData::posX);
  t.Field("posY", &ShakeData::posY);
  t.Field("posZ", &ShakeData::posZ);
  t.Field("StrengthX", &ShakeData::StrengthX);
  t.Field("loop", &ShakeData::loop);
  t.Field("stop", &ShakeData::stop);
  t.Field("stopfade", &ShakeData::stopfade);
}

KESTREL_COMPONENT(CamShake, Behaviour) {
  t.Field("ShakeDataSet", &CamShake::ShakeDataSet);
  t.Field("StartPosition", &CamShake::StartPosition);
  t.Field("StartRotation", &CamShake::StartRotation);
  t.Field("RandPosMov", &CamShake::RandPosMov);
  t.Field("RandRotMov", &CamShake::RandRotMov);
  t.Field("CameraMain", &CamShake::CameraMain);
  t.Field("CameraMain2", &CamShake::CameraMain2);
  t.Method("camshake", &CamShake::camshake);
  t.Method("startloop", &CamShake::startloop);
  t.Method("stopshake", &CamShake::stopshake);
  t.Method("stopshakefade", &CamShake::stopshakefade);
  t.Method("stoplooping", &CamShake::stoplooping);
  t.Method("allstop", &CamShake::allstop);
}

}  // namespace game
