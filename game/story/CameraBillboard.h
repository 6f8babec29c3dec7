#pragma once
// An objective arrow or label that takes the main camera's orientation (per axis) and sits
// `OffsetToCamera` along its own forward from where it started. Ticked by the level dispatcher.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class CameraBillboard : public engine::Behaviour {
 public:
  bool BillboardX = true;
  bool BillboardY = true;
  bool BillboardZ = true;
  float OffsetToCamera = 0;
  engine::Vector3 localStartPosition{0, 0, 0};

  virtual void Init();
  virtual void Tick();
};

}  // namespace game
