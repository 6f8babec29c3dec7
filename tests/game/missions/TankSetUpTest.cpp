// The tank levels' set-up: each level's fog, player tank model and start, level group, sky,
// environment group and snow, in the order the scene's objects see them.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/missions/TempGameManager.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TanksManager.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using game::TanksManager;
using game::TempGameManager;
using testing_support::Obj;

// Element i of the start list, with a height of 0.5 that no model has in the scene. TankStart(1)
// is (10, 0.5, -7), and even TankStart(0), at (0, 0.5, 0), differs from every model's own place,
// so a tank that was never moved cannot pass for a placed one.
Vector3 TankStart(int i) { return {static_cast<float>(10 * i), 0.5f, static_cast<float>(-7 * i)}; }

// Red 0.2 and blue 0.4 lie far from the 128/255 (about 0.502) of the grey fog, so the colour
// checks can tell a changed fog from one left alone.
const Color kSceneFogColour{0.2f, 0.3f, 0.4f, 1};
constexpr float kSceneFogDensity = 0.02f;

// What the scene's groups see when they come on: their name, the sky and the tank's place then.
struct TankSeen {
  std::string name;
  const Material* sky;
  Vector3 tankAt;
};
// Shared by every probe and outliving each scene, so the TankScene constructor empties it. Without
// that, the entries of one table row would show up in the order check of the next.
std::vector<TankSeen> tankSeen;

// The objects carrying it are built inactive, so it records nothing during construction. An entry
// appears at the moment the set-up switches its object on, which freezes the sky and the tank's
// place as they were at that step.
struct TankProbe : engine::Behaviour {
  void OnEnable() override {
    // With no manager the conditional yields an empty reference, and the entry then gets (-1, -1,
    // -1), a place that is neither a start nor a model's scene position.
    const Ref<GameObject>& tank = TanksManager::Instance ? TanksManager::Instance->PlayerTank : Ref<GameObject>{};
    tankSeen.push_back({gameObject()->GetName(), RenderSettings::skybox.get(),
                        tank ? tank->transform()->position() : Vector3{-1, -1, -1}});
  }
};

// The tank scene: ten inactive level groups, the two environment groups off, both snow effects
// on, three tank models of which the scene shows the first, the aim point, the orbit camera, ten
// starts, two skies and the scene's own fog.
struct TankScene {
  TankScene() {
    tankSeen.clear();
    w.world().CreateScene("TankMode");
    // Groups are indexed by level number, so slot 0 of the array stays null and every loop over
    // them starts at 1.
    for (int n = 1; n <= 10; ++n) groups[n] = Obj("Level_" + std::to_string(n)).Inactive().With<TankProbe>().Build();
    env1 = Obj("Env1").Inactive().With<TankProbe>().Build();
    env2 = Obj("Env2").Inactive().With<TankProbe>().Build();
    snow = Obj("Snow").Build();
    snowSlow = Obj("Snow SlowMoo").Build();
    // The rig stays off until the orbit camera has been added and given its CameraObj, so the
    // component is not enabled with that field empty.
    GameObject* rig = Obj("Tank Camera Rig").Inactive().Build();
    GameObject* camera = Obj("Main Camera").Build(rig->transform());
    orbit = rig->AddComponent<game::KrellCamera>();
    orbit->CameraObj = camera;
    rig->SetActive(true);
    for (int i = 0; i < 3; ++i) {
      // The models stand at x -3, -6 and -9 and are turned 30, 60 and 90 degrees, so both place
      // and heading tell which model a check is looking at.
      models[i] = Obj(std::array{"T-34", "KV-1", "Sherman"}[i]).At({-3.0f * (i + 1), 0, 4}).Build();
      models[i]->transform()->SetRotation(Euler(0, 30.0f * (i + 1), 0));
      if (i > 0) models[i]->SetActive(false);
    }
    target = Obj("Enemy Target").Build();
    tanks = Obj("Tanks").With<TanksManager>([&](TanksManager& t) {
              t.RussianTank = models[0];
              t.RussianTank2 = models[1];
              t.AmericanTank2 = models[2];
              t.EnemyTarget = target;
              t.CameraObj = camera;
              t.PlayerTank = models[0];
            }).Build()->GetComponent<TanksManager>();
    // Aimed at the first model, as PlayerTank is, so a level that picks another model has to move
    // both references for the later checks to hold.
    orbit->tank = models[0]->transform();

    // Built inactive: the set-up must not start before the fields below are filled and Run has
    // stored the level.
    managerObject = Obj("Level").Inactive().With<TempGameManager>().Build();
    gm = managerObject->GetComponent<TempGameManager>();
    TempGameManager& g = *gm;
    // Pointers to the manager's separately named fields, so a loop can fill them. Level n sits at
    // index n - 1 here but at n in groups.
    Ref<GameObject>* fields[] = {&g.Level_1, &g.Level_2, &g.Level_3, &g.Level_4, &g.Level_5,
                                 &g.Level_6, &g.Level_7, &g.Level_8, &g.Level_9, &g.Level_10};
    for (int n = 1; n <= 10; ++n) *fields[n - 1] = groups[n];
    g.Env1 = env1, g.Env2 = env2;
    g.SnowParticle = snow, g.SnowParticle_SlowMoo = snowSlow;
    g.tanksManagerScript = tanks;
    for (int i = 0; i < 10; ++i) g.Player_Positions_AcordToLevel.push_back(TankStart(i));
    for (auto& sky : skies) g.Skybox_According_To_Level.push_back(&sky);
    g.HandMaterial = &hand, g.SleeveTexture = &sleeve;
    // A Colt entry sets the hand and sleeve brightness and needs no gun material. The hand
    // reaching 0.7 is the sign, used throughout these tests, that the last step of the set-up ran.
    g.gunsMaterialPropertyHandler = {{"Colt", nullptr, 0, 0.7f, 0.8f}};
    // Fog settings are static and survive from one scene to the next, so they are put back for
    // each scene; level 1 switches fog off and level 2 recolours it.
    RenderSettings::fog = true;
    RenderSettings::fogColor = kSceneFogColour;
    RenderSettings::fogDensity = kSceneFogDensity;
  }

