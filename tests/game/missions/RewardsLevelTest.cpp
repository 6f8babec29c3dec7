// The rewards of the shipped soldier level 5: the kill feed's lines and multi-kill banner as the
// reporters write them, and the complete screen counting its reward lines up from the wallet's
// tallies once the level is won.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/packages/ui_shine/UIShine.h"
#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ScorePoints.h"
#include "game/missions/XP_Handling.h"
#include "support/Briefing.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

class RewardsLevel : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  XP_Handling* feed = nullptr;
  ScorePoints* wallet = nullptr;
  GameOverAndCompleteHandler* handler = nullptr;

  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("SniperMode", 0);
    engine::PlayerPrefs::SetInt("TankMode", 0);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    engine::PlayerPrefs::SetFloat("Points", 1000);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
    feed = XP_Handling::Instance.get();
    wallet = ScorePoints::Instance.get();
    handler = GameOverAndCompleteHandler::Instance.get();
    ASSERT_TRUE(feed && wallet && handler);
  }

  static GameObject& Find(const std::string& path) {
    const size_t cut = path.find('/');
    GameObject* found = GameObject::Find(path.substr(0, cut));
    if (found && cut != std::string::npos) {
      engine::Transform* child = found->transform()->Find(path.substr(cut + 1));
      found = child ? child->gameObject() : nullptr;
    }
    if (!found) throw std::runtime_error("no " + path);
    return *found;
  }
  static engine::Text& TextAt(const std::string& path) { return *Find(path).GetComponent<engine::Text>(); }
  static engine::Vector2 PlaceOf(const std::string& path) {
    return Find(path).GetComponent<engine::RectTransform>()->anchoredPosition;
  }

  // What a reporter of a kill does (the hit resolution's kill line).
  void ReportKill() {
    feed->ReportLine({0, 0, 0, 1}, "kill", true);
    feed->CountKillInWindow();
  }
  void ReportHeadShot() { feed->ReportLine({1, 0, 0, 1}, "headshoot1", false); }

  // The slot whose line sits at the top place, or null.
  engine::Text* TopLine() {
    const engine::Vector2 top = PlaceOf("Level HUD/Kill Feed/Place 1");
    for (int i = 1; i <= 3; ++i) {
      const std::string path = "Level HUD/Kill Feed/Line " + std::to_string(i);
      if (const engine::Vector2 d = PlaceOf(path) - top; d.x * d.x + d.y * d.y < 1e-4f) return &TextAt(path);
    }
    return nullptr;
  }
};

TEST_F(RewardsLevel, KillsWithinThreeSecondsOfTheFirstShowTheMultiKillBanner) {
  GameObject& banner = Find("Level HUD/Kills Banner");
  struct Kill {
    float after;         // seconds since the previous kill
    const char* banner;  // "" for none
  } kills[] = {{0, ""},          {0.5f, "Double Kill!"}, {0.5f, "Triple Kill!"}, {0.5f, "Quad Kill!"},
               {0.5f, ""},       // a fifth in the window shows nothing
               {1.2f, ""},       // 3.2 s after the first: a new window opens
               {0.5f, "Double Kill!"}};
  for (size_t i = 0; i < std::size(kills); ++i) {
    SCOPED_TRACE("kill " + std::to_string(i + 1));
    w.StepSeconds(kills[i].after);
    banner.SetActive(false);
    banner.GetComponent<engine::Text>()->text = "";
    ReportKill();
    EXPECT_EQ(banner.activeSelf(), *kills[i].banner != '\0');
    EXPECT_EQ(banner.GetComponent<engine::Text>()->text, kills[i].banner);
  }
  // A head-shot line counts for no banner.
  banner.SetActive(false);
  ReportHeadShot();
  EXPECT_FALSE(banner.activeSelf());
  // The banner goes 2 s after it showed.
  ReportKill();
  ASSERT_TRUE(banner.activeSelf());
  w.StepSeconds(2.1f);
  EXPECT_FALSE(banner.activeSelf());
}

TEST_F(RewardsLevel, EachLineReachesTheTopAndTheOlderOnesMoveDown) {
  // Kills as they come in the level, 1.4 s apart, then a head shot and its kill at once.
  struct Report {
    float after;
    bool headShot;
    const char* top;  // the line at the top place once the list is still
  } reports[] = {{0, false, "Enemy Killed"}, {1.4f, false, "Enemy Killed"}, {1.4f, true, "Head Shot!"},
                 {0.05f, false, "Enemy Killed"}, {1.4f, true, "Head Shot!"}};
  std::vector<const engine::Text*> tops;
  for (size_t i = 0; i < std::size(reports); ++i) {
    SCOPED_TRACE("report " + std::to_string(i + 1));
    w.StepSeconds(reports[i].after);
    if (reports[i].headShot) {
      ReportHeadShot();
    } else {
      ReportKill();
    }
    w.StepSeconds(0.6f);
    for (const XpObjs& slot : feed->Objs) EXPECT_FALSE(slot.Move) << "a line still slides";
    engine::Text* top = TopLine();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text, reports[i].top);
    EXPECT_EQ(top->color.a, 1);
    EXPECT_TRUE(top->GetComponent<engine::UIShine>()->enabled());
    // Exactly one slot waits for the next line; the other older line is dimmed below.
    int waiting = 0;
    for (const XpObjs& slot : feed->Objs) {
      if (slot.Index == 1) ++waiting;
      else if (slot.TextObj.get() != top) {
        EXPECT_FLOAT_EQ(slot.TextObj->color.a, 0.7f);
        EXPECT_FALSE(slot.TextObj->GetComponent<engine::UIShine>()->enabled());
      }
    }
    EXPECT_EQ(waiting, 1);
    tops.push_back(top);
    if (i > 0) {
      EXPECT_NE(tops[i], tops[i - 1]) << "the new line took the old one's slot";
    }
  }
}

