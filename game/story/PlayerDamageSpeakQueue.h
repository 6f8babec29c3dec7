#pragma once
// The lines after damage: like the line queue, English only, and a line that meets a playing voice
// is dropped (the same entry comes again next time).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PlayerDamageSpeakQueue : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> PlayerDamageSpeak;
  int Index = 0;

  void OnEnable() override;
  // Bound in the scene: puts away the entry last played.
  void DisablePlayerCharacterSpeak();
};

}  // namespace game
