#pragma once
// The tank briefing's camera: it jumps between fixed points, one group of points per line. The
// first group's points run on their own schedule from creation; later groups show their first point.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CameraPositioningAccordingToDialogue2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> DialoguePositions;  // the points are each group's children
  int counter = 0;                                                 // the group of the next line
  int num = 0;                                                     // the next point of the first group
  engine::Ref<engine::GameObject> CameraObj;                       // unset: the component does nothing

  void Awake() override;
  void FirstPosition();
  void NextPosition();
};

}  // namespace game
