#include "game/story/DialogueHandling.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/DialogueDucker.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

namespace {

// The soldier's playing distance also serves a level scene started without a stored mode, so
// the view never stays at the dialogue's 2 m.
float PlayingDistance() { return engine::PlayerPrefs::GetInt("SniperMode") == 1 ? 170.0f : 120.0f; }

void SetGroupAlpha(engine::GameObject& obj, float alpha) {
  if (auto* group = obj.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void SetVehicleControlsAlpha(engine::GameObject& canvas, float alpha) {
  engine::Transform* t = canvas.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    const std::string& name = child->GetName();
    if (name == "Gas" || name == "Brake" || name == "Right" || name == "Left" || name == "Steering Wheel") {
      if (auto* image = child->GetComponent<engine::Image>()) image->color.a = alpha;
    }
  }
}

}  // namespace

void DialogueHandling::awakeInit() {}

void DialogueHandling::Init() {
  // Without lines there is nothing to wait for: the level is handed over at once.
  if (Text.empty()) {
    Restore();
    EveryPress();
  }
}

void DialogueHandling::NextButton() {
  ++Counter;
  if (Counter >= static_cast<int>(Text.size())) Restore();
  EveryPress();
}

void DialogueHandling::Restore() {
  // A scene without the ducker still gets its level back.
  if (DialogueDucker::Instance) DialogueDucker::Instance->CutsceneVoiceOverDone();
  if (DisableObj) DisableObj->SetActive(false);
  if (optimizeCodeForPlayer2) {
    optimizeCodeForPlayer2->SetEnabled(true);
    OptimzeCodeForPlayer2::RunUpdate = true;
  }
  TempGameManager* level = TempGameManager::Instance.get();
  if (level && level->HUDCanvas) SetGroupAlpha(*level->HUDCanvas, 1);
  if (SelectDifficulty) SelectDifficulty->SetActive(true);
  if (VehicleControlsCanvas) {
    if (auto* group = VehicleControlsCanvas->GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(1);
      group->interactable = true;
      group->blocksRaycasts = true;
    }
  }
  if (JeepLevelDialogueCamera) JeepLevelDialogueCamera->SetActive(false);
  if (VehicleCamera) {
    if (auto* cam = VehicleCamera->GetComponent<engine::Camera>()) cam->SetEnabled(true);
  }
  if (AircraftHandlerObj) AircraftHandlerObj->SetActive(true);
  if (FPSPlayer* player = FPSPlayer::Instance.get()) {
    player->crosshairEnabled = true;
    if (player->crosshairUiImage) {
      player->crosshairUiImage->SetEnabled(true);
      if (PlayerWeapons::Instance && PlayerWeapons::Instance->Cursor)
        PlayerWeapons::Instance->Cursor->gameObject()->SetActive(true);
    }
  }
  if (TutorialHandling* tutorial = TutorialHandling::Instance.get()) {
    if (tutorial->ParentTutorialObj) tutorial->ParentTutorialObj->SetActive(true);
    tutorial->MoveTheJoystick = true;
  }
  if (engine::Transform* parent = transform()->parent()) {
    if (engine::Transform* canvas = parent->parent()) canvas->gameObject()->SetActive(false);
  }

  engine::GameObject* rig = level ? level->Control.get() : nullptr;
  for (const auto& entry : ObjectWhichYouWantToDisable) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    const std::string& name = obj->GetName();
    if (name == "MiniMapCanvas2D") {
      SetGroupAlpha(*obj, 1);
    } else if (name == "Waymark Canvas") {
      obj->SetActive(true);
      SetGroupAlpha(*obj, 1);
    } else if (name == "VehicleControlsCanvas") {
      SetVehicleControlsAlpha(*obj, 1);
      if (engine::Transform* choose = obj->transform()->Find("ChooseYourControl")) choose->gameObject()->SetActive(true);
    } else if (name == "Select Difficulty") {
      obj->SetActive(engine::PlayerPrefs::GetInt("DifficultyLevel") != 1);
    } else if (name == "FPS Main" || obj == rig) {
      if (auto* first = obj->GetComponent<OptimizeCodeForPlayer>(); first && first->playerWeapons)
        first->playerWeapons->CanPlayChangeSnd = true;
      if (auto* second = obj->GetComponent<OptimzeCodeForPlayer2>()) second->SetEnabled(true);
      obj->SetActive(true);
    } else {
      obj->SetActive(true);
    }
  }

  if (TouchControlsCanvas) {
    if (auto* group = TouchControlsCanvas->GetComponentInChildren<engine::CanvasGroup>()) group->SetAlpha(1);
  }
  if (PlayerControl) PlayerControl->SetActive(false);
  if (MachineGunnerControl) MachineGunnerControl->SetActive(true);
  TempGameManager::CutsceneOver = true;
  if (level && level->CamObj) {
    if (auto* own = level->CamObj->GetComponent<engine::Camera>()) {
      own->SetEnabled(true);
      if (auto* first = level->CamObj->GetComponentInChildren<engine::Camera>(true)) first->farClipPlane = PlayingDistance();
    }
  }
}

void DialogueHandling::EveryPress() {
  if (TouchControlsCanvas) {
    TouchControlsCanvas->SetActive(false);
    TouchControlsCanvas->SetActive(true);
  }
  if (FPSPlayer* player = FPSPlayer::Instance.get(); player && player->mainCamTransform) {
    if (auto* cam = player->mainCamTransform->gameObject()->GetComponent<engine::Camera>())
      cam->farClipPlane = PlayingDistance();
  }
  if (DisableObj2) DisableObj2->SetActive(false);
}

KESTREL_COMPONENT(DialogueHandling, Behaviour) {
  t.Field("TouchControlsCanvas", &DialogueHandling::TouchControlsCanvas);
  t.Field("Text", &DialogueHandling::Text);
  t.Field("Counter", &DialogueHandling::Counter);
  t.Field("ObjectWhichYouWantToDisable", &DialogueHandling::ObjectWhichYouWantToDisable);
  t.Field("JeepLevelDialogueCamera", &DialogueHandling::JeepLevelDialogueCamera);
  t.Field("VehicleControlsCanvas", &DialogueHandling::VehicleControlsCanvas);
  t.Field("SelectDifficulty", &DialogueHandling::SelectDifficulty);
  t.Field("VehicleCamera", &DialogueHandling::VehicleCamera);
  t.Field("AircraftHandlerObj", &DialogueHandling::AircraftHandlerObj);
  t.Field("PlayerControl", &DialogueHandling::PlayerControl);
  t.Field("MachineGunnerControl", &DialogueHandling::MachineGunnerControl);
  t.Field("optimizeCodeForPlayer2", &DialogueHandling::optimizeCodeForPlayer2);
  t.Field("DisableObj", &DialogueHandling::DisableObj);
  t.Field("DisableObj2", &DialogueHandling::DisableObj2);
  t.Method("NextButton", &DialogueHandling::NextButton);
}

}  // namespace game
