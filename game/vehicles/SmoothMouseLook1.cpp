/*
 * Turns mouse movement into a smoothed yaw and pitch. Every Update adds the scaled input to a
 * running angle, averages the latest running angles and limits the result. The local rotation is
 * then rebuilt from the one stored at start, so rounding errors do not pile up in the transform.
 */
#include "game/vehicles/SmoothMouseLook1.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// Adds the input to the accumulated angle and averages the recent window of it.
float SmoothedLookAngle(float& accumulated, std::vector<float>& window, float input, float frameCounter, float min, float max) {
  accumulated += input;
  window.push_back(accumulated);
  // The oldest value goes as soon as the window reaches frameCounter, so a setting of 20 averages
  // at most 19 values. frameCounter must be above 1, or the only value is removed and the division
  // below has a count of zero.
  if (static_cast<float>(window.size()) >= frameCounter) window.erase(window.begin());
  const float sum = std::accumulate(window.begin(), window.end(), 0.0f);
  return SmoothMouseLook1::ClampAngle(sum / static_cast<float>(window.size()), min, max);
}

}  // namespace

float SmoothMouseLook1::ClampAngle(float angle, float min, float max) {
  // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10 before the limits apply. min must
  // not exceed max, as std::clamp requires.
  return std::clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook1::Start() {
  // Otherwise physics could turn the body between the look updates.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
  originalRotation = transform()->localRotation();
}

void SmoothMouseLook1::Update() {
  // Any setting other than the two single axes enables both yaw and pitch.
  const bool pitch = axes != RotationAxes::MouseX;
  const bool yaw = axes != RotationAxes::MouseY;
  if (pitch)
    rotAverageY = SmoothedLookAngle(rotationY, rotArrayY, engine::Input::GetAxis("Mouse Y") * sensitivityY, frameCounter, minimumY, maximumY);
  if (yaw)
    rotAverageX = SmoothedLookAngle(rotationX, rotArrayX, engine::Input::GetAxis("Mouse X") * sensitivityX, frameCounter, minimumX, maximumX);
  const engine::Quaternion yawQ = engine::AngleAxis(rotAverageX, engine::Vec3::up);
  const engine::Quaternion pitchQ = engine::AngleAxis(rotAverageY, {-1, 0, 0});
  engine::Quaternion local = originalRotation;
  // Yaw is multiplied in before pitch, so the pitch turns about the already yawed sideways axis.
  // The other order would tilt the view when both are used.
  if (yaw) local = local * yawQ;
  if (pitch) local = local * pitchQ;
  transform()->SetLocalRotation(local);
}

KESTREL_COMPONENT(SmoothMouseLook1, Behaviour) {
  using S = SmoothMouseLook1;
  t.Field("axes", &S::axes);
  t.Field("sensitivityX", &S::sensitivityX);
  t.Field("sensitivityY", &S::sensitivityY);
  t.Field("minimumX", &S::minimumX);
  t.Field("maximumX", &S::maximumX);
  t.Field("minimumY", &S::minimumY);
  t.Field("maximumY", &S::maximumY);
  t.Field("rotationX", &S::rotationX);
  t.Field("rotationY", &S::rotationY);
  t.Field("rotArrayX", &S::rotArrayX);
  t.Field("rotArrayY", &S::rotArrayY);
  t.Field("rotAverageX", &S::rotAverageX);
  t.Field("rotAverageY", &S::rotAverageY);
  t.Field("frameCounter", &S::frameCounter);
  t.Field("originalRotation", &S::originalRotation);
}

}  // namespace game
