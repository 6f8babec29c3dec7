#pragma once
// The objective models left on a tank level, one child per model. The models lower objCount and
// ask for the update; the last one voices the closing line and completes the level after it.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ObjCount : public engine::Behaviour {
 public:
  static engine::Ref<ObjCount> Instance;
  static int objCount;  // models left

  int HowManyObj = 0;  // the total at start
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;  // the closing voice line

  void Start() override;
  // Virtual so tests can see it asked for.
  virtual void UpdateObjCount();
  void GameComplete();
  void AllTankDestroyed();
};

}  // namespace game
