/*
 * Builds a main menu in the current scene in two steps, so that a test can set markers and stored
 * keys before the handler reads them. `Build` comes first and makes the objects, then `Create`
 * hands them to a new handler and activates it, which picks the first panel. Both steps share the
 * `panel` map, whose names also give `ActivePanels` its order. Tests then call the handler
 * directly and read the result from the active panels and the fade state, while the ads double
 * counts banner calls on the side.
 */
#pragma once
// A hand-made main menu for the panel handler's, the transitions' and the carousel's tables:
// every panel with its transition, canvas group and raycaster; the carousel with its buttons,
// pictures and label groups; nine tutorial objects (6 to 8 with buttons). The handler is made
// last, inactive, wired, then activated, as a scene load creates it after its panels.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/FadeCanvas.h"
#include "game/frontend/ModeSelectionAccordingToLevelComplete.h"
#include "support/ObjectBuilder.h"

namespace menu_rig {

using engine::GameObject;
using game::CanvasPanelHandler;
using game::FadeCanvas;
using game::ModeSelectionAccordingToLevelComplete;

// Returns an active panel, at the scene root when no parent is given. The fade comes last, so the
// canvas group and the raycaster it works with already exist when it is added.
inline GameObject* MakePanel(const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->AddComponent<engine::CanvasGroup>();
  go->AddComponent<engine::GraphicRaycaster>();
  go->AddComponent<FadeCanvas>()->time = 0.05f;  // quick hand-overs unless a test says otherwise
  return go;
}

inline FadeCanvas* FadeOf(GameObject* go) { return go->GetComponent<FadeCanvas>(); }
// Reads the canvas group without a null check, so pass only objects made by `MakePanel` or others
// that have one.
inline float AlphaOf(GameObject* go) { return go->GetComponent<engine::CanvasGroup>()->alpha(); }

// Records the banner requests the menu makes.
class WatchedAds : public game::AdsManager_Mediation {
 public:
  int shown = 0;
  int hidden = 0;
  // Set this to make hiding the banner throw, so a test can prove that the caller carries on.
  bool failHide = false;
  void ShowBanner(BannerType, BannerPosition) override { ++shown; }
  void HideBanner(BannerType) override {
    // Counted before the throw, so a failed attempt still shows as one request.
    ++hidden;
    if (failHide) throw std::runtime_error("banner SDK not ready");
  }
};

// Owns only its sprites. Game objects and components are held by raw pointer and are not destroyed
// here, so the test's world must stay alive for as long as the menu is used.
struct Menu {
  GameObject* canvas = nullptr;
  // Use only names from `PanelNames`: indexing with a misspelled one would quietly add a null
  // entry instead of failing.
  std::map<std::string, GameObject*> panel;  // by the handler's field name
  // Kept in index order, since the tests and the handler address these objects by position.
  std::vector<GameObject*> hands;
  GameObject* carouselObj = nullptr;
  ModeSelectionAccordingToLevelComplete* carousel = nullptr;
  CanvasPanelHandler* handler = nullptr;
  GameObject* handlerObj = nullptr;
  std::map<std::string, std::unique_ptr<engine::Sprite>> sprites;

  // Makes a picture on first request and returns the same one for the same name afterwards. The
  // carousel keeps the raw pointer, and the name is what a test compares to see which mode is laid
  // out.
  engine::Sprite* Sprite(const std::string& name) {
    auto& s = sprites[name];
    if (!s) s = std::make_unique<engine::Sprite>(name);
    return s.get();
  }

  // The panel names of every panel the handler opens or closes.
  static const std::vector<std::string>& PanelNames() {
    // The order is part of the contract: `ActivePanels` reports in it, so an expected list has to
    // be written the same way, for example {"LoadingPanel", "Env"} with Env last.
    static const std::vector<std::string> names{
        "PrivacyPolicyPanel", "LoadingPanel",     "MainMenuPanel",    "ModeSelection",       "LevelSelections",
        "LevelSelectionSniperMode", "LevelSelectionTankMode", "WeaponSelection", "WeaponSelectionSniper",
        "DogSelection", "LoadingToGamePlay", "DifficultyLevelLoading", "LocalizationPanel", "ModeLevel_Zoo",
        "ModeLevel_Mountain", "GameCompletedPanel", "Env"};
    return names;
  }

