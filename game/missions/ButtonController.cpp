/*
 * Turns presses on the HUD into changes of the player, the settings panel and the slow-time
 * charges, and runs the refill offers as a small dialogue. Opening an offer stores its name, hides
 * the HUD and sets the time scale to 0. A yes hands a grant method to RequestAdvert, which runs it
 * only once the advert reports a reward. A no clears that offer's show flag until a delayed call
 * sets it again. The delayed steps are started by name, so they depend on the method list
 * registered at the end.
 */
#include "game/missions/ButtonController.h"

#include <charconv>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ai/AttackBehavior.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/sniper/DamageManager.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

// Refers to the hub whose Awake ran last; a second hub replaces the first without a test.
engine::Ref<ButtonController> ButtonController::Instance;

// A static is not tied to the life of one component, so this body puts it back to null.
KESTREL_STATICS(ButtonController) { ButtonController::Instance = nullptr; }

namespace {

constexpr float kRunningAimSpread = 0.25f;  // enemies aim wider at a running player
constexpr float kWithheldSeconds = 7;       // a declined offer stays away this long
constexpr float kBlackPanelSeconds = 0.25f;
constexpr float kFullHealth = 100;

// Accepts an unset reference, so HUD parts switched through here are optional. Where the code
// calls SetActive directly, the object has to be assigned.
void Show(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Parts are found by position, as children of the panel's first child. Reordering them in the
// scene changes what each offer shows, and both levels of the hierarchy must exist.
engine::GameObject& PanelPart(engine::GameObject& panel, int index) {
  return *panel.transform()->GetChild(0)->GetChild(index)->gameObject();
}

}  // namespace

void ButtonController::Awake() {
  Instance = this;
  Show(WatchAddButtonObj, false);
}

void ButtonController::Start() {
  // The button starts by showing the state the player is in; pressing it on the first frame
  // would leave a walking player with the running aim spread for the whole level.
  FPSPlayer* player = FPSPlayer::Instance.get();
  // Without a player or a walker, Running and the button's sprite keep the values the scene gave
  // them.
  auto* walker = player ? player->GetComponent<FPSRigidBodyWalker>() : nullptr;
  if (walker) {
    Running = walker->sprintActive;
    // The sprite shows what a press would bring, not the present state: a sprinting player sees
    // WalkTexture.
    RunButtonObj->sprite = Running ? WalkTexture : RunTexture;
  }
  Show(SettingPanel, false);
}

// Branches on the walker's own sprintActive rather than on Running, so the toggle follows the real
// state even if other code changed the sprint. Aim spread, Running, sprite and sprint have to
// change together in both branches.
void ButtonController::RunButton() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  auto* walker = player ? player->GetComponent<FPSRigidBodyWalker>() : nullptr;
  if (!walker) return;
  if (walker->sprintActive) {
    // The running spread overwrites only baseOffset, so selectedBaseOffset still holds the value
    // to return to.
    AttackBehavior::baseOffset = AttackBehavior::selectedBaseOffset;
    Running = false;
    RunButtonObj->sprite = RunTexture;
    walker->sprintActive = false;
  } else {
    AttackBehavior::baseOffset = kRunningAimSpread;
    Running = true;
    RunButtonObj->sprite = WalkTexture;
    walker->sprintActive = true;
  }
}

// Opens or closes the settings panel, and during the tutorial also moves its step flags on. The
// else-if chain allows one step per press: the first press turns Setting into SensitivityAdjust,
// and it takes another press to turn that into Gernade.
void ButtonController::SettingSlider() {
  if (TutorialHandling* tutorial = TutorialHandling::Instance.get()) {
    if (tutorial->Setting) {
      tutorial->Setting = false;
      tutorial->SensitivityAdjust = true;
      tutorial->DeactiveAllButtons();
      tutorial->OnlyOnceTrue();
    } else if (tutorial->AgainSetting) {
      tutorial->AgainSetting = false;
      tutorial->Gernade = true;
      tutorial->OnlyOnceTrue();
    } else if (tutorial->SensitivityAdjust) {
      tutorial->SensitivityAdjust = false;
      tutorial->AgainSetting = false;
      tutorial->Gernade = true;
      tutorial->OnlyOnceTrue();
    }
  }
  // Comes before both clips so that each plays on an active panel. When closing, the panel is
  // hidden later, in DefaultTextureFunc.
  SettingPanel->SetActive(true);
  auto* animation = SettingPanel->GetComponent<engine::Animation>();
  // The button's sprite serves as the open or closed state, with DefaultTexture meaning closed.
  // FirstTimeButtonPressed makes the first press open the panel whatever sprite the scene
  // assigned. The state changes in the delayed call, one second after the press.
  if (FirstTimeButtonPressed || SettingSliderButton->sprite == DefaultTexture) {
    if (animation) animation->Play("SettingOn");
    Invoke("ClickTextureFunc", 1);
  } else {
    if (animation) animation->Play("SettingOf");
    Invoke("DefaultTextureFunc", 1);
  }
}

