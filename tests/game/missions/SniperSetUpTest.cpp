// The sniper levels' set-up: each level's skins, environment group, rig placement and sky.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/TempGameManager.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using game::EnemyAI;
using game::TempGameManager;
using testing_support::Obj;

// One material with the two textures it can wear. The tests compare texture addresses, so a skin
// must stay where it was built; the names only make failures readable, such as "enemy snow".
struct SniperSkin {
  explicit SniperSkin(const std::string& name) : material(name), snow(name + " snow"), normal(name + " normal") {}
  Material material;
  Texture snow, normal;
};

// A different place for each index, so a wrong index cannot pass: 6 gives (6, 0.5, -18) and 3
// gives (3, 0.5, -9), far beyond the 1e-4 tolerance of the checks.
Vector3 SniperStart(int i) { return {static_cast<float>(i), 0.5f, static_cast<float>(-3 * i)}; }

// The sniper scene: 12 inactive level groups, the two environment groups (Env1 snow, Env2
// normal), both snow effects on, the rig (capsule, character controller, tag "Player", layer 11)
// under an inactive holder, the waymark canvas off, two skies and the skins.
struct SniperScene {
  SniperScene() {
    w.world().CreateScene("SniperMode");
    // Slots are numbered like the levels, from 1 to 12; slot 0 stays null, which is why the array
    // holds 13.
    for (int n = 1; n <= 12; ++n) groups[n] = Obj("Level_" + std::to_string(n)).Inactive().Build();
    env1 = Obj("Env1").Inactive().Build();
    env2 = Obj("Env2").Inactive().Build();
    snow = Obj("Snow").Build();
    snowSlow = Obj("Snow SlowMoo").Build();
    waymark = Obj("Waymark Canvas").Inactive().Build();
    // The offset holder lets the test tell local from world placement: a rig set in world space
    // would miss its expected localPosition by about 200 units. The rig itself starts at the
    // holder's origin.
    holder = Obj("Sniper Holder").Inactive().At({200, 10, 200}).Build();
    rig = Obj("ControlSniper").Tag("Player").Layer(11).With<CharacterController>().With<CapsuleCollider>()
              .Build(holder->transform());

    // Built inactive so that nothing is set up until every reference below is filled and Run has
    // stored the level.
    managerObject = Obj("Level").Inactive().With<TempGameManager>().Build();
    gm = managerObject->GetComponent<TempGameManager>();
    TempGameManager& g = *gm;
    // Addresses of the manager's separate level fields, in level order, so one loop can fill them;
    // entry n - 1 takes group n.
    Ref<GameObject>* fields[] = {&g.Level_1, &g.Level_2, &g.Level_3, &g.Level_4,  &g.Level_5,  &g.Level_6,
                                 &g.Level_7, &g.Level_8, &g.Level_9, &g.Level_10, &g.Level_11, &g.Level_12};
    for (int n = 1; n <= 12; ++n) *fields[n - 1] = groups[n];
    g.Env1 = env1, g.Env2 = env2;
    g.SnowParticle = snow, g.SnowParticle_SlowMoo = snowSlow;
    g.WaymarkCanvas = waymark;
    g.ControlSniper = rig;
    for (int i = 0; i < 12; ++i) g.Sniper_Player_Positions_AcordToLevel.push_back(SniperStart(i));
    // The reference matters: a copy of the sky would leave the manager with the address of a dead
    // loop variable.
    for (auto& sky : skies) g.Skybox_According_To_Level.push_back(&sky);
    g.enemyMaterial = &enemy.material, g.EnemySnowTexture = &enemy.snow, g.EnemyNormalTexture = &enemy.normal;
    g.JapaneseenemyMaterial = &japanese.material, g.JapaneseEnemySnowTexture = &japanese.snow;
    g.JapaneseEnemyNormalTexture = &japanese.normal;
    g.SleeveTexture = &sleeve.material, g.SnowTexture = &sleeve.snow, g.NormalTexture = &sleeve.normal;
    g.TruckMaterial = &truck.material, g.TruckSnowTexture = &truck.snow, g.TruckNormalTexture = &truck.normal;
    g.HandMaterial = &hand, g.SniperGunMaterial = &gun;
    // The fog flag and the range are statics that outlive a scene. Both start at values the set-up
    // has to change: fog goes off in snow levels, and the range must drop from 60 to 40.
    RenderSettings::fog = true;
    EnemyAI::ActiveRange = 60;
  }

  void Run(int level) {
    // The mode and level must be stored before the manager is switched on, because activation is
    // what starts the set-up that reads them.
    PlayerPrefs::SetInt("SniperMode", 1);
    PlayerPrefs::SetInt("LevelSelected", level);
    managerObject->SetActive(true);
  }

