#pragma once
// A timed objective starter: after DelayStart it either completes the level ("Complete") or starts
// watching; watching "KillAllEnemies", it opens Points DelayEnd seconds after the last soldier died.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PointHandling : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Points;
  std::string ObjectiveName;
  float DelayStart = 0;
  float DelayEnd = 0;
  bool RunUpdate = false;
  bool NullParent = false;
  engine::Ref<engine::GameObject> PlayerSpeak;
  bool OnlyOnce = true;

  void Start() override;
  void Update() override;

  void RunUpdateFunc() { RunUpdate = true; }
  void Complete();
  void KillAllEnemiesHandling();
};

}  // namespace game
