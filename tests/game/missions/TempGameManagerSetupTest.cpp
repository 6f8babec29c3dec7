// The level set-up: the stored mode and level turn a generic level scene into that level
// (group, environment, skins, player rig, sky, bundle objective, brightness).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/device/Application.h"
#include "engine/net/AssetBundle.h"
#include "engine/physics/MeshCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/vehicles/TanksManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using game::EnemyAI;
using game::TempGameManager;
using testing_support::Obj;

// One skin: a material and its snow, normal and desert textures.
struct Skin {
  // The material starts without a main texture, so a null one later means that no skin was
  // applied. The names only serve to make failure messages readable.
  explicit Skin(const std::string& name)
      : material(name), snow(name + " snow"), normal(name + " normal"), desert(name + " desert") {}
  Material material;
  Texture snow, normal, desert;
};

// Moved and turned, so that local and world values of the rig differ and a placement done in the
// wrong space gives a different result.
constexpr Vector3 kRigParentPosition{100, 0, 50};
const Quaternion kRigParentRotation = Euler(0, 90, 0);

// Start position element i of the scene: easy to tell apart.
Vector3 StartPosition(int i) { return {static_cast<float>(i), 1, static_cast<float>(2 * i)}; }

// A generic soldier level scene: 36 inactive level groups (child 1 holds bundle objectives),
// three environment groups, the rig under a turned parent, the enemies manager and waymark
// canvas off, the camera, three skies and six skins. The level manager is created by Run.
struct LevelScene {
  // The order matters: objects are created first, then the manager is built inactive and its
  // fields are pointed at them. Nothing of the set-up runs until Run activates it.
  LevelScene() {
    w.world().CreateScene("1");
    for (int n = 1; n <= 36; ++n) {
      // The order of the children counts: bundle objectives go under child 1, so Props has to come
      // first to push the holder to that index.
      groups[n] = Obj("Level_" + std::to_string(n)).Inactive().Children({Obj("Props"), Obj("Objective Holder")}).Build();
    }
    for (int i = 0; i < 3; ++i) env[i] = Obj("Env" + std::to_string(i + 1)).Inactive().Build();
    waymark = Obj("Waymark Canvas").Inactive().Build();
    enemies = Obj("Enemies").Inactive().With<game::EnemiesManager>().Build();
    camera = Obj("Main Camera").With<Camera>().Build();
    GameObject* rigParent = Obj("Rig Parent").At(kRigParentPosition).Build();
    // The quarter turn makes it visible whether a level turns the rig before or after taking it
    // off its parent.
    rigParent->transform()->SetRotation(kRigParentRotation);
    // The rig is inactive in the scene; its dispatchers and armoury are bare components here.
    control = Obj("FPS Player").Inactive().Build(rigParent->transform());
    // Built under the inactive rig, so the weapons are not active in the hierarchy until a level
    // switches the rig on.
    weapons = Obj("Weapons").With<game::PlayerWeapons>().Build(control->transform())->GetComponent<game::PlayerWeapons>();
    control->AddComponent<game::OptimizeCodeForPlayer>()->playerWeapons = weapons;
    second = control->AddComponent<game::OptimzeCodeForPlayer2>();

    managerObject = Obj("Level").Inactive().With<TempGameManager>().Build();
    gm = managerObject->GetComponent<TempGameManager>();
    TempGameManager& g = *gm;
    // The manager has one named field per level. Collecting their addresses lets the loop below
    // assign them, with level n at index n - 1.
    engine::Ref<GameObject>* fields[] = {
        &g.Level_1,  &g.Level_2,  &g.Level_3,  &g.Level_4,  &g.Level_5,  &g.Level_6,  &g.Level_7,  &g.Level_8,
        &g.Level_9,  &g.Level_10, &g.Level_11, &g.Level_12, &g.Level_13, &g.Level_14, &g.Level_15, &g.Level_16,
        &g.Level_17, &g.Level_18, &g.Level_19, &g.Level_20, &g.Level_21, &g.Level_22, &g.Level_23, &g.Level_24,
        &g.Level_25, &g.Level_26, &g.Level_27, &g.Level_28, &g.Level_29, &g.Level_30, &g.Level_31, &g.Level_32,
        &g.Level_33, &g.Level_34, &g.Level_35, &g.Level_36};
    for (int n = 1; n <= 36; ++n) *fields[n - 1] = groups[n];
    g.Env1 = env[0], g.Env2 = env[1], g.Env3 = env[2];
    g.WaymarkCanvas = waymark;
    g.enemiesManager = enemies->GetComponent<game::EnemiesManager>();
    g.CamObj = camera;
    g.Control = control;
    // Element i is (i, 1, 2i), so the position found on the rig tells which element was used: (9,
    // 1, 18) can only be element 9.
    for (int i = 0; i < 36; ++i) g.Player_Positions_AcordToLevel.push_back(StartPosition(i));
    for (auto& sky : skies) g.Skybox_According_To_Level.push_back(&sky);
    // Takes the manager's fields by reference and points them at one skin. The manager is left
    // referring to materials and textures that this fixture owns.
    auto wear = [](Skin& s, Ref<Material>& m, Ref<Texture>& snow, Ref<Texture>& normal, Ref<Texture>& desert) {
      m = &s.material, snow = &s.snow, normal = &s.normal, desert = &s.desert;
    };
    wear(enemy, g.enemyMaterial, g.EnemySnowTexture, g.EnemyNormalTexture, g.EnemyDesertTexture);
    wear(enemy2, g.enemyMaterial2, g.EnemySnowTexture2, g.EnemyNormalTexture2, g.EnemyDesertTexture2);
    wear(japanese, g.JapaneseenemyMaterial, g.JapaneseEnemySnowTexture, g.JapaneseEnemyNormalTexture,
         g.JapaneseEnemyDesertTexture);
    wear(japanese2, g.JapaneseenemyMaterial2, g.JapaneseEnemySnowTexture2, g.JapaneseEnemyNormalTexture2,
         g.JapaneseEnemyDesertTexture2);
    // SleeveTexture holds a material in spite of its name; it is the material whose texture and
    // brightness the tests below check.
    wear(sleeve, g.SleeveTexture, g.SnowTexture, g.NormalTexture, g.DesertTexture);
    wear(truck, g.TruckMaterial, g.TruckSnowTexture, g.TruckNormalTexture, g.TruckDesertTexture);
    g.HandMaterial = &hand;
    // The sniper scene's own parts, for the mode order: its rig, snow effects and rifle material.
    g.ControlSniper = Obj("ControlSniper").Build();
    g.SnowParticle = Obj("Snow").Build();
    g.SnowParticle_SlowMoo = Obj("Snow SlowMoo").Build();
    g.SniperGunMaterial = &sniperGun;
    // Twelve starts, one for each sniper level, the last of which is 12.
    for (int i = 0; i < 12; ++i) g.Sniper_Player_Positions_AcordToLevel.push_back(StartPosition(i));
    // The value is static and carried over between scenes, so it is set each time; 60 left in
    // place shows that the placement steps did not run.
    EnemyAI::ActiveRange = 60;  // what soldiers set; the set-up's own value is 40
  }