  // Numbers of the groups that are on, ascending. Comparing the whole list with a single level
  // also catches a second group left on.
  std::vector<int> ActiveGroups() const {
    std::vector<int> on;
    for (int n = 1; n <= 12; ++n) {
      if (groups[n]->activeSelf()) on.push_back(n);
    }
    return on;
  }
  std::string FirstError() const { return w.Errors().empty() ? "" : w.Errors()[0]; }

  // The skies and skins come before the world because members are destroyed in reverse order: the
  // manager holds plain addresses of them, so they must outlive it.
  std::array<Material, 2> skies{Material("sky 0"), Material("sky 1")};
  SniperSkin enemy{"enemy"}, japanese{"japanese"}, sleeve{"sleeve"}, truck{"truck"};
  Material hand{"hand"}, gun{"sniper gun"};
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::array<GameObject*, 13> groups{};
  GameObject *env1 = nullptr, *env2 = nullptr, *snow = nullptr, *snowSlow = nullptr, *waymark = nullptr;
  GameObject *holder = nullptr, *rig = nullptr, *managerObject = nullptr;
  TempGameManager* gm = nullptr;
};

// What one level should end up with. Position and sky are indexes into the manager's lists, y is
// the rig's turn about the vertical axis in degrees, scale applies to all three axes and height is
// the character controller's.
struct SniperRow {
  int level;
  char set;  // 's'now or 'n'ormal
  int position;
  float y;
  int sky;
  float scale;
  bool alertAll;
  bool hidden;  // capsule off, untagged, layer 2, allies do not spread alerts
  float height;
};

// The start index is the level minus one except for levels 4 and 7, which swap: 4 takes index 6
// and 7 takes index 3. Snow levels take sky 1 and normal ones sky 0.
constexpr SniperRow kSniperRows[] = {
    {1, 's', 0, -44.95f, 1, 1, true, false, 2},   {2, 'n', 1, 43.7f, 0, 1.3f, false, true, 2},
    {3, 's', 2, -20, 1, 1, true, false, 2},       {4, 's', 6, 0, 1, 1, false, false, 2},
    {5, 's', 4, 90, 1, 1, false, true, 2.3f},     {6, 'n', 5, 48.29f, 0, 1, true, false, 2},
    {7, 'n', 3, -34.47f, 0, 1.8f, true, false, 2}, {8, 'n', 7, 97.735f, 0, 1, true, false, 2},
    {9, 'n', 8, 110.279f, 0, 1, false, false, 2}, {10, 's', 9, 150, 1, 1, true, false, 2},
    {11, 'n', 10, 43.7f, 0, 1.3f, false, false, 2},
    {12, 'n', 11, 0, 0, 1, false, false, 2},  // no row of its own: the normal set at the last position
};

// Each row gets a new scene, since materials, groups and rig keep what the previous level's set-up
// wrote to them.
TEST(SniperSetUpTest, EverySniperLevelGetsItsSetGroupRigPlacementAndSky) {
  for (const SniperRow& row : kSniperRows) {
    SCOPED_TRACE("sniper level " + std::to_string(row.level));
    SniperScene s;
    s.Run(row.level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();

    EXPECT_EQ(s.ActiveGroups(), std::vector<int>{row.level});
    const bool snowy = row.set == 's';
    EXPECT_EQ(s.env1->activeSelf(), snowy);
    EXPECT_EQ(s.env2->activeSelf(), !snowy);
    EXPECT_EQ(RenderSettings::fog, !snowy);
    EXPECT_EQ(s.snow->activeSelf(), snowy);
    EXPECT_EQ(s.snowSlow->activeSelf(), snowy);
    for (SniperSkin* k : {&s.enemy, &s.japanese, &s.sleeve}) {
      EXPECT_EQ(k->material.mainTexture(), snowy ? &k->snow : &k->normal) << k->material.GetName();
    }
    EXPECT_EQ(s.truck.material.mainTexture(), &s.truck.normal);  // no snow truck
    EXPECT_FLOAT_EQ(s.enemy.material.GetFloat("_Brightness"), snowy ? 1.5f : 1.2f);
    EXPECT_FLOAT_EQ(s.japanese.material.GetFloat("_Brightness"), snowy ? 2.5f : 2.2f);
    EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), snowy ? 1 : 0.75f);
    EXPECT_FLOAT_EQ(s.sleeve.material.GetFloat("_Brightness"), snowy ? 0.9f : 0.6f);
    EXPECT_FLOAT_EQ(s.gun.GetFloat("_Brightness"), snowy ? 1 : 0.8f);

    // The rig stays under its holder, placed in the holder's space.
    Transform* t = s.rig->transform();
    EXPECT_EQ(t->parent(), s.holder->transform());
    EXPECT_LT(glm::length(t->localPosition() - SniperStart(row.position)), 1e-4f);
    // Compares the rotations rather than their Euler numbers, so -44.95 and 315.05 degrees would
    // count as the same turn.
    EXPECT_LT(Angle(t->localRotation(), Euler(0, row.y, 0)), 0.01f);
    EXPECT_LT(glm::length(t->localScale() - Vector3{row.scale, row.scale, row.scale}), 1e-5f);
    EXPECT_FLOAT_EQ(s.rig->GetComponent<CharacterController>()->height, row.height);
    EXPECT_EQ(s.rig->GetComponent<CapsuleCollider>()->enabled(), !row.hidden);
    EXPECT_EQ(s.rig->tag, row.hidden ? "Untagged" : "Player");
    EXPECT_EQ(s.rig->layer, row.hidden ? 2 : 11);
    EXPECT_EQ(game::AlliesBehavior::AlertAlliesbool, !row.hidden);
    EXPECT_EQ(s.gm->AlertAllEnemies, row.alertAll);

    // Level 1 leaves the rig's and the waymarks' active state to the scene.
    const bool switched = row.level != 1;
    EXPECT_EQ(s.holder->activeSelf(), switched);
    EXPECT_EQ(s.waymark->activeSelf(), switched);
    // This is the rig's own flag, so it holds in level 1 too, where the holder above it is still
    // off.
    EXPECT_TRUE(s.rig->activeSelf());

    EXPECT_FLOAT_EQ(EnemyAI::ActiveRange, 40);
    EXPECT_EQ(RenderSettings::skybox.get(), &s.skies[static_cast<std::size_t>(row.sky)]);
  }
}

