#pragma once
// A level-of-detail group: which of its levels is drawn. Nothing is drawn yet, so the group is
// state: whether it is on, how many levels it has, and the level game code forces.
#include "engine/scene/Component.h"

namespace engine {

class LODGroup : public Behaviour {
 public:
  int lodCount = 1;  // content

  // Draws level `index` whatever the distance; -1 (or any negative) gives the choice back to the
  // distance. A level the group does not have is refused with a warning.
  void ForceLOD(int index);
  // The forced level, -1 when none.
  int forcedLOD() const { return forced_; }

 private:
  int forced_ = -1;
};

}  // namespace engine
