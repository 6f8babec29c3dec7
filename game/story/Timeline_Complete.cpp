/*
 * Runs a cutscene from set-up to hand-over. Awake picks the cast and the tracks from a saved
 * preference and restarts the director; OnEnable then subscribes to the director's stopped event,
 * which leads through OnPlayableDirectorStopped to Timeline_Complete_Func. That method swaps the
 * objects and switches this one off. The player update flag and the fog are global settings: they
 * can be turned off at the start and back on at the end, the update flag only when
 * TempGameManager::CutsceneOver is set.
 */
#include "game/story/Timeline_Complete.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Reflection.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/SmoothMouseLook.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace game {

using engine::GameObject;
using engine::Ref;

KESTREL_COMPONENT(Timeline_Complete, Behaviour) {
  t.Field("director", &Timeline_Complete::director);
  t.Field("ObjectsYouWantToDisableAtAwake", &Timeline_Complete::ObjectsYouWantToDisableAtAwake);
  t.Field("ObjectsYouWantToDisable", &Timeline_Complete::ObjectsYouWantToDisable);
  t.Field("ObjectsYouWantToEnable", &Timeline_Complete::ObjectsYouWantToEnable);
  t.Field("optimizeCodeForPlayer2", &Timeline_Complete::optimizeCodeForPlayer2);
  t.Field("fpsInputController", &Timeline_Complete::fpsInputController);
  t.Field("gunMecanim", &Timeline_Complete::gunMecanim);
  t.Field("BlackScreen", &Timeline_Complete::BlackScreen);
  t.Field("DisableFogAtStart", &Timeline_Complete::DisableFogAtStart);
  t.Field("Timeline_Level1Intro", &Timeline_Complete::Timeline_Level1Intro);
  t.Field("Timeline_Level2Desert", &Timeline_Complete::Timeline_Level2Desert);
  t.Field("Timeline_Level1Normal", &Timeline_Complete::Timeline_Level1Normal);
  t.Field("Timeline_Level3Snow", &Timeline_Complete::Timeline_Level3Snow);
  t.Field("IntroAmericanSoldier", &Timeline_Complete::IntroAmericanSoldier);
  t.Field("IntroChineseSoldier", &Timeline_Complete::IntroChineseSoldier);
  t.Field("SnowAmericanSoldier", &Timeline_Complete::SnowAmericanSoldier);
  t.Field("SnowChineseSoldier", &Timeline_Complete::SnowChineseSoldier);
  t.Field("IntroChineseSoldierGun", &Timeline_Complete::IntroChineseSoldierGun);
  t.Field("IntroVirtualCamera", &Timeline_Complete::IntroVirtualCamera);
  t.Field("Contains_Blood", &Timeline_Complete::Contains_Blood);
  t.Method("OnPlayableDirectorStopped", &Timeline_Complete::OnPlayableDirectorStopped);
  t.Method("Timeline_Complete_Func", &Timeline_Complete::Timeline_Complete_Func);
  t.Method("IntroTimelineComplete", &Timeline_Complete::IntroTimelineComplete);
  t.Method("DisableFog", &Timeline_Complete::DisableFog);
}

// Called from OnEnable and again from Start, so a line that became the current one between the two
// is stopped as well.
void StopSpeechForTimeline() {
  // A direct call: the current line may have switched its own object off already.
  if (PlayerCharacterSpeak* line = PlayerCharacterSpeak::Instance.get()) line->DeactiverThisCharacterSpeak_For_Timeline();
}

namespace {
void Show(const Ref<GameObject>& go, bool on) { go->SetActive(on); }  // throws when missing, as the data must hold it
}  // namespace

// The indices are positions in the timeline's list of output tracks, so adding or reordering
// tracks there calls for new numbers in Awake. A missing track throws, with the indices before it
// already changed.
void Timeline_Complete::SetMute(const std::vector<int>& tracks, bool muted) {
  for (int index : tracks) {
    engine::TrackAsset* track = director->GetOutputTrack(index);
    if (!track) throw std::out_of_range("timeline has no output track " + std::to_string(index));
    track->muted = muted;
  }
}

void Timeline_Complete::LookAt(GameObject* target) {
  auto* cam = IntroVirtualCamera->GetComponent<engine::VirtualCamera>();
  if (!cam) throw engine::MissingReference("IntroVirtualCamera has no virtual camera");
  cam->LookAt = target->transform();
}

// Called once the mutes are set. During Awake this component has not subscribed yet, so the Stop
// here does not reach the handler that ends the cutscene.
void Timeline_Complete::Restart() {
  director->Stop();
  director->Play();
  director->Resume();
  director->SetTime(0);
}

