/*
 * Builds the small level the spawner tests share: a paused manager, a player reduced to body and
 * record, three soldier templates and the spawner wired to them. SetUp writes the two controller
 * files first, then the prefabs that name them, then the scene objects, and last hands the
 * templates to the spawner. A test places points, fills the spawner's hand-over field, calls one
 * of its routines and reads the result through Spawned or the spawner's current soldier. The
 * manager, player and input singletons are pointed at this level's objects by hand, so each test
 * gets fresh ones.
 */
#pragma once
// A level for the reinforcement spawners: the scheduler (paused), a player with its character
// record, the spawner service and soldier templates small enough to read. A template's
// behaviours are off, so what a test reads is what the spawner set.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/InstantiatingEnemies.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace spawner_rig {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::EnemyAI;
using AIstates = game::EnemyAI::AIstates;
using testing_support::Obj;

// Bool reads these parameters back by name from a spawned soldier. The layer has no transitions,
// so setting a parameter here does not move the animator to another state.
inline const char* kBodyController = R"({
  "parameters": [ { "name": "Alert", "type": "bool" }, { "name": "Airborne", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Idle", "length": 1, "loop": true },
                            { "name": "JumpingFromTruck", "length": 1 } ] } ] })";

inline const char* kFaceController = R"({
  "parameters": [ { "name": "MeleeAttack", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Face", "length": 1, "loop": true } ] } ] })";

// Root: capsule, animator, agent and the soldier's behaviours (off). Child 0 "Model" holds the
// face and, as its third child, the body mesh; "Head" has its own capsule.
inline std::string SoldierPrefab(const std::string& name) {
  // The name is spliced between two raw strings, so it must not need JSON escaping. The numbers
  // under ref are ids inside this document: 5 is the face, 4 the head. The descent speed of 0.5 is
  // the value the speed 0 row expects to find unchanged.
  return R"({ "id": 1, "name": ")" + name + R"(", "layer": 15, "components": [
      { "type": "CapsuleCollider", "fields": { "center": [0, 1, 0] } },
      { "type": "Animator", "fields": { "controller": { "asset": "anim/SoldierBody" } } },
      { "type": "NavMeshAgent", "enabled": false },
      { "type": "CharacterStats", "enabled": false },
      { "type": "AttackBehavior", "enabled": false },
      { "type": "AirborneLogic", "enabled": false, "fields": { "moveSpeed": 0.5 } },
      { "type": "EnemyAI", "enabled": false,
        "fields": { "Enemy_Face_Animator": { "ref": 5 }, "Head": { "ref": 4 } } } ],
    "children": [
      { "id": 2, "name": "Model", "children": [
          { "id": 5, "name": "Face", "components": [
              { "type": "Animator", "fields": { "controller": { "asset": "anim/SoldierFace" } } } ] },
          { "id": 6, "name": "Gear" },
          { "id": 3, "name": "Body" } ] },
      { "id": 4, "name": "Head", "position": [0, 1.7, 0], "components": [ { "type": "CapsuleCollider" } ] },
      { "id": 7, "name": "Sight", "components": [ { "type": "EnemySightSphere" } ] } ] })";
}

class SpawnerLevel : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // The raw pointers are only borrowed; the fixture deletes none of them. foot, para and rider are
  // loaded prefabs, not soldiers standing in the level.
  game::EnemiesManager* manager = nullptr;
  game::InstantiatingEnemies* spawner = nullptr;
  GameObject* player = nullptr;
  CharacterStats* playerStats = nullptr;
  engine::CapsuleCollider* playerBody = nullptr;
  GameObject* foot = nullptr;
  GameObject* para = nullptr;
  GameObject* rider = nullptr;

  void SetUp() override {
    w.WriteFile("anim/SoldierBody.controller.json", kBodyController);
    w.WriteFile("anim/SoldierFace.controller.json", kFaceController);
    foot = Template("Foot");
    para = Template("Para");
    rider = Template("Rider");
    manager = Obj("Enemy Manager").With<game::EnemiesManager>([](game::EnemiesManager& m) { m.Paused = true; })
                  .Build()->GetComponent<game::EnemiesManager>();
    game::EnemiesManager::Instance = manager;
    // The player's own behaviours stay off: only its body, record and place are read.
    player = Obj("FPS Player").Tag("Player").Layer(11)
                 .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.center = {0, 1, 0}; })
                 .With<CharacterStats>([](CharacterStats& s) { s.team = 0; })
                 .With<game::FPSPlayer>([](game::FPSPlayer& p) { p.SetEnabled(false); })
                 .With<game::InputControl>([](game::InputControl& i) { i.SetEnabled(false); })
                 .Build();
    game::FPSPlayer::Instance = player->GetComponent<game::FPSPlayer>();
    game::InputControl::Instance = player->GetComponent<game::InputControl>();
    playerStats = player->GetComponent<CharacterStats>();
    playerBody = player->GetComponent<engine::CapsuleCollider>();
    spawner = Obj("Spawner").With<game::InstantiatingEnemies>([this](game::InstantiatingEnemies& s) {
      s.InstantiateEnemyObj = foot;
      s.InstantiateAirborneEnemyObj = para;
      s.InstantiateTruckEnemyObj = rider;
    }).Build()->GetComponent<game::InstantiatingEnemies>();
  }

  // Returns the loaded prefab, not a copy. A field changed on it before a hand-over shows up in
  // the soldiers made from it afterwards, which is how the slot table sets MP40_Enemy.
  GameObject* Template(const std::string& name) {
    w.WritePrefab("test/" + name, SoldierPrefab(name));
    return w.world().LoadPrefab("test/" + name);
  }

  // yaw is in degrees about the vertical axis.
  GameObject* Point(const std::string& name, Vector3 at, float yaw = 0) {
    GameObject* p = Obj(name).At(at).Build();
    p->transform()->SetEulerAngles({0, yaw, 0});
    return p;
  }

  // Live copies of a template, in creation order.
  std::vector<GameObject*> Spawned(const std::string& templateName) const {
    std::vector<GameObject*> out;
    for (EnemyAI* ai : engine::FindObjectsOfType<EnemyAI>(true)) {
      // Instantiated copies carry the template's name plus this suffix. The exact match leaves out
      // the caller object, which has an EnemyAI too, and copies of the other templates.
      if (ai->gameObject()->GetName() == templateName + "(Clone)") out.push_back(ai->gameObject());
    }
    return out;
  }

  // Looks at the animator on the soldier's root; the face has its own, reached through
  // Enemy_Face_Animator.
  static bool Bool(GameObject* soldier, const std::string& name) {
    return soldier->GetComponent<engine::Animator>()->GetBool(name);
  }
};

}  // namespace spawner_rig
