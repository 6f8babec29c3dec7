/*
 * Drives the bar from one coroutine that adds speed times the frame time to the fill. On the way,
 * ranges of the fill trigger short pauses, speed changes and preparation work, each held to one
 * run by its own flag. When the fill reaches 1, Finish starts the content download if the network
 * is reachable and sets the FadeCanvas of the loading panel going. The coroutine loops on after
 * that, which is why finished_ is needed.
 */
#include "game/frontend/LoadingBar.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/device/Device.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "game/frontend/FadeCanvas.h"

namespace game {

void LoadingBar::Awake() {
  if (loadingbar) loadingbar->SetFillAmount(0);
}

void LoadingBar::Start() { StartCoroutine("myUpdate"); }

engine::Sequence LoadingBar::myUpdate() {
  for (;;) {
    loadingbar->SetFillAmount(loadingbar->fillAmount() + speed * engine::Time::deltaTime);
    const float fill = loadingbar->fillAmount();
    // The fill stays in this range for many frames, so the flag is what limits the pause to one.
    // At speed 0.2 and 60 frames a second the fill moves about 0.0033 a frame.
    if (fill >= 0.2f && fill <= 0.3f && OnlyOnce) {
      co_await engine::Wait(0.2f);
      speed = 0.15f;
      OnlyOnce = false;
    } else if (fill >= 0.4f && fill <= 0.6f && OnlyOnce1) {
      co_await engine::Wait(0.15f);
      speed = 0.1f;
      OnlyOnce1 = false;
    } else if (fill >= 0.61f && fill <= 0.7f) {
      // Two steps share this range: the first pass wakes the analytics object and waits, a later
      // pass prepares the list, so their work falls in different frames.
      if (OnlyOnce2) {
        if (AnalyticsManagerObj) AnalyticsManagerObj->SetActive(true);
        co_await engine::Wait(0.25f);
        speed = 0.2f;
        OnlyOnce2 = false;
      } else if (OnlyOnce3) {
        PrepareLevelList();
        co_await engine::Wait(0.01f);
        speed = 0.25f;
        OnlyOnce3 = false;
      }
    }
    if (loadingbar->fillAmount() >= 1 && !finished_) {
      finished_ = true;
      Finish();
    }
    co_await engine::NextFrame();
  }
}

// The list is laid out now, invisibly, so it is ready when the player first opens it.
void LoadingBar::PrepareLevelList() {
  if (!LevelSelectionLackProblemFix) return;
  engine::GameObject* list = LevelSelectionLackProblemFix.get();
  // The fade is switched off before the list becomes active, and alpha 0 with the raycaster off
  // keeps the list unseen and untouchable.
  if (auto* fade = list->GetComponent<FadeCanvas>()) fade->SetEnabled(false);
  list->SetActive(true);
  if (auto* group = list->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
  if (auto* raycaster = list->GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(false);
  // The entries hang three first children below the list, so the order of children in that
  // hierarchy matters.
  engine::Transform* entries = list->transform()->GetChild(0)->GetChild(0)->GetChild(0);
  for (int i = 0; i < entries->childCount(); ++i) entries->GetChild(i)->gameObject()->SetActive(true);
}

void LoadingBar::Finish() {
  if (LoadAddressables::Instance2) {
    // The menu holder may be missing from the scene; the hand-over below must happen anyway.
    LoadAddressables_Ref* menuHolder = LoadAddressables_Ref::Instance.get();
    if (engine::Device::internetReachability() != engine::NetworkReachability::NotReachable) {
      if (AssetBundleSceneLoader::Instance) AssetBundleSceneLoader::Instance->StartDownloading();
      if (menuHolder) menuHolder->EnableModelParts();
    } else if (menuHolder) {
      menuHolder->EnableModelParts();
      if (menuHolder->DownloadingMainMenuObj) menuHolder->DownloadingMainMenuObj->SetActive(false);
    }
  }
  // The panel is two levels above the bar; moving the bar in the hierarchy breaks this lookup.
  engine::Transform* panel = loadingbar->transform()->parent()->parent();
  auto* fade = panel->gameObject()->GetComponent<FadeCanvas>();
  if (!fade) throw engine::MissingReference("LoadingBar: the loading panel has no FadeCanvas");
  fade->time = 0;
  fade->StartFadeIn = true;
}

// A banner failure is only logged, so it can't reach the caller.
void LoadingBar::ShowBanner() {
  if (!AdsManager_Mediation::Instance) return;
  try {
    AdsManager_Mediation::Instance->ShowBanner(AdsManager_Mediation::BannerType::LargeBannerType,
                                               AdsManager_Mediation::BannerPosition::Centered);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("LoadingBar: banner failed: ") + e.what());
  }
}

KESTREL_COMPONENT(LoadingBar, Behaviour) {
  t.Field("loadingbar", &LoadingBar::loadingbar);
  t.Field("speed", &LoadingBar::speed);
  t.Field("OnlyOnce", &LoadingBar::OnlyOnce);
  t.Field("OnlyOnce1", &LoadingBar::OnlyOnce1);
  t.Field("OnlyOnce2", &LoadingBar::OnlyOnce2);
  t.Field("OnlyOnce3", &LoadingBar::OnlyOnce3);
  t.Field("LevelSelectionLackProblemFix", &LoadingBar::LevelSelectionLackProblemFix);
  t.Field("AnalyticsManagerObj", &LoadingBar::AnalyticsManagerObj);
  t.Method("myUpdate", &LoadingBar::myUpdate);
  t.Method("ShowBanner", &LoadingBar::ShowBanner);
}

}  // namespace game
