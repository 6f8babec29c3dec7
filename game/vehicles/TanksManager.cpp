/*
 * Switches the scene over to one of three player tanks. The chooser methods differ in the model
 * and aim height they pass to Choose, which shows that model, hides the others, moves the enemies'
 * aim point onto it and gives its transform to the orbit camera. The cutscene variant also sets
 * the tank's start pose.
 */
#include "game/vehicles/TanksManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/missions/TempGameManager.h"
#include "game/vehicles/KrellCamera.h"

namespace game {

namespace {

// Where the enemies aim on each hull: the turret ring.
constexpr float kRussianAimHeight = 1.44f;
constexpr float kAmericanAimHeight = 0.97f;

}  // namespace

engine::Ref<TanksManager> TanksManager::Instance;

KESTREL_STATICS(TanksManager) { TanksManager::Instance = nullptr; }

// Needs the three models, EnemyTarget and a KrellCamera on CameraObj or above it. The chosen model
// is left out when the others are switched off, so choosing the tank already in use keeps it
// shown.
void TanksManager::Choose(const engine::Ref<engine::GameObject>& model, float targetHeight) {
  engine::GameObject& chosen = *model;
  chosen.SetActive(true);
  for (const engine::Ref<engine::GameObject>* other : {&RussianTank, &RussianTank2, &AmericanTank2}) {
    if (other->get() != &chosen) (**other).SetActive(false);
  }
  PlayerTank = model;
  engine::Transform* target = EnemyTarget->transform();
  target->SetParent(chosen.transform());
  // Set after the reparenting, because a local position counts from the new parent; the aim point
  // then moves with the hull.
  target->SetLocalPosition({0, targetHeight, 0});
  target->SetRotation(engine::kIdentity);
  auto* camera = CameraObj->GetComponentInParent<KrellCamera>();
  engine::Ref<KrellCamera>(camera)->tank = chosen.transform();
}

void TanksManager::RussianTank_Active() { Choose(RussianTank, kRussianAimHeight); }

void TanksManager::RussianTank2_Active() {
  Choose(RussianTank2, kRussianAimHeight);
  engine::Debug::Log("1Player Tank is " + PlayerTank->GetName());
}

void TanksManager::AmericanTank2_Active() { Choose(AmericanTank2, kAmericanAimHeight); }

void TanksManager::RussianTank_Active_CUTSCENE() {
  RussianTank2_Active();
  Instance->PlayerTank = RussianTank2;
  engine::Transform* tank = RussianTank2->transform();
  tank->SetLocalEulerAngles({-0.756f, -15.5f, -0.007f});
  const auto& starts = TempGameManager::Instance->Player_Positions_AcordToLevel;
  // Takes the first start position whatever the level, so the list needs at least one entry.
  tank->SetPosition(starts.at(0));
}

void TanksManager::ActiveTank() {
  // Replaces any stored choice, so later reads of this key give 3 until something else writes it.
  engine::PlayerPrefs::SetInt("Tank", 3);
  // Model 3 has no chooser: with the value just stored this picks nothing.
  switch (engine::PlayerPrefs::GetInt("Tank")) {
    case 1: RussianTank_Active(); break;
    case 2: RussianTank2_Active(); break;
    case 4: AmericanTank2_Active(); break;
    default: break;
  }
}

void TanksManager::AmericanTank_Active() {}

KESTREL_COMPONENT(TanksManager, Behaviour) {
  t.Field("RussianTank", &TanksManager::RussianTank);
  t.Field("RussianTank2", &TanksManager::RussianTank2);
  t.Field("AmericanTank2", &TanksManager::AmericanTank2);
  t.Field("EnemyTarget", &TanksManager::EnemyTarget);
  t.Field("CameraObj", &TanksManager::CameraObj);
  t.Field("PlayerTank", &TanksManager::PlayerTank);
  t.Method("RussianTank_Active", &TanksManager::RussianTank_Active);
  t.Method("RussianTank2_Active", &TanksManager::RussianTank2_Active);
  t.Method("AmericanTank2_Active", &TanksManager::AmericanTank2_Active);
  t.Method("RussianTank_Active_CUTSCENE", &TanksManager::RussianTank_Active_CUTSCENE);
  t.Method("ActiveTank", &TanksManager::ActiveTank);
  t.Method("AmericanTank_Active", &TanksManager::AmericanTank_Active);
}

}  // namespace game
