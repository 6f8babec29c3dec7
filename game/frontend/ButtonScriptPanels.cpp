// The button script's main-menu panels (quit, rate us, settings, store) and the tank's rewarded
// health refill.
#include "game/frontend/ButtonScript.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Errors.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/ButtonScriptSteps.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/EnemyAI.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/PlayerHealth1.h"

namespace game {

using engine::PlayerPrefs;
using engine::Ref;
using engine::GameObject;
using Ads = AdsManager_Mediation;

// ---- main-menu panels ----

void ButtonScript::Quit() {
  // QuitOn is true while the panel is closed. The first press finds true, sets false and opens;
  // the second finds false, sets true and plays the closing clip.
  if (QuitOn) {
    QuitOn = false;
    // The panel is made active before its clip starts, because an animation does not run on an
    // inactive object.
    QuitPanel->SetActive(true);
    bscript::PlayClip(QuitPanel, "ChildMainPanelOn");
  } else {
    QuitOn = true;
    // Closing only plays the clip. The object itself stays active until
    // DeactiveChildMainMenuPanels hides it.
    bscript::PlayClip(QuitPanel, "ChildMainPanelOf");
  }
  PlayerPrefs::SetInt("Starta", 0);
  PlayerPrefs::SetInt("StartApp", 0);
  bscript::Click();
}

// Works like Quit with its own flag. No_RateUs and RateUsButton also set RateOn to true, which
// keeps the next press here an opening one.
void ButtonScript::RateUsMenu() {
  if (RateOn) {
    RateOn = false;
    RateUsPanel->SetActive(true);
    bscript::PlayClip(RateUsPanel, "ChildMainPanelOn");
  } else {
    RateOn = true;
    bscript::PlayClip(RateUsPanel, "ChildMainPanelOf");
  }
  bscript::Click();
}

void ButtonScript::SettingMenu() {
  if (SettingOn) {
    SettingOn = false;
    bscript::PlayClip(SettingPanel, "SettingPanelOn");
    SettingPanel->SetActive(true);
  } else {
    SettingOn = true;
    bscript::PlayClip(SettingPanel, "SettingPanelOf");
  }
  bscript::Click();
}

void ButtonScript::Quit_Yes() {
  bscript::Click();
  engine::Application::Quit();
}

// Sets the flag outright instead of flipping it, so a repeated press still leaves the panel marked
// as closed.
void ButtonScript::Quit_No() {
  QuitOn = true;
  bscript::PlayClip(QuitPanel, "ChildMainPanelOf");
  bscript::Click();
}

void ButtonScript::SettingButton() {
  bscript::PlayClip(SettingPanel, "ChildMainPanelOf");
  Invoke("DeactiveChildMainMenuPanels", bscript::ClipLength(StorePanel, "ChildMainPanelOf"));
  bscript::Click();
}

void ButtonScript::SettingButton_MainMenu() { SettingPanel->SetActive(true); }

void ButtonScript::SettingButton_MainMenu_Select() {
  // Marks the panel as closed, so the next SettingMenu call opens it again.
  SettingOn = true;
  bscript::PlayClip(SettingPanel, "SettingPanelOf");
  Invoke("DeactiveChildMainMenuPanels", bscript::ClipLength(StorePanel, "ChildMainPanelOf"));
  bscript::Click();
}

// Runs by name through Invoke after a closing clip. It hides all three panels whichever one was
// closing, so each must be assigned; SettingPanel is not among them.
void ButtonScript::DeactiveChildMainMenuPanels() {
  StorePanel->SetActive(false);
  RateUsPanel->SetActive(false);
  QuitPanel->SetActive(false);
}

void ButtonScript::VisitStorePanel() {
  bscript::PlayClip(StorePanel, "ChildMainPanelOn");
  StorePanel->SetActive(true);
}

void ButtonScript::No_VisitStore() {
  bscript::PlayClip(StorePanel, "ChildMainPanelOf");
  // The delay is the length of the closing clip, so the panel disappears when its animation ends
  // and not in the middle of it.
  Invoke("DeactiveChildMainMenuPanels", bscript::ClipLength(StorePanel, "ChildMainPanelOf"));
}

void ButtonScript::Yes_VisitStore() {
  StorePanel->SetActive(false);
  engine::Application::OpenURL(DeveloperPageUrl);
}

std::string ButtonScript::StorePageUrl(const std::string& packageName) const {
  // The path begins with a slash, so StoreHost must not end with one. Escaping the id keeps a
  // character such as an ampersand from starting a second query parameter.
  return StoreHost + "/store/apps/details?id=" + bscript::EscapeQueryValue(packageName);
}

void ButtonScript::GameAd(const std::string& Package_Name) { engine::Application::OpenURL(StorePageUrl(Package_Name)); }

void ButtonScript::HelmetAndArmorButton() { HelmetAndArmorPanel->SetActive(true); }
void ButtonScript::PlayButton() { bscript::Click(); }
void ButtonScript::No() { bscript::Click(); }

void ButtonScript::MainMenuBackButton() {
  PlayerPrefs::SetInt("MainMenuBackButtonIsPressed", 1);
  PlayerPrefs::SetInt("LanguageIsSet", 0);
  bscript::HideMediumRectangle();
  // Picks the scene by number, unlike the loads by name elsewhere, so it depends on the order in
  // which scenes are numbered.
  engine::SceneManager::LoadScene(1);
}

// Sets one key and clears the other, as HillButton does in reverse, so the two are not both 1
// after a press.
void ButtonScript::SnowButton() {
  PlayerPrefs::SetInt("Snow", 1);
  PlayerPrefs::SetInt("Hill", 0);
}

void ButtonScript::HillButton() {
  PlayerPrefs::SetInt("Snow", 0);
  PlayerPrefs::SetInt("Hill", 1);
}

void ButtonScript::TypeWriterPositonChangeForAd(GameObject* obj) {
  if (!obj) return;
  if (auto* animator = obj->GetComponent<engine::Animator>()) {
    // Enabled before Play, since a disabled animator would not advance the animation.
    animator->SetEnabled(true);
    animator->Play("TypeWriterAnim");
  }
}

void ButtonScript::WatchAdd() {}
void ButtonScript::RwardedVideoButton() {}
void ButtonScript::ModeBackButton() {}

// ---- the tank's rewarded health refill ----

void ButtonScript::RewardedAdsHandlerPanel_ActivePanel() {
  // Hides the HUD and stops the clock while the question is open. Both answers, WatchAddButton2
  // and RewardedAdsHandlerTankPanel_NoButton, start the clock again.
  bscript::SetHudAlpha(0);
  bscript::ShowAll(Deactivate_RewardedAdsObj, false);
  RewardedAdsHandlerPanel->SetActive(true);
  engine::Time::timeScale = 0;
}

void ButtonScript::WatchAddButton2() {
  RewardedBlackPanel->SetActive(true);
  // The refill is the advert's reward: only a finished advert grants it.
  Ref<ButtonScript> self = this;
  // The handle is captured by value because the answer can arrive after this method has returned,
  // and the callback tests it again before using it.
  bscript::AdvertCall([self](Ads& ads) {
    ads.ShowRewardedAd([self](bool rewarded) {
      if (rewarded && self) self->IncreaseTankHealth();
    });
  });
  // Does not wait for the advert's answer: the offer and the question close at once, rewarded or
  // not.
  WatchAddButton->SetActive(false);
  RewardedAdsHandlerPanel->SetActive(false);
  // The black panel stays up for another quarter of a second; the HUD and the hidden objects
  // return in the method named here.
  Invoke("DeactiveRewardedBlackPanel", 0.25f);
  engine::Time::timeScale = 1;
}

void ButtonScript::DeactiveRewardedBlackPanel() {
  RewardedBlackPanel->SetActive(false);
  // The HUD is restored only if its canvas still exists, since this runs after a delay.
  if (TempGameManager::Instance && TempGameManager::Instance->HUDCanvas) bscript::SetHudAlpha(1);
  bscript::ShowAll(Deactivate_RewardedAdsObj, true);
}

void ButtonScript::RewardedAdsHandlerTankPanel_NoButton() {
  // Declining holds the offer back for seven seconds, after which True_EarnHealth sets the flag
  // again. There is no black panel on this path, so the HUD and the hidden objects return
  // immediately.
  EarnTankHealth_ButtonShow = false;
  Invoke("True_EarnHealth", 7.0f);
  bscript::SetHudAlpha(1);
  WatchAddButton->SetActive(false);
  RewardedAdsHandlerPanel->SetActive(false);
  bscript::ShowAll(Deactivate_RewardedAdsObj, true);
  engine::Time::timeScale = 1;
}

void ButtonScript::True_EarnHealth() { EarnTankHealth_ButtonShow = true; }

// Reached only from the advert callback with a positive answer. A fill amount of 1 is a full bar,
// whatever it showed before.
void ButtonScript::IncreaseTankHealth() {
  // The answer may come after the tank's scene is gone.
  if (PlayerHealth1::Instance && PlayerHealth1::Instance->HealthBar) PlayerHealth1::Instance->HealthBar->SetFillAmount(1);
}

}  // namespace game
