/*
 * Ends a level one of two ways, complete or game over, and runs the timed advert notices that
 * follow. The first end screen to show is kept in shownEnd_, and from then on the other entry
 * point returns early. Completion also writes stored progress: points, at most one open detour,
 * and the level's completion key. Most entry points run inside RunSteps, where a missing scene
 * reference stops the remaining steps with a warning instead of reaching the caller. The advert
 * steps chain through Invoke by method name, so they depend on the names registered at the bottom.
 */
#include "game/missions/GameOverAndCompleteHandler.h"

#include <array>
#include <exception>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/TempGameManager.h"

namespace game {

using engine::PlayerPrefs;

// Null until Start has run: Awake does not set it.
engine::Ref<GameOverAndCompleteHandler> GameOverAndCompleteHandler::Instance;

KESTREL_STATICS(GameOverAndCompleteHandler) { GameOverAndCompleteHandler::Instance = nullptr; }

namespace {

// Turns a null or no longer alive object into an exception that names it. RunSteps catches that
// and logs the name, so `what` should tell a level designer which reference to fill in.
template <class T>
T& Need(T* p, const std::string& what) {
  if (!engine::Alive(p)) throw engine::MissingReference("missing " + what);
  return *p;
}
template <class T>
T& Need(const engine::Ref<T>& r, const std::string& what) {
  return Need(r.get(), what);
}

// Throws for a missing panel and also for a panel at the top of the scene, which has no parent.
// Callers can use the panel itself without a second test after this returns.
engine::GameObject& ParentOf(const engine::Ref<engine::GameObject>& panel, const char* what) {
  engine::Transform* parent = Need(panel, what).transform()->parent();
  return *Need(parent, std::string("the parent of ") + what).gameObject();
}

// The HUD canvas group of the level manager, or null when there is no level manager.
engine::CanvasGroup* HudGroup() {
  if (!TempGameManager::Instance) return nullptr;
  // Only the manager is optional. Once there is one, a missing canvas or canvas group throws.
  return &Need(Need(TempGameManager::Instance->HUDCanvas, "TempGameManager.HUDCanvas").GetComponent<engine::CanvasGroup>(),
               "the canvas group of the HUD canvas");
}

// Stricter than the same reset in Start: a line that is not set throws here, while Start skips it.
void ResetScale(const engine::Ref<engine::GameObject>& line, const char* what) {
  Need(line, what).transform()->SetLocalScale({1, 1, 1});
}

// The run's story: the level's end, with the stored level.
void ReportLevelEnd(const char* kind, const char* outcome) {
  // For level 5 completed, the event text is "level 5 completed" and the number also travels as
  // its own value.
  const int level = PlayerPrefs::GetInt("LevelSelected");
  engine::GameEvent(kind, "level " + std::to_string(level) + " " + outcome, {{"level", level}});
}

// Level 3 counts only outside sniper mode; the other listed levels count in every mode. So level 3
// with sniperMode 1 gives false, and level 7 with sniperMode 1 gives true.
bool IsRateUsLevel(int level, int sniperMode) {
  if (sniperMode != 1 && level == 3) return true;
  return level == 7 || level == 9 || level == 11 || level == 13 || level == 15;
}

// The open detours of the mode the player is in: they close when a level of this mode completes.
std::vector<std::string> DetourChain() {
  // Builds keys such as "T_Level3Completed_InProgress". The order matters, because ModesLogic
  // closes the first open key it meets. With no mode set the list is empty.
  std::vector<std::string> chain;
  // The number list is an auto parameter because the arrays differ in size: the sniper list has
  // eleven entries, the others ten.
  auto family = [&chain](const char* prefix, auto numbers) {
    for (int n : numbers) chain.push_back(prefix + std::to_string(n) + "Completed_InProgress");
  };
  if (PlayerPrefs::GetInt("SoldierMode") != 0) {
    family("T_Level", std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  } else if (PlayerPrefs::GetInt("SniperMode") != 0) {
    family("C_Level", std::array{2, 4, 6, 8, 10, 12, 14, 16, 18, 29, 30});
  } else if (PlayerPrefs::GetInt("TankMode") != 0) {
    family("S_Level", std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  }
  return chain;
}

// Must match the end of the keys built in DetourChain, since ModesLogic cuts this many characters
// off them.
constexpr std::string_view kInProgress = "_InProgress";

}  // namespace

// Nothing is rolled back, so the order of steps inside each entry point decides what survives a
// failure. Only exceptions derived from std::exception are caught. The body lives in this source
// file, so RunSteps can be used only by methods defined here.
template <class F>
void GameOverAndCompleteHandler::RunSteps(const char* entry, F&& steps) {
  try {
    steps();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("GameOverAndCompleteHandler.") + entry + " stopped: " + e.what());
  }
}

void GameOverAndCompleteHandler::Awake() {
  // The camera belongs to the end screens and must stay off during play; both end functions switch
  // it on.
  if (GameCompleteCamera) GameCompleteCamera->SetActive(false);
  OnlyOnce = true;
}

void GameOverAndCompleteHandler::Start() {
  Instance = this;
  RateUsPanelActive = false;
  OnlyOnce = true;
  // Test and tool scenes carry the handler without end screens, so each piece is optional here.
  if (RateUsPanel) RateUsPanel->SetActive(false);
  // While the rate-us panel replaces the inner complete screen, RateUsPanelActive keeps
  // GameCompleteFunc from paying the points.
  if (RateUsPanel && IsRateUsLevel(PlayerPrefs::GetInt("LevelSelected"), PlayerPrefs::GetInt("SniperMode"))) {
    RateUsPanelActive = true;
    RateUsPanel->SetActive(true);
    if (InnerGameComplete) InnerGameComplete->SetActive(false);
  }
  // Comes after the level test so that it overrides it: a player who has already rated gets the
  // normal complete screen and the points at once, even on a rate-us level.
  if (PlayerPrefs::GetInt("UserRateIt") == 1) {
    RateUsPanelActive = false;
    if (RateUsPanel) RateUsPanel->SetActive(false);
    if (InnerGameComplete) InnerGameComplete->SetActive(true);
  }
  for (auto* line : {&RewardWithPremiumPassText, &HeadShootText, &ObjectiveText}) {
    if (*line) (*line)->transform()->SetLocalScale({1, 1, 1});
  }
}

void GameOverAndCompleteHandler::GameCompleteFunc() {
  // A completion that comes after the player has failed (a counter's delayed call) changes nothing.
  if (shownEnd_ == EndScreen::Over) {
    engine::Debug::Log("Level complete after game over: ignored");
    return;
  }
  engine::Debug::Log("Level complete");
  // Reported before RunSteps, so the event goes out even if a missing reference stops the screen
  // from opening.
  ReportLevelEnd("levelComplete", "completed");
  RunSteps("GameCompleteFunc", [this] {
    Need(ButtonScript::Instance, "ButtonScript.Instance").DisableMusicBecauseOfActionCam();
    ResetScale(RewardWithPremiumPassText, "RewardWithPremiumPassText");
    ResetScale(HeadShootText, "HeadShootText");
    ResetScale(ObjectiveText, "ObjectiveText");
    ShowHud(false);
    Need(GameCompleteCamera, "GameCompleteCamera").SetActive(true);
    engine::AudioListener::volume = 1;
    // Progress is stored before the panel opens. If GameComplete is missing, the points, the
    // detour and the completion key are already written.
    if (!RateUsPanelActive) PointsIncrementLogic();
    ModesLogic();
    ActivateLevel();
    // The parent goes on first, since a child of an inactive object does not show.
    ParentOf(GameComplete, "GameComplete").SetActive(true);
    GameComplete->SetActive(true);
    // Set last, so a run that stopped early does not count as a shown screen and game over can
    // still open its own.
    shownEnd_ = EndScreen::Complete;
  });
}

void GameOverAndCompleteHandler::GameOverFunc() {
  // The complete screen stays: a late death path must not cover it.
  if (shownEnd_ == EndScreen::Complete) {
    engine::Debug::Log("Game over after level complete: ignored");
    return;
  }
  engine::Debug::Log("Game over");
  ReportLevelEnd("levelFailed", "failed");
  RunSteps("GameOverFunc", [this] {
    // Fades the level manager's HUD canvas as well as the listed objects that ShowHud handles.
    // GameOverAd restores this alpha only when no end screen is shown.
    if (engine::CanvasGroup* hud = HudGroup()) hud->SetAlpha(0);
    ShowHud(false);
    Need(GameCompleteCamera, "GameCompleteCamera").SetActive(true);
    engine::AudioListener::volume = 1;
    ParentOf(GameOver, "GameOver").SetActive(true);
    GameOver->SetActive(true);
    shownEnd_ = EndScreen::Over;
  });
}

// OnlyOnce is cleared before paying, so a repeated completion adds nothing and starts no second
// count-up. Level 22 pays 350 and level 23 pays 1000, added to the stored "Points".
void GameOverAndCompleteHandler::PointsIncrementLogic() {
  if (!OnlyOnce) return;
  OnlyOnce = false;
  // The same threshold in every mode: sniper and tank levels never pass 22.
  const float award = PlayerPrefs::GetInt("LevelSelected") > 22 ? 1000.0f : 350.0f;
  PlayerPrefs::SetFloat("Points", PlayerPrefs::GetFloat("Points") + award);
  Invoke("RewWithPremPassIncrement", 0.5f);
}

void GameOverAndCompleteHandler::ModesLogic() {
  // Repeated completions of one level (timers, counters past zero) must not close further detours.
  if (detourClosed_) return;
  // With T_Level2 and T_Level5 both in progress, only T_Level2 closes: "T_Level2Completed" becomes
  // 1 and its in-progress key 0. T_Level5 stays open for a later level. If nothing is open,
  // detourClosed_ stays false.
  for (const std::string& key : DetourChain()) {
    if (PlayerPrefs::GetInt(key) == 0) continue;
    // Dropping the 11-character suffix turns "T_Level2Completed_InProgress" into
    // "T_Level2Completed".
    PlayerPrefs::SetInt(key.substr(0, key.size() - kInProgress.size()), 1);
    PlayerPrefs::SetInt(key, 0);
    detourClosed_ = true;
    return;
  }
}

void GameOverAndCompleteHandler::ActivateLevel() {
  const int level = PlayerPrefs::GetInt("LevelSelected");
  std::string prefix;
  int last = 0;
  if (PlayerPrefs::GetInt("SoldierMode") != 0) {
    prefix = "Level";
    last = 36;
  } else if (PlayerPrefs::GetInt("SniperMode") != 0) {
    prefix = "SniperLevel";
    last = 12;
  } else if (PlayerPrefs::GetInt("TankMode") != 0) {
    prefix = "TankLevel";
    last = 10;
  }
  // With no mode set, last is still 0 and every level number is rejected. In soldier mode level 36
  // writes "Level36Completed", while 37 writes nothing.
  if (level < 1 || level > last) return;
  PlayerPrefs::SetInt(prefix + std::to_string(level) + "Completed", 1);
}

void GameOverAndCompleteHandler::ShowHud(bool shown) {
  for (const auto& entry : ScenenodesWhichYouWantTo_Disable) {
    // Empty slots in the scene's list are skipped, not treated as missing references.
    if (!entry) continue;
    engine::GameObject* go = entry.get();
    // Tested by name before the canvas group case, so this object is switched off completely even
    // if it also has a group. Its Canvas component is required; without it the loop throws and
    // later entries keep their state.
    if (go->GetName() == "Waymark Canvas") {
      Need(go->GetComponent<engine::Canvas>(), "the canvas of Waymark Canvas").SetEnabled(shown);
      go->SetActive(shown);
    } else if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(shown ? 1.0f : 0.0f);  // a faded group stays active
    } else {
      go->SetActive(shown);
    }
  }
}

// The reward count-up calls this at the start of each stage, so a failure in the list must not
// escape into that coroutine.
void GameOverAndCompleteHandler::DisableObj() {
  RunSteps("DisableObj", [this] { ShowHud(false); });
}

void GameOverAndCompleteHandler::EnableObj() {
  RunSteps("EnableObj", [this] { ShowHud(true); });
}

// Starts a chain of delayed calls. With delayNum 2 the notice shows at 2, CompleteAd runs at 2.5,
// and when an advert was requested DeactiveLoadingAd hides the notice at 3.
void GameOverAndCompleteHandler::DelayLoadingPanelFunc(float delayNum) { Invoke("LoadingAdFunc", delayNum); }

// The game-over twin of the chain above, through LoadingGameOverAdFunc and GameOverAd.
void GameOverAndCompleteHandler::DelayLoadingGameOverPanelFunc(float delayNum) {
  Invoke("LoadingGameOverAdFunc", delayNum);
}

void GameOverAndCompleteHandler::LoadingAdFunc() {
  RunSteps("LoadingAdFunc", [this] {
    Need(LoadingAd, "LoadingAd").SetActive(true);
    Invoke("CompleteAd", 0.5f);
  });
}

void GameOverAndCompleteHandler::LoadingGameOverAdFunc() {
  RunSteps("LoadingGameOverAdFunc", [this] {
    Need(LoadingAdOver, "LoadingAdOver").SetActive(true);
    Invoke("GameOverAd", 0.5f);
  });
}

void GameOverAndCompleteHandler::AdvertRequest() {
  if (!AdsManager_Mediation::Instance) {
    // With no advert manager there is nothing to wait for, so the notices go at once instead of
    // after the delay.
    HideLoadingAds();
    return;
  }
  AdsManager_Mediation::Instance->ShowInterstitial(1, nullptr);
  AdsManager_Mediation::Instance->ShowBanner(AdsManager_Mediation::BannerType::LargeBannerType,
                                             AdsManager_Mediation::BannerPosition::Centered);
  Invoke("DeactiveLoadingAd", 0.5f);
}

void GameOverAndCompleteHandler::CompleteAd() {
  // An advert must never hold up the end screen. A failing advert network is the network's
  // outcome, not the game's fault: a warning.
  static engine::LogRateLimit failures(engine::LogLevel::Warning);
  engine::Guarded(failures, this, "CompleteAd", [this] {
    if (PlayerPrefs::GetInt("SoldierMode") == 1) {
      // No advert after the first soldier level.
      if (PlayerPrefs::GetInt("LevelSelected") == 1) {
        HideLoadingAds();
      } else {
        AdvertRequest();
      }
    } else if (PlayerPrefs::GetInt("TankMode") == 1 || PlayerPrefs::GetInt("SniperMode") == 1) {
      AdvertRequest();
    } else {
      // No mode is set to 1: no advert is requested, and the notice is taken down straight away.
      HideLoadingAds();
    }
  });
}

void GameOverAndCompleteHandler::GameOverAd() {
  RunSteps("GameOverAd", [this] {
    // The HUD stays hidden under the game-over screen; only a screen that is gone gives it back.
    if (!EndScreenShown()) {
      if (engine::CanvasGroup* hud = HudGroup()) hud->SetAlpha(1);
    }
    // Static, so the limit is shared by all calls and not restarted with each game over.
    static engine::LogRateLimit failures(engine::LogLevel::Warning);
    engine::Guarded(failures, this, "GameOverAd", [this] {
      if (AdsManager_Mediation::Instance) {
        AdsManager_Mediation::Instance->ShowInterstitial(1, nullptr);
        AdsManager_Mediation::Instance->ShowBanner(AdsManager_Mediation::BannerType::LargeBannerType,
                                                   AdsManager_Mediation::BannerPosition::Centered);
      } else {
        HideLoadingAds();
      }
      Invoke("DeactiveLoadingAd", 0.5f);
    });
  });
}

// Serves both end screens, so it hides both notices whichever one is showing. Both references are
// required, and LoadingAd is checked first.
void GameOverAndCompleteHandler::HideLoadingAds() {
  Need(LoadingAd, "LoadingAd").SetActive(false);
  Need(LoadingAdOver, "LoadingAdOver").SetActive(false);
}

void GameOverAndCompleteHandler::DeactiveLoadingAd() {
  RunSteps("DeactiveLoadingAd", [this] { HideLoadingAds(); });
}

void GameOverAndCompleteHandler::DeactiveGameOverLoadingAd() {
  RunSteps("DeactiveGameOverLoadingAd", [this] { Need(LoadingAdOver, "LoadingAdOver").SetActive(false); });
}

namespace {
// The end of a panel's opening: its backdrop image goes and its content (child 1) shows.
void EndPanelOpening(engine::GameObject& panel) {
  // The image is optional, so a second call finds none and just shows the content again.
  if (auto* image = panel.GetComponent<engine::Image>()) engine::Destroy(image);
  panel.transform()->GetChild(1)->gameObject()->SetActive(true);
}
}  // namespace

// Needs a panel with its content at child index 1; changing the order of the panel's children in
// the scene changes what appears.
void GameOverAndCompleteHandler::OverPanel() {
  RunSteps("OverPanel", [this] { EndPanelOpening(Need(GameOver, "GameOver")); });
}

void GameOverAndCompleteHandler::CompletePanel() {
  RunSteps("CompletePanel", [this] { EndPanelOpening(Need(GameComplete, "GameComplete")); });
}

// Does nothing with its arguments, but stays registered below and so can be reached by name.
void GameOverAndCompleteHandler::CompleteMethod(int, std::string) {}

// The strings are the names that Invoke looks up, so renaming a method here means changing the
// Invoke calls too. The private state, shownEnd_ and detourClosed_, is not registered.
KESTREL_COMPONENT(GameOverAndCompleteHandler, Behaviour) {
  t.Field("GameOver", &GameOverAndCompleteHandler::GameOver);
  t.Field("GameComplete", &GameOverAndCompleteHandler::GameComplete);
  t.Field("RewardWithPremiumPassTxt", &GameOverAndCompleteHandler::RewardWithPremiumPassTxt);
  t.Field("HeadShootsTxt", &GameOverAndCompleteHandler::HeadShootsTxt);
  t.Field("ObjectiveTxt", &GameOverAndCompleteHandler::ObjectiveTxt);
  t.Field("SlowIncrementSound", &GameOverAndCompleteHandler::SlowIncrementSound);
  t.Field("FastIncrementSound", &GameOverAndCompleteHandler::FastIncrementSound);
  t.Field("PistolImg", &GameOverAndCompleteHandler::PistolImg);
  t.Field("InnerGameComplete", &GameOverAndCompleteHandler::InnerGameComplete);
  t.Field("RateUsPanel", &GameOverAndCompleteHandler::RateUsPanel);
  t.Field("GameCompleteCamera", &GameOverAndCompleteHandler::GameCompleteCamera);
  t.Field("GameCompleteNextLoading", &GameOverAndCompleteHandler::GameCompleteNextLoading);
  t.Field("GameOverNextLoading", &GameOverAndCompleteHandler::GameOverNextLoading);
  t.Field("ScenenodesWhichYouWantTo_Disable", &GameOverAndCompleteHandler::ScenenodesWhichYouWantTo_Disable);
  t.Field("LoadingAd", &GameOverAndCompleteHandler::LoadingAd);
  t.Field("LoadingAdOver", &GameOverAndCompleteHandler::LoadingAdOver);
  t.Field("RewardWithPremiumPassText", &GameOverAndCompleteHandler::RewardWithPremiumPassText);
  t.Field("HeadShootText", &GameOverAndCompleteHandler::HeadShootText);
  t.Field("ObjectiveText", &GameOverAndCompleteHandler::ObjectiveText);
  t.Field("OnlyOnce", &GameOverAndCompleteHandler::OnlyOnce);
  t.Field("RateUsPanelActive", &GameOverAndCompleteHandler::RateUsPanelActive);
  t.Method("GameCompleteFunc", &GameOverAndCompleteHandler::GameCompleteFunc);
  t.Method("GameOverFunc", &GameOverAndCompleteHandler::GameOverFunc);
  t.Method("PointsIncrementLogic", &GameOverAndCompleteHandler::PointsIncrementLogic);
  t.Method("ModesLogic", &GameOverAndCompleteHandler::ModesLogic);
  t.Method("ActivateLevel", &GameOverAndCompleteHandler::ActivateLevel);
  t.Method("DisableObj", &GameOverAndCompleteHandler::DisableObj);
  t.Method("EnableObj", &GameOverAndCompleteHandler::EnableObj);
  t.Method("DelayLoadingPanelFunc", &GameOverAndCompleteHandler::DelayLoadingPanelFunc);
  t.Method("DelayLoadingGameOverPanelFunc", &GameOverAndCompleteHandler::DelayLoadingGameOverPanelFunc);
  t.Method("CompleteAd", &GameOverAndCompleteHandler::CompleteAd);
  t.Method("GameOverAd", &GameOverAndCompleteHandler::GameOverAd);
  t.Method("DeactiveLoadingAd", &GameOverAndCompleteHandler::DeactiveLoadingAd);
  t.Method("DeactiveGameOverLoadingAd", &GameOverAndCompleteHandler::DeactiveGameOverLoadingAd);
  t.Method("OverPanel", &GameOverAndCompleteHandler::OverPanel);
  t.Method("CompletePanel", &GameOverAndCompleteHandler::CompletePanel);
  t.Method("CompleteMethod", &GameOverAndCompleteHandler::CompleteMethod);
  t.Method("LoadingAdFunc", &GameOverAndCompleteHandler::LoadingAdFunc);
  t.Method("LoadingGameOverAdFunc", &GameOverAndCompleteHandler::LoadingGameOverAdFunc);
  t.Method("RewWithPremPassIncrement", &GameOverAndCompleteHandler::RewWithPremPassIncrement);
}

}  // namespace game