void ButtonController::ClickTextureFunc() {
  // From here on the sprite alone decides whether a press opens or closes.
  FirstTimeButtonPressed = false;
  SettingSliderButton->color.a = 1;
  SettingSliderButton->sprite = ClickTexture;
}

void ButtonController::DefaultTextureFunc() {
  SettingSliderButton->color.a = 1;
  SettingSliderButton->sprite = DefaultTexture;
  // Hiding waits for this delayed step because an inactive panel could not show its closing clip.
  SettingPanel->SetActive(false);
}

// The label is the counter itself: the charges are read from its text and written back to it. With
// "3" and TimeSlow false the text becomes "2"; with "0" and TimeSlow true the image is filled to
// 1. The other two combinations change nothing.
void ButtonController::TimeButton() {
  engine::Text& charges = *TimeButtonObj->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  int n = 0;
  const char* first = charges.text.data();
  const char* last = first + charges.text.size();
  auto [end, ec] = std::from_chars(first, last, n);
  // The whole text must be one integer. For "3x" the parse stops at the x, so end differs from
  // last, and an empty text has nothing to parse; both throw instead of passing for 0 charges.
  if (ec != std::errc() || end != last || first == last) throw std::invalid_argument("the charges text is no number");
  if (n >= 1 && !TimeSlow) {
    charges.text = std::to_string(n - 1);
  } else if (n <= 0 && TimeSlow) {
    TimeButtonObj->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>()->SetFillAmount(1);
  }
}

void ButtonController::CloseButtonForUnderstandingAmmoLessLogic() {
  for (auto* obj : {UnderstandingEarnBullets.get(), UnderstandingChangeGun.get(), Hand_EarnBullets.get(), Hand_ChangeGun.get()})
    if (obj) obj->SetActive(false);
}

// ---- the rewarded refill offers ----

void ButtonController::SetHudAlpha(float alpha) {
  // Alpha hides the HUD while its objects stay active. The game manager and its canvas must exist
  // here, which is why DeactiveRewardedBlackPanel tests both before it calls this.
  engine::GameObject& canvas = *TempGameManager::Instance->HUDCanvas;
  canvas.GetComponent<engine::CanvasGroup>()->SetAlpha(alpha);
}

void ButtonController::ShowDeactivated(bool show) {
  // Each entry must be set; the similar loop in DeactiveRewardedBlackPanel skips empty ones.
  for (size_t i = 0; i < Deactivate_RewardedAdsObj.size(); ++i) Deactivate_RewardedAdsObj.at(i)->SetActive(show);
}

// Opens the question for one offer. The name is kept in ButtonName because the answer buttons pass
// no argument, and the no button needs it to know which offer to withhold.
void ButtonController::RewardedAdsHandlerPanel_ActivePanel(const std::string& obj_Name) {
  SetHudAlpha(0);
  ShowDeactivated(false);
  RewardedAdsHandlerPanel->SetActive(true);
  ButtonName = obj_Name;
  engine::GameObject& panel = *RewardedAdsHandlerPanel;
  // One panel serves all the offers, so the parts left from the previous question are hidden
  // before the new ones are shown. "Earn Health" hides 1, 3, 5 and 6, then shows 2 and 4. A name
  // that matches no case leaves the parts as they were.
  auto set = [&panel](std::initializer_list<int> hidden, std::initializer_list<int> shown) {
    for (int i : hidden) PanelPart(panel, i).SetActive(false);
    for (int i : shown) PanelPart(panel, i).SetActive(true);
  };
  if (obj_Name == "Earn Bullets") set({2, 4, 5, 6}, {1, 3});
  else if (obj_Name == "Earn Health" || obj_Name == "Earn Health Sniper") set({1, 3, 5, 6}, {2, 4});
  else if (obj_Name == "Earn Gernade") set({1, 3, 2, 4}, {5, 6});
  // Holds scaled time while the question is open. The answer has to set it back to 1, or the level
  // stays frozen.
  engine::Time::timeScale = 0;
}

