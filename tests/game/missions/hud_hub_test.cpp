// The HUD hub of the shipped soldier level: the refill offers ask the question, pause the game and
// grant their refill only when the scene's advert manager reports the rewarded advert's reward; "no" withholds that offer for 7 s;
// the settings button slides its panel open and shut; the slow-time charges count down; the
// run button toggles the enemies' aim spread.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/ads/Mediation.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ai/AttackBehavior.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/sniper/DamageManager.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/Briefing.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::ButtonController;
using game::FPSPlayer;

// Soldier level 5 of scene "1", past its briefing.
class HudHub : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;

  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    // The network fills: the scene's advert manager has a rewarded advert loaded by the briefing's end.
    engine::Mediation::SetFill(engine::AdFormat::Rewarded, true);
    w.world().LoadSceneNow("1");
    testing_support::PlayThroughBriefing(w);
    w.StepSeconds(1.5f);  // past the pick-ups' delayed set-up
    hub = ButtonController::Instance.get();
    player = FPSPlayer::Instance.get();
    weapons = game::PlayerWeapons::Instance.get();
    ASSERT_TRUE(hub && player && weapons);
    hud = Find("SoldierPlayer/Canvas")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(hud, nullptr);
  }

  static GameObject* Find(const std::string& path) { return testing_support::FindPath(path); }
  static bool Click(const std::string& path) { return testing_support::ClickPath(path); }
  GameObject* Panel() { return Find("SoldierPlayer/Canvas/RewardedAdsPanel"); }
  bool PartShown(int index) {
    return Panel()->transform()->GetChild(0)->GetChild(index)->gameObject()->activeSelf();
  }
  game::WeaponBehavior& Grenades() { return *weapons->weaponOrder.at(0)->GetComponent<game::WeaponBehavior>(); }

  ButtonController* hub = nullptr;
  FPSPlayer* player = nullptr;
  game::PlayerWeapons* weapons = nullptr;
  engine::CanvasGroup* hud = nullptr;
};

struct Offer {
  const char* name;
  const char* button;  // the HUD button that opens the question
  const char* yes;     // the question's answer for this offer
  int shownA, shownB;  // the panel parts that tell the offer
};

const Offer kOffers[] = {
    {"Bullets", "WatchAddButton", "Bullets Yes", 1, 3},
    {"Health", "EarnHealthButton", "Health Yes", 2, 4},
    {"Grenades", "EarnGrenadeButton", "Grenades Yes", 5, 6},
};

struct RefillCase {
  const char* label;
  bool online;
  engine::AdOutcome outcome;
  bool granted;
};

// Long enough for a rewarded advert to play to its end and report its reward.
constexpr float kAdvertPlays = engine::Mediation::kAdSeconds + 0.2f;

class RefillOffer : public HudHub, public ::testing::WithParamInterface<std::tuple<Offer, RefillCase>> {};

// Each offer opens its own question over a paused game and grants its refill only when the
// advert plays to its end; the HUD comes back a quarter second after the answer.
TEST_P(RefillOffer, GrantsOnlyAFinishedAdvert) {
  const auto& [offer, c] = GetParam();
  engine::Device::SetInternetReachability(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable);
  engine::Mediation::SetOutcome(engine::AdFormat::Rewarded, c.outcome);
  game::WeaponBehavior& gun = *weapons->CurrentWeaponBehaviorComponent;
  gun.ammo = 0;
  player->hitPoints = 30;
  const int grenades = Grenades().ammo;

  GameObject* button = Find(std::string("SoldierPlayer/Canvas/") + offer.button);
  button->SetActive(true);  // as the weapons and the player show it
  ASSERT_TRUE(Click(std::string("SoldierPlayer/Canvas/") + offer.button));
  ASSERT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_FLOAT_EQ(hud->alpha(), 0);
  for (int part = 1; part <= 6; ++part)
    EXPECT_EQ(PartShown(part), part == offer.shownA || part == offer.shownB) << "part " << part;
  EXPECT_FALSE(Find("SoldierPlayer/Canvas/Crosshair")->activeSelf()) << "hidden under the question";

  ASSERT_TRUE(Click(std::string("SoldierPlayer/Canvas/RewardedAdsPanel/Box/") + offer.yes));
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(Find("SoldierPlayer/Canvas/RewardedBlackPanel")->activeSelf());
  w.StepSeconds(0.3f);
  EXPECT_FALSE(Find("SoldierPlayer/Canvas/RewardedBlackPanel")->activeSelf());
  EXPECT_FLOAT_EQ(hud->alpha(), 1);
  EXPECT_TRUE(Find("SoldierPlayer/Canvas/Crosshair")->activeSelf());
  w.StepSeconds(kAdvertPlays);

  const std::string name = offer.name;
  EXPECT_EQ(gun.ammo > 0, c.granted && name == "Bullets") << "bullets";
  EXPECT_EQ(player->hitPoints > 100, c.granted && name == "Health") << "health " << player->hitPoints;
  if (name != "Bullets") {  // the ammunition box has its own rule for the grenade slot
    EXPECT_EQ(Grenades().ammo, grenades + (c.granted && name == "Grenades" ? 3 : 0)) << "grenades";
  }
  if (c.granted && name == "Health") {
    EXPECT_FLOAT_EQ(player->hitPoints, 130) << "the refill adds 100 to what was left";
    EXPECT_FLOAT_EQ(hub->HealthbarObj->GetComponent<engine::Slider>()->value(), 100);
  }
  EXPECT_TRUE(hub->EarnBullets_ButtonShow && hub->EarnHealth_ButtonShow && hub->EarnGernade_ButtonShow)
      << "a yes withholds no offer";
}