  // Preferences come first, because activating the manager runs the set-up, which reads them.
  // Anything a test wants missing or different has to be changed before this call.
  void Run(int level) {
    PlayerPrefs::SetInt("TankMode", 1);
    PlayerPrefs::SetInt("LevelSelected", level);
    managerObject->SetActive(true);
  }
  std::vector<int> ActiveGroups() const {
    std::vector<int> on;
    for (int n = 1; n <= 10; ++n) {
      if (groups[n]->activeSelf()) on.push_back(n);
    }
    return on;
  }
  // Goes by each model's own switch and keeps the model order, so comparing with a list of one
  // proves both that the right tank is on and that the other two are off.
  std::vector<GameObject*> Shown() const {
    std::vector<GameObject*> on;
    for (GameObject* m : models) {
      if (m->activeSelf()) on.push_back(m);
    }
    return on;
  }
  // One name per switch-on, in order. An object enabled twice would appear twice, so comparing the
  // whole list also rules out repeats and extra groups.
  std::vector<std::string> SeenOrder() const {
    std::vector<std::string> names;
    for (const TankSeen& s : tankSeen) names.push_back(s.name);
    return names;
  }
  std::string FirstError() const { return w.Errors().empty() ? "" : w.Errors()[0]; }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::array<Material, 2> skies{Material("sky 0"), Material("sky 1")};
  Material hand{"hand"}, sleeve{"sleeve"};
  // Eleven slots for ten levels, so that groups[n] is Level_n.
  std::array<GameObject*, 11> groups{};
  std::array<GameObject*, 3> models{};
  GameObject *env1 = nullptr, *env2 = nullptr, *snow = nullptr, *snowSlow = nullptr, *target = nullptr;
  GameObject* managerObject = nullptr;
  game::KrellCamera* orbit = nullptr;
  TanksManager* tanks = nullptr;
  TempGameManager* gm = nullptr;
};

bool TankClose(const Vector3& a, const Vector3& b) { return Distance(a, b) < 1e-3f; }

// Off clears the fog flag but leaves the scene's colour and density in place; Grey keeps fog on
// with colour 128/255 and density 0.006; Scene changes nothing.
enum class TankFogCase { Off, Grey, Scene };

