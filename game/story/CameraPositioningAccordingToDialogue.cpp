/*
 * Switches on dialogue shots in list order. Init publishes the instance, turns on the camera
 * object and schedules the first shot; NextPosition then brings on the later ones, with counter
 * holding the index of the shot to come. Without a CameraObj no shot is switched on. StopOBj and
 * DeactiveObj act on the first shot's camera path only.
 */
#include "game/story/CameraPositioningAccordingToDialogue.h"

#include "engine/audio/AudioListener.h"
#include "engine/packages/camera_path/CameraPath.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<CameraPositioningAccordingToDialogue> CameraPositioningAccordingToDialogue::Instance;

KESTREL_STATICS(CameraPositioningAccordingToDialogue) { CameraPositioningAccordingToDialogue::Instance = nullptr; }

void CameraPositioningAccordingToDialogue::Init() {
  Instance = this;
  if (!CameraObj) return;
  if (ThisCameraAudioListenerEnable_AndDisapleThePlayerOne) SetPlayerListener(false);
  CameraObj->SetActive(true);
  Invoke("FirstPosition", 0.3f);
  // The first shot belongs to the timer, so counter moves to 1 at once: a NextPosition within the
  // 0.3 s then shows shot 1, not shot 0.
  ++counter;
}

void CameraPositioningAccordingToDialogue::SetPlayerListener(bool on) {
  // Each link is optional: without a weapon, a camera under it or a listener on that camera,
  // nothing changes.
  if (!PlayerWeapon) return;
  auto* cam = PlayerWeapon->GetComponentInChildren<engine::Camera>(true);
  if (!cam) return;
  if (auto* listener = cam->GetComponent<engine::AudioListener>()) listener->SetEnabled(on);
}

void CameraPositioningAccordingToDialogue::FirstPosition() {
  if (!CameraObj) return;
  DialoguePositions.at(0)->SetActive(true);
  ++num;
}

void CameraPositioningAccordingToDialogue::NextPosition() {
  if (!CameraObj) return;
  // A briefing with more lines than shots keeps the last shot rather than losing the line.
  if (counter < static_cast<int>(DialoguePositions.size()))
    DialoguePositions.at(static_cast<std::size_t>(counter))->SetActive(true);
  // It counts on past the end: with three shots, the first two calls show shots 1 and 2, and the
  // third finds counter at 3 and switches nothing on.
  ++counter;
  // Drops a first shot still waiting, which would otherwise come on after this one.
  CancelInvoke("FirstPosition");
}

void CameraPositioningAccordingToDialogue::StopOBj() {
  // Stops the path's coroutines but leaves the component enabled, unlike DeactiveObj. An empty
  // list makes at(0) throw, while a shot without a path is skipped.
  if (auto* path = DialoguePositions.at(0)->GetComponent<engine::camera_path::CameraPath>()) path->StopAllCoroutines();
}

void CameraPositioningAccordingToDialogue::DeactiveObj() {
  engine::GameObject& first = *DialoguePositions.at(0);
  if (auto* path = first.GetComponent<engine::camera_path::CameraPath>()) path->SetEnabled(false);
  if (auto* animator = first.GetComponent<engine::camera_path::CameraPathAnimator>()) animator->SetEnabled(false);
}

void CameraPositioningAccordingToDialogue::DisablePlayer() { Invoke("DisPlayer", 0.5f); }
void CameraPositioningAccordingToDialogue::EnablePlayer() { Invoke("EnPlayer", 0.5f); }

KESTREL_COMPONENT(CameraPositioningAccordingToDialogue, Behaviour) {
  t.Field("DialoguePositions", &CameraPositioningAccordingToDialogue::DialoguePositions);
  t.Field("counter", &CameraPositioningAccordingToDialogue::counter);
  t.Field("num", &CameraPositioningAccordingToDialogue::num);
  t.Field("CameraObj", &CameraPositioningAccordingToDialogue::CameraObj);
  t.Field("PlayerWeapon", &CameraPositioningAccordingToDialogue::PlayerWeapon);
  t.Field("ThisCameraAudioListenerEnable_AndDisapleThePlayerOne",
          &CameraPositioningAccordingToDialogue::ThisCameraAudioListenerEnable_AndDisapleThePlayerOne);
  t.Field("UICanvas", &CameraPositioningAccordingToDialogue::UICanvas);
  t.Field("CanvasObj", &CameraPositioningAccordingToDialogue::CanvasObj);
  t.Field("FadeOutPanel", &CameraPositioningAccordingToDialogue::FadeOutPanel);
  t.Method("FirstPosition", &CameraPositioningAccordingToDialogue::FirstPosition);
  t.Method("NextPosition", &CameraPositioningAccordingToDialogue::NextPosition);
  t.Method("StopOBj", &CameraPositioningAccordingToDialogue::StopOBj);
  t.Method("DeactiveObj", &CameraPositioningAccordingToDialogue::DeactiveObj);
  t.Method("DisablePlayer", &CameraPositioningAccordingToDialogue::DisablePlayer);
  t.Method("EnablePlayer", &CameraPositioningAccordingToDialogue::EnablePlayer);
  t.Method("DisPlayer", &CameraPositioningAccordingToDialogue::DisPlayer);
  t.Method("EnPlayer", &CameraPositioningAccordingToDialogue::EnPlayer);
}

}  // namespace game