void Timeline_Complete::Awake() {
  for (const auto& go : ObjectsYouWantToDisableAtAwake)
    if (go) go->SetActive(false);
  if (fpsInputController) fpsInputController->SetEnabled(false);
  if (gunMecanim) gunMecanim->SetEnabled(false);

  // One preference drives each set-up: the first track list is muted when it is nonzero, the
  // second when it is zero. In the Level 1 intro a nonzero value silences track 7 and lets 8 play.
  // The four level flags are tested independently, so two set flags would apply both set-ups in
  // turn.
  auto japanese = [] { return engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0; };
  if (Timeline_Level1Intro) {
    const bool n = japanese();
    Show(IntroChineseSoldierGun, n);
    Show(IntroChineseSoldier, n);
    Show(IntroAmericanSoldier, !n);
    LookAt(n ? IntroChineseSoldier.get() : IntroAmericanSoldier.get());
    SetMute({7}, n);
    SetMute({8}, !n);
    if (n) engine::Debug::Log(director->GetOutputTrack(8)->name);
    Restart();
  }
  if (Timeline_Level2Desert) {
    const bool n = japanese();
    SetMute({4}, n);
    SetMute({5}, !n);
    Restart();
  }
  if (Timeline_Level1Normal) {
    const bool n = japanese();
    SetMute({2, 23, 12}, n);
    SetMute({3, 24, 41}, !n);
    Restart();
  }
  if (Timeline_Level3Snow) {
    const bool n = japanese();
    engine::Debug::Log(n ? "Japanese Timeline" : "American Timeline");
    // Only the unwanted soldier is hidden; unlike in the Level 1 intro, the other is not switched
    // on here, so it has to be active already to be seen.
    if (n) Show(IntroAmericanSoldier, false);
    else Show(IntroChineseSoldier, false);
    LookAt(n ? IntroChineseSoldier.get() : IntroAmericanSoldier.get());
    SetMute({2, 21, 22}, n);
    SetMute({3, 39, 40, 41}, !n);
    Show(SnowAmericanSoldier, !n);
    Show(SnowChineseSoldier, n);
    Restart();
  }
}

void Timeline_Complete::OnEnable() {
  if (AdsManager_Mediation* ads = AdsManager_Mediation::Instance.get()) {
    // A failing ad call must not keep the cutscene from being set up, so its exception is dropped.
    try {
      ads->HideBanner(AdsManager_Mediation::BannerType::LargeBannerType);
    } catch (const std::exception&) {
    }
  }
  if (director) {
    // Remembered apart from the director field, so OnDisable removes the listener from the object
    // it was added to even if the field has changed since.
    subscribed_ = director;
    stoppedToken_ = director->stopped.AddListener(
        [self = Ref<Timeline_Complete>(this)](engine::PlayableDirector* d) {
          if (self) self->OnPlayableDirectorStopped(d);
        });
  }
  if (optimizeCodeForPlayer2) OptimzeCodeForPlayer2::RunUpdate = false;
  StopSpeechForTimeline();
}

void Timeline_Complete::Start() {
  StopSpeechForTimeline();
  if (optimizeCodeForPlayer2) OptimzeCodeForPlayer2::RunUpdate = false;
  if (DisableFogAtStart) {
    // Fog stays off until Timeline_Complete_Func, which turns it on whatever it was before.
    engine::RenderSettings::fog = false;
    Invoke("DisableFog", 1);
  }
}

void Timeline_Complete::OnDisable() {
  if (engine::PlayableDirector* d = subscribed_.get()) d->stopped.RemoveListener(stoppedToken_);
  subscribed_ = nullptr;
}

void Timeline_Complete::DisableFog() {}

void Timeline_Complete::OnPlayableDirectorStopped(engine::PlayableDirector* d) {
  // The null test matters when director is empty, as two nulls would compare equal.
  if (d && d == director.get()) Timeline_Complete_Func();
}

void Timeline_Complete::SwapObjects() {
  // Off first, then on: an object in both lists ends up active.
  for (const auto& go : ObjectsYouWantToDisable)
    if (go) go->SetActive(false);
  for (const auto& go : ObjectsYouWantToEnable)
    if (go) go->SetActive(true);
}

void Timeline_Complete::Timeline_Complete_Func() {
  if (BlackScreen) BlackScreen->SetActive(true);
  if (DisableFogAtStart) engine::RenderSettings::fog = true;
  SwapObjects();
  // A cutscene that plays after the briefing has nobody left to give the player back his controls.
  if (optimizeCodeForPlayer2 && TempGameManager::CutsceneOver) OptimzeCodeForPlayer2::RunUpdate = true;
  // DogAttackButton works as a one-time flag: it is cleared in this block, so a later cutscene
  // skips the block unless the flag is set again. The at(4) call needs at least five tutorial
  // objects.
  if (TutorialHandling* tut = TutorialHandling::Instance.get(); tut && tut->DogAttackButton) {
    tut->OnlyOnceTrue();
    tut->MovePlayerToDogPosition();
    if (tut->FPSCam)
      if (auto* look = tut->FPSCam->GetComponent<SmoothMouseLook>()) look->SetEnabled(true);
    tut->DogAttackButton = false;
    tut->TutorialObjs.at(4)->SetActive(true);
    tut->ChangeGun = true;
    tut->DeactiveAllButtons();
  }
  // Comes last because switching off leads to OnDisable, which drops the subscription, so a later
  // stop of the director does not run the ending again.
  gameObject()->SetActive(false);
}

// Swaps the objects only; black screen, fog, player updates and the subscription stay as they are,
// so the full ending can still follow.
void Timeline_Complete::IntroTimelineComplete() { SwapObjects(); }

}  // namespace game
