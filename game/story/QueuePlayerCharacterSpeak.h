#pragma once
// Activates the next line of its list each time its object is switched on, then switches itself off.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class QueuePlayerCharacterSpeak : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> PlayerCharacterSpeak;  // the line objects in order
  int Index = 0;                                                      // the next entry

  void OnEnable() override;
  // Bound in the scene: puts away the entry last played.
  void DisablePlayerCharacterSpeak();
};

}  // namespace game