  // Writes the preferences (a key not listed stays unwritten) and creates the level manager.
  void Run(const std::map<std::string, int>& keys) {
    // Keys left out stay absent rather than zero, which lets a test tell a missing key from a
    // stored 0.
    for (const auto& [key, value] : keys) PlayerPrefs::SetInt(key, value);
    // Activating the manager runs the whole set-up before this returns, so tests must change
    // fields before calling Run and can check results straight after.
    managerObject->SetActive(true);
  }
  void RunSoldier(int level) { Run({{"SoldierMode", 1}, {"LevelSelected", level}}); }

  // The numbers of the level groups switched on.
  std::vector<int> ActiveGroups() const {
    std::vector<int> on;
    for (int n = 1; n <= 36; ++n) {
      if (groups[n]->activeSelf()) on.push_back(n);
    }
    return on;
  }
  // True while the rig still has its parent and a zero local placement. Detaching, moving or
  // turning it is enough to make this false.
  bool RigUntouched() const {
    return control->transform()->parent() != nullptr && control->transform()->localPosition() == Vec3::zero &&
           Angle(control->transform()->localRotation(), kIdentity) < 1e-3f;
  }
  std::string FirstError() const { return w.Errors().empty() ? "" : w.Errors()[0]; }

  // Declared ahead of the test world and so destroyed after it, as members go in reverse order.
  // The manager's references to these materials and textures stay valid while the world is torn
  // down.
  std::array<Material, 3> skies{Material("sky 0"), Material("sky 1"), Material("sky 2")};
  Skin enemy{"enemy"}, enemy2{"enemy2"}, japanese{"japanese"}, japanese2{"japanese2"}, sleeve{"sleeve"}, truck{"truck"};
  Material hand{"hand"}, sniperGun{"sniper gun"};
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Slot 0 stays null, so that the index is the level number.
  std::array<GameObject*, 37> groups{};
  std::array<GameObject*, 3> env{};
  GameObject* waymark = nullptr;
  GameObject* enemies = nullptr;
  GameObject* camera = nullptr;
  GameObject* control = nullptr;
  game::PlayerWeapons* weapons = nullptr;
  game::OptimzeCodeForPlayer2* second = nullptr;
  GameObject* managerObject = nullptr;
  TempGameManager* gm = nullptr;
};

// ---------------------------------------------------------------- the soldier table

struct SoldierRow {
  int level;
  // Picks both the environment group and the skin textures: 'n' is Env1, 's' is Env2 and 'd' is
  // Env3.
  char set;  // 'n'ormal, 's'now, 'd'esert
  // Degrees about the vertical axis, which may be negative or past a full turn. Rotations are
  // compared, not angles, so level 27's -439.72 equals 280.28.
  float y;
  float x;
  // Index into the start list. It is level - 1 for levels 4 to 30, but levels 2 and 3 are swapped,
  // and levels 31 to 36 follow no such rule: level 32 uses element 9, as level 10 does.
  int position;
  int sky;
  // Whether the turn is applied while the rig is still under its parent, which leaves the parent's
  // quarter turn in the final heading.
  bool turnsBeforeDetach;
};