INSTANTIATE_TEST_SUITE_P(
    Offers, RefillOffer,
    ::testing::Combine(::testing::ValuesIn(kOffers),
                       ::testing::Values(RefillCase{"Finished", true, engine::AdOutcome::Completed, true},
                                         RefillCase{"Skipped", true, engine::AdOutcome::Skipped, false},
                                         RefillCase{"Failed", true, engine::AdOutcome::Failed, false},
                                         RefillCase{"Offline", false, engine::AdOutcome::Completed, false})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).label;
    });

// "No" hides all three offer buttons and withholds only the declined offer, for 7 s.
TEST_F(HudHub, NoOfferShowsWhileThePlayerHasAmmunitionAndGrenades) {
  EXPECT_GT(Grenades().bulletsLeft, 0);
  for (const char* offer : {"WatchAddButton", "EarnGrenadeButton", "EarnHealthButton"})
    EXPECT_FALSE(Find(std::string("SoldierPlayer/Canvas/") + offer)->activeInHierarchy()) << offer;
}

// The level's own canvases (the tutorial's, the objective hints) are drawn under the pause panel
// and the end screens, which come last in every soldier scene.
TEST(SoldierScenes, ThePauseMenuAndTheEndScreensDrawOverEveryLevelGroup) {
  for (const char* scene : {"1", "2", "3"}) {
    SCOPED_TRACE(scene);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    w.world().LoadSceneNow(scene);
    std::vector<std::string> roots;
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) roots.push_back(root->GetName());
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots[roots.size() - 2], "Pause Menu");
    EXPECT_EQ(roots.back(), "End Screens");
  }
}

