/*
 * Takes the child count at start as the number of models left and ends the level once that shared
 * number is used up. Code that lowers the static counter must call UpdateObjCount afterwards,
 * which returns while the counter is above zero. The end itself runs in a delayed GameComplete.
 */
#include "game/vehicles/ObjCount.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/vehicles/KrellCamera.h"

namespace game {

namespace {

constexpr float kSilentObjectiveEndDelay = 3;  // no closing line to wait for

}  // namespace

engine::Ref<ObjCount> ObjCount::Instance;
int ObjCount::objCount = 0;

KESTREL_STATICS(ObjCount) {
  ObjCount::Instance = nullptr;
  ObjCount::objCount = 0;
}

void ObjCount::Start() {
  Instance = this;
  // An object inactive in the hierarchy still becomes Instance but leaves objCount and HowManyObj
  // as they were.
  if (!gameObject()->activeInHierarchy()) return;
  objCount = HowManyObj = transform()->childCount();
}

void ObjCount::UpdateObjCount() {
  if (objCount > 0) return;
  float delay = kSilentObjectiveEndDelay;
  if (objectives::PlayerCanSpeak() && PlayerCharacterSpeakObj) {
    PlayerCharacterSpeakObj->SetActive(true);
    // The level ends when the spoken line does, so its length replaces the silent delay of three
    // seconds.
    delay = objectives::LineLength(*PlayerCharacterSpeakObj, objectives::ChineseLanguage());
  }
  // Every further report below zero asks again; the end screen pays the level once.
  Invoke("GameComplete", delay);
}

void ObjCount::GameComplete() {
  KrellCamera::Instance->Destroyed = true;
  GameOverAndCompleteHandler::Instance->GameCompleteFunc();
}

void ObjCount::AllTankDestroyed() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

KESTREL_COMPONENT(ObjCount, Behaviour) {
  t.Field("HowManyObj", &ObjCount::HowManyObj);
  t.Field("PlayerCharacterSpeakObj", &ObjCount::PlayerCharacterSpeakObj);
  t.Method("UpdateObjCount", &ObjCount::UpdateObjCount);
  t.Method("GameComplete", &ObjCount::GameComplete);
  t.Method("AllTankDestroyed", &ObjCount::AllTankDestroyed);
}

}  // namespace game
