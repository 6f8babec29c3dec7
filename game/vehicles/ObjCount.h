#pragma once
// The objective models left on a tank level. Reporters lower objCount and ask for the update.
// Only the count for now; its text and the level's end come with tank mode.
#include "engine/scene/Component.h"

namespace game {

class ObjCount : public engine::Behaviour {
 public:
  static engine::Ref<ObjCount> Instance;
  static int objCount;

  void Awake() override;
  // Virtual so tests can see it asked for.
  virtual void UpdateObjCount();
};

}  // namespace game
