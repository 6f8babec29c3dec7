/*
 * Shows the points wallet, pays the rewarded-advert bonus and closes the related panels.
 * EarnPoints() asks for an advert; its answer leads to GivePoints(), which starts BonusCountUp()
 * to bank the bonus and animate the HUD numbers. The balance lives in the "Points" preference, not
 * in this object, so the texts are just a copy that has to be refreshed after a change. The static
 * Instance is set as the object wakes and gives other code access to the level's tallies.
 */
#include "game/missions/ScorePoints.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Debug.h"
#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace game {

engine::Ref<ScorePoints> ScorePoints::Instance;

KESTREL_STATICS(ScorePoints) {
  ScorePoints::Instance = nullptr;
}

namespace {

// Red while the bonus is being counted up, white once the number is at rest.
constexpr engine::Color kCountingColour{1, 0, 0, 1};
constexpr engine::Color kWalletColour{1, 1, 1, 1};

// Drops the fraction for the count-up, which steps in whole numbers: 350.5 gives 350. The stored
// balance keeps its fraction.
int WholePoints() { return static_cast<int>(std::trunc(engine::PlayerPrefs::GetFloat("Points"))); }

// For panels that a scene may leave unset.
void Hide(const engine::Ref<engine::GameObject>& obj) {
  if (obj) obj->SetActive(false);
}

// The wallet display's popup: every tween on the text's grandparent starts again.
void PopWallet(engine::Text& text) {
  // The text must sit at least two levels below the object that carries the tweens.
  engine::Transform& grandparent = *engine::Ref<engine::Transform>(text.transform()->parent()->parent());
  for (auto* tween : grandparent.gameObject()->GetComponents<engine::TweenAnimation>()) tween->Restart();
}

}  // namespace

// Reporters of this scene may come before the first frame.
void ScorePoints::Awake() { Instance = this; }

void ScorePoints::Start() {
  Instance = this;
  RewardWithPremiumPass = HeadShoots = Objective = TotalReward = 0;
  // A balance of exactly 0 becomes 200 before it is displayed, on each start of this component and
  // not just for a new player.
  if (engine::PlayerPrefs::GetFloat("Points") == 0) engine::PlayerPrefs::SetFloat("Points", 200);
  const std::string shown = engine::ToString(engine::PlayerPrefs::GetFloat("Points"));
  // Walks pointers to the references, so no text is copied; a scene that lacks some of these
  // displays is fine.
  for (auto* text : {&PointsText, &SniperPointsText, &MainMenuPointText}) {
    if (*text) (*text)->text = shown;
  }
}

// Covers the screen, asks for the advert and queues the uncovering a quarter of a second later.
// With no ads manager the cover still comes and goes, but no points are given. Exceptions end here
// as a logged warning.
void ScorePoints::EarnPoints() {
  try {
    BlackRewardedPanel->SetActive(true);
    if (AdsManager_Mediation* ads = AdsManager_Mediation::Instance.get()) {
      // The answer may come after the scene is gone: the wallet is asked for again then.
      engine::Ref<ScorePoints> self = this;
      ads->ShowRewardedAd([self](bool rewarded) {
        if (rewarded && self) self->GivePoints();
      });
    }
    Invoke("DeactiveBlackRewardedPanel", 0.25f);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("EarnPoints: ") + e.what());
  }
}

void ScorePoints::DeactiveBlackRewardedPanel() {
  BlackRewardedPanel->SetActive(false);
  Hide(BlackRewardedPanel_Sniper);
}

void ScorePoints::GivePoints() {
  if (ScorePanel->activeSelf()) ScorePanel->SetActive(false);
  if (ScorePanel_Sniper && ScorePanel_Sniper->activeSelf()) ScorePanel_Sniper->SetActive(false);
  // The target is worked out before the sequence banks the bonus, otherwise the 200 would count
  // twice. Example: a balance of 350.5 gives a target of 550; the count runs from 350 to 550 and
  // the wallet ends at 550.5.
  StartCoroutine(BonusCountUp(WholePoints() + kRewardedBonus));
  if (RewardedPointsPanel) {
    RewardedPointsPanel->SetActive(true);
    Invoke("DeactiveRewardedPoints", 2);
  }
}

void ScorePoints::DeactiveRewardedPoints() { RewardedPointsPanel->SetActive(false); }

