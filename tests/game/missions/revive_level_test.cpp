// The revive offer in the shipped soldier level: the dog waits while the offer is open and comes
// back whole with the player, a second death right after a revive keeps its own freeze, and no
// HUD shows over an end screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/HostageFollow.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "support/Briefing.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::CharacterStats;
using game::DogScript;
using game::FPSPlayer;

// Soldier level 5 of scene "1", past its opening dialogue.
class RevivedLevel : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;

  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("SniperMode", 0);
    engine::PlayerPrefs::SetInt("TankMode", 0);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    engine::PlayerPrefs::SetInt("WeaponSelectedIndex", 3);
    w.world().LoadSceneNow("1");
    testing_support::PlayThroughBriefing(w);
    w.StepSeconds(0.5f);
    player = FPSPlayer::Instance.get();
    dog = DogScript::Instance.get();
    ASSERT_TRUE(player && dog);
    hud = Find("SoldierPlayer/Canvas")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(hud, nullptr);
  }

  static GameObject* Find(const std::string& path) { return testing_support::FindPath(path); }
  static bool Click(const std::string& path) { return testing_support::ClickPath(path); }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    const float end = engine::Time::time + seconds;
    while (engine::Time::time < end) {
      if (done()) return true;
      w.StepFrames(1);
    }
    return done();
  }
  // A deadly blow, then the offer's panel after its fade.
  void DieIntoTheOffer() {
    player->ApplyDamage(500, nullptr, false);
    ASSERT_TRUE(Find("SoldierPlayer/Canvas/Revive")->activeSelf());
    GameObject* panel = Find("SoldierPlayer/Canvas/Revive/Panel");
    ASSERT_TRUE(StepUntil([panel] { return panel->activeInHierarchy(); }, 2));
  }

  FPSPlayer* player = nullptr;
  DogScript* dog = nullptr;
  engine::CanvasGroup* hud = nullptr;
};

TEST_F(RevivedLevel, TheDogWaitsThroughTheOfferAndFollowsAndBitesAfterTheRevive) {
  DieIntoTheOffer();
  w.StepSeconds(2);  // longer than the dog's death takes to strip it
  EXPECT_TRUE(dog->GetComponentInChildren<engine::Animator>(true)) << "the dog kept its animator";
  EXPECT_TRUE(dog->GetComponent<CharacterStats>()) << "the dog kept its stats";
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/Revive/Panel/Yes"));
  w.StepSeconds(2);

  // It follows: the player walks off 12 m and the dog closes in.
  engine::Transform* body = player->transform();
  body->SetPosition(body->position() + engine::Vector3{0, 0, -12});
  const float before = engine::Distance(dog->transform()->position(), body->position());
  w.StepSeconds(3);
  const float after = engine::Distance(dog->transform()->position(), body->position());
  EXPECT_LT(after, before - 4) << "the dog follows the revived player";

  // It obeys: an order ends with the soldier bitten to death and the dog back with the player.
  game::DogSigth& sight = *game::DogSigth::Instance;
  ASSERT_TRUE(StepUntil([&] { return bool(sight.DogTarget); }, 2)) << "the dog sees a soldier";
  sight.DogAttack();
  ASSERT_TRUE(dog->AttackMode);
  ASSERT_TRUE(dog->Target);
  auto* stats = dog->Target->GetComponent<CharacterStats>();
  ASSERT_NE(stats, nullptr);
  EXPECT_TRUE(StepUntil([&] { return !dog->AttackMode; }, 30)) << "the dog is stuck in attack mode";
  w.StepFrames(2);
  EXPECT_FALSE(stats->health > 0) << "the bitten soldier dies";
  EXPECT_FALSE(dog->AttackMode);
  EXPECT_TRUE(dog->Target == dog->Player.get() || dog->Target == dog->PlayerBack.get());
}

