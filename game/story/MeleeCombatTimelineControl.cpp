/*
 * Plays a close-combat cutscene on one timeline and branches on whether TapCounter is above zero
 * when EnemyKilledOrPlayer is called. Start hides the player and HUD, sets every track's mute flag
 * and restarts the timeline; Update then counts touches while it runs. EnemyKilled carries the
 * decision to the later steps: three of them act only on a win, and PlayerIsKilled only on a loss.
 * A loss unmutes another set of tracks and jumps ahead in time. Three small components follow, for
 * button colour, straight-line movement and delayed removal, and the last of these clears away the
 * bodies a win leaves behind.
 */
#include "game/story/MeleeCombatTimelineControl.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/story/Timeline_Complete.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

using engine::Color;

namespace {
const Color kRed{1, 0, 0, 1};
// Any non-zero value counts as set. It decides whether two extra tracks are unmuted: 30 in Start
// and 31 on a loss.
bool NoGermanSoldier() { return engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0; }
}  // namespace

// The names given to Invoke and CancelInvoke in this class (ClipMuteInTimeline,
// ButtonToItsOriginalState, GameOver) are repeated here as strings, so renaming a method means
// changing both places.
KESTREL_COMPONENT(MeleeCombatTimelineControl, Behaviour) {
  using M = MeleeCombatTimelineControl;
  t.Field("currentTimeline", &M::currentTimeline);
  t.Field("EnemyKilled", &M::EnemyKilled);
  t.Field("TrackNumberFromMute", &M::TrackNumberFromMute);
  t.Field("TrackNumberToMute", &M::TrackNumberToMute);
  t.Field("TapButtonObj", &M::TapButtonObj);
  t.Field("ButtonObj", &M::ButtonObj);
  t.Field("TextObj", &M::TextObj);
  t.Field("defaultColor", &M::defaultColor);
  t.Field("TxtdefaultColor", &M::TxtdefaultColor);
  t.Field("TapCounter", &M::TapCounter);
  t.Field("Player", &M::Player);
  t.Field("PlayerMoveDestinationAfterTimeline", &M::PlayerMoveDestinationAfterTimeline);
  t.Field("CameraObj", &M::CameraObj);
  t.Field("BirdsObj", &M::BirdsObj);
  t.Field("DeadBodiesOfEnemies", &M::DeadBodiesOfEnemies);
  t.Field("NextPoint", &M::NextPoint);
  t.Field("ObjectsYouWantToDisableAtStart_And_EnableAfterTimelineComplete",
          &M::ObjectsYouWantToDisableAtStart_And_EnableAfterTimelineComplete);
  t.Field("FadeToBlackScreen", &M::FadeToBlackScreen);
  t.Method("EnemyKilled_SignalReciver", &M::EnemyKilled_SignalReciver);
  t.Method("TapButton", &M::TapButton);
  t.Method("EnemyKilledOrPlayer", &M::EnemyKilledOrPlayer);
  t.Method("TurnOffPhyscialCamera", &M::TurnOffPhyscialCamera);
  t.Method("PlayerActiveAndWeaponActive", &M::PlayerActiveAndWeaponActive);
  t.Method("EnemyIsKilled", &M::EnemyIsKilled);
  t.Method("PlayerIsKilled", &M::PlayerIsKilled);
  t.Method("GameOver", &M::GameOver);
  t.Method("Timeline_Complete_Func", &M::Timeline_Complete_Func);
  t.Method("MuteUnmuteTrack", &M::MuteUnmuteTrack);
  t.Method("ClipMuteInTimeline", &M::ClipMuteInTimeline);
  t.Method("ButtonToItsOriginalState", &M::ButtonToItsOriginalState);
}

// Turns a null track into an exception that names the index, so a timeline with too few tracks
// fails here and not at a later dereference. With NoGermanSoldier set, Start needs index 30 to
// exist and a loss needs index 31.
engine::TrackAsset& MeleeCombatTimelineControl::Track(int index) {
  engine::TrackAsset* track = currentTimeline->GetOutputTrack(index);
  if (!track) throw std::out_of_range("melee timeline has no output track " + std::to_string(index));
  return *track;
}

void MeleeCombatTimelineControl::Paint(const Color& image, const Color& text) {
  ButtonObj->GetComponent<engine::Image>()->color = image;
  TextObj->GetComponent<engine::Text>()->color = text;
}