  // Builds everything but the handler; `Create` then makes it.
  void Build() {
    // Needs a current scene. Every panel ends up hidden, so one found active later was opened by
    // the handler or by the test.
    canvas = GameObject::Create("Canvas");
    for (const std::string& name : PanelNames()) {
      GameObject* p = MakePanel(name, canvas);
      p->SetActive(false);
      panel[name] = p;
    }
    // A control inside the soldier list, to see whether pointers reach it.
    GameObject* entry = GameObject::Create("Entry");
    entry->transform()->SetParent(panel["LevelSelections"]->transform(), false);
    entry->AddComponent<engine::Button>();
    for (int i = 0; i < 9; ++i) {
      GameObject* hand = GameObject::Create("Hand" + std::to_string(i));
      hand->transform()->SetParent(canvas->transform(), false);
      if (i >= 6) hand->AddComponent<engine::Button>();
      hand->SetActive(false);
      hands.push_back(hand);
    }
    // Must follow the panel loop, because the carousel is placed under the ModeSelection panel.
    BuildCarousel();
    // The mode panel's hand-overs, as the scene wires them.
    FadeCanvas* mode = FadeOf(panel["ModeSelection"]);
    // These targets let the fade of the mode panel open the chosen list once it is done.
    mode->LevelSelection = panel["LevelSelections"];
    mode->LevelSelection_SniperMode = panel["LevelSelectionSniperMode"];
    mode->LevelSelection_TankMode = panel["LevelSelectionTankMode"];
    FadeCanvas* main = FadeOf(panel["MainMenuPanel"]);
    // Sends the main menu's fade to the mode selection; the level list is wired too, because the
    // handler can switch the menu to go there instead.
    main->MenuToModeSelection = true;
    main->ModeSelection = panel["ModeSelection"];
    main->LevelSelection = panel["LevelSelections"];
  }

  // The carousel sits under a hidden panel, so it is active in itself but not in the hierarchy
  // until ModeSelection opens. The handler reaches it by pointer, which is why a layout can be
  // checked even while only a level list is open.
  void BuildCarousel() {
    carouselObj = GameObject::Create("ModeCarousel");
    carouselObj->transform()->SetParent(panel["ModeSelection"]->transform(), false);
    carousel = carouselObj->AddComponent<ModeSelectionAccordingToLevelComplete>();
    // Buttons start active and without a picture, so before any layout the Select button is
    // visible and the centre one is blank.
    auto button = [&](const std::string& name) {
      GameObject* b = GameObject::Create(name);
      b->transform()->SetParent(carouselObj->transform(), false);
      b->AddComponent<engine::Image>();
      b->AddComponent<engine::Button>();
      return b;
    };
    // Full pictures start hidden, so one that is active later was shown by the carousel.
    auto picture = [&](const std::string& name) {
      GameObject* b = GameObject::Create(name);
      b->transform()->SetParent(carouselObj->transform(), false);
      b->AddComponent<engine::Image>();
      b->SetActive(false);
      return b;
    };
    auto label = [&](const std::string& name) {
      GameObject* b = GameObject::Create(name);
      b->transform()->SetParent(carouselObj->transform(), false);
      b->transform()->SetLocalPosition({5, 6, 0});
      return b;
    };
    ModeSelectionAccordingToLevelComplete& c = *carousel;
    c.SelectButton = button("Select");
    c.CenterButton = button("Centre");
    c.LeftButton = button("Left");
    c.RightButton = button("Right");
    // These three names are the strings the rotation tests expect as layouts, so renaming one
    // means changing their tables too.
    c.SoldierModeImg = Sprite("soldier");
    c.SniperModeImg = Sprite("sniper");
    c.TankModeImg = Sprite("tank");
    c.Solider_ModeImgesAndText = label("SoldierLabel");
    c.Sniper_ModeImgesAndText = label("SniperLabel");
    c.Tank_ModeImgesAndText = label("TankLabel");
    c.FullImg_Soldier = picture("FullSoldier");
    c.FullImg_Sniper = picture("FullSniper");
    c.FullImg_Tank = picture("FullTank");
    c.Burning_FullImg_Soldier = Sprite("burning soldier");
    c.Burning_FullImg_Sniper = Sprite("burning sniper");
    c.Burning_FullImg_Tank = Sprite("burning tank");
    c.Default_FullImg_Soldier = Sprite("default soldier");
    c.Default_FullImg_Sniper = Sprite("default sniper");
    c.Default_FullImg_Tank = Sprite("default tank");
    // One marker per level, with level n at index n - 1. The value 2 matches neither 0, due while
    // the level is open, nor 1, due once it is completed. The lists need their full length here
    // because tests overwrite single entries with `at`, which throws beyond the end.
    c.soldierModeActive.OtherModeActive_AtLevels.assign(30, 2);  // 2: never due
    c.sniperModeActive.OtherModeActive_AtLevels.assign(10, 2);
    c.tankModeActive.OtherModeActive_AtLevels.assign(10, 2);
  }