// Expected values written out per level, since neighbouring levels follow no common rule. Levels
// 32 and 35 repeat the placement, sky and turn order of levels 10 and 25.
constexpr SoldierRow kRows[] = {
    {1, 'n', 20.627f, 0, 0, 0, false},        {2, 'd', 265.91f, 0, 2, 1, false},
    {3, 's', 89.246f, 0, 1, 2, false},        {4, 'd', 283.5f, 0, 3, 0, false},
    {5, 'n', -0.103f, -1.547f, 4, 0, false},  {6, 's', 144.729f, 0, 5, 2, false},
    {7, 'd', 182.548f, 0, 6, 1, false},       {8, 'n', -69.9f, -1.547f, 7, 0, true},
    {9, 's', 49.888f, 0, 8, 2, true},         {10, 'd', -147.456f, 0, 9, 0, true},
    {11, 'n', 4.745f, 0, 10, 0, true},        {12, 's', -171.36f, 0, 11, 2, false},
    {13, 'd', -301.039f, 0, 12, 0, false},    {14, 'n', -69.9f, 0, 13, 0, false},
    {15, 's', -29.737f, 0, 14, 2, true},      {16, 'd', -29.461f, 0, 15, 0, false},
    {17, 'n', -39.982f, 0, 16, 0, true},      {18, 's', -322.013f, 0, 17, 2, true},
    {19, 'd', -276.359f, 0, 18, 1, true},     {20, 'n', 133.384f, 0, 19, 0, true},
    {21, 's', -233.767f, 0, 20, 2, true},     {22, 'd', -246.106f, 0, 21, 1, true},
    {23, 'n', 13.855f, 0, 22, 0, true},       {24, 's', -68.031f, 0, 23, 2, true},
    {25, 'd', -343.942f, 0, 24, 1, true},     {26, 'n', -52.04f, 0, 25, 0, true},
    {27, 's', -439.72f, 0, 26, 2, true},      {28, 'd', -420.848f, 0, 27, 1, true},
    {29, 'n', -157.85f, 0, 28, 0, true},      {30, 's', -164.908f, 0, 29, 2, true},
    {31, 'n', 10, 0, 31, 0, false},           {32, 'd', -147.456f, 0, 9, 0, true},
    {33, 's', -164.908f, 0, 35, 2, true},     {34, 'n', -28.462f, 0, 33, 0, false},
    {35, 'd', -343.942f, 0, 24, 1, true},     {36, 's', 198.13f, 0, 29, 2, true},
};

TEST(LevelSetUpTest, EverySoldierLevelGetsItsGroupEnvironmentRigAndSky) {
  for (const SoldierRow& row : kRows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    // A new scene for each row, because a set-up leaves groups, skins and the rig changed.
    LevelScene s;
    s.RunSoldier(row.level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();

    // The full list is compared, so a second group left on fails as surely as the right one being
    // off.
    EXPECT_EQ(s.ActiveGroups(), std::vector<int>{row.level});
    const int envIndex = row.set == 'n' ? 0 : row.set == 's' ? 1 : 2;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.env[i]->activeSelf(), i == envIndex) << "Env" << i + 1;
    // Returns the address of the texture this level's set calls for, so the check below tests that
    // the very same texture object is in use.
    auto pick = [&](Skin& k) { return row.set == 'n' ? &k.normal : row.set == 's' ? &k.snow : &k.desert; };
    for (Skin* k : {&s.enemy, &s.enemy2, &s.japanese, &s.japanese2, &s.sleeve}) {
      EXPECT_EQ(k->material.mainTexture(), pick(*k)) << k->material.GetName();
    }
    // The truck has no snow skin in use: snow levels keep its normal one.
    EXPECT_EQ(s.truck.material.mainTexture(), row.set == 'd' ? &s.truck.desert : &s.truck.normal);

    Transform* rig = s.control->transform();
    EXPECT_EQ(rig->parent(), nullptr);
    // With no parent left, this world position has to be the start element itself; an offset from
    // the old parent at (100, 0, 50) would show here.
    EXPECT_LT(glm::length(rig->position() - StartPosition(row.position)), 1e-4f);
    // Turned while still under its parent, the rig keeps the parent's turn in its world rotation.
    const Quaternion turn = Euler(row.x, row.y, 0);
    // For level 9 the turn of 49.888 is made under the parent and ends as 139.888 in the world;
    // level 3 detaches first and ends at its plain 89.246.
    const Quaternion expected = row.turnsBeforeDetach ? kRigParentRotation * turn : turn;
    EXPECT_LT(Angle(rig->rotation(), expected), 0.01f);

    EXPECT_EQ(RenderSettings::skybox.get(), &s.skies[static_cast<std::size_t>(row.sky)]);
    EXPECT_FLOAT_EQ(EnemyAI::ActiveRange, 40);
    // The two enemy skins get different brightness, so one value applied to both would be caught.
    EXPECT_FLOAT_EQ(s.enemy.material.GetFloat("_Brightness"), 1.1f);
    EXPECT_FLOAT_EQ(s.japanese.material.GetFloat("_Brightness"), 1.0f);

    // Levels 1-3 wait for the level-start dialogue; the others switch the rig and enemies on.
    const bool early = row.level <= 3;
    // The rig, enemies, waymark canvas, second dispatcher and weapon sound flag go together: all
    // off for levels 1 to 3, all on from level 4.
    EXPECT_EQ(s.control->activeSelf(), !early);
    EXPECT_EQ(s.enemies->activeSelf(), !early);
    EXPECT_EQ(s.waymark->activeSelf(), !early);
    EXPECT_EQ(s.second->enabled(), !early);
    EXPECT_EQ(s.weapons->CanPlayChangeSnd, !early);
  }
}

