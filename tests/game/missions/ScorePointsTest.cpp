// The points wallet: the starting wallet of a new player, the display in every text that is set,
// and the rewarded bonus, counted up four numbers a frame in both texts and credited at its end.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/missions/ScorePoints.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::Obj;

// Answers each rewarded request as told: granted, refused, or not at all (kept for later).
class ScriptedAds : public AdsManager_Mediation {
 public:
  std::optional<bool> answer;
  std::vector<std::function<void(bool)>> pending;
  void ShowRewardedAd(const std::function<void(bool)>& actionAfterAd) override {
    if (answer) actionAfterAd(*answer);
    else pending.push_back(actionAfterAd);
  }
};

// The wallet with its three texts and panels, built in the current world; the frame of its Start
// is not stepped yet.
struct WalletRig {
  ScorePoints* wallet = nullptr;
  engine::Text* hud = nullptr;
  engine::Text* sniper = nullptr;
  engine::Text* menu = nullptr;
  GameObject* black = nullptr;
  GameObject* scorePanel = nullptr;
  GameObject* popup = nullptr;
  engine::TweenAnimation* walletPop = nullptr;

  WalletRig() {
    // Each points text sits two levels under its display, which carries the popup tween.
    GameObject* display = Obj("Wallet Display").With<engine::TweenAnimation>([](engine::TweenAnimation& t) {
                            t.autoPlay = false;
                            t.duration = 0.3f;
                          }).Children({Obj("Row").Children({Obj("Points").With<engine::Text>()})}).Build();
    walletPop = display->GetComponent<engine::TweenAnimation>();
    GameObject* sniperDisplay =
        Obj("Sniper Display").Children({Obj("Row").Children({Obj("Points").With<engine::Text>()})}).Build();
    hud = display->transform()->Find("Row/Points")->gameObject()->GetComponent<engine::Text>();
    sniper = sniperDisplay->transform()->Find("Row/Points")->gameObject()->GetComponent<engine::Text>();
    menu = Obj("Menu Points").With<engine::Text>().Build()->GetComponent<engine::Text>();
    black = Obj("Black").Inactive().Build();
    scorePanel = Obj("Not Enough Points").Build();
    popup = Obj("Rewarded Points").Inactive().Build();
    wallet = Obj("Score").With<ScorePoints>().Build()->GetComponent<ScorePoints>();
    wallet->PointsText = hud;
    wallet->SniperPointsText = sniper;
    wallet->MainMenuPointText = menu;
    wallet->BlackRewardedPanel = black;
    wallet->ScorePanel = scorePanel;
    wallet->RewardedPointsPanel = popup;
  }
};

TEST(Wallet, StartsANewOrEmptiedWalletAt200AndShowsItEverywhere) {
  struct Case {
    const char* name;
    std::optional<float> stored;
    float shown;
  } cases[] = {{"fresh install", std::nullopt, 200}, {"spent to 0", 0.0f, 200}, {"1550", 1550.0f, 1550},
               {"a fraction", 12.5f, 12.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    if (c.stored) PlayerPrefs::SetFloat("Points", *c.stored);
    WalletRig rig;
    rig.wallet->HeadShoots = 7;  // the tallies start at 0 whatever they held
    world.StepFrames(1);
    EXPECT_EQ(ScorePoints::Instance.get(), rig.wallet);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), c.shown);
    const std::string text = c.shown == 12.5f ? "12.5" : std::to_string(static_cast<int>(c.shown));
    for (engine::Text* t : {rig.hud, rig.sniper, rig.menu}) EXPECT_EQ(t->text, text);
    EXPECT_EQ(rig.wallet->HeadShoots, 0);
  }
}