// A second death half a second after a revive opens a new offer; the first revive's late HUD and
// enemy restore must not undo the new offer's freeze.
TEST_F(RevivedLevel, ASecondDeathRightAfterAReviveKeepsItsFreezeUntilItsOwnChoice) {
  game::EnemiesManager* enemies = game::EnemiesManager::Instance.get();
  ASSERT_NE(enemies, nullptr);
  DieIntoTheOffer();
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/Revive/Panel/Yes"));
  w.StepSeconds(0.5f);
  DieIntoTheOffer();
  w.StepSeconds(1.5f);  // past both late halves of the first restore
  EXPECT_TRUE(Find("SoldierPlayer/Canvas/Revive")->activeSelf());
  EXPECT_FLOAT_EQ(hud->alpha(), 0) << "the HUD stays hidden under the open offer";
  EXPECT_FALSE(game::EnemiesManager::EnemyCanShoot);
  EXPECT_TRUE(enemies->EnemyFreezesOrNot) << "the enemies stay frozen under the open offer";
  EXPECT_FALSE(game::InputControl::Instance->ActiveInput);

  ASSERT_TRUE(Click("SoldierPlayer/Canvas/Revive/Panel/Yes"));
  w.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(hud->alpha(), 1);
  EXPECT_TRUE(game::EnemiesManager::EnemyCanShoot);
  w.StepSeconds(0.5f);
  EXPECT_FALSE(enemies->EnemyFreezesOrNot);
}

struct EndCase {
  const char* name;
  bool complete;  // the level is won right after a revive; else the revive is declined
};

class EndScreenHud : public RevivedLevel, public ::testing::WithParamInterface<EndCase> {};

// Whatever restore is still under way, nothing of the HUD comes back over an end screen.
TEST_P(EndScreenHud, NoHudShowsOverTheEndScreen) {
  game::GameOverAndCompleteHandler& handler = *game::GameOverAndCompleteHandler::Instance;
  GameObject* levelHud = Find("Level HUD");
  DieIntoTheOffer();
  GameObject* screen = nullptr;
  if (GetParam().complete) {
    ASSERT_TRUE(Click("SoldierPlayer/Canvas/Revive/Panel/Yes"));
    w.StepSeconds(0.3f);
    handler.GameCompleteFunc();  // as the enemies-left counter calls it
    screen = handler.GameComplete.get();
  } else {
    ASSERT_TRUE(Click("SoldierPlayer/Canvas/Revive/Panel/No"));
    screen = handler.GameOver.get();
    ASSERT_TRUE(StepUntil([screen] { return screen->activeInHierarchy(); }, 3));
  }
  ASSERT_TRUE(screen->activeInHierarchy());
  for (int i = 0; i < 4; ++i) {
    w.StepSeconds(0.5f);  // through the restore's halves and the end screen's advert steps
    EXPECT_FLOAT_EQ(hud->alpha(), 0) << "at " << engine::Time::time;
    EXPECT_FLOAT_EQ(levelHud->GetComponent<engine::CanvasGroup>()->alpha(), 0) << "at " << engine::Time::time;
  }
  EXPECT_TRUE(screen->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Ends, EndScreenHud,
                         ::testing::Values(EndCase{"CompleteAfterARevive", true}, EndCase{"GameOverAfterADecline", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A freed hostage beside the player lives through the offer and follows after the revive.
TEST_F(RevivedLevel, AFreedHostageOutlivesTheOfferAndFollowsAfterTheRevive) {
  engine::Transform* body = player->transform();
  GameObject* hostage = engine::Instantiate(w.world().LoadPrefab("companions/Hostage"),
                                            body->position() + engine::Vector3{2, 0, 0}, engine::kIdentity);
  ASSERT_NE(hostage, nullptr);
  auto* follow = hostage->GetComponent<game::HostageFollow>();
  ASSERT_NE(follow, nullptr);
  follow->Player = body->gameObject();
  follow->PlayerBack = Find("FPS Player/Player Back");
  follow->Target = follow->Player;
  w.StepSeconds(0.5f);

  DieIntoTheOffer();
  w.StepSeconds(2);  // longer than the hostage's death takes to strip it
  EXPECT_TRUE(follow->OnlyOnceDieAnimation) << "the hostage died under the open offer";
  EXPECT_TRUE(hostage->GetComponent<CharacterStats>()) << "the hostage kept its stats";
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/Revive/Panel/Yes"));
  w.StepSeconds(2);

  body->SetPosition(body->position() + engine::Vector3{0, 0, -12});
  const float before = engine::Distance(hostage->transform()->position(), body->position());
  w.StepSeconds(4);
  EXPECT_LT(engine::Distance(hostage->transform()->position(), body->position()), before - 4)
      << "the hostage follows the revived player";
}

}  // namespace