TEST(LevelSetUpTest, EveryPathStartsWithTheSameAlwaysSteps) {
  LevelScene s;
  // The values up to the Run call are chosen to differ from what the set-up must leave behind, so
  // each check below fails if its step is skipped.
  PlayerPrefs::SetInt("Blood", 1);
  game::AlliesBehavior::AlertAlliesbool = false;
  s.gm->AlertAllEnemies = true;
  TempGameManager::CutsceneOver = true;
  AudioListener::volume = 0.2f;
  // Put in place by hand, as its object is inactive. The set-up has to clear the reference to
  // null.
  game::TutorialHandling::Instance =
      Obj("Tutorial").Inactive().With<game::TutorialHandling>().Build()->GetComponent<game::TutorialHandling>();
  auto* tanks = Obj("Tanks").With<game::TanksManager>().Build()->GetComponent<game::TanksManager>();
  s.gm->tanksManagerScript = tanks;
  s.gm->gunsMaterialPropertyHandler = {{"Colt", nullptr, 0, 0.7f, 0.8f}};
  // An empty map writes no key, so the steps checked next cannot depend on a mode.
  s.Run({});  // no mode key at all
  ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
  // The default of -1 keeps a deleted key from passing as a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("Blood", -1), 0);
  EXPECT_TRUE(game::AlliesBehavior::AlertAlliesbool);
  EXPECT_EQ(game::TanksManager::Instance.get(), tanks);
  EXPECT_EQ(TempGameManager::Instance.get(), s.gm);
  EXPECT_FLOAT_EQ(s.camera->GetComponent<Camera>()->farClipPlane, 2);
  EXPECT_FALSE(TempGameManager::CutsceneOver);
  EXPECT_FALSE(s.gm->AlertAllEnemies);
  EXPECT_EQ(Application::targetFrameRate, 30);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
  EXPECT_EQ(game::TutorialHandling::Instance.get(), nullptr);
  // No mode: no level, no rig, no skins; the brightness step still runs.
  EXPECT_TRUE(s.ActiveGroups().empty());
  EXPECT_TRUE(s.RigUntouched());
  // This brightness belongs to the soldier path, so its absence shows that the path was not taken
  // by default.
  EXPECT_FALSE(s.enemy.material.HasFloat("_Brightness"));
  EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
  EXPECT_FLOAT_EQ(EnemyAI::ActiveRange, 60);
  EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.7f);

  // Enemies may shoot from the manager's first frame on.
  game::EnemiesManager::EnemyCanShoot = false;
  // The flag was cleared just above, after the set-up had finished, so the manager's own frame has
  // to raise it again.
  s.w.StepFrames(1);
  EXPECT_TRUE(game::EnemiesManager::EnemyCanShoot);
}

TEST(LevelSetUpTest, ACameraObjectWithoutACameraIsSkipped) {
  LevelScene s;
  // A mark on the scene's real camera. The manager is pointed at another object next, so the far
  // plane must stay 500 instead of becoming 2.
  s.camera->GetComponent<Camera>()->farClipPlane = 500;
  s.gm->CamObj = Obj("No Camera").Build();
  s.RunSoldier(5);
  EXPECT_FLOAT_EQ(s.camera->GetComponent<Camera>()->farClipPlane, 500);
  EXPECT_EQ(s.ActiveGroups(), std::vector<int>{5});
  EXPECT_TRUE(s.w.Errors().empty()) << s.FirstError();
}

// ---------------------------------------------------------------- modes and level numbers

