/*
 * Builds a complete scene in NpcWorld's constructor, after which a test adds NPCs and walls,
 * changes the player or weapon, and steps frames through w. AddNpc returns an Npc, a set of plain
 * pointers through which the test reads the brain, agent and animator. Objects whose components
 * need values at start-up are built inactive, filled in and then activated, and that order must be
 * kept. Code that moves or adds colliders outside a frame syncs the physics transforms afterwards.
 */
#pragma once
// A small field for the NPC brain: a walkable floor, the player (capsule, lean object, walker,
// armoury with one weapon) behind the main camera's rig, the "NPC Manager" registry, and NPCs
// made with their editor values set before they are enabled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ObjectBuilder.h"
#include "support/SeededRandom.h"
#include "support/TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/ai/NPCRegistry.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace npc_rig {

using engine::GameObject;
using engine::Vector3;
using game::AIR;
using testing_support::Obj;

// Just the two parameters that Npc reads back, AnimState and Attack. The one looping state has no
// transitions, so tests check the parameters and not the state being played.
inline const char* kNpcController = R"({
  "parameters": [ { "name": "AnimState", "type": "int" }, { "name": "Attack", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Idle", "length": 1, "loop": true } ] } ] })";

// The pointers do not own anything and dangle once the object is destroyed. A test whose NPCs may
// be removed keeps an engine::Ref instead.
struct Npc {
  GameObject* obj = nullptr;
  AIR* ai = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* anim = nullptr;

  Vector3 position() const { return obj->transform()->position(); }
  int animState() const { return anim->GetInteger("AnimState"); }
  // Counts how often the trigger was set, so a shot still counts after the trigger has been
  // consumed.
  int shots() const { return anim->TriggerCount("Attack"); }
};

class NpcWorld {
 public:
  testing_support::TestWorld w;
  testing_support::SeededRandom seeded{7};
  // Held by unique_ptr so that the raw pointers returned by Clip stay valid when the vector grows.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  GameObject* player = nullptr;
  game::FPSRigidBodyWalker* walker = nullptr;
  game::WeaponBehavior* weapon = nullptr;
  // Stays null when the world is built without the manager.
  game::NPCRegistry* registry = nullptr;

  explicit NpcWorld(bool withManager = true) {
    // Must be written before the first AddNpc, which loads it as anim/Npc.
    w.WriteFile("anim/Npc.controller.json", kNpcController);
    // The box is 1 thick and centred at -0.5, so its top is at y = 0. It reaches 40 m from the
    // origin each way, which leaves a point such as (200, 0, 200) off the mesh.
    Obj("Ground").At({0, -0.5f, 0})
        .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {80, 1, 80}; })
        .Build();
    // The mask takes in layer 0 alone, so the player on layer 11 and the NPCs on layer 13 are not
    // part of the walkable surface.
    Obj("Walkable").With<engine::NavMeshSurface>([](engine::NavMeshSurface& s) { s.layerMask = 1 << 0; }).Build();

    player = Obj("FPS Player").Tag("Player").Layer(11).At({0, 0, 0}).Inactive()
                 .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
                   // Centre 1 and height 2 put the feet at the object's origin, so a position at y
                   // = 0 stands on the ground.
                   c.center = {0, 1, 0};
                   c.height = 2;
                 })
                 .Children({Obj("Lean").At({0, 1.5f, 0})})
                 .Build();
    walker = player->AddComponent<game::FPSRigidBodyWalker>();
    // Assigned while the player is still inactive, so the walker already has it when it is
    // enabled.
    walker->leanObj = player->transform()->Find("Lean")->gameObject();
    player->SetActive(true);

    GameObject* weapons = Obj("Weapons").With<game::PlayerWeapons>().Build();
    GameObject* gun = Obj("Rifle").Inactive().With<game::WeaponBehavior>().Build(weapons->transform());
    weapon = gun->GetComponent<game::WeaponBehavior>();
    // Disabling has to come before the activation below, or the component would be enabled along
    // with its object.
    weapon->SetEnabled(false);  // its own start-up is not what these tests are about
    gun->SetActive(true);
    // This is the same weapon whose shootStartTime FiredAgo sets, so a test can fake a shot
    // without firing.
    weapons->GetComponent<game::PlayerWeapons>()->CurrentWeaponBehaviorComponent = weapon;

    Obj("Main Camera").Tag("MainCamera")
        .With<engine::Camera>()
        .With<game::CameraControl>([this, weapons](game::CameraControl& c) {
          c.playerObj = player;
          c.weaponObj = weapons;
        })
        .Build();
    if (withManager) {
      registry = Obj("NPC Manager").With<game::NPCRegistry>().Build()->GetComponent<game::NPCRegistry>();
    }
    engine::Physics::SyncTransforms();
  }

  // An NPC on layer 13 facing `yaw` degrees; `setup` sets its editor values before it is enabled.
  Npc AddNpc(const std::string& name, Vector3 at, float yaw, const std::function<void(AIR&)>& setup = {}) {
    GameObject* obj = Obj(name).Layer(13).At(at).Inactive()
                          .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
                            c.center = {0, 1, 0};
                            c.height = 2;
                            c.radius = 0.4f;
                          })
                          .With<engine::NavMeshAgent>()
                          .With<engine::Animator>([](engine::Animator& a) {
                            a.controller = engine::Assets::Load<engine::AnimatorController>("anim/Npc");
                          })
                          .With<AIR>()
                          .Build();
    // Yaw 0 faces +z. With the player at the origin and the NPC at positive z, 180 faces the
    // player and 0 faces away.
    obj->transform()->SetRotation(engine::Euler(0, yaw, 0));
    Npc n{obj, obj->GetComponent<AIR>(), obj->GetComponent<engine::NavMeshAgent>(), obj->GetComponent<engine::Animator>()};
    // Defaults go in before setup runs, so a test can override them, for example with 0 to hold an
    // NPC in place.
    n.ai->walkSpeed = 3;
    n.ai->runSpeed = 5;
    // The default argument is an empty function, and calling that would throw.
    if (setup) setup(*n.ai);
    obj->SetActive(true);
    return n;
  }

  // A wall across the x axis at `z`, tall enough to hide the player.
  void AddWall(float z) {
    // Centred at 1.5 and 3 tall, it stands on the ground. It spans x from -10 to 10, so an NPC can
    // still walk round its ends.
    Obj("Wall").At({0, 1.5f, z}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {20, 3, 0.5f}; }).Build();
    engine::Physics::SyncTransforms();
  }

  engine::AudioClip* Clip(const std::string& name, float length = 1) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, length));
    return clips.back().get();
  }

  void MovePlayer(Vector3 to) {
    player->transform()->SetPosition(to);
    engine::Physics::SyncTransforms();
  }

  // The player's weapon went off `age` seconds ago.
  void FiredAgo(float age) { weapon->shootStartTime = engine::Time::time - age; }

  // Steps frames until `done` holds or `seconds` pass; true when it held.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // The cast drops a fraction of a frame, so the wait may be slightly shorter than asked.
    const int frames = static_cast<int>(seconds / w.dt());
    for (int i = 0; i < frames; ++i) {
      // Tested before stepping, so a condition that already holds costs no frame.
      if (done()) return true;
      w.StepFrames(1);
    }
    // Catches a condition that became true in the last frame stepped.
    return done();
  }

  // Takes its vectors by value, so flattening them does not touch the caller's.
  static float FlatDistance(Vector3 a, Vector3 b) {
    a.y = 0;
    b.y = 0;
    return engine::Distance(a, b);
  }
};

}  // namespace npc_rig