// Complements the table, whose rig starts active: level 1 must still place the rig without
// switching it on.
TEST(SniperSetUpTest, LevelOneKeepsAnInactiveRigInactive) {
  SniperScene s;
  s.rig->SetActive(false);
  s.Run(1);
  ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
  EXPECT_FALSE(s.rig->activeSelf());
  EXPECT_LT(glm::length(s.rig->transform()->localPosition() - SniperStart(0)), 1e-4f);
  EXPECT_EQ(s.ActiveGroups(), std::vector<int>{1});
}

TEST(SniperSetUpTest, LevelsOutsideTheTableOnlyGetTheBrightnessStepWhichWinsOverTheSet) {
  // The numbers just outside 1 to 12 on both sides, and a negative one.
  for (int level : {0, 13, -1}) {
    SCOPED_TRACE("sniper level " + std::to_string(level));
    SniperScene s;
    s.gm->gunsMaterialPropertyHandler = {{"Colt", nullptr, 0, 0.3f, 0.4f}};
    s.Run(level);
    ASSERT_TRUE(s.w.Errors().empty()) << s.FirstError();
    EXPECT_TRUE(s.ActiveGroups().empty());
    // The skins start without a texture, so null shows that neither the snow nor the normal set
    // was applied.
    EXPECT_EQ(s.enemy.material.mainTexture(), nullptr);
    EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
    EXPECT_EQ(s.rig->transform()->localPosition(), Vec3::zero);
    EXPECT_FALSE(s.holder->activeSelf());
    EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.3f);
  }
  // In range, a recognised weapon entry still replaces the set's hand and sleeve values.
  SniperScene s;
  s.gm->gunsMaterialPropertyHandler = {{"Colt", nullptr, 0, 0.3f, 0.4f}};
  // Level 4 is a snow level, whose set alone would give the hand 1 and the sleeve 0.9. The entry
  // turns these into 0.3 and 0.4, while the gun keeps the set's 1.
  s.Run(4);
  EXPECT_FLOAT_EQ(s.hand.GetFloat("_Brightness"), 0.3f);
  EXPECT_FLOAT_EQ(s.sleeve.material.GetFloat("_Brightness"), 0.4f);
  EXPECT_FLOAT_EQ(s.gun.GetFloat("_Brightness"), 1);
}

TEST(SniperSetUpTest, AMissingRigOrStartPositionEndsTheSetUpWithAnErrorNamingIt) {
  {
    SniperScene s;
    // Cleared before Run, so the set-up meets the null when it comes to place the rig, after the
    // level's group is already on.
    s.gm->ControlSniper = nullptr;
    s.Run(3);
    EXPECT_TRUE(s.w.HasError("TempGameManager.ControlSniper")) << s.FirstError();
    EXPECT_EQ(s.ActiveGroups(), std::vector<int>{3});  // the steps before stay done
  }
  {
    SniperScene s;
    // Leaves indexes 0 to 10. Level 12 needs index 11, so it is the one level that runs past the
    // shortened list.
    s.gm->Sniper_Player_Positions_AcordToLevel.resize(11);
    s.Run(12);
    EXPECT_TRUE(s.w.HasError("Sniper_Player_Positions_AcordToLevel has no element 11")) << s.FirstError();
  }
}

}  // namespace
