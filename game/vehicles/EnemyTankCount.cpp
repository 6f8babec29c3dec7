/*
 * Takes the number of child objects as the level's tanks at the start, then shows the static
 * TankCount against that total each time UpdateTankCount is called. Reporters have to lower
 * TankCount before that call, since the text and the test for zero both read it there. At zero a
 * delayed GameComplete passes the level's end to the mission handler.
 */
#include "game/vehicles/EnemyTankCount.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

engine::Ref<EnemyTankCount> EnemyTankCount::Instance;
int EnemyTankCount::TankCount = 0;

KESTREL_STATICS(EnemyTankCount) {
  EnemyTankCount::Instance = nullptr;
  EnemyTankCount::TankCount = 0;
}

void EnemyTankCount::Start() {
  // Set before the active check, so Instance is filled even when the level has no tank objective.
  Instance = this;
  // No tank objective on this level.
  if (!gameObject()->activeInHierarchy()) return;
  // Each direct child counts as one tank: five children set both numbers to 5 and show " 5 / 5".
  TankCount = HowManyTank = transform()->childCount();
  ShowCount();
}

void EnemyTankCount::ShowCount() {
  auto* text = TextObj->GetComponent<engine::Text>();
  if (!text) throw engine::MissingReference("\"" + TextObj->GetName() + "\" has no Text for the tanks left");
  // Built in steps: g++ 12 at -O3 warns falsely on a literal prepended to a temporary string.
  std::string shown = " ";
  shown += std::to_string(TankCount);
  shown += " / ";
  shown += std::to_string(HowManyTank);
  text->text = shown;
}

void EnemyTankCount::UpdateTankCount() {
  ShowCount();
  if (TankCount <= 0) Invoke("GameComplete", 3);
}

void EnemyTankCount::AllTankDestroyed() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

void EnemyTankCount::GameComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

KESTREL_COMPONENT(EnemyTankCount, Behaviour) {
  t.Field("HowManyTank", &EnemyTankCount::HowManyTank);
  t.Field("TextObj", &EnemyTankCount::TextObj);
  t.Method("UpdateTankCount", &EnemyTankCount::UpdateTankCount);
  t.Method("AllTankDestroyed", &EnemyTankCount::AllTankDestroyed);
  t.Method("GameComplete", &EnemyTankCount::GameComplete);
}

}  // namespace game
