#pragma once
// The soldier-mode rig prefab placed in a level with its dog, as a level sets it up.
#include <string>

#include "engine/Engine.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {

// The rig placed in a level, as a level sets it up; returns its WeaponEffects once started.
inline WeaponEffects* PlaceRig(testing_support::TestWorld& w) {
  w.world().CreateScene("1");
  engine::GameObject* level = testing_support::Obj("Level").With<TempGameManager>().With<GameOverAndCompleteHandler>().Build();
  engine::GameObject* dog = testing_support::Obj("Dog").With<DogScript>().With<DogSigth>().Build();
  engine::GameObject* rig = engine::Instantiate(w.world().LoadPrefab("player/SoldierPlayer"));
  auto find = [&](const std::string& path) { return rig->transform()->Find(path)->gameObject(); };
  auto* manager = level->GetComponent<TempGameManager>();
  manager->CamObj = find("Look Pivot/Main Camera");
  manager->Control = find("FPS Player");
  manager->MainCanvas = find("Canvas");
  auto* dispatcher = find("FPS Player")->GetComponent<OptimizeCodeForPlayer>();
  dispatcher->dogScript = dog->GetComponent<DogScript>();
  dispatcher->dogSigth = dog->GetComponent<DogSigth>();
  auto* fx = find("Look Pivot/Main Camera/Weapons")->GetComponent<WeaponEffects>();
  w.StepFrames(3);
  return fx;
}

}  // namespace game