TEST_F(HudHub, NoWithholdsTheDeclinedOfferForSevenSeconds) {
  const struct {
    const char* button;
    bool ButtonController::*flag;
  } cases[] = {{"WatchAddButton", &ButtonController::EarnBullets_ButtonShow},
               {"EarnHealthButton", &ButtonController::EarnHealth_ButtonShow},
               {"EarnGrenadeButton", &ButtonController::EarnGernade_ButtonShow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    for (const char* b : {"WatchAddButton", "EarnHealthButton", "EarnGrenadeButton"}) Find(std::string("SoldierPlayer/Canvas/") + b)->SetActive(true);
    ASSERT_TRUE(Click(std::string("SoldierPlayer/Canvas/") + c.button));
    ASSERT_TRUE(Click("SoldierPlayer/Canvas/RewardedAdsPanel/No"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FLOAT_EQ(hud->alpha(), 1);
    for (const char* b : {"WatchAddButton", "EarnHealthButton", "EarnGrenadeButton"})
      EXPECT_FALSE(Find(std::string("SoldierPlayer/Canvas/") + b)->activeSelf()) << b;
    for (const auto& other : cases) EXPECT_EQ(hub->*other.flag, other.flag != c.flag) << other.button;
    w.StepSeconds(6.8f);
    EXPECT_FALSE(hub->*c.flag) << "still withheld before 7 s";
    w.StepSeconds(0.4f);
    EXPECT_TRUE(hub->*c.flag) << "offered again after 7 s";
  }
}

// Health at 0 or below: "yes" ends the level with the game-over screen and asks for no advert.
TEST_F(HudHub, HealthYesWithNoHealthLeftIsGameOver) {
  player->isReviving = false;
  Find("SoldierPlayer/Canvas/EarnHealthButton")->SetActive(true);
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/EarnHealthButton"));
  player->hitPoints = 0;
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/RewardedAdsPanel/Box/Health Yes"));
  EXPECT_EQ(engine::Time::timeScale, 1);
  w.StepSeconds(3);
  EXPECT_FLOAT_EQ(player->hitPoints, 0) << "no refill";
  EXPECT_TRUE(game::GameOverAndCompleteHandler::Instance->GameOver->activeInHierarchy());
}

// The sniper's health offer: at 0 or below it is game over without an advert; else a finished
// advert fills the sniper's health and bar, a failed one leaves them.
TEST_F(HudHub, TheSnipersHealthOfferFillsOnlyOnAFinishedAdvert) {
  struct Case {
    const char* label;
    int hp;
    engine::AdOutcome outcome;
    int hpAfter;
    bool gameOver;
  } cases[] = {{"Finished", 40, engine::AdOutcome::Completed, 100, false},
               {"Failed", 40, engine::AdOutcome::Failed, 40, false},
               {"NoHealthLeft", 0, engine::AdOutcome::Completed, 0, true}};
  GameObject* bar = Find("SoldierPlayer/Canvas/Healthbar");
  auto* slider = bar->GetComponent<engine::Slider>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto* sniper = GameObject::Create(std::string("Sniper ") + c.label)->AddComponent<game::DamageManager>();
    w.StepFrames(1);
    ASSERT_EQ(game::DamageManager::Instance.get(), sniper);
    sniper->HealthBar = bar;
    sniper->hp = c.hp;
    slider->SetValue(static_cast<float>(c.hp));
    engine::Mediation::SetOutcome(engine::AdFormat::Rewarded, c.outcome);
    hub->RewardedAdsHandlerPanel_ActivePanel("Earn Health Sniper");
    EXPECT_TRUE(PartShown(2) && PartShown(4));
    hub->SniperGainHealthButton();
    EXPECT_EQ(engine::Time::timeScale, 1);
    // The soldier's own bar follows the soldier later on: read the sniper's at the reward's frame.
    const bool granted = c.hpAfter != c.hp;
    if (!granted) {
      EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(c.hp));
    }
    for (float t = 0; t < kAdvertPlays && sniper->hp == c.hp; t += w.dt()) w.StepFrames(1);
    EXPECT_EQ(sniper->hp, c.hpAfter);
    if (granted) {
      EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(c.hpAfter));
    }
    w.StepSeconds(3);
    EXPECT_EQ(game::GameOverAndCompleteHandler::Instance->GameOver->activeInHierarchy(), c.gameOver);
  }
}

// The direct grenade button asks for the advert without the question and leaves the time alone.
TEST_F(HudHub, TheDirectGrenadeButtonRefillsThroughTheAmmunitionBox) {
  // The finished advert first: a failed display is loaded again only after the retry delay.
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill);
    engine::Mediation::SetOutcome(engine::AdFormat::Rewarded, fill ? engine::AdOutcome::Completed : engine::AdOutcome::Failed);
    game::WeaponBehavior& gun = *weapons->CurrentWeaponBehaviorComponent;
    gun.ammo = 0;
    hub->EarnGrenadeButtonObj->SetActive(true);
    engine::Time::timeScale = 0.5f;
    hub->EarnGrenadeButton();
    EXPECT_FALSE(hub->EarnGrenadeButtonObj->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    w.StepSeconds(kAdvertPlays);
    EXPECT_EQ(gun.ammo > 0, fill);
    engine::Time::timeScale = 1;
    w.StepSeconds(1);  // the played advert's unit is loaded again
  }
}

// A question opened for no known offer still pauses the game and shows none of the offers.
TEST_F(HudHub, AQuestionForAnUnknownOfferStillPauses) {
  hub->RewardedAdsHandlerPanel_ActivePanel("Earn Medals");
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(Panel()->activeSelf());
  for (int part = 1; part <= 6; ++part) EXPECT_FALSE(PartShown(part)) << "part " << part;
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/RewardedAdsPanel/No"));
  EXPECT_EQ(engine::Time::timeScale, 1);
}