// Withholds only the offer named in ButtonName: refusing "Earn Gernade" clears
// EarnGernade_ButtonShow, and True_EarnGernade sets it again 7 seconds later. The three offer
// buttons are hidden whichever one was refused.
void ButtonController::RewardedAdsHandlerPanel_NoButton() {
  if (ButtonName == "Earn Bullets") {
    EarnBullets_ButtonShow = false;
    Invoke("True_EarnBullet", kWithheldSeconds);
  } else if (ButtonName == "Earn Health" || ButtonName == "Earn Health Sniper") {
    EarnHealth_ButtonShow = false;
    Invoke("True_EarnHealth", kWithheldSeconds);
  } else if (ButtonName == "Earn Gernade") {
    EarnGernade_ButtonShow = false;
    Invoke("True_EarnGernade", kWithheldSeconds);
  }
  SetHudAlpha(1);
  Show(WatchAddButtonObj, false);
  Show(EarnHealthButtonObj, false);
  Show(EarnGrenadeButtonObj, false);
  RewardedAdsHandlerPanel->SetActive(false);
  ShowDeactivated(true);
  engine::Time::timeScale = 1;
}

// True means that the request went out without an exception, or that there was no manager to ask;
// it does not mean that a reward was earned. The grant comes through the callback, possibly after
// this method has returned.
bool ButtonController::RequestAdvert(void (ButtonController::*granted)()) {
  AdsManager_Mediation* ads = AdsManager_Mediation::Instance.get();
  if (!ads) return true;
  // The callback holds a Ref instead of a raw this, so it can test whether the hub still exists
  // before calling the grant.
  engine::Ref<ButtonController> self = this;
  try {
    ads->ShowRewardedAd([self, granted](bool rewarded) {
      // The level may have gone by the time an advert answers.
      if (rewarded && self) (self.get()->*granted)();
    });
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The grants take no arguments and return nothing, so that each can be passed to RequestAdvert as
// the same kind of member pointer. They expect their target's Instance to be set when the reward
// arrives.
void ButtonController::GrantAmmo() { AmmoPickup::Instance->PickUpItem(); }

void ButtonController::GrantSniperHealth() { DamageManager::Instance->GainHealthFunc(); }

void ButtonController::GrantGrenades() { PlayerWeapons::Instance->Add3Gernade(); }

// The yes of the bullet offer. It ignores the result of the request, so the question closes the
// same way when the advert could not be asked for.
void ButtonController::WatchAddButton() {
  Show(RewardedBlackPanel, true);
  RequestAdvert(&ButtonController::GrantAmmo);
  Show(WatchAddButtonObj, false);
  RewardedAdsHandlerPanel->SetActive(false);
  // This delayed call lifts the black panel and also brings back the HUD and the objects hidden by
  // the question, a quarter of a second later.
  Invoke("DeactiveRewardedBlackPanel", kBlackPanelSeconds);
  engine::Time::timeScale = 1;
}

// The offer and the question close even if the request fails; only the ammunition hints then stay
// open. Restoring the time scale is left to the callers.
void ButtonController::AcceptOffer(void (ButtonController::*granted)(), const engine::Ref<engine::GameObject>& offer) {
  Show(RewardedBlackPanel, true);
  if (RequestAdvert(granted)) CloseButtonForUnderstandingAmmoLessLogic();
  Show(offer, false);
  RewardedAdsHandlerPanel->SetActive(false);
  Invoke("DeactiveRewardedBlackPanel", kBlackPanelSeconds);
}

// A refill is only asked for while the player lives; at 0 hit points or less the press leads to
// game over instead.
void ButtonController::GainHealthButton() {
  if (FPSPlayer::Instance->hitPoints > 0) {
    AcceptOffer(&ButtonController::gainHealth, EarnHealthButtonObj);
  } else {
    GameOverAndCompleteHandler::Instance->GameOverFunc();
  }
  engine::Time::timeScale = 1;
}

// Follows GainHealthButton, but the life test reads the hp of DamageManager and the reward goes
// there too.
void ButtonController::SniperGainHealthButton() {
  if (DamageManager::Instance->hp > 0) {
    AcceptOffer(&ButtonController::GrantSniperHealth, EarnHealthButtonObj);
  } else {
    GameOverAndCompleteHandler::Instance->GameOverFunc();
  }
  engine::Time::timeScale = 1;
}

void ButtonController::EarnGernadeButton2() {
  if (FPSPlayer::Instance->hitPoints > 0) AcceptOffer(&ButtonController::GrantGrenades, EarnGrenadeButtonObj);
  engine::Time::timeScale = 1;
}

void ButtonController::EarnGrenadeButton() {
  RequestAdvert(&ButtonController::GrantAmmo);
  Show(EarnGrenadeButtonObj, false);
}

void ButtonController::gainHealth() {
  HealthbarObj->GetComponent<engine::Slider>()->SetValue(kFullHealth);
  FPSPlayer::Instance->hitPoints += kFullHealth;
}

// Runs on a delay, so it tests the manager, the canvas and each list entry again rather than rely
// on what was there at the press.
void ButtonController::DeactiveRewardedBlackPanel() {
  Show(RewardedBlackPanel, false);
  if (TempGameManager::Instance && TempGameManager::Instance->HUDCanvas) SetHudAlpha(1);
  for (size_t i = 0; i < Deactivate_RewardedAdsObj.size(); ++i)
    if (Deactivate_RewardedAdsObj.at(i)) Deactivate_RewardedAdsObj.at(i)->SetActive(true);
}

// These three are started by name from the no button. They only allow the offer again and do not
// show it.
void ButtonController::True_EarnBullet() { EarnBullets_ButtonShow = true; }
void ButtonController::True_EarnHealth() { EarnHealth_ButtonShow = true; }
void ButtonController::True_EarnGernade() { EarnGernade_ButtonShow = true; }

// The strings are the names that lookups go by. A method started through Invoke, such as
// "DeactiveRewardedBlackPanel", must keep the same spelling here and at the call.
KESTREL_COMPONENT(ButtonController, Behaviour) {
  t.Field("RunButtonObj", &ButtonController::RunButtonObj);
  t.Field("RunTexture", &ButtonController::RunTexture);
  t.Field("WalkTexture", &ButtonController::WalkTexture);
  t.Field("Running", &ButtonController::Running);
  t.Field("SettingSliderButton", &ButtonController::SettingSliderButton);
  t.Field("DefaultTexture", &ButtonController::DefaultTexture);
  t.Field("ClickTexture", &ButtonController::ClickTexture);
  t.Field("SettingPanel", &ButtonController::SettingPanel);
  t.Field("FirstTimeButtonPressed", &ButtonController::FirstTimeButtonPressed);
  t.Field("TimeButtonObj", &ButtonController::TimeButtonObj);
  t.Field("TimeSlow", &ButtonController::TimeSlow);
  t.Field("HealthbarObj", &ButtonController::HealthbarObj);
  t.Field("AmmoObj", &ButtonController::AmmoObj);
  t.Field("RemainingBullets", &ButtonController::RemainingBullets);
  t.Field("CurrentBullets", &ButtonController::CurrentBullets);
  t.Field("GernadeText", &ButtonController::GernadeText);
  t.Field("PickUpText", &ButtonController::PickUpText);
  t.Field("ZoomButtonObj", &ButtonController::ZoomButtonObj);
  t.Field("AimToRunButtonObj", &ButtonController::AimToRunButtonObj);
  t.Field("SecondFireButtonObj", &ButtonController::SecondFireButtonObj);
  t.Field("WatchAddButtonObj", &ButtonController::WatchAddButtonObj);
  t.Field("EarnHealthButtonObj", &ButtonController::EarnHealthButtonObj);
  t.Field("EarnGrenadeButtonObj", &ButtonController::EarnGrenadeButtonObj);
  t.Field("EarnBullets_ButtonShow", &ButtonController::EarnBullets_ButtonShow);
  t.Field("EarnHealth_ButtonShow", &ButtonController::EarnHealth_ButtonShow);
  t.Field("EarnGernade_ButtonShow", &ButtonController::EarnGernade_ButtonShow);
  t.Field("UnderstandingEarnBullets", &ButtonController::UnderstandingEarnBullets);
  t.Field("UnderstandingChangeGun", &ButtonController::UnderstandingChangeGun);
  t.Field("Hand_EarnBullets", &ButtonController::Hand_EarnBullets);
  t.Field("Hand_ChangeGun", &ButtonController::Hand_ChangeGun);
  t.Field("PlantingBombBar", &ButtonController::PlantingBombBar);
  t.Field("BombBeemObj", &ButtonController::BombBeemObj);
  t.Field("Dog", &ButtonController::Dog);
  t.Field("RewardedAdsHandlerPanel", &ButtonController::RewardedAdsHandlerPanel);
  t.Field("RewardedBlackPanel", &ButtonController::RewardedBlackPanel);
  t.Field("Deactivate_RewardedAdsObj", &ButtonController::Deactivate_RewardedAdsObj);
  t.Field("ButtonName", &ButtonController::ButtonName);
  t.Method("RunButton", &ButtonController::RunButton);
  t.Method("SettingSlider", &ButtonController::SettingSlider);
  t.Method("ClickTextureFunc", &ButtonController::ClickTextureFunc);
  t.Method("DefaultTextureFunc", &ButtonController::DefaultTextureFunc);
  t.Method("TimeButton", &ButtonController::TimeButton);
  t.Method("CloseButtonForUnderstandingAmmoLessLogic", &ButtonController::CloseButtonForUnderstandingAmmoLessLogic);
  t.Method("RewardedAdsHandlerPanel_ActivePanel", &ButtonController::RewardedAdsHandlerPanel_ActivePanel);
  t.Method("RewardedAdsHandlerPanel_NoButton", &ButtonController::RewardedAdsHandlerPanel_NoButton);
  t.Method("WatchAddButton", &ButtonController::WatchAddButton);
  t.Method("GainHealthButton", &ButtonController::GainHealthButton);
  t.Method("SniperGainHealthButton", &ButtonController::SniperGainHealthButton);
  t.Method("EarnGernadeButton2", &ButtonController::EarnGernadeButton2);
  t.Method("EarnGrenadeButton", &ButtonController::EarnGrenadeButton);
  t.Method("gainHealth", &ButtonController::gainHealth);
  t.Method("DeactiveRewardedBlackPanel", &ButtonController::DeactiveRewardedBlackPanel);
  t.Method("True_EarnBullet", &ButtonController::True_EarnBullet);
  t.Method("True_EarnHealth", &ButtonController::True_EarnHealth);
  t.Method("True_EarnGernade", &ButtonController::True_EarnGernade);
  t.Method("NextButton", &ButtonController::NextButton);
  t.Method("PreviousButton", &ButtonController::PreviousButton);
  t.Method("PickUpWeaponButton", &ButtonController::PickUpWeaponButton);
  t.Method("ZoomButton", &ButtonController::ZoomButton);
  t.Method("JumpButton", &ButtonController::JumpButton);
  t.Method("RestartButton", &ButtonController::RestartButton);
  t.Method("SecondGunButton", &ButtonController::SecondGunButton);
  t.Method("WalkToRun", &ButtonController::WalkToRun);
  t.Method("RunToWalk", &ButtonController::RunToWalk);
  t.Method("GetUpButton", &ButtonController::GetUpButton);
  t.Method("TimeSlowFunction", &ButtonController::TimeSlowFunction);
  t.Method("EndTimeSlowFunction", &ButtonController::EndTimeSlowFunction);
  t.Method("ActiveAutoTarget", &ButtonController::ActiveAutoTarget);
  t.Method("DeactiveAutoTarget", &ButtonController::DeactiveAutoTarget);
}

}  // namespace game