engine::Sequence ScorePoints::BonusCountUp(int total) {
  engine::Text& hud = *PointsText;
  engine::Text& sniper = *SniperPointsText;
  hud.color = kCountingColour;
  sniper.color = kCountingColour;
  // Read before the bonus is written, so the count starts from the old balance.
  const int from = WholePoints();
  // The advert was watched: the bonus is the player's at once, and leaving the screen before the
  // count is over keeps it.
  engine::PlayerPrefs::SetFloat("Points", engine::PlayerPrefs::GetFloat("Points") + kRewardedBonus);
  // Four numbers a frame.
  for (int n = from; n <= total; ++n) {
    hud.text = sniper.text = std::to_string(n);
    // Waits at multiples of 4. Counting from 200 to 400 stops at 200, 204 and so on up to 400,
    // which is 51 frames.
    if (n % 4 == 0) co_await engine::EndOfFrame();
  }
  hud.color = kWalletColour;
  sniper.color = kWalletColour;
  PopWallet(sniper);
  PopWallet(hud);
}

// Shared first step of the two panel closers: hides the lock notice and the earn and buy buttons,
// then offers the select button. Without a showcase it returns early, and since that return is
// inside this helper the callers still close their own panels.
void ScorePoints::CloseShowcaseNotice() {
  auto* showcase = Button_Which_Show_Weapon_OneByOne::Instance.get();
  if (!showcase) return;
  showcase->LockText->transform()->parent()->gameObject()->SetActive(false);
  Instance->EarnPointsObj->SetActive(false);
  Hide(EarnPointsObj_Sniper);
  showcase->LockObj->SetActive(false);
  showcase->BuyButtonObj->SetActive(false);
  showcase->SelectButtonObj->SetActive(true);
  showcase->LatestWeaponActive();
}

void ScorePoints::DeactivePanel() {
  CloseShowcaseNotice();
  ScorePanel->SetActive(false);
  Hide(ScorePanel_Sniper);
}

// Same steps as DeactivePanel(), for the yes/no question; the sniper copy of the panel may be
// unset.
void ScorePoints::DeactiveRewardedAdYesOrNoPanel() {
  CloseShowcaseNotice();
  RewardedAdYesOrNoPanel->SetActive(false);
  Hide(RewardedAdYesOrNoPanel_Sniper);
}

void ScorePoints::AdsNotAvailablePanelDeactivate() {
  AdsNotAvailablePanel->SetActive(false);
  AdsNotAvailablePanel_Sniper->SetActive(false);
}

// The two methods used with Invoke() must keep the exact names registered here.
KESTREL_COMPONENT(ScorePoints, Behaviour) {
  t.Field("PointsText", &ScorePoints::PointsText);
  t.Field("SniperPointsText", &ScorePoints::SniperPointsText);
  t.Field("MainMenuPointText", &ScorePoints::MainMenuPointText);
  t.Field("ScorePanel", &ScorePoints::ScorePanel);
  t.Field("ScorePanel_Sniper", &ScorePoints::ScorePanel_Sniper);
  t.Field("EarnPointsObj", &ScorePoints::EarnPointsObj);
  t.Field("EarnPointsObj_Sniper", &ScorePoints::EarnPointsObj_Sniper);
  t.Field("RewardedPointsPanel", &ScorePoints::RewardedPointsPanel);
  t.Field("AdsNotAvailablePanel", &ScorePoints::AdsNotAvailablePanel);
  t.Field("AdsNotAvailablePanel_Sniper", &ScorePoints::AdsNotAvailablePanel_Sniper);
  t.Field("RewardedAdYesOrNoPanel", &ScorePoints::RewardedAdYesOrNoPanel);
  t.Field("RewardedAdYesOrNoPanel_Sniper", &ScorePoints::RewardedAdYesOrNoPanel_Sniper);
  t.Field("BlackRewardedPanel", &ScorePoints::BlackRewardedPanel);
  t.Field("BlackRewardedPanel_Sniper", &ScorePoints::BlackRewardedPanel_Sniper);
  t.Field("RewardWithPremiumPass", &ScorePoints::RewardWithPremiumPass);
  t.Field("HeadShoots", &ScorePoints::HeadShoots);
  t.Field("Objective", &ScorePoints::Objective);
  t.Field("TotalReward", &ScorePoints::TotalReward);
  t.Method("EarnPoints", &ScorePoints::EarnPoints);
  t.Method("GivePoints", &ScorePoints::GivePoints);
  t.Method("DeactivePanel", &ScorePoints::DeactivePanel);
  t.Method("DeactiveRewardedAdYesOrNoPanel", &ScorePoints::DeactiveRewardedAdYesOrNoPanel);
  t.Method("AdsNotAvailablePanelDeactivate", &ScorePoints::AdsNotAvailablePanelDeactivate);
  t.Method("DeactiveBlackRewardedPanel", &ScorePoints::DeactiveBlackRewardedPanel);
  t.Method("DeactiveRewardedPoints", &ScorePoints::DeactiveRewardedPoints);
}

}  // namespace game