TEST(TankSetUp, EachLevelGetsItsFogTankStartGroupSkyAndEnvironmentInOrder) {
  struct Case {
    int level;
    TankFogCase fog;
    int model;     // index into the scene's models; -1 keeps the scene's
    int start;     // element of the starts; -1 keeps the scene's place
    // Empty means the tank must keep the heading its model had in the scene.
    std::optional<Vector3> euler;  // the tank's local Euler angles as read back
    int sky;       // -1 none
    int env;       // 1 or 2
    bool snowOff;
    // True for levels 3, 4 and 5, whose environment group comes on before the level group.
    bool envFirst;
  };
  // Odd levels have no fog, no sky, Env1 and the snow off; even levels keep fog, take sky 1 and
  // Env2 and leave the snow on. From level 2 on, the start is element level - 1.
  const Case cases[] = {
      {1, TankFogCase::Off, -1, -1, std::nullopt, -1, 1, true, false},
      {2, TankFogCase::Grey, 1, 1, Vector3{0.516f, 1.42f, 359.999f}, 1, 2, false, false},
      {3, TankFogCase::Off, 2, 2, std::nullopt, -1, 1, true, true},
      {4, TankFogCase::Scene, 0, 3, std::nullopt, 1, 2, false, true},
      {5, TankFogCase::Off, 1, 4, std::nullopt, -1, 1, true, true},
      {6, TankFogCase::Scene, 2, 5, Vector3{1.65f, 195.28f, 359.999f}, 1, 2, false, false},
      {7, TankFogCase::Off, 0, 6, Vector3{0.516f, 211.24f, 359.999f}, -1, 1, true, false},
      {8, TankFogCase::Scene, 1, 7, Vector3{0, 345.4f, 359.999f}, 1, 2, false, false},
      {9, TankFogCase::Off, 2, 8, Vector3{8.353f, 207.471f, 359.996f}, -1, 1, true, false},
      {10, TankFogCase::Scene, 1, 9, Vector3{0, 170.96f, 359.999f}, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tank level " + std::to_string(c.level));
    TankScene s;
    // Read before Run, since the set-up may turn and move this very model. A model of -1 falls
    // back to index 0, the one the scene shows.
    const Quaternion sceneTurn = s.models[c.model < 0 ? 0 : c.model]->transform()->rotation();
    const Vector3 scenePlace = s.models[c.model < 0 ? 0 : c.model]->transform()->position();
    s.Run(c.level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
    EXPECT_EQ(TanksManager::Instance.get(), s.tanks);

    EXPECT_EQ(RenderSettings::fog, c.fog != TankFogCase::Off);
    const bool grey = c.fog == TankFogCase::Grey;
    EXPECT_NEAR(RenderSettings::fogColor.r, grey ? 128 / 255.0f : kSceneFogColour.r, 1e-4f);
    EXPECT_NEAR(RenderSettings::fogColor.b, grey ? 128 / 255.0f : kSceneFogColour.b, 1e-4f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, grey ? 0.006f : kSceneFogDensity);

    GameObject* tank = s.models[c.model < 0 ? 0 : c.model];
    EXPECT_EQ(s.Shown(), std::vector<GameObject*>{tank});
    EXPECT_EQ(s.tanks->PlayerTank.get(), tank);
    EXPECT_EQ(s.orbit->tank.get(), tank->transform());
    // Level 1 leaves the aim point without a parent. Level 4 picks the model the scene already
    // shows, yet must still attach the aim point to it, which proves that the step ran.
    EXPECT_EQ(s.target->transform()->parent(), c.model < 0 ? nullptr : tank->transform());
    EXPECT_TRUE(TankClose(tank->transform()->position(), c.start < 0 ? scenePlace : TankStart(c.start)));
    if (c.euler) {
      // A plain distance between the three angles, with no wrap-around: 0 in place of 359.999
      // would fail, though it is nearly the same turn. The table therefore holds the values
      // exactly as they are read back.
      EXPECT_LT(Distance(tank->transform()->localEulerAngles(), *c.euler), 0.01f);
    } else {
      EXPECT_LT(Angle(tank->transform()->rotation(), sceneTurn), 0.01f) << "keeps the scene's heading";
    }

    EXPECT_EQ(s.ActiveGroups(), std::vector<int>{c.level});
    EXPECT_EQ(RenderSettings::skybox.get(), c.sky < 0 ? nullptr : &s.skies[static_cast<std::size_t>(c.sky)]);
    EXPECT_EQ(s.env1->activeSelf(), c.env == 1);
    EXPECT_EQ(s.env2->activeSelf(), c.env == 2);
    EXPECT_EQ(s.snow->activeSelf(), !c.snowOff);
    EXPECT_EQ(s.snowSlow->activeSelf(), !c.snowOff);

    const std::string group = "Level_" + std::to_string(c.level), env = "Env" + std::to_string(c.env);
    // Exactly two entries are expected, so this also shows that no other level or environment
    // group was switched on, even briefly.
    EXPECT_EQ(s.SeenOrder(), c.envFirst ? (std::vector<std::string>{env, group}) : (std::vector<std::string>{group, env}));
    for (const TankSeen& seen : tankSeen) {
      if (seen.name != group) continue;
      EXPECT_EQ(seen.sky, nullptr) << "the sky comes after the level group";
      EXPECT_TRUE(TankClose(seen.tankAt, c.start < 0 ? scenePlace : TankStart(c.start))) << "placed before";
    }
    // The brightness step ends every path.
    EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.7f);
  }
}

TEST(TankSetUp, LevelTwoLogsItsTankAndWhereItStands) {
  TankScene s;
  s.Run(2);
  std::vector<std::string> lines;
  // Keeps the lines that mention the player and ignores other logging, so unrelated messages do
  // not break the comparison.
  for (const auto& l : s.w.logs()) {
    if (l.text.find("Player") != std::string::npos) lines.push_back(l.text);
  }
  // Level 2 takes model 1, the KV-1, and start element 1, printed with two decimals. The lines
  // must come in this order.
  EXPECT_EQ(lines, (std::vector<std::string>{"1Player Tank is KV-1", "2Player Tank is KV-1",
                                             "Player Position is (10.00, 0.50, -7.00)"}));
}

TEST(TankSetUp, LevelsOutsideTheTableOnlyGetTheBrightnessStep) {
  // Just below the table, just above it, and a negative number.
  for (int level : {0, 11, -2}) {
    SCOPED_TRACE(level);
    TankScene s;
    s.Run(level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, kSceneFogDensity);
    EXPECT_EQ(s.Shown(), std::vector<GameObject*>{s.models[0]});
    EXPECT_TRUE(TankClose(s.models[0]->transform()->position(), {-3, 0, 4}));
    EXPECT_TRUE(s.ActiveGroups().empty());
    EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
    EXPECT_FALSE(s.env1->activeSelf());
    EXPECT_FALSE(s.env2->activeSelf());
    EXPECT_TRUE(s.snow->activeSelf());
    EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.7f);
  }
}

