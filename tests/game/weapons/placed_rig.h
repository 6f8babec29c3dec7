#pragma once
// The soldier-mode rig prefab placed in a level with its dog, as a level sets it up.
#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {

// The rig placed in the current scene with a level manager and a dog, wired as a level wires
// them; returns the rig's root, or null when the prefab does not load.
inline engine::GameObject* PlaceRigRoot(testing_support::TestWorld& w) {
  engine::GameObject* level = testing_support::Obj("Level").With<TempGameManager>().With<GameOverAndCompleteHandler>().Build();
  engine::GameObject* dog = testing_support::Obj("Dog").With<DogScript>().With<DogSigth>().Build();
  engine::GameObject* blueprint = w.world().LoadPrefab("player/SoldierPlayer");
  if (!blueprint) return nullptr;
  engine::GameObject* rig = engine::Instantiate(blueprint);
  auto find = [&](const std::string& path) { return rig->transform()->Find(path)->gameObject(); };
  auto* manager = level->GetComponent<TempGameManager>();
  manager->CamObj = find("Look Pivot/Main Camera");
  manager->Control = find("FPS Player");
  manager->MainCanvas = find("Canvas");
  auto* dispatcher = find("FPS Player")->GetComponent<OptimizeCodeForPlayer>();
  dispatcher->dogScript = dog->GetComponent<DogScript>();
  dispatcher->dogSigth = dog->GetComponent<DogSigth>();
  return rig;
}

// The rig placed in a new level scene on a flat "Dirt" floor `across` metres wide, the body at
// (0, 1, 0); returns the rig's root before its first frame, or null when the prefab does not load.
inline engine::GameObject* PlaceRigOnFloor(testing_support::TestWorld& w, float across = 200) {
  w.world().CreateScene("1");
  testing_support::Obj("Ground").Tag("Dirt").At({0, -0.5f, 0}).With<engine::BoxCollider>([across](engine::BoxCollider& b) {
    b.size = {across, 1, across};
  }).Build();
  return PlaceRigRoot(w);
}

// The rig placed in a new level scene; returns its WeaponEffects once started.
inline WeaponEffects* PlaceRig(testing_support::TestWorld& w) {
  w.world().CreateScene("1");
  engine::GameObject* rig = PlaceRigRoot(w);
  auto* fx = rig->transform()->Find("Look Pivot/Main Camera/Weapons")->gameObject()->GetComponent<WeaponEffects>();
  w.StepFrames(3);
  return fx;
}

// The parts of a placed rig that the rig tests reach for, found by their paths in the prefab.
struct ShippedRigParts {
  engine::GameObject* body = nullptr;
  engine::GameObject* pivot = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* weapons = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  InputControl* input = nullptr;
  FPSPlayer* player = nullptr;
  Ironsights* sights = nullptr;
  MovePlayerAndCamera* mover = nullptr;
  SmoothMouseLook* look = nullptr;
  CamAndWeapAnims* anims = nullptr;
  CameraControl* rigControl = nullptr;
  PlayerWeapons* armoury = nullptr;

  void FindParts(engine::GameObject& rig) {
    auto part = [&](const char* path) { return rig.transform()->Find(path)->gameObject(); };
    body = part("FPS Player");
    pivot = part("Look Pivot");
    camera = part("Look Pivot/Main Camera");
    weapons = part("Look Pivot/Main Camera/Weapons");
    walker = body->GetComponent<FPSRigidBodyWalker>();
    input = body->GetComponent<InputControl>();
    player = body->GetComponent<FPSPlayer>();
    sights = body->GetComponent<Ironsights>();
    mover = body->GetComponent<MovePlayerAndCamera>();
    look = pivot->GetComponent<SmoothMouseLook>();
    anims = pivot->GetComponent<CamAndWeapAnims>();
    rigControl = camera->GetComponent<CameraControl>();
    armoury = weapons->GetComponent<PlayerWeapons>();
  }
};

}  // namespace game