TEST(LevelSetUpTest, ModeKeysAreReadSniperThenSoldierThenTankAndLevelsOutsideAModeOnlyGetBrightness) {
  struct Case {
    std::map<std::string, int> keys;
    std::vector<int> groups;  // level groups switched on
    bool soldierPlacement;    // rig placed, soldier skins and sky applied
    bool sniperPlacement;     // sniper rig placed, sniper skins and sky applied
    // Applied before the level number is looked at, so it is true even for soldier levels that do
    // not exist.
    bool enemyBrightness;     // the soldier branch's first step
  };
  // A mode key counts when it is exactly 1: SoldierMode 2 selects nothing. With two modes stored,
  // sniper beats soldier and soldier beats tank. Tank level 1 passes without a tanks manager
  // because it keeps the scene's tank.
  const Case cases[] = {
      {{{"SoldierMode", 1}, {"LevelSelected", 37}}, {}, false, false, true},
      {{{"SoldierMode", 1}, {"LevelSelected", 0}}, {}, false, false, true},
      {{{"SoldierMode", 1}, {"LevelSelected", -3}}, {}, false, false, true},
      {{{"SoldierMode", 1}}, {}, false, false, true},  // no level stored
      {{{"SoldierMode", 2}, {"LevelSelected", 5}}, {}, false, false, false},
      {{{"SoldierMode", 1}, {"SniperMode", 1}, {"LevelSelected", 5}}, {5}, false, true, false},
      {{{"SoldierMode", 1}, {"TankMode", 1}, {"LevelSelected", 5}}, {5}, true, false, true},
      {{{"SniperMode", 1}, {"LevelSelected", 11}}, {11}, false, true, false},
      {{{"SniperMode", 1}, {"LevelSelected", 12}}, {12}, false, true, false},
      {{{"SniperMode", 1}, {"LevelSelected", 13}}, {}, false, false, false},
      {{{"TankMode", 1}, {"LevelSelected", 1}}, {1}, false, false, false},
      {{{"TankMode", 1}, {"LevelSelected", 11}}, {}, false, false, false},
      {{{"LevelSelected", 5}}, {}, false, false, false},
  };
  for (const Case& c : cases) {
    std::string label;
    // Spells out the stored keys, so that a failure names its combination.
    for (const auto& [k, v] : c.keys) label += k + "=" + std::to_string(v) + " ";
    SCOPED_TRACE(label);
    LevelScene s;
    s.gm->gunsMaterialPropertyHandler = {{"Colt", nullptr, 0, 0.7f, 0.8f}};
    s.Run(c.keys);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
    const bool placed = c.soldierPlacement || c.sniperPlacement;
    EXPECT_EQ(s.ActiveGroups(), c.groups);
    // The soldier rig must stay as it was for sniper and tank levels as well, not just when no
    // level is set up.
    EXPECT_EQ(!s.RigUntouched(), c.soldierPlacement);
    // The sniper rig starts at the origin and every start has a height of 1, so a non-zero
    // position means it was placed, even with element 0.
    EXPECT_EQ(s.gm->ControlSniper->transform()->localPosition() != Vec3::zero, c.sniperPlacement);
    EXPECT_EQ(s.sleeve.material.mainTexture() != nullptr, placed);
    EXPECT_EQ(RenderSettings::skybox.get() != nullptr, placed);
    EXPECT_EQ(EnemyAI::ActiveRange == 40, placed);
    // Asks whether the value exists before reading it, since on most of the paths here it has
    // never been set.
    EXPECT_EQ(s.enemy.material.HasFloat("_Brightness") && s.enemy.material.GetFloat("_Brightness") == 1.1f,
              c.enemyBrightness);
    // The brightness step ends every path.
    EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.7f);
    EXPECT_FLOAT_EQ(s.sleeve.material.GetFloat("_Brightness"), 0.8f);
  }
}

TEST(LevelSetUpTest, UnsetGroupsAndTheWaymarkCanvasAreSkippedAndTheSetUpGoesOn) {
  LevelScene s;
  // The field is cleared while the group itself still exists, so the empty list below shows that
  // the manager goes by its field and does not look the group up by name.
  s.gm->Level_8 = nullptr;
  s.gm->WaymarkCanvas = nullptr;
  // Values other than the usual 0.7, so the final check proves that this list was used and that
  // the set-up got to its end.
  s.gm->gunsMaterialPropertyHandler = {{"Sten", nullptr, 0, 0.5f, 0.4f}};
  s.RunSoldier(8);
  EXPECT_TRUE(s.w.Errors().empty()) << s.FirstError();
  EXPECT_TRUE(s.ActiveGroups().empty());
  EXPECT_EQ(s.control->transform()->parent(), nullptr);
  EXPECT_TRUE(s.control->activeSelf());
  EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.5f);
}

