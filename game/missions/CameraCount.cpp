#include "game/missions/CameraCount.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<CameraCount> CameraCount::Instance;

KESTREL_STATICS(CameraCount) {
  CameraCount::Instance = nullptr;
}

void CameraCount::Awake() { Instance = this; }
void CameraCount::LevelCompleteOrNot() {}

void CameraCount::CountDown() {
  Counter -= 1;
  if (engine::Text* left = EnemyLeft.get()) left->text = std::to_string(Counter);
  if (Counter <= 0) LevelCompleteOrNot();
}

KESTREL_COMPONENT(CameraCount, Behaviour) {
  t.Field("Counter", &CameraCount::Counter);
  t.Field("EnemyLeft", &CameraCount::EnemyLeft);
  t.Method("LevelCompleteOrNot", &CameraCount::LevelCompleteOrNot);
}

}  // namespace game