TEST(Wallet, AGrantedAdvertCountsUpFourNumbersAFrameTo1750) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  PlayerPrefs::SetFloat("Points", 1550);
  WalletRig rig;
  auto& [wallet, hud, sniper, menu, black, scorePanel, popup, walletPop] = rig;
  auto* ads = Obj("Ads").With<ScriptedAds>().Build()->GetComponent<ScriptedAds>();
  ads->answer = true;
  w.StepFrames(1);

  wallet->EarnPoints();
  EXPECT_TRUE(black->activeSelf());
  EXPECT_FALSE(scorePanel->activeSelf());
  EXPECT_TRUE(popup->activeSelf());
  // The first frame shows 1550 to 1552 (1552 is divisible by 4), then four a frame.
  EXPECT_EQ(hud->text, "1552");
  EXPECT_EQ(sniper->text, "1552");
  EXPECT_EQ(hud->color, (engine::Color{1, 0, 0, 1}));
  std::vector<std::string> perFrame;
  while (hud->color == engine::Color{1, 0, 0, 1} && perFrame.size() < 100) {
    w.StepFrames(1);
    perFrame.push_back(hud->text);
    EXPECT_EQ(sniper->text, hud->text);
  }
  ASSERT_FALSE(perFrame.empty());
  EXPECT_EQ(perFrame.front(), "1556");
  EXPECT_EQ(perFrame.back(), "1750");
  EXPECT_EQ(perFrame.size(), 50u);  // (1750 - 1552) / 4 frames, rounded up
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 1750);
  EXPECT_EQ(hud->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(sniper->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(walletPop->isPlaying());

  w.StepSeconds(2.1f);
  EXPECT_FALSE(black->activeSelf());
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 1750);
}

// A player who leaves the screen while the bonus still counts keeps it: the advert was watched.
TEST(Wallet, LeavingDuringTheCountKeepsTheBonus) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  PlayerPrefs::SetFloat("Points", 1550);
  WalletRig rig;
  auto* ads = Obj("Ads").With<ScriptedAds>().Build()->GetComponent<ScriptedAds>();
  ads->answer = true;
  w.StepFrames(1);
  rig.wallet->EarnPoints();
  w.StepFrames(10);
  ASSERT_NE(rig.hud->text, "1750") << "the count is still on";
  w.WriteScene("Empty", R"({"name": "Empty", "objects": []})");
  w.world().LoadSceneNow("Empty");
  w.StepFrames(60);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 1750);
}

TEST(Wallet, ARefusedMissingOrLateAdvertGivesNothing) {
  struct Case {
    const char* name;
    bool manager;
    std::optional<bool> answer;  // none: the answer comes after the scene is gone
  } cases[] = {{"refused", true, false}, {"no advert manager", false, std::nullopt},
               {"answered after the scene went", true, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    PlayerPrefs::SetFloat("Points", 1550);
    WalletRig rig;
    ScriptedAds* ads = nullptr;
    if (c.manager) {
      ads = Obj("Ads").With<ScriptedAds>().Build()->GetComponent<ScriptedAds>();
      engine::DontDestroyOnLoad(ads->gameObject());
      ads->answer = c.answer;
    }
    world.StepFrames(1);
    rig.wallet->EarnPoints();
    EXPECT_TRUE(rig.black->activeSelf());
    world.StepSeconds(0.3f);
    EXPECT_FALSE(rig.black->activeSelf());
    if (ads && !ads->pending.empty()) {
      world.WriteScene("Empty", R"({"name": "Empty", "objects": []})");
      world.world().LoadSceneNow("Empty");
      world.StepFrames(1);
      for (auto& answer : ads->pending) answer(true);
      world.StepSeconds(1);
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 1550);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The shipped main menu shows a new player's 200 points, and a returning player's wallet as stored.
TEST(Wallet, TheMainMenuShowsTheWallet) {
  struct Case {
    std::optional<float> stored;
    const char* shown;
  } cases[] = {{std::nullopt, "200"}, {1550.0f, "1550"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    if (c.stored) PlayerPrefs::SetFloat("Points", *c.stored);
    w.world().LoadSceneNow("MainMenu");
    w.StepFrames(2);
    ScorePoints* wallet = ScorePoints::Instance.get();
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(wallet->MainMenuPointText);
    EXPECT_EQ(wallet->MainMenuPointText->text, c.shown);
    EXPECT_EQ(wallet->MainMenuPointText->gameObject()->GetName(), "PointsText");
  }
}

}  // namespace
}  // namespace game