// A scene missing an object a tank level needs ends the set-up at that step with an error line
// naming it; the steps before it stay done and none after it run (level 8: fog, model, start,
// group, sky, environment, then the brightness step).
TEST(TankSetUp, AMissingSceneObjectEndsTheSetUpAtItsStep) {
  struct Case {
    const char* name;
    // Which of the needed references the scene has; the flags in the last line say which steps
    // must be done by the time the set-up stops.
    bool manager, starts, skies, env;
    const char* error;
    bool shown, placed, group, sky;
  };
  // The rows follow the order of the steps, so each one leaves more work done than the row before.
  // The last names Env2 because level 8 uses the second environment.
  const Case cases[] = {
      {"no tanks manager", false, true, true, true, "the tanks manager", false, false, false, false},
      {"no starts", true, false, true, true, "Player_Positions_AcordToLevel", true, false, false, false},
      {"no skies", true, true, false, true, "Skybox_According_To_Level", true, true, true, false},
      {"no environment groups", true, true, true, false, "Env2", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TankScene s;
    if (!c.manager) s.gm->tanksManagerScript = nullptr;
    if (!c.starts) s.gm->Player_Positions_AcordToLevel.clear();
    if (!c.skies) s.gm->Skybox_According_To_Level.clear();
    if (!c.env) s.gm->Env1 = s.gm->Env2 = nullptr;
    s.Run(8);
    // Exactly one error: a set-up that carried on past the gap could report more.
    ASSERT_EQ(s.w.Errors().size(), 1u);
    EXPECT_NE(s.FirstError().find(c.error), std::string::npos) << s.FirstError();
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(s.Shown(), c.shown ? std::vector<GameObject*>{s.models[1]} : std::vector<GameObject*>{s.models[0]});
    // Compares two truths, so it also fails when the tank was moved although it should not have
    // been. Unplaced, model 1 is at (-6, 0, 4); placed, it is at (70, 0.5, -49).
    EXPECT_EQ(TankClose(s.models[1]->transform()->position(), TankStart(7)), c.placed);
    EXPECT_EQ(s.ActiveGroups(), c.group ? std::vector<int>{8} : std::vector<int>{});
    EXPECT_EQ(RenderSettings::skybox.get(), c.sky ? &s.skies[1] : nullptr);
    if (c.env) {
      EXPECT_FALSE(s.env2->activeSelf());
    }
    EXPECT_NE(s.hand.GetFloat("_Brightness"), 0.7f) << "the brightness step does not run";
  }
}

}  // namespace
