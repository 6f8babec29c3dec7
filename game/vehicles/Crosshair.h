#pragma once
// A dynamic crosshair made of image parts that spread out from the centre and can spin. The scenes
// use three identical kinds (Crosshair2, Crosshair3, Crosshair4), each with its own ThisRef, so
// three crosshairs can coexist.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

struct CrosshairPart {
  engine::Ref<engine::Image> image;
  engine::Vector2 up{0, 0};  // direction from the centre, scaled by the spread
};

template <int Kind>
class CrosshairOf : public engine::Behaviour {
 public:
  static engine::Ref<engine::GameObject> ThisRef;  // the crosshair that started last

  std::string CrosshairName;
  float defaultSpread = 15;
  float maxSpread = 50;  // not read
  float wiggleSpread = 50;
  float wiggleSpreadMaxTimer = 60;
  float currentSpread = 0;
  float targetSpread = 0;
  float spreadT = 0;
  engine::Quaternion defaultRotation{1, 0, 0, 0};
  bool isSpreadWorking = true;
  float spreadSpeed = 0.2f;   // seconds per ease
  float rotationSpeed = 0.5f;  // turns per second
  bool allowRotating = true;
  float rotationTimer = 0;
  bool isRotating = false;
  bool spreadWhileRotating = false;
  float rotationSpread = 0;
  bool allowSpread = true;
  bool wiggle = false;
  float wiggleTimer = 0;
  std::vector<CrosshairPart> parts;

  void Start() override;
  void Update() override;

  void ChangeCursorSpread(float value);
  void WiggleCrosshair();
  void rotateCursor(float seconds);
  static void DisableCursorImage();
  static void EnableCursorImage();

 private:
  void EaseTo(float value);
  void ApplySpread();
  static float AccelDecelInterpolation(float start, float end, float t);
  static void SetChildImages(bool enabled);
};

using Crosshair2 = CrosshairOf<2>;
using Crosshair3 = CrosshairOf<3>;
using Crosshair4 = CrosshairOf<4>;

extern template class CrosshairOf<2>;
extern template class CrosshairOf<3>;
extern template class CrosshairOf<4>;

}  // namespace game