void MeleeCombatTimelineControl::Start() {
  StopSpeechForTimeline();
  Player->SetActive(false);
  TempGameManager::Instance->DisableCanvases();
  for (const auto& go : ObjectsYouWantToDisableAtStart_And_EnableAfterTimelineComplete) go->SetActive(false);
  // The colours are read before anything can paint the button red; both Update and
  // ButtonToItsOriginalState restore these values.
  defaultColor = ButtonObj->GetComponent<engine::Image>()->color;
  TxtdefaultColor = TextObj->GetComponent<engine::Text>()->color;

  const bool englishVoice = engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1 &&
                            engine::PlayerPrefs::GetString("Language") == "English";
  engine::TimelineAsset& asset = *currentTimeline->playableAsset;
  for (int i = 0; i < asset.outputTrackCount(); ++i) {
    engine::TrackAsset& track = asset.tracks[static_cast<size_t>(i)];
    // Every flag is written, so mutes left on the asset by an earlier change don't carry over.
    // Tracks 0 to 17 play, and 18 and up are muted, except 20 when the English voice is on.
    track.muted = i >= 20;
    if (i == 18 || i == 19) track.muted = true;
    if (i == 20 && englishVoice) track.muted = false;
  }
  // Has to come after the loop, which has just muted track 30 along with the others.
  if (NoGermanSoldier()) Track(30).muted = false;

  currentTimeline->Stop();
  currentTimeline->Play();
  currentTimeline->Resume();
  currentTimeline->SetTime(0);
  Invoke("ClipMuteInTimeline", 4);
}

// Looks at the first touch only, wherever it lands on the screen. The tap is counted when the
// touch begins, so holding or dragging adds nothing more.
void MeleeCombatTimelineControl::Update() {
  if (engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      Paint(kRed, kRed);
      ++TapCounter;
      // Dropping the pending reset gives each new tap its own half second of red. Without it, a
      // tap at 0.4 s would be reset at 0.5 s by the call the first tap scheduled.
      CancelInvoke("ButtonToItsOriginalState");
      Invoke("ButtonToItsOriginalState", 0.5f);
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Ended:
      Paint(defaultColor, TxtdefaultColor);
      break;
    default:
      break;
  }
}

void MeleeCombatTimelineControl::ButtonToItsOriginalState() { Paint(defaultColor, TxtdefaultColor); }

// Start schedules this four seconds in. The loop reaches index 13 only if the timeline has at
// least 14 tracks, which keeps the direct indexing in range; a shorter timeline is just evaluated
// again.
void MeleeCombatTimelineControl::ClipMuteInTimeline() {
  engine::TimelineAsset& asset = *currentTimeline->playableAsset;
  for (int i = 0; i < asset.outputTrackCount(); ++i) {
    if (i != 13) continue;
    engine::Debug::Log("Track Name : " + asset.tracks[13].name);
    asset.tracks[13].muted = true;
  }
  engine::Debug::Log("Evalueting Timeline after muting clip");
  currentTimeline->Evaluate();
}

void MeleeCombatTimelineControl::EnemyKilled_SignalReciver() { ButtonObj->SetActive(true); }

// Adds to the same count as Update. A press that reaches both counts twice, which changes nothing
// because the decision only asks for at least one.
void MeleeCombatTimelineControl::TapButton() { ++TapCounter; }

// The decision point. On a win the timeline simply plays on with its tracks as they are; the rest
// of the method prepares the losing part.
void MeleeCombatTimelineControl::EnemyKilledOrPlayer() {
  TapButtonObj->SetActive(false);
  if (TapCounter >= 1) {
    EnemyKilled = true;
    return;
  }
  EnemyKilled = false;
  TrackNumberFromMute = 8;
  TrackNumberToMute = 26;
  engine::TimelineAsset& asset = *currentTimeline->playableAsset;
  // Unmutes 8 to 26 inclusive, cut short if the timeline has fewer tracks. That takes in 18 to 20
  // whatever the voice setting, and 13 if ClipMuteInTimeline has muted it.
  for (int i = 0; i < asset.outputTrackCount(); ++i)
    if (i >= TrackNumberFromMute && i <= TrackNumberToMute) asset.tracks[static_cast<size_t>(i)].muted = false;
  // Must follow the loop, which has just unmuted 14 as part of the range.
  Track(14).muted = true;
  if (NoGermanSoldier()) {
    engine::Debug::Log(Track(31).name);
    Track(31).muted = false;
  }
  // The flags were changed on the asset while its graph was in use, so the graph is rebuilt first
  // and the time set on the new one.
  currentTimeline->RebuildGraph();
  currentTimeline->SetTime(kLosingPartStart);
}

// Does nothing after a loss, like the next two methods. EnemyKilled starts out true, so before the
// decision these calls go through as if the fight were won.
void MeleeCombatTimelineControl::TurnOffPhyscialCamera() {
  if (!EnemyKilled) return;
  CameraObj->GetComponent<engine::Camera>()->usePhysicalProperties = false;
  if (BirdsObj) BirdsObj->SetActive(true);
}

// Hands the view back from the cutscene camera to the player, who has been inactive since Start.
// The player takes the destination's position and only its yaw.
void MeleeCombatTimelineControl::PlayerActiveAndWeaponActive() {
  if (!EnemyKilled) return;
  CameraObj->SetActive(false);
  Player->SetActive(true);
  engine::Transform* dest = PlayerMoveDestinationAfterTimeline->transform();
  MovePlayerAndCamera::Instance->MovePlayer(dest->position(), dest->eulerAngles().y, -1);
  TempGameManager* tgm = TempGameManager::Instance.get();
  if (!tgm || !tgm->CamObj) return;
  auto* control = tgm->CamObj->GetComponent<CameraControl>();
  if (!control) return;
  auto* weapons = control->weaponObj->GetComponent<PlayerWeapons>();
  // Selects the weapon already held once more, now that the player is active again.
  weapons->SelectWeaponAccordingToPoint(weapons->currentWeapon);
}

