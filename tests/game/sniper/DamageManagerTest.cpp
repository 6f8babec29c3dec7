// The sniper's health: the player's damage entry, the revive offer and the single death that
// follows a decline, and the kit target's posed dead body and score award.
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ai/EnemiesManager.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/player/PainFade.h"
#include "game/sniper/DamageManager.h"
#include "game/sniper/ScoreManager.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace damage_manager_test {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// Builds the smallest level in which the sniper can be hurt, offered a revive and lose: a HUD with
// the health bar, the end screens, the level managers, and a player DamageManager wired to them.
class SniperHealth : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    GameObject* hud = Obj("HUD").With<engine::CanvasGroup>().Children({
        Obj("Healthbar").With<engine::Slider>(), Obj("EarnHealth").Inactive()}).Build();
    bar_ = hud->transform()->Find("Healthbar")->gameObject()->GetComponent<engine::Slider>();
    bar_->SetMaxValue(100);
    bar_->SetValue(100);
    earnHealth_ = hud->transform()->Find("EarnHealth")->gameObject();
    GameObject* ends = Obj("EndScreens").Inactive().Children({Obj("GameOver").Inactive()}).Build();
    GameObject* endCamera = Obj("GameCompleteCamera").Inactive().Build();
    Obj("Level").With<TempGameManager>([&](TempGameManager& m) {
                  m.MainCanvas = hud;
                  m.HUDCanvas = hud;
                  m.CanvasesObjs = {hud};
                })
        .With<GameOverAndCompleteHandler>([&](GameOverAndCompleteHandler& h) {
          h.GameOver = ends->transform()->GetChild(0)->gameObject();
          h.GameCompleteCamera = endCamera;
          h.RateUsPanel = Obj("RateUs").Inactive().Build();
        })
        .With<ButtonController>([&](ButtonController& b) { b.EarnHealthButtonObj = earnHealth_; })
        .Build();
    revive_ = Obj("Revive").Inactive().Build();
    pain_ = Obj("Pain").Inactive().With<engine::Image>().With<PainFade>().Build();
    pain_->GetComponent<PainFade>()->painImageComponent = pain_->GetComponent<engine::Image>();
    sniper_ = Obj("Sniper").With<DamageManager>([&](DamageManager& d) {
                              d.IsPlayer = true;
                              d.HealthBar = bar_->gameObject();
                              d.ReviveObj = revive_;
                              d.painFadeObj = pain_;
                              d.painFadeComponent = pain_->GetComponent<PainFade>();
                            }).Build()->GetComponent<DamageManager>();
    // A static flag shared by all DamageManager tests here, set anew for each one because the
    // damage table switches it off for its first case.
    EnemiesManager::EnemyCanShoot = true;
    // One frame lets the components start, which the tests rely on when they go through the
    // Instance pointers.
    w_.StepFrames(1);
  }

  // Reads the number of level endings from the log. Just lines that are exactly "Game over" count,
  // each adding 1.
  int GameOvers() const {
    int n = 0;
    for (const auto& line : w_.logs()) n += line.text == "Game over";
    return n;
  }

  testing_support::TestWorld w_;
  // These pointers are borrowed from objects living in the world; the fixture never deletes them.
  engine::Slider* bar_ = nullptr;
  GameObject* earnHealth_ = nullptr;
  GameObject* revive_ = nullptr;
  GameObject* pain_ = nullptr;
  DamageManager* sniper_ = nullptr;
};

TEST_F(SniperHealth, InstanceIsTheStartedComponent) { EXPECT_EQ(DamageManager::Instance.get(), sniper_); }