TEST_F(RewardsLevel, ThePanelBackgroundGoesTwoSecondsAfterTheLastReport) {
  engine::Image& panel = *Find("Level HUD/Kill Feed").GetComponent<engine::Image>();
  EXPECT_EQ(panel.color.a, 0);
  for (int i = 0; i < 4; ++i) {
    ReportKill();
    EXPECT_FLOAT_EQ(panel.color.a, 0.01f);
    w.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(panel.color.a, 0.01f) << "report " << i + 1;
  }
  w.StepSeconds(0.6f);
  EXPECT_EQ(panel.color.a, 0);
}

// The complete screen after the level is won with these tallies.
struct CountUpCase {
  const char* name;
  int headShots;
  int objective;
  int tankMode;
  const char* second;
  const char* total;
};

class CompleteScreen : public RewardsLevel, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(CompleteScreen, CountsItsRewardLinesUpFromTheTallies) {
  const CountUpCase& c = GetParam();
  engine::PlayerPrefs::SetInt("TankMode", c.tankMode);
  wallet->HeadShoots = c.headShots;
  wallet->Objective = c.objective;
  handler->GameCompleteFunc();
  const std::string lines = "End Screens/GameComplete/InnerGameComplete/";
  engine::Text& first = TextAt(lines + "RewardWithPremiumPassText/Value");
  engine::Text& second = TextAt(lines + "HeadShootText/Value");
  engine::Text& total = TextAt(lines + "ObjectiveText/Value");
  GameObject& ticking = *handler->SlowIncrementSound;
  GameObject& pistol = Find(lines + "PistolImg");
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Points"), 1350);  // paid before the count starts
  EXPECT_EQ(first.text, "0");
  w.StepSeconds(0.5f);
  // The first line: 150 numbers, five a frame, with its tick. It starts inside a frame and its
  // first wait is that frame's end, so that frame shows ten.
  for (int i = 0; i < 10 && !ticking.activeSelf(); ++i) w.StepFrames(1);
  ASSERT_TRUE(ticking.activeSelf());
  EXPECT_EQ(first.text, "10");
  for (int n = 15; n <= 150; n += 5) {
    w.StepFrames(1);
    ASSERT_EQ(first.text, std::to_string(n));
  }
  EXPECT_EQ(handler->ScenenodesWhichYouWantTo_Disable.at(1)->GetComponent<engine::CanvasGroup>()->alpha(), 0)
      << "the HUD stays hidden under the count";

  w.StepSeconds(3);
  EXPECT_EQ(first.text, "150");
  EXPECT_EQ(second.text, c.second);
  EXPECT_EQ(total.text, c.total);
  EXPECT_EQ(std::to_string(wallet->TotalReward), c.total);
  EXPECT_FALSE(ticking.activeSelf());
  EXPECT_EQ(pistol.transform()->localScale(), (engine::Vector3{1, 1, 1})) << "the closing image popped up";
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Points"), 1350) << "the count only shows numbers";
}

INSTANTIATE_TEST_SUITE_P(
    Tallies, CompleteScreen,
    ::testing::Values(CountUpCase{"HeadShotsAndObjectives", 4, 60, 0, "4", "214"},
                      CountUpCase{"NothingButTheLevel", 0, 0, 0, "0", "150"},
                      CountUpCase{"TankModeCountsTanksButAddsHeadShots", 5, 30, 1, "0", "185"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsLevel, AMissingNumberEndsTheCountThereAndTheLaterLinesStayUntouched) {
  handler->HeadShootsTxt = nullptr;
  wallet->HeadShoots = 3;
  const std::string lines = "End Screens/GameComplete/InnerGameComplete/";
  handler->GameCompleteFunc();
  w.StepSeconds(4);
  EXPECT_EQ(TextAt(lines + "RewardWithPremiumPassText/Value").text, "150");
  EXPECT_EQ(TextAt(lines + "ObjectiveText/Value").text, "0");
  EXPECT_EQ(wallet->TotalReward, 0);
  EXPECT_EQ(Find(lines + "PistolImg").transform()->localScale().x, 0);
}

}  // namespace
}  // namespace game
