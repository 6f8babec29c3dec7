/*
 * Jumps a camera between points by copying their position and angles. Awake books one
 * FirstPosition call for each child of the first group, and num steps through them. NextPosition
 * takes over with the later groups, which counter steps through.
 */
#include "game/story/CameraPositioningAccordingToDialogue2.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

void MoveTo(engine::GameObject& camera, engine::Transform& point) {
  camera.transform()->SetPosition(point.position());
  camera.transform()->SetEulerAngles(point.eulerAngles());
}

}  // namespace

void CameraPositioningAccordingToDialogue2::Awake() {
  if (!DialoguePositions.empty()) {
    if (engine::GameObject* first = DialoguePositions.front().get()) {
      const int points = first->transform()->childCount();
      // 0 s for the first point, then 2, 3, 4 ... s.
      for (int i = 0; i < points; ++i) Invoke("FirstPosition", i == 0 ? 0.0f : static_cast<float>(i + 1));
    }
  }
  // Group 0 belongs to the schedule, so NextPosition starts at group 1.
  counter = 1;
}

void CameraPositioningAccordingToDialogue2::FirstPosition() {
  engine::GameObject* camera = CameraObj.get();
  if (!camera) return;
  engine::GameObject& group = *DialoguePositions.at(0);
  // The index stays in range because Awake books as many calls as there were children; none may be
  // removed while calls are pending.
  MoveTo(*camera, *group.transform()->GetChild(num));
  ++num;
}

void CameraPositioningAccordingToDialogue2::NextPosition() {
  engine::GameObject* camera = CameraObj.get();
  if (!camera) return;
  engine::GameObject& group = *DialoguePositions.at(counter);
  MoveTo(*camera, *group.transform()->GetChild(0));
  ++counter;
  // Drops the first group's remaining moves, which would pull the camera away from the new point.
  CancelInvoke("FirstPosition");
}

KESTREL_COMPONENT(CameraPositioningAccordingToDialogue2, Behaviour) {
  t.Field("DialoguePositions", &CameraPositioningAccordingToDialogue2::DialoguePositions);
  t.Field("counter", &CameraPositioningAccordingToDialogue2::counter);
  t.Field("num", &CameraPositioningAccordingToDialogue2::num);
  t.Field("CameraObj", &CameraPositioningAccordingToDialogue2::CameraObj);
  t.Method("FirstPosition", &CameraPositioningAccordingToDialogue2::FirstPosition);
  t.Method("NextPosition", &CameraPositioningAccordingToDialogue2::NextPosition);
}

}  // namespace game