  // Makes the handler: its creation picks the first panel from the stored keys.
  CanvasPanelHandler* Create() {
    // Call after `Build` and after storing every key the test depends on, since the choice of the
    // first panel is made before this returns.
    handlerObj = GameObject::Create("CanvasPanelHandler");
    // Deactivated before the component is added, so the handler's start-up waits until all its
    // fields are set.
    handlerObj->SetActive(false);
    handler = handlerObj->AddComponent<CanvasPanelHandler>();
    CanvasPanelHandler& h = *handler;
    h.PrivacyPolicyPanel = panel["PrivacyPolicyPanel"];
    h.LoadingPanel = panel["LoadingPanel"];
    h.MainMenuPanel = panel["MainMenuPanel"];
    h.ModeSelection = panel["ModeSelection"];
    h.LevelSelections = panel["LevelSelections"];
    h.LevelSelectionSniperMode = panel["LevelSelectionSniperMode"];
    h.LevelSelectionTankMode = panel["LevelSelectionTankMode"];
    h.WeaponSelection = panel["WeaponSelection"];
    h.WeaponSelectionSniper = panel["WeaponSelectionSniper"];
    h.DogSelection = panel["DogSelection"];
    h.LoadingToGamePlay = panel["LoadingToGamePlay"];
    h.DifficultyLevelLoading = panel["DifficultyLevelLoading"];
    h.LocalizationPanel = panel["LocalizationPanel"];
    h.ModeLevel_Zoo = panel["ModeLevel_Zoo"];
    h.ModeLevel_Mountain = panel["ModeLevel_Mountain"];
    h.GameCompletedPanel = panel["GameCompletedPanel"];
    h.Env = panel["Env"];
    // Keeps the order, so `hands[i]` is the handler's entry i.
    for (GameObject* hand : hands) h.Tutorial_Hands.emplace_back(hand);
    h.ModeSelectionAccordingToLevelComplete = carousel;
    // Activation runs the handler's start-up right here, with the panels, hands and carousel
    // already wired.
    handlerObj->SetActive(true);
    return handler;
  }

  // The panels (by field name) whose objects are active.
  std::vector<std::string> ActivePanels() const {
    // Goes by each object's own active flag, not by what can be seen: a list left active with
    // alpha 0 is still reported. `at` throws if `Build` has not run.
    std::vector<std::string> out;
    for (const std::string& name : PanelNames()) {
      if (panel.at(name)->activeSelf()) out.push_back(name);
    }
    return out;
  }
};

}  // namespace menu_rig
