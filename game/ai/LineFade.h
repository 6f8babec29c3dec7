#pragma once
// Pooled bullet trails that fade out along a shot. LineFade is an enemy or sniper trail, faded by
// the soldier scheduler a few trails a frame; LineFade2 is the turret's trail and fades itself.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class LineRenderer;
}

namespace game::Tracerline {

class LineFade : public engine::Behaviour {
 public:
  engine::Color color{1, 1, 1, 1};  // the alpha is the fading value
  float speed = 10;
  engine::Ref<engine::LineRenderer> lr;
  int Index = 0;              // the pool entry it came from: 20, 0, anything else stands for 21
  bool SniperBullet = false;  // shown 5 s instead of 2 s

  void OnEnable() override;
  // One fade step; the scheduler calls it within its trail budget.
  void Tick();
  void DeactiveObj();
};

class LineFade2 : public engine::Behaviour {
 public:
  engine::Color color{1, 1, 1, 1};
  float speed = 10;
  engine::Ref<engine::LineRenderer> lr;

  void OnEnable() override;
  void Update() override;
  void DeactiveObj();
};

}  // namespace game::Tracerline