// The first press opens the panel; from then on the button's icon decides.
TEST_F(HudHub, TheSettingsButtonSlidesThePanelOpenAndShut) {
  GameObject* panel = Find("SoldierPlayer/Canvas/SettingPanel");
  auto* icon = Find("SoldierPlayer/Canvas/SettingButton")->GetComponent<engine::Image>();
  auto* animation = panel->GetComponent<engine::Animation>();
  ASSERT_TRUE(animation);
  EXPECT_FALSE(panel->activeSelf()) << "closed when the level starts";

  ASSERT_TRUE(Click("SoldierPlayer/Canvas/SettingButton"));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(animation->IsPlaying("SettingOn"));
  w.StepSeconds(1.1f);
  EXPECT_EQ(icon->sprite, hub->ClickTexture);
  EXPECT_FALSE(hub->FirstTimeButtonPressed);

  ASSERT_TRUE(Click("SoldierPlayer/Canvas/SettingButton"));
  EXPECT_TRUE(animation->IsPlaying("SettingOf"));
  w.StepSeconds(1.1f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(icon->sprite, hub->DefaultTexture);

  ASSERT_TRUE(Click("SoldierPlayer/Canvas/SettingButton"));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(animation->IsPlaying("SettingOn")) << "the default icon opens it again";
}

// During the tutorial the settings button moves its settings steps on, first match only.
TEST_F(HudHub, TheSettingsButtonMovesTheTutorialsSettingsSteps) {
  using T = game::TutorialHandling;
  struct Case {
    const char* label;
    bool setting, again, sensitivity;                 // before
    bool setting2, again2, sensitivity2, grenade2;    // after
  } cases[] = {
      {"SettingStep", true, true, false, false, true, true, false},
      {"AgainSetting", false, true, true, false, false, true, true},
      {"Sensitivity", false, false, true, false, false, false, true},
      {"NoStep", false, false, false, false, false, false, false},
  };
  GameObject* holder = GameObject::Create("Tutorial");
  T* tutorial = holder->AddComponent<T>();
  T::Instance = tutorial;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tutorial->Setting = c.setting;
    tutorial->AgainSetting = c.again;
    tutorial->SensitivityAdjust = c.sensitivity;
    tutorial->Gernade = false;
    hub->SettingSlider();
    EXPECT_EQ(tutorial->Setting, c.setting2);
    EXPECT_EQ(tutorial->AgainSetting, c.again2);
    EXPECT_EQ(tutorial->SensitivityAdjust, c.sensitivity2);
    EXPECT_EQ(tutorial->Gernade, c.grenade2);
    w.StepSeconds(1.1f);
  }
}

// The charges text counts down to 0 and no further; at 0 only a running slow time fills the ring.
TEST_F(HudHub, TheSlowTimeChargesCountDownToZero) {
  auto* count = Find("SoldierPlayer/Canvas/TimeButton/Count")->GetComponent<engine::Text>();
  auto* fill = Find("SoldierPlayer/Canvas/TimeButton/Fill")->GetComponent<engine::Image>();
  struct Case {
    const char* before;
    bool slow;
    const char* after;
    float fillAfter;
  } cases[] = {{"3", false, "2", 0}, {"1", false, "0", 0}, {"0", false, "0", 0},
               {"2", true, "2", 0},  {"0", true, "0", 1},  {"-1", true, "-1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + (c.slow ? " slow" : ""));
    count->text = c.before;
    fill->SetFillAmount(0);
    hub->TimeSlow = c.slow;
    ASSERT_TRUE(Click("SoldierPlayer/Canvas/TimeButton"));
    EXPECT_EQ(count->text, c.after);
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fillAfter);
  }
  count->text = "two";
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/TimeButton"));
  EXPECT_EQ(count->text, "two") << "a text that is no number changes nothing";
  EXPECT_TRUE(w.HasError("TimeButton"));
}

// Enemies aim with a spread of 0.25 at a running player; a second press gives back the
// difficulty's spread.
TEST_F(HudHub, PressingRunTwiceRestoresTheDifficultysAimSpread) {
  // The level starts as the player is: walking, the button offering to run.
  EXPECT_FALSE(hub->Running);
  EXPECT_FALSE(player->GetComponent<game::FPSRigidBodyWalker>()->sprintActive);
  const float chosen = 1.5f;  // as a difficulty sets it
  game::AttackBehavior::selectedBaseOffset = chosen;
  game::AttackBehavior::baseOffset = chosen;
  auto* icon = Find("SoldierPlayer/Canvas/RunButton")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite, hub->RunTexture);
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/RunButton"));
  EXPECT_FLOAT_EQ(game::AttackBehavior::baseOffset, 0.25f);
  EXPECT_TRUE(hub->Running);
  EXPECT_EQ(icon->sprite, hub->WalkTexture);
  ASSERT_TRUE(Click("SoldierPlayer/Canvas/RunButton"));
  EXPECT_FLOAT_EQ(game::AttackBehavior::baseOffset, chosen);
  EXPECT_FALSE(hub->Running);
  EXPECT_EQ(icon->sprite, hub->RunTexture);
}

}  // namespace
