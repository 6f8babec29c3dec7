// Level 14 of scene "1": the flak gun goes up with the drum beside it and its blast kills the
// guards around it, counted once each; the fuel tanker goes up at one shot; each target brings
// out a relief soldier, so the level completes only once both targets and every enemy are down,
// in whichever order.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/KillContract.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ModelDestroy.h"
#include "game/weapons/OilDrum.h"
#include "support/Briefing.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace targets_level_test {

using engine::GameObject;

GameObject* Find(const std::string& path) { return testing_support::LookUpPath(path); }
GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

struct Level14 {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  Level14() {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 14);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(1.0f);
  }
  EnemyCount& Count() { return *Need("Level_14/Enemies").GetComponent<EnemyCount>(); }
  GameObject& Enemies() { return Need("Level_14/Enemies"); }
  // Every enemy now in the field, alive.
  std::vector<CharacterStats*> Standing() {
    std::vector<CharacterStats*> out;
    engine::Transform* t = Enemies().transform();
    for (int i = 0; i < t->childCount(); ++i) {
      GameObject* e = t->GetChild(i)->gameObject();
      auto* stats = e->GetComponent<CharacterStats>();
      if (e->activeInHierarchy() && stats && stats->health > 0) out.push_back(stats);
    }
    return out;
  }
  void KillStanding() {
    for (CharacterStats* s : Standing()) {
      s->health = 0;
      KillSoldier(s);
    }
    w.StepSeconds(0.5f);
  }
  void BlowTheFlak() {
    Need("Level_14/Fuel Drum").GetComponent<OilDrum>()->OilDrumOnFire();
    w.StepSeconds(1.5f);
  }
  void BlowTheTanker() {
    Need("Level_14/Fuel Tanker").GetComponent<ModelDestroy>()->DestroyModel();
    w.StepSeconds(0.5f);
  }
  bool Complete() {
    GameOverAndCompleteHandler* handler = GameOverAndCompleteHandler::Instance.get();
    return handler && handler->GameComplete && handler->GameComplete->activeInHierarchy();
  }
};

TEST(TargetsLevel, TheFlakGunsBlastKillsItsGuardsAndCountsEachOnce) {
  Level14 l;
  ASSERT_EQ(l.Count().Counter, 6);
  auto* guard1 = Need("Level_14/Enemies/Flak Guard 1").GetComponent<CharacterStats>();
  auto* guard2 = Need("Level_14/Enemies/Flak Guard 2").GetComponent<CharacterStats>();
  const size_t before = l.Standing().size();
  GameObject& flak = Need("Level_14/Flak 88");
  auto* tick = Need("Level_14/Targets HUD/Targets/Flak Line/Tick").GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(tick->alpha(), 0);

  l.BlowTheFlak();

  EXPECT_TRUE(flak.GetComponent<DestroyTank>()->Destroyed);
  EXPECT_EQ(flak.layer, 2);
  EXPECT_FALSE(Need("Level_14/Flak 88/Camouflage Net").activeSelf());
  EXPECT_FALSE(Find("Level_14/Flak 88/Intact Gun")) << "the intact gun is gone";
  EXPECT_TRUE(Need("Hull Wreck").activeInHierarchy());
  EXPECT_TRUE(Need("Turret Wreck").activeInHierarchy());
  EXPECT_LE(guard1->health, 0);
  EXPECT_LE(guard2->health, 0);
  EXPECT_FALSE(guard1->EnemyNotDied);
  EXPECT_FALSE(guard2->EnemyNotDied);
  // The relief came out; the counter lost exactly the soldiers the blast killed.
  EXPECT_TRUE(Need("Level_14/Enemies/Flak Relief").activeInHierarchy());
  const int killed = static_cast<int>(before) + 1 - static_cast<int>(l.Standing().size());
  EXPECT_GE(killed, 2);
  EXPECT_EQ(l.Count().Counter, 6 - killed);
  EXPECT_FLOAT_EQ(tick->alpha(), 1);

  // A second blast on the same spot kills the relief now standing in reach, and counts only it.
  auto* relief = Need("Level_14/Enemies/Flak Relief").GetComponent<CharacterStats>();
  flak.GetComponent<DestroyTank>()->DestroyedTank();
  l.w.StepSeconds(0.5f);
  EXPECT_LE(relief->health, 0);
  EXPECT_EQ(l.Count().Counter, 6 - killed - 1);
}

TEST(TargetsLevel, ItCompletesOnlyOnceBothTargetsAndEveryEnemyAreDownInEitherOrder) {
  for (bool flakFirst : {true, false}) {
    SCOPED_TRACE(flakFirst ? "flak first" : "enemies first, tanker, then flak");
    Level14 l;
    if (flakFirst) {
      l.BlowTheFlak();
      l.BlowTheTanker();
      l.KillStanding();
    } else {
      l.KillStanding();
      l.w.StepSeconds(8);
      EXPECT_EQ(l.Count().Counter, 2) << "the relief soldiers are still to come";
      EXPECT_FALSE(l.Complete());
      l.BlowTheTanker();
      EXPECT_TRUE(Need("Level_14/Targets HUD/Targets/Tanker Line/Tick").activeInHierarchy());
      l.KillStanding();
      l.w.StepSeconds(8);
      EXPECT_EQ(l.Count().Counter, 1);
      EXPECT_FALSE(l.Complete());
      l.BlowTheFlak();
      l.KillStanding();
    }
    EXPECT_EQ(l.Count().Counter, 0);
    l.w.StepSeconds(6);
    EXPECT_TRUE(l.Complete());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level14Completed"), 1);
  }
}

}  // namespace targets_level_test
}  // namespace game
