// The tank levels of scene "TankMode": each level's fog, player tank model and start, level group,
// sky and environment group.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "game/missions/TempGameManager.h"
#include "game/vehicles/TanksManager.h"

namespace game {

namespace {

enum class TankFog { Off, Grey, Scene };  // Scene: on with the scene's own colour and density
enum class TankModel { Keep, Russian, Russian2, American2 };
enum class TankEnv { Env1, Env2 };

// Level n reads element n - 1, so row order matters. Level 6 reads element 5: scene fog, the
// American2 model, start element 5, a heading of 195.28 degrees, sky 1, and Env2 switched on after
// the level group.
struct TankLevel {
  TankFog fog;
  TankModel model;
  int position;  // element of Player_Positions_AcordToLevel, a world position; -1 keeps the scene's
  // False keeps the tank's present rotation; it does not turn it to zero.
  bool turns;
  engine::Vector3 euler;  // local Euler angles of the tank when it turns
  int sky;                // element of Skybox_According_To_Level; -1 keeps the scene's
  TankEnv env;
  bool particlesOff;  // both snow effects off
  bool envFirst;      // the environment group goes on before the level group
};

// Fills the euler column of rows whose turns flag is false, so it is never applied to a tank.
constexpr engine::Vector3 kNoTurn{0, 0, 0};

// Level 1 keeps the model and start the scene gives its tank.
constexpr std::array<TankLevel, 10> kTankTable{{
    {TankFog::Off, TankModel::Keep, -1, false, kNoTurn, -1, TankEnv::Env1, true, false},
    {TankFog::Grey, TankModel::Russian2, 1, true, {0.516f, 361.42f, -0.001f}, 1, TankEnv::Env2, false, false},
    {TankFog::Off, TankModel::American2, 2, false, kNoTurn, -1, TankEnv::Env1, true, true},
    {TankFog::Scene, TankModel::Russian, 3, false, kNoTurn, 1, TankEnv::Env2, false, true},
    {TankFog::Off, TankModel::Russian2, 4, false, kNoTurn, -1, TankEnv::Env1, true, true},
    {TankFog::Scene, TankModel::American2, 5, true, {1.65f, 195.28f, -0.001f}, 1, TankEnv::Env2, false, false},
    {TankFog::Off, TankModel::Russian, 6, true, {0.516f, 211.24f, -0.001f}, -1, TankEnv::Env1, true, false},
    {TankFog::Scene, TankModel::Russian2, 7, true, {0, 345.4f, -0.001f}, 1, TankEnv::Env2, false, false},
    {TankFog::Off, TankModel::American2, 8, true, {8.353f, 207.471f, -0.004f}, -1, TankEnv::Env1, true, false},
    {TankFog::Scene, TankModel::Russian2, 9, true, {0, 170.96f, -0.001f}, 1, TankEnv::Env2, false, false},
}};

// The float divisor matters: 128 / 255 in integers would give 0, while this gives about 0.502 for
// each channel.
const engine::Color kTankGreyFog{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
constexpr float kTankGreyFogDensity = 0.006f;

// A missing scene object ends the set-up at the step that needs it; the steps before stay done.
template <class T>
T& TankNeed(const engine::Ref<T>& ref, const char* what) {
  if (!ref) throw engine::MissingReference(std::string("TempGameManager (tank level): ") + what + " is not set");
  return *ref;
}

// Throws with the field name and index when the list is too short, so a list with 9 start
// positions fails at level 10, which asks for element 9.
template <class T>
const T& TankElement(const std::vector<T>& list, int index, const char* field) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    throw std::out_of_range(std::string("TempGameManager.") + field + " has no element " + std::to_string(index));
  }
  return list[static_cast<std::size_t>(index)];
}

// Rounds to two decimals for the log: 1, 2.5 and -3.456 give "(1.00, 2.50, -3.46)".
std::string TankVectorText(const engine::Vector3& v) {
  return engine::String::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

}  // namespace

void TempGameManager::TankBranch() {
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  // Outside 1-10 the scene stays as it is apart from the gun material step.
  if (level < 1 || level > static_cast<int>(kTankTable.size())) {
    GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
    return;
  }
  const TankLevel& row = kTankTable[static_cast<std::size_t>(level - 1)];

  // Rows with false leave both snow effects in the state the scene gave them.
  if (row.particlesOff) {
    TankNeed(SnowParticle_SlowMoo, "SnowParticle_SlowMoo").SetActive(false);
    TankNeed(SnowParticle, "SnowParticle").SetActive(false);
  }

  // Each row decides whether fog is on, but only Grey writes colour and density. The other two
  // cases leave those values untouched.
  switch (row.fog) {
    case TankFog::Off: engine::RenderSettings::fog = false; break;
    case TankFog::Grey:
      engine::RenderSettings::fog = true;
      engine::RenderSettings::fogColor = kTankGreyFog;
      engine::RenderSettings::fogDensity = kTankGreyFogDensity;
      break;
    case TankFog::Scene: engine::RenderSettings::fog = true; break;
  }

  // Level 1 skips this block and the placement below, so it needs no tanks manager at all.
  if (row.model != TankModel::Keep) {
    TanksManager& tanks = TankNeed(TanksManager::Instance, "the tanks manager");
    switch (row.model) {
      case TankModel::Russian: tanks.RussianTank_Active(); break;
      case TankModel::Russian2: tanks.RussianTank2_Active(); break;
      case TankModel::American2: tanks.AmericanTank2_Active(); break;
      // Ruled out by the condition above; listed so that the switch names each model.
      case TankModel::Keep: break;
    }
    if (level == 2) engine::Debug::Log("2Player Tank is " + TankNeed(tanks.PlayerTank, "PlayerTank").GetName());
  }

  if (row.position >= 0) {
    TanksManager& tanks = TankNeed(TanksManager::Instance, "the tanks manager");
    // PlayerTank is read after the model call above, so the start and rotation go to the tank it
    // names by then.
    engine::Transform* tank = TankNeed(tanks.PlayerTank, "PlayerTank").transform();
    tank->SetPosition(TankElement(Player_Positions_AcordToLevel, row.position, "Player_Positions_AcordToLevel"));
    // Prints the local position, while the line above sets the world one; the two differ if the
    // tank has a parent away from the origin.
    if (level == 2) engine::Debug::Log("Player Position is " + TankVectorText(tank->localPosition()));
    // Angles may exceed a full turn: level 2's 361.42 is the same heading as 1.42.
    if (row.turns) tank->SetLocalEulerAngles(row.euler);
  }

  // Binds to the member itself without checking it; TankNeed does that at the point of use, with
  // the name chosen here for its message.
  engine::Ref<engine::GameObject>& env = row.env == TankEnv::Env1 ? Env1 : Env2;
  const char* envName = row.env == TankEnv::Env1 ? "Env1" : "Env2";
  // Exactly one of the two environment lines runs: this one for levels 3, 4 and 5, the later one
  // for the rest. When the later one throws, ActivateLevel and the sky are already done.
  if (row.envFirst) TankNeed(env, envName).SetActive(true);
  ActivateLevel();
  if (row.sky >= 0) engine::RenderSettings::skybox = TankElement(Skybox_According_To_Level, row.sky, "Skybox_According_To_Level");
  if (!row.envFirst) TankNeed(env, envName).SetActive(true);

  GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
}

}  // namespace game
