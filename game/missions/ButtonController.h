#pragma once
// The hub of the in-level HUD: the references to the buttons, bars and texts that the player,
// weapon, objective and revive code show, hide, fill and write, the run/walk, settings and
// slow-time buttons, and the rewarded refill offers (bullets, health, grenades).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ButtonController : public engine::Behaviour {
 public:
  static engine::Ref<ButtonController> Instance;

  engine::Ref<engine::Image> RunButtonObj;  // its sprite is RunTexture or WalkTexture
  engine::Ref<engine::Sprite> RunTexture;
  engine::Ref<engine::Sprite> WalkTexture;
  bool Running = false;  // the last state the run/walk toggle chose
  engine::Ref<engine::Image> SettingSliderButton;  // ClickTexture while the panel is open
  engine::Ref<engine::Sprite> DefaultTexture;
  engine::Ref<engine::Sprite> ClickTexture;
  engine::Ref<engine::GameObject> SettingPanel;  // clips "SettingOn" and "SettingOf"
  bool FirstTimeButtonPressed = true;
  // Child 0: the charges-left text; child 1: an image with a fill amount.
  engine::Ref<engine::GameObject> TimeButtonObj;
  bool TimeSlow = false;  // speech triggers stay silent while set

  engine::Ref<engine::GameObject> HealthbarObj;  // carries the health slider, 0 to 100
  engine::Ref<engine::GameObject> AmmoObj;
  engine::Ref<engine::Text> RemainingBullets;
  engine::Ref<engine::Text> CurrentBullets;
  engine::Ref<engine::Text> GernadeText;
  engine::Ref<engine::GameObject> PickUpText;
  engine::Ref<engine::GameObject> ZoomButtonObj;
  engine::Ref<engine::GameObject> AimToRunButtonObj;
  engine::Ref<engine::GameObject> SecondFireButtonObj;
  engine::Ref<engine::GameObject> WatchAddButtonObj;     // the bullet refill offer
  engine::Ref<engine::GameObject> EarnHealthButtonObj;   // the health refill offer
  engine::Ref<engine::GameObject> EarnGrenadeButtonObj;  // the grenade refill offer
  bool EarnBullets_ButtonShow = true;  // each offer may be shown while its flag is set
  bool EarnHealth_ButtonShow = true;
  bool EarnGernade_ButtonShow = true;
  engine::Ref<engine::GameObject> UnderstandingEarnBullets;
  engine::Ref<engine::GameObject> UnderstandingChangeGun;
  engine::Ref<engine::GameObject> Hand_EarnBullets;
  engine::Ref<engine::GameObject> Hand_ChangeGun;
  engine::Ref<engine::GameObject> PlantingBombBar;
  engine::Ref<engine::GameObject> BombBeemObj;
  engine::Ref<engine::GameObject> Dog;  // the companion dog; retry removes it before the reload

  // The refill question: child 0's children 1 and 3 show bullets, 2 and 4 health, 5 and 6 grenades.
  engine::Ref<engine::GameObject> RewardedAdsHandlerPanel;
  engine::Ref<engine::GameObject> RewardedBlackPanel;  // covers the screen while the advert is asked for
  std::vector<engine::Ref<engine::GameObject>> Deactivate_RewardedAdsObj;  // hidden while the question shows
  std::string ButtonName;  // "Earn Bullets", "Earn Health", "Earn Health Sniper" or "Earn Gernade"

  // ---- bomb: the countdown display, the remote bombs and their detonation (ButtonControllerBomb.cpp) ----
  engine::Ref<engine::Text> BombRemainingTime;  // its parent is the countdown display
  engine::Ref<engine::GameObject> BombBlastButtonObj;
  std::vector<engine::Ref<engine::GameObject>> Bombs;
  void BlastBomb();
  void RemoveFromDogSigth(engine::GameObject* obj);
  // ---- end of bomb ----

  void Awake() override;
  void Start() override;

  void RunButton();
  void SettingSlider();
  void ClickTextureFunc();
  void DefaultTextureFunc();
  void TimeButton();
  // Closes the out-of-ammunition hints and their pointing hands.
  void CloseButtonForUnderstandingAmmoLessLogic();

  // The refill offers: the question, its answers, and what they grant.
  void RewardedAdsHandlerPanel_ActivePanel(const std::string& obj_Name);
  void RewardedAdsHandlerPanel_NoButton();
  void WatchAddButton();
  void GainHealthButton();
  void SniperGainHealthButton();
  void EarnGernadeButton2();
  void EarnGrenadeButton();
  void gainHealth();
  void DeactiveRewardedBlackPanel();
  void True_EarnBullet();
  void True_EarnHealth();
  void True_EarnGernade();

  // Buttons the HUD may bind that do nothing.
  void NextButton() {}
  void PreviousButton() {}
  void PickUpWeaponButton() {}
  void ZoomButton() {}
  void JumpButton() {}
  void RestartButton() {}
  void SecondGunButton() {}
  void WalkToRun() {}
  void RunToWalk() {}
  void GetUpButton() {}
  void TimeSlowFunction() {}
  void EndTimeSlowFunction() {}
  void ActiveAutoTarget() {}
  void DeactiveAutoTarget() {}

 private:
  void SetHudAlpha(float alpha);
  void ShowDeactivated(bool show);
  // Asks for a rewarded advert; `granted` runs when the reward was earned. False when the request
  // failed (no advert manager counts as no request, not as a failure).
  bool RequestAdvert(void (ButtonController::*granted)());
  // The "yes" of a health or grenade offer: asks for the advert that grants it, closes the question.
  void AcceptOffer(void (ButtonController::*granted)(), const engine::Ref<engine::GameObject>& offer);
  void GrantAmmo();
  void GrantSniperHealth();
  void GrantGrenades();
};

}  // namespace game
