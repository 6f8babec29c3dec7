/*
 * Counts down the tanks of a tank level and ends the level at zero. OnEnable takes the total from
 * the number of children; the killers then lower the static TankCount themselves and call
 * UpdateTankCount, which redraws the text and, at zero, schedules GameComplete. The delayed calls
 * go by method name, so those names must match the ones registered at the bottom.
 */
#include "game/vehicles/EnemyTankCount1.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/vehicles/KrellCamera.h"

namespace game {

namespace {

constexpr float kSilentTankEndDelay = 3;  // no closing line to wait for

}  // namespace

engine::Ref<EnemyTankCount1> EnemyTankCount1::Instance;
int EnemyTankCount1::TankCount = 0;

KESTREL_STATICS(EnemyTankCount1) {
  EnemyTankCount1::Instance = nullptr;
  EnemyTankCount1::TankCount = 0;
}

void EnemyTankCount1::OnEnable() {
  Instance = this;
  // Counts only inside a live branch; a counter hung straight under the root has no branch.
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // Instance is already set by now, but the text and both counts stay as they were.
  if (!grandparent || !grandparent->gameObject()->activeInHierarchy()) return;
  TextObj->SetActive(true);
  // With five children the text starts as " 5 / 5"; after one kill it reads " 4 / 5", because only
  // TankCount drops.
  TankCount = HowManyTank = transform()->childCount();
  ShowCount();
}

void EnemyTankCount1::ShowCount() {
  engine::Ref<engine::Text>(TextObj->GetComponent<engine::Text>())->text =
      " " + std::to_string(TankCount) + " / " + std::to_string(HowManyTank);
}

void EnemyTankCount1::UpdateTankCount() {
  ShowCount();
  // The count must be lowered before this call, or the last kill still sees 1 and the level
  // doesn't end.
  if (TankCount > 0) return;
  float delay = kSilentTankEndDelay;
  // The closing line sets the delay to its own length, so the end screen doesn't cut it off;
  // without a voice the fixed 3 s applies.
  if (objectives::PlayerCanSpeak() && PlayerCharacterSpeakObj) {
    PlayerCharacterSpeakObj->SetActive(true);
    delay = objectives::LineLength(*PlayerCharacterSpeakObj, false);  // the standard clip in every language
  }
  // Every further kill below zero asks again; the end screen pays the level once.
  Invoke("GameComplete", delay);
}

void EnemyTankCount1::GameComplete() {
  // With Destroyed set, the camera circles its target instead of following the touch input.
  KrellCamera::Instance->Destroyed = true;
  GameOverAndCompleteHandler::Instance->GameCompleteFunc();
}

void EnemyTankCount1::EnableAfterDelay(float delay) { Invoke("OnEnable_CustomFunc", delay); }

void EnemyTankCount1::OnEnable_CustomFunc() { PlayerSpeakQueue->SetActive(true); }

void EnemyTankCount1::AllTankDestroyed() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

KESTREL_COMPONENT(EnemyTankCount1, Behaviour) {
  t.Field("HowManyTank", &EnemyTankCount1::HowManyTank);
  t.Field("TextObj", &EnemyTankCount1::TextObj);
  t.Field("PlayerCharacterSpeakObj", &EnemyTankCount1::PlayerCharacterSpeakObj);
  t.Field("PlayerSpeakQueue", &EnemyTankCount1::PlayerSpeakQueue);
  t.Method("UpdateTankCount", &EnemyTankCount1::UpdateTankCount);
  t.Method("EnableAfterDelay", &EnemyTankCount1::EnableAfterDelay);
  t.Method("GameComplete", &EnemyTankCount1::GameComplete);
  t.Method("OnEnable_CustomFunc", &EnemyTankCount1::OnEnable_CustomFunc);
  t.Method("AllTankDestroyed", &EnemyTankCount1::AllTankDestroyed);
}

}  // namespace game