TEST(LevelSetUpTest, AMissingRequiredReferenceEndsTheSetUpThereWithAnErrorNamingIt) {
  struct Case {
    const char* what;
    // Breaks one reference on a scene that is otherwise complete, so the error can have a single
    // cause.
    std::function<void(TempGameManager&)> unset;
    int level;
    const char* error;
    bool rigDetached;  // steps before the failure stay done
  };
  // Level 5 needs start element 4, and a list cut to four ends at 3; level 3 needs sky 2, and one
  // sky is left. The rows also fix the order: skins are applied before the rig is detached, while
  // starts, skies and the enemies manager are used after it.
  const Case cases[] = {
      {"no enemy material", [](TempGameManager& g) { g.enemyMaterial = nullptr; }, 5, "enemyMaterial is not set",
       false},
      {"no rig", [](TempGameManager& g) { g.Control = nullptr; }, 5, "Control is not set", false},
      {"too few start positions", [](TempGameManager& g) { g.Player_Positions_AcordToLevel.resize(4); }, 5,
       "Player_Positions_AcordToLevel has no element 4", true},
      {"too few skies", [](TempGameManager& g) { g.Skybox_According_To_Level.resize(1); }, 3,
       "Skybox_According_To_Level has no element 2", true},
      {"no enemies manager", [](TempGameManager& g) { g.enemiesManager = nullptr; }, 5, "enemiesManager is not set",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelScene s;
    s.gm->gunsMaterialPropertyHandler = {{"Colt", nullptr, 0, 0.7f, 0.8f}};
    c.unset(*s.gm);
    s.RunSoldier(c.level);
    // One error and no more: the set-up stops at the first gap and does not report what would have
    // followed.
    ASSERT_EQ(s.w.Errors().size(), 1u);
    EXPECT_NE(s.FirstError().find(c.error), std::string::npos) << s.FirstError();
    EXPECT_EQ(s.control->transform()->parent() == nullptr, c.rigDetached);
    EXPECT_FALSE(s.hand.HasFloat("_Brightness")) << "the brightness step comes after the failure";
  }
}

// ---------------------------------------------------------------- bundle objectives

// The level scene with a content bundle of objective templates at hand.
struct BundleScene : LevelScene {
  // Runs after the LevelScene constructor, so the world exists. The templates are written as files
  // first and loaded as a bundle afterwards, since the folder has to be filled before it is read.
  BundleScene() {
    // Levels 24 and 26 are left out on purpose of the cases below, which expect no copy for them.
    for (const char* name : {"2_level21_objective", "1_level23_objective", "3_level25_objective", "2_level27_objective",
                             "1_level29_objective", "2_level30_objective"}) {
      // The raw strings close around the name to splice it into the JSON. Each template is
      // inactive and away from the origin, so the tests can see that the copy was switched on and
      // where it was put.
      w.WriteFile(std::string("bundle/") + name + ".prefab.json",
                  std::string(R"({ "name": ")") + name + R"(", "position": [3, 4, 5], "active": false })");
    }
    // The level 22 objective's marker sits at child path 1/1/1/0, inactive in the template.
    w.WriteFile("bundle/3_level22_objective.prefab.json", R"({ "name": "3_level22_objective", "children": [
        { "name": "A" }, { "name": "B", "children": [ { "name": "C" }, { "name": "D", "children": [
          { "name": "E" }, { "name": "F", "children": [ { "name": "Marker", "active": false } ] } ] } ] } ] })");
    bundle = AssetBundle::LoadFromFolder(w.UseTempContent() / "bundle");
  }

  // Each part can be withheld on its own. withBundle has no effect without the loader, which is
  // what holds the bundle.
  void Provide(bool holder, bool loader, bool withBundle) {
    if (holder) Obj("Download Holder").With<game::LoadAddressables>().Build();
    if (loader) {
      Obj("Bundle Loader")
          .With<game::AssetBundleSceneLoader>([&](game::AssetBundleSceneLoader& l) {
            if (withBundle) l.bundle = bundle;
          })
          .Build();
    }
  }

  // The objects under child 1 of a level group.
  std::vector<GameObject*> Held(int group) const {
    // Reads the holder at child 1, so it must not be called for a group whose holder has been
    // destroyed.
    std::vector<GameObject*> out;
    for (Transform* t : groups[group]->transform()->GetChild(1)->children()) out.push_back(t->gameObject());
    return out;
  }

  AssetBundle* bundle = nullptr;
};

