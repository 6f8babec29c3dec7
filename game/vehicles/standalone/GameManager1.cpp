/*
 * Start publishes the instance and sets up a level from a fixed table, whose rows pick the start
 * position, the environment and the sky. SetUpLevel moves the tank owned by TanksManager, and
 * ActivateLevel leaves just one level group active. TanksManager's instance and its PlayerTank
 * must therefore be in place before Start runs.
 */
#include "game/vehicles/standalone/GameManager1.h"

#include <array>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/vehicles/TanksManager.h"

namespace game {

engine::Ref<GameManager1> GameManager1::Instance;

KESTREL_STATICS(GameManager1) { GameManager1::Instance = nullptr; }

namespace standalone_levels {

struct Row {
  int position;  // element of Player_Positions_AcordToLevel
  int env;       // 1, 2 or 3
  int sky;       // element of Skybox_According_To_Level
};

// Row n holds level n + 1. Levels may share entries: level 7 uses position 0, environment 1 and
// sky 0, just as level 1 does.
constexpr std::array<Row, 10> kRows{{
    {0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 1, 0}, {4, 2, 1},
    {5, 3, 2}, {0, 1, 0}, {7, 3, 2}, {8, 2, 1}, {9, 3, 2},
}};

}  // namespace standalone_levels

void GameManager1::Start() {
  // The scene always plays its first level, and says so to whoever reads the key next.
  engine::PlayerPrefs::SetInt("LevelSelected", 1);
  Instance = this;
  SetUpLevel(engine::PlayerPrefs::GetInt("LevelSelected"));
}

void GameManager1::SetUpLevel(int level) {
  // A level outside 1 to 10 leaves the scene and level_ untouched.
  if (level < 1 || level > static_cast<int>(standalone_levels::kRows.size())) return;
  // ActivateLevel reads level_, so it is set before that call.
  level_ = level;
  const standalone_levels::Row& row = standalone_levels::kRows.at(static_cast<size_t>(level - 1));
  engine::GameObject& tank = *engine::Ref<engine::GameObject>(TanksManager::Instance->PlayerTank);
  // The position and sky lists are filled in the scene; one too short for the row's index throws.
  tank.transform()->SetPosition(Player_Positions_AcordToLevel.at(static_cast<size_t>(row.position)));
  ActivateLevel();
  engine::RenderSettings::skybox = Skybox_According_To_Level.at(static_cast<size_t>(row.sky));
  // The chosen environment is only switched on. The other two keep the state the scene gave them.
  switch (row.env) {
    case 1:
      WheelDust = false;
      Env1->SetActive(true);
      break;
    case 2:
      Env2->SetActive(true);
      break;
    default:
      Env3->SetActive(true);
      break;
  }
  // The call is made by name after 3 seconds, so the string must match the method registered
  // below.
  if (level == 2) Invoke("HIDEBANNER", 3);
}

void GameManager1::ActivateLevel() {
  // Pointers to the members, in level order: element 0 is level 1. A group out of order would show
  // the wrong level.
  const std::array<engine::Ref<engine::GameObject>*, 10> groups{&Level_1, &Level_2, &Level_3, &Level_4, &Level_5,
                                                                &Level_6, &Level_7, &Level_8, &Level_9, &Level_10};
  (*groups.at(static_cast<size_t>(level_ - 1)))->SetActive(true);
  for (size_t i = 0; i < groups.size(); ++i)
    if (static_cast<int>(i) != level_ - 1) (*groups.at(i))->SetActive(false);
}

void GameManager1::HIDEBANNER() {}

KESTREL_COMPONENT(GameManager1, Behaviour) {
  t.Field("Level_1", &GameManager1::Level_1);
  t.Field("Level_2", &GameManager1::Level_2);
  t.Field("Level_3", &GameManager1::Level_3);
  t.Field("Level_4", &GameManager1::Level_4);
  t.Field("Level_5", &GameManager1::Level_5);
  t.Field("Level_6", &GameManager1::Level_6);
  t.Field("Level_7", &GameManager1::Level_7);
  t.Field("Level_8", &GameManager1::Level_8);
  t.Field("Level_9", &GameManager1::Level_9);
  t.Field("Level_10", &GameManager1::Level_10);
  t.Field("Player_Positions_AcordToLevel", &GameManager1::Player_Positions_AcordToLevel);
  t.Field("Skybox_According_To_Level", &GameManager1::Skybox_According_To_Level);
  t.Field("Env1", &GameManager1::Env1);
  t.Field("Env2", &GameManager1::Env2);
  t.Field("Env3", &GameManager1::Env3);
  t.Field("WheelDust", &GameManager1::WheelDust);
  t.Method("HIDEBANNER", &GameManager1::HIDEBANNER);
}

}  // namespace game
