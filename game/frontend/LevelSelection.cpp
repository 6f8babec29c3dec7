#include "game/frontend/LevelSelection.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/ScrollRect.h"

namespace game {

engine::Ref<LevelSelection> LevelSelection::Instance;

KESTREL_STATICS(LevelSelection) { LevelSelection::Instance = nullptr; }

KESTREL_RECORD(LevelsObj) { t.Field("LevelButton", &LevelsObj::LevelButton); }

// Bodies come with the level lists.
void LevelSelection::Awake() { Instance = this; }
void LevelSelection::NewlyActiveLevel() {}
void LevelSelection::SniperNewlyActiveLevel() {}
void LevelSelection::TankNewlyActiveLevel() {}
void LevelSelection::LevelActive(int) {}
void LevelSelection::SniperLevelActive(int) {}
void LevelSelection::TankLevelActive(int) {}

KESTREL_COMPONENT(LevelSelection, Behaviour) {
  t.Field("Objs", &LevelSelection::Objs);
  t.Field("SniperLevelObjs", &LevelSelection::SniperLevelObjs);
  t.Field("TanksLevelObjs", &LevelSelection::TanksLevelObjs);
  t.Field("rect", &LevelSelection::rect);
  t.Field("Sniperrect", &LevelSelection::Sniperrect);
  t.Field("Tankrect", &LevelSelection::Tankrect);
  t.Method("NewlyActiveLevel", &LevelSelection::NewlyActiveLevel);
  t.Method("SniperNewlyActiveLevel", &LevelSelection::SniperNewlyActiveLevel);
  t.Method("TankNewlyActiveLevel", &LevelSelection::TankNewlyActiveLevel);
  t.Method("LevelActive", &LevelSelection::LevelActive);
  t.Method("SniperLevelActive", &LevelSelection::SniperLevelActive);
  t.Method("TankLevelActive", &LevelSelection::TankLevelActive);
}

}  // namespace game
