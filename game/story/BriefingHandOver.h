#pragma once
// A level's own switch at the end of the level-start briefing. The level scene has one briefing for
// all its levels, so the controls that only some levels swap (the first-person rig for the
// mounted gun, the aircraft waves) are switched from the level's own group once the briefing has
// handed the level over, in the frame after it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class BriefingHandOver : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> PlayerControl;         // hidden at the hand-over
  std::vector<engine::Ref<engine::GameObject>> MachineGunnerControl;  // shown at the hand-over

  void Update() override;
};

}  // namespace game
