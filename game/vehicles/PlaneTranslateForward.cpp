/*
 * Runs a plane's flight as a chain of delayed calls around a per-tick move. Start stores the local
 * position, then either begins at once or hides the children and leaves the beginning to a delayed
 * Reset. StartSteps schedules the sound and the ending and raises RunUpdate, without which Tick
 * does nothing. The ending either deactivates the object directly or sets a flag that lets Tick
 * shrink the first model until it is small enough to deactivate.
 */
#include "game/vehicles/PlaneTranslateForward.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/missions/TempGameManager.h"

namespace game {

namespace {

// The HUD is hidden for a cinematic while the main canvas's group is fully transparent. A level
// without the set-up has no such signal, and its planes keep their sound.
bool HudHidden() {
  TempGameManager* level = TempGameManager::Instance.get();
  engine::GameObject* canvas = level ? level->MainCanvas.get() : nullptr;
  auto* group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
  return group && group->alpha() == 0;
}

}  // namespace

void PlaneTranslateForward::JoinTheDispatcher() {
  // The dispatcher may not have had its first frame yet; Reset() joins again later.
  CodeOptimizationManager* dispatcher = CodeOptimizationManager::Instance.get();
  if (!dispatcher) return;
  auto& planes = dispatcher->planeTranslateForward;
  // Start and Reset both come through here, so the list is searched first to keep the plane from
  // being entered twice.
  if (std::none_of(planes.begin(), planes.end(), [this](const auto& p) { return p.get() == this; }))
    planes.emplace_back(this);
}

void PlaneTranslateForward::SetAudioEnabled(bool on) {
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->SetEnabled(on);
}

void PlaneTranslateForward::Start() {
  JoinTheDispatcher();
  // Keeps the configured kind of ending, which Reset and ResetToOriginal copy back.
  ResetNoSizeDecrease = NoSizeDecrease;
  DefaultPos = transform()->localPosition();
  SetAudioEnabled(false);
  if (delayInActivation != 0) {
    // Only the children are hidden; the object itself stays active, and Reset shows the children
    // again when the delay runs out.
    DeativeChild();
    Invoke("Reset", delayInActivation);
    return;
  }
  StartSteps();
}

void PlaneTranslateForward::StartSteps() {
  if (delayInSound != 0) {
    SetAudioEnabled(false);
    Invoke("EnableAudioSource", delayInSound);
  } else {
    SetAudioEnabled(true);
  }
  // One of two endings is scheduled by name: vanishing at once, or the start of the shrink. The
  // time is counted in whole seconds from this call, not from the start of the sound.
  Invoke(NoSizeDecrease ? "DeactivePlaneObj" : "StartSizeDecrease", static_cast<float>(SizeDecreaseAfterSec));
  RunUpdate = true;
}

void PlaneTranslateForward::Reset() {
  JoinTheDispatcher();
  transform()->SetLocalPosition(DefaultPos);
  transform()->SetLocalScale(engine::Vec3::one);
  gameObject()->SetActive(true);
  NoSizeDecrease = ResetNoSizeDecrease;
  SetAudioEnabled(false);
  StartSteps();
  ActiveChild();
}

void PlaneTranslateForward::ResetToOriginal() {
  OnlyOnce = true;
  // Either ending may be pending, depending on NoSizeDecrease, so both are cancelled; one that
  // fired later would act on a plane already put back.
  CancelInvoke("DeactivePlaneObj");
  CancelInvoke("StartSizeDecrease");
  transform()->SetLocalPosition(DefaultPos);
  transform()->SetLocalScale(engine::Vec3::one);
  gameObject()->SetActive(true);
  NoSizeDecrease = ResetNoSizeDecrease;
  SetAudioEnabled(false);
  // Tick now returns at once, so the plane stands still with its children hidden until Reset runs
  // StartSteps again.
  RunUpdate = false;
  DeativeChild();
}

void PlaneTranslateForward::DeactivePlaneObj() {
  gameObject()->SetActive(false);
  ResetNoSizeDecrease = NoSizeDecrease;
  DefaultPos = transform()->localPosition();
  transform()->SetLocalScale(engine::Vec3::one);
  SetAudioEnabled(false);
}

void PlaneTranslateForward::StartSizeDecrease() { StartSizeDecreaseBool = true; }

void PlaneTranslateForward::EnableAudioSource() { SetAudioEnabled(true); }

void PlaneTranslateForward::ActiveChild() {
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(true);
}

void PlaneTranslateForward::DeativeChild() {
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}

void PlaneTranslateForward::Tick() {
  if (!RunUpdate) return;
  const float dt = engine::Time::deltaTime;
  if (StartSizeDecreaseBool) {
    if (OnlyOnce) {
      OnlyOnce = false;
      // Speed is an int, so halving drops the remainder: 25 becomes 12. The flag keeps later ticks
      // of the same shrink from halving it again.
      Speed /= 2;
    }
    if (!Planes.empty() && Planes.front()) {
      engine::Transform* model = Planes.front()->transform();
      // Each tick removes a share of the remaining size, so the scale nears zero without reaching
      // it and the limit below has to end the shrink. With 0.02 s ticks the factor is 0.992, and a
      // scale of 1 drops under 0.1 after 287 ticks, nearly six seconds.
      model->SetLocalScale(engine::LerpVec(model->localScale(), engine::Vec3::zero, dt * 0.4f));
      if (model->localScale().x < 0.1f) DeactivePlaneObj();
    }
  }
  transform()->Translate(engine::Vector3{0, 0, Speed * dt});
  // Checked on every running tick, so a sound that starts while the HUD is hidden is stopped at
  // the next one.
  if (HudHidden() && !DontStopAudioSource) {
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
  }
}

// The methods that Start and StartSteps schedule by name are registered here, so a rename has to
// be made in both places.
KESTREL_COMPONENT(PlaneTranslateForward, Behaviour) {
  using T = PlaneTranslateForward;
  t.Field("Speed", &T::Speed);
  t.Field("SizeDecreaseAfterSec", &T::SizeDecreaseAfterSec);
  t.Field("NoSizeDecrease", &T::NoSizeDecrease);
  t.Field("Planes", &T::Planes);
  t.Field("StartSizeDecreaseBool", &T::StartSizeDecreaseBool);
  t.Field("DefaultPos", &T::DefaultPos);
  t.Field("ResetNoSizeDecrease", &T::ResetNoSizeDecrease);
  t.Field("delayInSound", &T::delayInSound);
  t.Field("delayInActivation", &T::delayInActivation);
  t.Field("RunUpdate", &T::RunUpdate);
  t.Field("DontStopAudioSource", &T::DontStopAudioSource);
  t.Field("OnlyOnce", &T::OnlyOnce);
  t.Method("Tick", &T::Tick);
  t.Method("Reset", &T::Reset);
  t.Method("ResetToOriginal", &T::ResetToOriginal);
  t.Method("DeactivePlaneObj", &T::DeactivePlaneObj);
  t.Method("StartSizeDecrease", &T::StartSizeDecrease);
  t.Method("EnableAudioSource", &T::EnableAudioSource);
  t.Method("ActiveChild", &T::ActiveChild);
  t.Method("DeativeChild", &T::DeativeChild);
}

}  // namespace game
