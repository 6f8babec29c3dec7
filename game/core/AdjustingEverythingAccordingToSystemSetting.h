#pragma once
// A quality-settings hook that has no effect yet.
#include "engine/scene/Component.h"

namespace game {

class AdjustingEverythingAccordingToSystemSetting : public engine::Behaviour {
 public:
  void Start() override;
  void SettingQuality() {}
};

}  // namespace game