TEST(BundleObjectiveTest, ObjectivesComeFromTheBundleOnlyWhenTheDownloadHolderAndBundleAreThere) {
  struct Case {
    const char* what;
    int level;
    bool holder, loader, withBundle;
    // Three states matter: 1, a stored 0, and never written. The last two must both keep level 21
    // from getting its objective.
    int downloaded;    // "AssetBundleDownloaded", -1 for never written
    int group;         // the group whose holder gets the copy, 0 for none
    const char* name;  // the copy's template
  };
  // The download key is needed for level 21 but not for level 23. Levels 33 and 35 put their copy
  // in the group of level 30 or 25, so the group that receives it need not be the group switched
  // on. A template missing from the bundle gives no copy and no error.
  const Case cases[] = {
      {"level 21 downloaded", 21, true, true, true, 1, 21, "2_level21_objective"},
      {"level 21 not downloaded", 21, true, true, true, 0, 0, nullptr},
      {"level 21 key never written", 21, true, true, true, -1, 0, nullptr},
      {"level 21 without the holder", 21, false, true, true, 1, 0, nullptr},
      {"level 23 needs no download key", 23, true, true, true, -1, 23, "1_level23_objective"},
      {"level 23 without a loader", 23, true, false, false, 1, 0, nullptr},
      {"level 23 with no bundle loaded", 23, true, true, false, 1, 0, nullptr},
      {"level 26 template missing from the bundle", 26, true, true, true, 1, 0, nullptr},
      {"level 24 has none", 24, true, true, true, 1, 0, nullptr},
      {"level 33 uses the level 30 objective and group", 33, true, true, true, 1, 30, "2_level30_objective"},
      {"level 35 uses the level 25 objective and group", 35, true, true, true, 1, 25, "3_level25_objective"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BundleScene s;
    ASSERT_NE(s.bundle, nullptr);
    s.Provide(c.holder, c.loader, c.withBundle);
    // Skips the write for -1, which leaves the key truly absent.
    if (c.downloaded >= 0) PlayerPrefs::SetInt("AssetBundleDownloaded", c.downloaded);
    s.RunSoldier(c.level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
    // Looks through every group, so a copy placed under the wrong level is found too.
    for (int n = 1; n <= 36; ++n) {
      const auto held = s.Held(n);
      if (n != c.group) {
        EXPECT_TRUE(held.empty()) << "Level_" << n;
        continue;
      }
      ASSERT_EQ(held.size(), 1u);
      // Instantiating adds "(Clone)" to the template's name, which proves that a copy was placed
      // and not the template itself.
      EXPECT_EQ(held[0]->GetName(), std::string(c.name) + "(Clone)");
      // The template is stored inactive, so the set-up has to switch the copy on.
      EXPECT_TRUE(held[0]->activeSelf());
      // The copy keeps the template's world placement.
      EXPECT_LT(glm::length(held[0]->transform()->position() - Vector3(3, 4, 5)), 1e-4f);
    }
    // The group enabled is the level's own: level 33's copy sits in a group that stays off.
    EXPECT_EQ(s.ActiveGroups(), std::vector<int>{c.level});
    EXPECT_EQ(s.control->transform()->parent(), nullptr) << "the rest of the set-up ran";
  }
}

TEST(BundleObjectiveTest, SomeObjectivesArePlacedInsideTheirGroup) {
  struct Case {
    int level;
    const char* part;  // path of names below the copy, "" for the copy itself
    Vector3 localPosition;
  };
  // Level 22 moves a marker deep inside the copy. For levels 27 and 29 the copy itself is placed
  // relative to its holder, so the template's (3, 4, 5) must be gone.
  const Case cases[] = {
      {22, "B/D/F/Marker", {-0.238f, -0.04f, 0.69f}},
      {27, "", {0, 0, 0}},
      {29, "", {0, -157.85f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    BundleScene s;
    s.Provide(true, true, true);
    s.RunSoldier(c.level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
    const auto held = s.Held(c.level);
    ASSERT_EQ(held.size(), 1u);
    // An empty path has the terminator as its first character, which is false, so the copy itself
    // is checked; otherwise the named descendant is looked up.
    Transform* part = *c.part ? held[0]->transform()->Find(c.part) : held[0]->transform();
    ASSERT_NE(part, nullptr);
    EXPECT_LT(glm::length(part->localPosition() - c.localPosition), 1e-4f);
    // Needs the group, the copy and every object in between to be on. For level 22 it also shows
    // that the marker, inactive in its template, was switched on.
    EXPECT_TRUE(part->gameObject()->activeInHierarchy());
  }
}

TEST(BundleObjectiveTest, AGroupWithoutItsObjectiveHolderIsAnErrorAndLeavesNoStrayCopy) {
  BundleScene s;
  s.Provide(true, true, true);
  // Destroyed at once and not at the end of the frame, so the group really has Props as its one
  // child when the set-up looks for child 1.
  DestroyImmediate(s.groups[23]->transform()->GetChild(1)->gameObject());
  s.RunSoldier(23);
  EXPECT_TRUE(s.w.HasError("Level_23 has no child 1")) << s.FirstError();
  // Includes inactive objects, since a copy left behind could be switched off and would otherwise
  // go unnoticed. Unlike the missing references tested earlier, this error does not stop the
  // set-up.
  for (Transform* t : FindObjectsOfType<Transform>(true)) EXPECT_NE(t->GetName(), "1_level23_objective(Clone)");
  EXPECT_EQ(s.control->transform()->parent(), nullptr) << "the rest of the set-up ran";
}

// ---------------------------------------------------------------- brightness

TEST(LevelSetUpTest, BrightnessFollowsTheWeaponListByNameAndTheLastRecognisedEntryWins) {
  LevelScene s;
  Material luger("luger"), colt("colt"), flare("flare"), mg("mg");
  // The hand takes 0.9 from the Luger, 0.6 from the Colt and ends at 0.75 from the Mg42. The last
  // entry differs in its first letter alone, so it must change neither the hand nor the Luger
  // material, which stays at 1.3.
  s.gm->gunsMaterialPropertyHandler = {
      {"Luger", &luger, 1.3f, 0.9f, 0.8f},
      {"Colt", &colt, 1.7f, 0.6f, 0.5f},    // hand and sleeve only
      {"Flaregun", &flare, 2, 0.1f, 0.1f},  // unknown: nothing
      {"", nullptr, 0, 0, 0},               // an empty entry
      {"Mg42", &mg, 1.2f, 0.75f, 0.65f},
      {"luger", &luger, 9, 9, 9},  // names are exact
  };
  s.RunSoldier(1);
  ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
  EXPECT_FLOAT_EQ(luger.GetFloat("_Brightness"), 1.3f);
  EXPECT_FLOAT_EQ(mg.GetFloat("_Brightness"), 1.2f);
  // The Colt entry has a material and a value of 1.7, yet its material must stay untouched: that
  // kind of entry sets the hand and sleeve and nothing else.
  EXPECT_FALSE(colt.HasFloat("_Brightness"));
  EXPECT_FALSE(flare.HasFloat("_Brightness"));
  EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.75f);
  EXPECT_FLOAT_EQ(s.sleeve.material.GetFloat("_Brightness"), 0.65f);

  // Each name alone: the gun list sets gun, hand and sleeve; the pistol and sub-machine-gun list
  // only hand and sleeve; near misses nothing.
  struct Name {
    const char* name;
    bool gun, hand;
  };
  // The last two are near misses: "Thompson" against the accepted "Thomson", and "MP40" against
  // "Mp40". Correcting a spelling in the list would break entries that use the accepted one.
  const Name names[] = {{"Luger", true, true},     {"M1Garand", true, true}, {"Kar98", true, true},
                        {"Thomson", true, true},   {"PPSH", true, true},     {"Panzershreck", true, true},
                        {"Trechgun", true, true},  {"Bar", true, true},      {"Fg42", true, true},
                        {"Mg42", true, true},      {"Colt", false, true},    {"DualColt", false, true},
                        {"Mp40", false, true},     {"STG", false, true},     {"Sten", false, true},
                        {"Thompson", false, false}, {"MP40", false, false}};
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    // New materials for each name, because the check asks whether a value was ever set and an
    // earlier name would leave one behind.
    Material own("own"), handMaterial("hand"), sleeveMaterial("sleeve");
    s.gm->HandMaterial = &handMaterial;
    s.gm->SleeveTexture = &sleeveMaterial;
    s.gm->gunsMaterialPropertyHandler = {{n.name, &own, 1.5f, 0.3f, 0.2f}};
    // Calls the brightness step directly, so the list can be swapped and applied again without
    // setting up the level a second time.
    s.gm->GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
    EXPECT_EQ(own.HasFloat("_Brightness"), n.gun);
    EXPECT_EQ(handMaterial.HasFloat("_Brightness"), n.hand);
    EXPECT_EQ(sleeveMaterial.HasFloat("_Brightness"), n.hand);
  }
}

TEST(LevelSetUpTest, ARecognisedGunWithoutItsMaterialIsAnError) {
  LevelScene s;
  // The Kar98 sets its own material, so an empty one is an error that names the entry by index. A
  // Colt entry with no material passes elsewhere in these tests because its gun material is not
  // used.
  s.gm->gunsMaterialPropertyHandler = {{"Kar98", nullptr, 1.3f, 0.9f, 0.8f}};
  s.RunSoldier(1);
  EXPECT_TRUE(s.w.HasError("gunsMaterialPropertyHandler[0].gunMaterial is not set")) << s.FirstError();
}

// ---------------------------------------------------------------- the other operations

TEST(LevelSetUpTest, TurnToStaticMarksTheObjectsOfActiveMeshCollidersBelowTheObject) {
  LevelScene s;
  s.Run({});
  // One object for each case: an active collider, a disabled collider, an inactive object, and an
  // object with no collider. The yard has a collider of its own, to show that the starting object
  // is included.
  GameObject* yard = Obj("Yard")
                         .Children({Obj("Wall").With<MeshCollider>(), Obj("Off").With<MeshCollider>(),
                                    Obj("Hidden").Inactive().With<MeshCollider>(), Obj("Rock")})
                         .With<MeshCollider>()
                         .Build();
  // Switches off the component while its object stays active, which is a different case from
  // Hidden, where the object is off.
  yard->transform()->Find("Off")->GetComponent<MeshCollider>()->SetEnabled(false);
  s.gm->TurnToStatic(yard);
  EXPECT_TRUE(yard->isStatic);
  EXPECT_TRUE(yard->transform()->Find("Wall")->gameObject()->isStatic);
  EXPECT_FALSE(yard->transform()->Find("Off")->gameObject()->isStatic);
  EXPECT_FALSE(yard->transform()->Find("Hidden")->gameObject()->isStatic);
  EXPECT_FALSE(yard->transform()->Find("Rock")->gameObject()->isStatic);
  s.gm->TurnToStatic(nullptr);  // nothing named: nothing to do
}

TEST(LevelSetUpTest, TankPositionAndEnemyBudget) {
  LevelScene s;
  s.Run({});
  GameObject* tank = Obj("Tank").Build();
  auto* tanks = Obj("Tanks").With<game::TanksManager>().Build()->GetComponent<game::TanksManager>();
  tanks->PlayerTank = tank;
  // Set by hand, as the set-up ran before this manager existed and TankPosition finds the tank
  // through the static instance.
  game::TanksManager::Instance = tanks;
  s.gm->TankPosition();
  // Element 1 of the start list, (1, 1, 2), whatever level is stored; no level was stored here.
  EXPECT_EQ(tank->transform()->position(), StartPosition(1));

  // The enemies manager is built inactive and a run without a mode leaves it so. Switching it on
  // fills its static instance, which the budget call needs.
  s.enemies->SetActive(true);
  ASSERT_NE(game::EnemiesManager::instance.get(), nullptr);
  // Checks the starting value of 5, so the 3 below must come from the call.
  EXPECT_EQ(game::EnemiesManager::instance->enemyBudget, 5);
  s.gm->enemyBudget();
  EXPECT_EQ(game::EnemiesManager::instance->enemyBudget, 3);
}

}  // namespace