// The player's entry: no damage during a sequence, the earn-health button from 60 down, no
// change once out of health, and true on the killing hit.
TEST_F(SniperHealth, ThePlayersDamageEntry) {
  // Every hit takes 3. The button depends on the health before the hit: 61 drops to 58 without
  // showing it, although 58 is below 60, while 60 drops to 57 and shows it. A hit at 0 leaves hp
  // alone, yet still lowers the bar and returns true.
  struct Case {
    const char* label;
    bool canShoot;
    int hp;
    int hpAfter;
    // The return value of ApplyDamage, which is true for the killing hit and also for a hit on a
    // player who is already out.
    bool dead;
    bool bar;     // the slider went down by the damage
    bool button;  // the earn-health button is shown
  } cases[] = {
      {"Sequence", false, 100, 100, false, false, false}, {"Above60", true, 61, 58, false, true, false},
      {"At60", true, 60, 57, false, true, true},          {"Killing", true, 2, -1, true, true, true},
      {"AlreadyOut", true, 0, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EnemiesManager::EnemyCanShoot = c.canShoot;
    // Hides what the previous case may have shown, so that the checks below see this hit alone.
    earnHealth_->SetActive(false);
    pain_->SetActive(false);
    sniper_->hp = c.hp;
    // Deliberately unrelated to hp: 50 falling to 47 shows that the damage is subtracted from the
    // bar, not that hp is copied to it.
    bar_->SetValue(50);
    EXPECT_EQ(sniper_->ApplyDamage(3), c.dead);
    EXPECT_EQ(sniper_->hp, c.hpAfter);
    EXPECT_FLOAT_EQ(bar_->value(), c.bar ? 47 : 50);
    EXPECT_EQ(pain_->activeSelf(), c.bar) << "the pain flash comes with the bar";
    EXPECT_EQ(earnHealth_->activeSelf(), c.button);
  }
}

TEST_F(SniperHealth, TheEarnHealthButtonStaysHiddenWhenNotAllowed) {
  // Health of 30 is well under the threshold of 60, so this flag is the one thing keeping the
  // button hidden.
  ButtonController::Instance->EarnHealth_ButtonShow = false;
  sniper_->hp = 30;
  sniper_->ApplyDamage(3);
  EXPECT_FALSE(earnHealth_->activeSelf());
}

// Out of health opens the offer each frame; declining ends the level once, with one dead body,
// and the rig goes half a second later.
TEST_F(SniperHealth, DecliningTheReviveEndsTheLevelOnce) {
  // The template stays inactive, and its copy is named "Body(Clone)", which is how the bodies are
  // counted further down.
  GameObject* bodyTemplate = Obj("Body").Inactive().Build();
  sniper_->deadbody = {bodyTemplate};
  sniper_->hp = 2;
  EXPECT_TRUE(sniper_->ApplyDamage(3));
  // The hit itself does not open the offer; the following frame does.
  EXPECT_FALSE(revive_->activeSelf());
  w_.StepFrames(1);
  EXPECT_TRUE(revive_->activeSelf());
  EXPECT_EQ(GameOvers(), 0);

  // Declining is played by clearing isReviving and then calling Dead directly, without going
  // through the revive object.
  sniper_->isReviving = false;
  sniper_->Dead(0);
  // A Ref reads as false once its object is destroyed, so it can be tested after the rig has gone;
  // the raw sniper_ pointer could not.
  engine::Ref<GameObject> rig = sniper_->gameObject();
  // Health stays below zero during these frames, so an ending that repeated each frame would be
  // logged more than once.
  w_.StepFrames(10);
  EXPECT_EQ(GameOvers(), 1);
  int bodies = 0;
  // The search takes in inactive objects too, and the exact name keeps the template out of the
  // count.
  for (auto* obj : engine::FindObjectsOfType<engine::Transform>(true)) bodies += obj->GetName() == "Body(Clone)";
  EXPECT_EQ(bodies, 1);
  ASSERT_TRUE(rig) << "the rig lingers for half a second";
  // The ten frames above already used part of the delay, so this step is sure to pass its end.
  w_.StepSeconds(0.5f);
  EXPECT_FALSE(rig);
}

TEST_F(SniperHealth, TheRefillEndsTheOutOfHealthState) {
  sniper_->hp = -1;
  bar_->SetValue(0);
  sniper_->GainHealthFunc();
  EXPECT_EQ(sniper_->hp, 100);
  EXPECT_FLOAT_EQ(bar_->value(), 100);
  // With health still out, a single frame would be enough to open the offer, as the decline test
  // shows.
  w_.StepFrames(2);
  EXPECT_FALSE(revive_->activeSelf());
}

// A kit target: its dead body takes the pose of the dying object part by part and takes over the
// "FX" child, and the board awards the head shot at 1234 m once.
TEST_F(SniperHealth, AKitTargetLeavesAPosedBodyAndScoresOnce) {
  ScoreManager* board = Obj("Board").With<ScoreManager>().Build()->GetComponent<ScoreManager>();
  // The head sits 2 above a target at (5, 0, 5), so its world position is (5, 2, 5), the place
  // where the corpse's head must end up.
  GameObject* target = Obj("Target").At(Vector3(5, 0, 5)).Children({
      Obj("Head").At(Vector3(0, 2, 0)), Obj("FX")}).Build();
  target->transform()->Find("Head")->SetLocalEulerAngles(Vector3(0, 90, 0));
  auto* health = target->AddComponent<DamageManager>();
  health->isReviving = false;
  // The corpse has a head but no "FX" child, so one found under its copy must have come from the
  // target.
  health->deadbody = {Obj("Corpse").Inactive().Children({Obj("Head")}).Build()};
  w_.StepFrames(1);

  GameObject* head = target->transform()->Find("Head")->gameObject();
  // A hit of 200 on the head from 1234 away. The final 1 is the hit kind that the board shows as
  // "Head shot".
  EXPECT_TRUE(health->ApplyDamage(200, Vector3(0, 0, 9), head, 1234, 1));
  w_.StepFrames(5);
  // The same sum as 10 points at distance 1234 in the board's table below. A second award in these
  // five frames would make it larger.
  EXPECT_EQ(board->Score, 6200);
  EXPECT_EQ(board->hitType, "Head shot");

  engine::Transform* body = nullptr;
  for (auto* t : engine::FindObjectsOfType<engine::Transform>(true)) {
    if (t->GetName() == "Corpse(Clone)") body = t;
  }
  ASSERT_NE(body, nullptr);
  engine::Transform* bodyHead = body->Find("Head");
  ASSERT_NE(bodyHead, nullptr);
  EXPECT_NEAR(engine::Distance(bodyHead->position(), Vector3(5, 2, 5)), 0, 1e-4f);
  EXPECT_NEAR(bodyHead->eulerAngles().y, 90, 1e-3f);
  EXPECT_NE(body->Find("FX"), nullptr) << "the hit effect moves to the body";
  EXPECT_EQ(target->transform()->Find("FX"), nullptr);
}

// The board: the distance multiplier steps and the hit-kind text, unknown kinds keep the last.
TEST(SniperScoreBoard, ScoreGrowsWithDistance) {
  testing_support::TestWorld w;
  w.world().CreateScene("1");
  auto* board = GameObject::Create("Board")->AddComponent<ScoreManager>();
  w.StepFrames(1);
  // The sums fit points x (1 + distance / 10, whole division) x a step. At 1234 that is 10 x 124 x
  // 5 = 6200. The step is 1 up to 500, 2 at 501 and 10 at 1501. Row order matters: kind 7 is
  // unknown and must keep the "Body shot" of the row before it.
  struct Case {
    float distance;
    int suffix;
    int plus;
    const char* hit;
  } cases[] = {{1234, 1, 6200, "Head shot"}, {400, 0, 410, "Body shot"}, {500, 7, 510, "Body shot"},
               {501, 3, 2 * 10 * 51, "Leg shot"}, {1501, 4, 10 * 10 * 151, "Ass shot"}, {0, 2, 10, "Arm shot"}};
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    board->AddScore(10, c.distance, c.suffix);
    // Score adds up over all rows, while scorePlus holds the latest award alone.
    total += c.plus;
    EXPECT_EQ(board->scorePlus, c.plus);
    EXPECT_EQ(board->Score, total);
    EXPECT_EQ(board->hitType, c.hit);
  }
  // The last shot was at distance 0, so the best distance has to survive shorter shots.
  EXPECT_FLOAT_EQ(board->BestDistance, 1501);
  EXPECT_TRUE(board->showdistance);
  // The distance display switches itself off within about three seconds of the last award.
  w.StepSeconds(3.1f);
  EXPECT_FALSE(board->showdistance);
}

}  // namespace damage_manager_test
}  // namespace game
