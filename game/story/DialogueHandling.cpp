#include "game/story/DialogueHandling.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

void DialogueHandling::awakeInit() {}
void DialogueHandling::Init() {}

void DialogueHandling::NextButton() {
  for (const auto& obj : ObjectWhichYouWantToDisable) {
    if (!obj) continue;
    if (obj->GetName() == "FPS Main") {
      if (auto* code = obj->GetComponent<OptimizeCodeForPlayer>(); code && code->playerWeapons)
        code->playerWeapons->CanPlayChangeSnd = true;
      if (auto* second = obj->GetComponent<OptimzeCodeForPlayer2>()) second->SetEnabled(true);
    }
    obj->SetActive(true);
  }
  TempGameManager::CutsceneOver = true;
  if (TempGameManager::Instance && TempGameManager::Instance->CamObj) {
    engine::GameObject* camObj = TempGameManager::Instance->CamObj.get();
    if (auto* own = camObj->GetComponent<engine::Camera>()) {
      own->SetEnabled(true);
      if (engine::PlayerPrefs::GetInt("SniperMode") == 1) own->farClipPlane = 170;
      else if (engine::PlayerPrefs::GetInt("SoldierMode") == 1) own->farClipPlane = 120;
    }
  }
  if (TutorialHandling::Instance) {
    if (TutorialHandling::Instance->ParentTutorialObj) TutorialHandling::Instance->ParentTutorialObj->SetActive(true);
    TutorialHandling::Instance->MoveTheJoystick = true;
  }
}

KESTREL_COMPONENT(DialogueHandling, Behaviour) {
  t.Field("ObjectWhichYouWantToDisable", &DialogueHandling::ObjectWhichYouWantToDisable);
  t.Method("NextButton", &DialogueHandling::NextButton);
}

}  // namespace game