void MeleeCombatTimelineControl::EnemyIsKilled() {
  if (!EnemyKilled) return;
  for (const auto& body : DeadBodiesOfEnemies) {
    // Bodies are detached before the children and this object are switched off; left as children
    // they would vanish with the scene. Enabling TimedSelfDestruct then starts their countdown.
    body->transform()->SetParent(nullptr);
    body->GetComponent<TimedSelfDestruct>()->SetEnabled(true);
  }
  engine::Transform* own = gameObject()->transform();
  for (int i = 0; i < own->childCount(); ++i) own->GetChild(i)->gameObject()->SetActive(false);
  TempGameManager::Instance->EnableCanvases();
  if (NextPoint) NextPoint->SetActive(true);
  for (const auto& go : ObjectsYouWantToDisableAtStart_And_EnableAfterTimelineComplete) go->SetActive(true);
  currentTimeline->SetEnabled(false);
  // Comes last, once the HUD, the next point and the hidden objects are back.
  gameObject()->SetActive(false);
}

void MeleeCombatTimelineControl::PlayerIsKilled() {
  if (EnemyKilled) return;
  FadeToBlackScreen->SetActive(true);
  auto* fade = FadeToBlackScreen->GetComponent<engine::Animator>();
  fade->Play("FadeToBlackScreen");
  // Game over waits for the length the animator reports for layer 0, so it follows the fade.
  Invoke("GameOver", fade->GetCurrentAnimatorStateInfo(0).length);
}

void MeleeCombatTimelineControl::GameOver() { GameOverAndCompleteHandler::Instance->GameOverFunc(); }

void MeleeCombatTimelineControl::Timeline_Complete_Func() { gameObject()->SetActive(false); }

// Flips one track while the timeline runs. The time is read before the rebuild and set again after
// it, so playback goes on from the same spot.
void MeleeCombatTimelineControl::MuteUnmuteTrack(int trackIndex) {
  engine::TrackAsset& track = Track(trackIndex);
  track.muted = !track.muted;
  const double at = currentTimeline->time();
  currentTimeline->RebuildGraph();
  currentTimeline->SetTime(at);
}

KESTREL_COMPONENT(ButtonColorChangeWhenPress, Behaviour) {
  t.Field("ButtonObj", &ButtonColorChangeWhenPress::ButtonObj);
  t.Field("TextObj", &ButtonColorChangeWhenPress::TextObj);
  t.Field("defaultColor", &ButtonColorChangeWhenPress::defaultColor);
  t.Field("TxtdefaultColor", &ButtonColorChangeWhenPress::TxtdefaultColor);
  t.Method("OnPointerDown", &ButtonColorChangeWhenPress::OnPointerDown);
  t.Method("OnPointerUp", &ButtonColorChangeWhenPress::OnPointerUp);
}

// Saves the resting colours that OnPointerUp puts back, so it has to run before the first press.
void ButtonColorChangeWhenPress::Start() {
  defaultColor = ButtonObj->GetComponent<engine::Image>()->color;
  TxtdefaultColor = TextObj->GetComponent<engine::Text>()->color;
}

void ButtonColorChangeWhenPress::OnPointerDown() {
  ButtonObj->GetComponent<engine::Image>()->color = kRed;
  TextObj->GetComponent<engine::Text>()->color = kRed;
}

void ButtonColorChangeWhenPress::OnPointerUp() {
  ButtonObj->GetComponent<engine::Image>()->color = defaultColor;
  TextObj->GetComponent<engine::Text>()->color = TxtdefaultColor;
}

KESTREL_COMPONENT(MoveObj, Behaviour) {
  t.Field("Target", &MoveObj::Target);
  t.Field("StartPosition", &MoveObj::StartPosition);
  t.Field("TargetPosition", &MoveObj::TargetPosition);
  t.Field("speed", &MoveObj::speed);
}

void MoveObj::Start() { Target->SetPosition(StartPosition->position()); }

void MoveObj::Update() {
  // The step is scaled by frame time: at speed 2 and a 0.02 s frame it is at most 0.04 units. The
  // target is read again each frame, so moving it bends the path.
  Target->SetPosition(engine::MoveTowards(Target->position(), TargetPosition->position(), speed * engine::Time::deltaTime));
}

KESTREL_COMPONENT(TimedSelfDestruct, Behaviour) { t.Field("lifeTime", &TimedSelfDestruct::lifeTime); }

// The countdown runs from Start, not from loading, so a component kept disabled holds its object
// until something enables it.
void TimedSelfDestruct::Start() { engine::Destroy(gameObject(), lifeTime); }

}  // namespace game
