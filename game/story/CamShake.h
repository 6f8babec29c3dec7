#pragma once
// Shakes the player's view: presets from the editor, started by index through the static calls,
// drive a noise offset that replaces the view matrices of the parent camera and of a second
// camera for the preset's length. Overlapping shakes add up in the shared offsets.
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace game {

class CamShake : public engine::Behaviour {
 public:
  struct ShakeData {
    std::string name;
    float Duration = 1;
    engine::Curve Curve;  // the envelope over 0..1 of the shake
    int ShakeSpeed = 0;
    float rotX = 0, rotY = 0, rotZ = 0;  // degrees
    float posX = 0, posY = 0, posZ = 0;
    float StrengthX = 1;
    bool loop = false;
    bool stop = false;
    bool stopfade = false;
  };

  static engine::Ref<CamShake> instance;

  std::vector<ShakeData> ShakeDataSet;
  engine::Vector3 StartPosition{0, 0, 0};
  engine::Vector3 StartRotation{0, 0, 0};
  engine::Vector3 RandPosMov{0, 0, 0};
  engine::Vector3 RandRotMov{0, 0, 0};
  engine::Matrix4x4 Matrixpos{1.0f};
  engine::Ref<engine::Camera> CameraMain;
  engine::Ref<engine::Camera> CameraMain2;

  // On the live instance; a request without one, or for a preset the table lacks, does nothing.
  static void shake(int DataNum);
  static void shakeloop(int DataNum);
  static void stop(int DataNum);
  static void stopfade(int DataNum);
  static void stoploop(int DataNum);
  static void stopall();

  void startloop(int DataNum);
  void stopshake(int DataNum);
  void stopshakefade(int DataNum);
  void stoplooping(int DataNum);
  void allstop();

  // One shake of preset DataNum, a step per frame.
  engine::Sequence camshake(int DataNum);

  void Awake() override;
  void Start() override;

 private:
  bool HasPreset(int DataNum) const { return DataNum >= 0 && DataNum < static_cast<int>(ShakeDataSet.size()); }
  void SetViews(const engine::Matrix4x4& main, const engine::Matrix4x4& second);
  void ResetViews();
};

}  // namespace game
