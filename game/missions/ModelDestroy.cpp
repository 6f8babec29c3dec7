/*
 * Carries out the destruction of an objective model and splits by game mode, which it reads from
 * the singletons that exist. With a Gun the blast effects and sweep run; otherwise a living player
 * gets the objective panel, unless the model is a Tanker. A TankController additionally lowers the
 * shared object count. The wreck then replaces the model, and the delayed Disable_Obj_Panel pays
 * the points and closes the panel.
 */
#include "game/missions/ModelDestroy.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/BlastSweep.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ScorePoints.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/ObjCount.h"
#include "game/vehicles/TankController.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

constexpr int kObjectivePoints = 30;
// Seconds the objective panel stays up, and so also the wait before the points are added.
constexpr float kPanelTime = 2;

engine::GameObject& ObjectivesPanel(engine::GameObject& line) {
  engine::Transform* parent = line.transform()->parent();
  // Climbs two levels, line to group to panel; a line with no parent and one with no grandparent
  // both end in the same error.
  engine::Transform* panel = parent ? parent->parent() : nullptr;
  if (!panel) throw engine::MissingReference("\"" + line.GetName() + "\" has no objectives panel above it");
  return *panel->gameObject();
}

// The player is alive while the HUD's health slider is above 0.
bool PlayerAlive() {
  ButtonController* hub = ButtonController::Instance.get();
  // Without a HUD or health bar the player counts as not alive, so no objective is reported; a bar
  // object without a slider is a layout error and throws.
  if (!hub || !hub->HealthbarObj) return false;
  auto* slider = hub->HealthbarObj->GetComponent<engine::Slider>();
  if (!slider) throw engine::MissingReference("\"" + hub->HealthbarObj->GetName() + "\" has no health slider");
  return slider->value() > 0;
}

}  // namespace

void ModelDestroy::Start() {
  if (EnablePointOnStart && EnablePoint) EnablePoint->SetActive(true);
  if (DisablePointOnStart && DisablePoint) DisablePoint->SetActive(true);
}

void ModelDestroy::DestroyModel() {
  if (engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1 && OnDestroy_PlayerSpeak && PlayerSpeak) {
    PlayerSpeak->SetActive(true);
  }
  // Does not look at EnablePointOnStart: a point already shown by Start is simply set active
  // again.
  if (EnablePoint) EnablePoint->SetActive(true);
  if (DisablePoint) DisablePoint->SetActive(true);
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) {
    sounds->MakeSound(engine::Random::Range(0, 2) == 0 ? sounds->Destroy1 : sounds->Destroy2);
  }

  // Taken up front, so both effects and the sweep share one centre.
  const engine::Vector3 at = transform()->position();
  if (Gun::Instance) {
    FPSPlayer::Instance->ExplostionEffect(at);
    WeaponEffects::Instance->ExplosionEffect(at);
    BlastSweep(at);
  } else if (!Tanker && PlayerAlive()) {
    engine::GameObject& line = *Objective_Which_Is_Completed;
    ObjectivesPanel(line).SetActive(true);
    line.transform()->GetChild(0)->gameObject()->SetActive(true);
    Invoke("Disable_Obj_Panel", kPanelTime);
  }

  if (TankController::instance) {
    // Lowered before the update call, so that call runs with the new count already in place.
    ObjCount::objCount -= 1;
    ObjCount::Instance->UpdateObjCount();
  }

  engine::GameObject& wreck = *DestroyBody;
  // Detached first: a wreck that is a child of this model would otherwise vanish when the model is
  // switched off below.
  wreck.transform()->SetParent(nullptr);
  wreck.SetActive(true);
  if (Fire) Fire->SetActive(true);
  gameObject()->SetActive(false);
}

void ModelDestroy::Disable_Obj_Panel() {
  // Added before the panel lookup, so the points count even if that lookup throws. Two models
  // reported this way add 60 to the tally.
  ScorePoints::Instance->Objective += kObjectivePoints;
  ObjectivesPanel(*Objective_Which_Is_Completed).SetActive(false);
}

void ModelDestroy::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

KESTREL_COMPONENT(ModelDestroy, Behaviour) {
  t.Field("DestroyBody", &ModelDestroy::DestroyBody);
  t.Field("Fire", &ModelDestroy::Fire);
  t.Field("Objective_Which_Is_Completed", &ModelDestroy::Objective_Which_Is_Completed);
  t.Field("Tanker", &ModelDestroy::Tanker);
  t.Field("Generator", &ModelDestroy::Generator);
  t.Field("ActiveActionCam", &ModelDestroy::ActiveActionCam);
  t.Field("GunInteriorShow", &ModelDestroy::GunInteriorShow);
  t.Field("EnablePointOnStart", &ModelDestroy::EnablePointOnStart);
  t.Field("EnablePoint", &ModelDestroy::EnablePoint);
  t.Field("DisablePointOnStart", &ModelDestroy::DisablePointOnStart);
  t.Field("DisablePoint", &ModelDestroy::DisablePoint);
  t.Field("PlayerSpeak_WhenFPSPlayerAim", &ModelDestroy::PlayerSpeak_WhenFPSPlayerAim);
  t.Field("PlayerSpeak_FPS", &ModelDestroy::PlayerSpeak_FPS);
  t.Field("OnDestroy_PlayerSpeak", &ModelDestroy::OnDestroy_PlayerSpeak);
  t.Field("PlayerSpeak", &ModelDestroy::PlayerSpeak);
  t.Field("Cursor_ChangeColor", &ModelDestroy::Cursor_ChangeColor);
  t.Method("DestroyModel", &ModelDestroy::DestroyModel);
  // DestroyModel schedules this method by its string name, so a rename has to change both places.
  t.Method("Disable_Obj_Panel", &ModelDestroy::Disable_Obj_Panel);
  t.Method("LevelComplete", &ModelDestroy::LevelComplete);
}

}  // namespace game
