/*
 * Builds a fresh menu scene before each test and gives fixtures derived from it the means to see
 * what a button press did. SetUp makes the sound source and the advert spy, then the panels under
 * one canvas, and finally writes the panel objects into the handler's fields, through which the
 * game code finds them. A derived SetUp must call this one before it hangs its own objects on the
 * panels. Afterwards Played reads the sound log by clip name, and ExpectLeft and ExpectUntouched
 * check the two opposite states of a panel.
 */
#pragma once
// A main menu cut down to what the level lists, the weapon panels and the kennel reach: the panel
// handler with its panels (each with its transition, canvas group and raycaster), the sound
// service and an advert manager that counts its requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/FadeCanvas.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace menu_rig {

using engine::GameObject;

// Stands in for the advert manager and records each request before passing it on, so the base
// class still handles the action to run afterwards.
class SpyAds : public game::AdsManager_Mediation {
 public:
  int interstitials = 0;
  // Starts at -1 so that a test expecting a time scale of 1 fails if no request was made.
  float afterAdTimeScale = -1;
  void ShowInterstitial(float timeScale, const std::function<void(bool)>& actionAfterAd) override {
    ++interstitials;
    afterAdTimeScale = timeScale;
    AdsManager_Mediation::ShowInterstitial(timeScale, actionAfterAd);
  }
};

// Bare pointers to one panel and the three parts a Select changes on it. The scene holds the
// objects, so copying a Panel copies no object.
struct Panel {
  GameObject* go = nullptr;
  game::FadeCanvas* fade = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::GraphicRaycaster* raycaster = nullptr;
};

class MenuRig : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Owns every clip made by Clip. Holding them through unique_ptr keeps the returned pointers
  // valid when the vector grows.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  engine::AudioSource* sound = nullptr;
  game::SoundEffectsHelper* sfx = nullptr;
  SpyAds* ads = nullptr;
  game::CanvasPanelHandler* handler = nullptr;
  Panel levelSelections, sniperLevels, tankLevels, weaponSelection, weaponSelectionSniper, loadingToGamePlay,
      dogSelection, primaryWeapon, secondaryWeapon;
  std::vector<GameObject*> hands;

  void SetUp() override {
    // The scene has to exist before the objects below are created in it.
    w.world().CreateScene("MainMenu");
    GameObject* fx = GameObject::Create("SoundEffects");
    sound = fx->AddComponent<engine::AudioSource>();
    sfx = fx->AddComponent<game::SoundEffectsHelper>();
    sfx->audioSource = sound;
    sfx->ButtonClick = Clip("click");
    sfx->GermanShepherdBark = Clip("shepherd");
    sfx->DobermanBark = Clip("doberman");
    sfx->PitbullBark = Clip("pitbull");
    sfx->WolfHowl = Clip("wolf");
    ads = GameObject::Create("Ads")->AddComponent<SpyAds>();

    GameObject* canvas = GameObject::Create("Canvas");
    handler = canvas->AddComponent<game::CanvasPanelHandler>();
    // The three level lists start shown and the steps after them hidden, so a test can tell which
    // panel a Select opened.
    levelSelections = MakePanel(canvas, "LevelSelections", true);
    sniperLevels = MakePanel(canvas, "LevelSelectionSniperMode", true);
    tankLevels = MakePanel(canvas, "LevelSelectionTankMode", true);
    weaponSelection = MakePanel(canvas, "WeaponSelection", false);
    weaponSelectionSniper = MakePanel(canvas, "WeaponSelectionSniper", false);
    loadingToGamePlay = MakePanel(canvas, "LoadingLevelSelection", false);
    dogSelection = MakePanel(canvas, "DogSelection", false);
    // Shown in itself, yet out of sight until its parent, the weapon selection panel, is switched
    // on.
    primaryWeapon = MakePanel(weaponSelection.go, "PrimaryWeapon", true);
    secondaryWeapon = MakePanel(weaponSelection.go, "SecondaryWeapon", false);
    handler->LevelSelections = levelSelections.go;
    handler->LevelSelectionSniperMode = sniperLevels.go;
    handler->LevelSelectionTankMode = tankLevels.go;
    handler->WeaponSelection = weaponSelection.go;
    handler->WeaponSelectionSniper = weaponSelectionSniper.go;
    handler->LoadingToGamePlay = loadingToGamePlay.go;
    handler->DogSelection = dogSelection.go;
    handler->PrimaryWeapon = primaryWeapon.go;
    handler->SecondaryWeapon = secondaryWeapon.go;
    for (int i = 0; i < 4; ++i) {
      GameObject* hand = testing_support::Obj("Hand " + std::to_string(i)).Build(canvas->transform());
      // Hand 2 alone starts shown, ready for the tests that expect the tutorial to move on to hand
      // 3.
      hand->SetActive(i == 2);
      hands.push_back(hand);
      handler->Tutorial_Hands.push_back(hand);
    }
  }

  engine::AudioClip* Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
    return clips.back().get();
  }

  // Counts log entries by clip name whatever their kind, starting from the last ClearPlayed.
  int Played(const std::string& clipName) const {
    int n = 0;
    for (const auto& s : sound->played())
      if (s.clip == clipName) ++n;
    return n;
  }

  static Panel MakePanel(GameObject* parent, const std::string& name, bool active) {
    Panel p;
    p.go = testing_support::Obj(name).Build(parent->transform());
    p.fade = p.go->AddComponent<game::FadeCanvas>();
    p.group = p.go->AddComponent<engine::CanvasGroup>();
    p.raycaster = p.go->AddComponent<engine::GraphicRaycaster>();
    // Comes last so that a hidden panel has the same parts as a shown one.
    p.go->SetActive(active);
    return p;
  }

  // The hand-over a Select leaves behind on the panel it came from.
  static void ExpectLeft(const Panel& p) {
    // Whether the panel object is still active is left to the caller, because the sniper list is
    // hidden as well while the other two stay active.
    EXPECT_FALSE(p.fade->enabled()) << p.go->GetName();
    EXPECT_FLOAT_EQ(p.group->alpha(), 0) << p.go->GetName();
    EXPECT_FALSE(p.raycaster->enabled()) << p.go->GetName();
  }
  static void ExpectUntouched(const Panel& p) {
    EXPECT_TRUE(p.fade->enabled()) << p.go->GetName();
    EXPECT_FLOAT_EQ(p.group->alpha(), 1) << p.go->GetName();
    EXPECT_TRUE(p.raycaster->enabled()) << p.go->GetName();
  }
};

}  // namespace menu_rig
