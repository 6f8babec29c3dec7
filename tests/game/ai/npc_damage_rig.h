/*
 * Builds small scenes in which a test can drive one NPC's brain, health and weapon directly.
 * SetUp() makes the registry, which the other helpers write to, so it has to run first.
 * AddPlayer() should come before AddNpc(), because an NPC is given the player only if one is there
 * when it is built. AddNpc() assembles the object, activates it, fills in its references and
 * returns an Npc of plain pointers to its parts. Time passes only when the test steps the world
 * `w`.
 */
#pragma once
// NPCs of the simpler brain on flat ground without a walkable mesh: the registry on "NPC Manager",
// the player (capsule, health, walker, armoury), and NPCs built from a spec, optionally with a
// three-part ragdoll and a held weapon. The brains are marked as spawned, so they run no spawn
// sequence of their own; the tests set what the brain would have found.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/LocationDamage.h"
#include "game/ai/NPCAttack.h"
#include "game/ai/NPCRegistry.h"
#include "game/ai/NPCSpawner.h"
#include "game/ai/RemoveBody.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/TempAudioTimer.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace npc_damage_rig {

using engine::GameObject;
using engine::Vector3;
using game::AIR;
using game::CharacterDamage;
using game::LocationDamage;
using game::NPCAttack;
using game::NPCRegistry;
using testing_support::Obj;

// Made for designated initialisers, which must name the fields in the order they are declared
// here.
struct NpcSpec {
  std::string name = "NPC";
  Vector3 position{0, 0, 0};
  int faction = 2;
  bool ragdoll = false;  // hips, chest and head bodies with body parts
  float hitPoints = 100;
};

// A handle that can be copied freely, since it owns nothing. Its pointers are good only while the
// NPC's object lives.
struct Npc {
  GameObject* obj = nullptr;
  AIR* brain = nullptr;
  CharacterDamage* health = nullptr;
  NPCAttack* weapon = nullptr;
  engine::Animator* animator = nullptr;
  GameObject* gun = nullptr;  // the held weapon model
  // Runs parallel to `parts`: index 0 is the hips, 1 the chest and 2 the head. Both stay empty
  // without a ragdoll.
  std::vector<engine::Rigidbody*> bodies;  // hips, chest, head with a ragdoll
  std::vector<LocationDamage*> parts;      // likewise
};

class NpcField : public ::testing::Test {
 protected:
  // Declared first, so it exists before the other members and is destroyed after them.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Keeps the clips alive for the whole test, as weapons are handed plain pointers to them.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  NPCRegistry* registry = nullptr;
  GameObject* player = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  game::FPSPlayer* fps = nullptr;
  game::FPSRigidBodyWalker* walker = nullptr;
  game::PlayerWeapons* armoury = nullptr;
  game::WeaponBehavior* weaponInHand = nullptr;
  engine::AudioSource* pooledSound = nullptr;

  // `dt` is the length of one world step in seconds. A fixture that counts frames as time can
  // choose a rounder one.
  explicit NpcField(float dt = 1.0f / 60.0f) : w(dt) {}

  void SetUp() override {
    registry = Obj("NPC Manager").With<NPCRegistry>().Build()->GetComponent<NPCRegistry>();
  }

  engine::AudioClip* Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 1.0f));
    return clips.back().get();
  }

  // The player standing at a point: a 2 m capsule on layer 11 (eye height for NPCs 0.5 m).
  void AddPlayer(Vector3 at) {
    player = Obj("FPS Player").Tag("Player").Layer(11).At(at)
                 .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
                   // With a height of 2 this puts the capsule's foot at the object's own position,
                   // so `at` is a point on the ground.
                   c.center = {0, 1, 0};
                   c.height = 2;
                 })
                 .With<game::FPSPlayer>()
                 .Build();
    capsule = player->GetComponent<engine::CapsuleCollider>();
    fps = player->GetComponent<game::FPSPlayer>();
    // Global, so a second AddPlayer() replaces the first player here as well as in the members.
    game::FPSPlayer::Instance = fps;
    // The walker and the weapons are kept inactive: the tests use them for their fields and set
    // those by hand, such as the walker's `crouched`.
    walker = Obj("Walker").Inactive().With<game::FPSRigidBodyWalker>().Build(player->transform())
                 ->GetComponent<game::FPSRigidBodyWalker>();
    walker->capsule = capsule;
    armoury = Obj("Weapons").Inactive().With<game::PlayerWeapons>().Build()->GetComponent<game::PlayerWeapons>();
    weaponInHand = Obj("Knife").Inactive().With<game::WeaponBehavior>().Build(armoury->transform())
                       ->GetComponent<game::WeaponBehavior>();
    armoury->CurrentWeaponBehaviorComponent = weaponInHand;
    // The registry must know the player too, apart from the references each NPC gets in AddNpc().
    registry->playerObj = player;
    registry->playerTransform = player->transform();
    registry->FPSWalker = walker;
    engine::Physics::SyncTransforms();
  }

  // Pool entry 0 with one sound player, for the positional sounds.
  void AddSoundPool() {
    GameObject* copy = Obj("Pooled Sound").Inactive().With<engine::AudioSource>().With<game::TempAudioTimer>().Build();
    pooledSound = copy->GetComponent<engine::AudioSource>();
    // Keeps the pooled player silent until something plays it on purpose.
    pooledSound->playOnAwake = false;
    copy->GetComponent<game::TempAudioTimer>()->aSource = pooledSound;
    auto* pool = Obj("Object Pool").At({0, -100, 0}).With<game::OrnObjectPool>().Build()->GetComponent<game::OrnObjectPool>();
    pool->objRegistry.resize(1);
    pool->objRegistry[0].pooledObjs.emplace_back(copy);
  }

  // Everything is attached while the object is inactive and only then switched on, so no component
  // wakes up to a half-built NPC. The references are filled in after that, over whatever the
  // components found themselves.
  Npc AddNpc(const NpcSpec& spec) {
    auto box = [](float size) {
      // `size` is captured by value, since the parameter is gone by the time the builder calls the
      // returned function.
      return [size](engine::BoxCollider& b) { b.size = {size, size, size}; };
    };
    // Without gravity the loose parts stay where they were built, so a test knows where to find
    // them.
    auto freeBody = [](engine::Rigidbody& r) { r.useGravity = false; };
    Obj root = Obj(spec.name).Layer(13).At(spec.position).Inactive()
                   .With<engine::AudioSource>([](engine::AudioSource& s) { s.playOnAwake = false; })
                   .With<engine::Animator>()
                   .With<engine::NavMeshAgent>()
                   .With<AIR>([&spec](AIR& a) {
                     // Set while the object is still inactive, so the brain already has it when
                     // first enabled.
                     a.spawned = true;
                     a.factionNum = spec.faction;
                   })
                   .With<CharacterDamage>([&spec](CharacterDamage& d) { d.hitPoints = spec.hitPoints; })
                   .With<NPCAttack>();
    std::vector<Obj> children;
    if (spec.ragdoll) {
      // Each part is placed relative to its parent: the hips at 1 m, the chest at 1 + 0.5 = 1.5 m
      // and the head at 2 m above the NPC's feet.
      children.push_back(Obj("Hips").Layer(13).At({0, 1, 0}).With<engine::BoxCollider>(box(0.3f))
                             .With<engine::Rigidbody>(freeBody).With<LocationDamage>()
                             .Children({Obj("Chest").Layer(13).At({0, 0.5f, 0}).With<engine::BoxCollider>(box(0.3f))
                                            .With<engine::Rigidbody>(freeBody).With<LocationDamage>()
                                            .Children({Obj("Head").Layer(13).At({0, 0.5f, 0})
                                                           .With<engine::BoxCollider>(box(0.2f))
                                                           .With<engine::Rigidbody>(freeBody)
                                                           .With<LocationDamage>([](LocationDamage& l) {
                                                             l.damageMultiplier = 2;
                                                           })})}));
    }
    // Added with or without a ragdoll, so the lookup of "Gun" below finds it in both cases.
    children.push_back(Obj("Gun").At({0.3f, 1.3f, 0.3f}));
    root.Children(std::move(children));
    GameObject* obj = root.Build();
    obj->SetActive(true);

    Npc n;
    n.obj = obj;
    n.brain = obj->GetComponent<AIR>();
    n.health = obj->GetComponent<CharacterDamage>();
    n.weapon = obj->GetComponent<NPCAttack>();
    n.animator = obj->GetComponent<engine::Animator>();
    n.gun = obj->transform()->Find("Gun")->gameObject();
    if (spec.ragdoll) {
      // The order of the paths sets the order of `bodies` and `parts`, which tests index directly.
      for (const char* path : {"Hips", "Hips/Chest", "Hips/Chest/Head"}) {
        GameObject* part = obj->transform()->Find(path)->gameObject();
        n.bodies.push_back(part->GetComponent<engine::Rigidbody>());
        n.parts.push_back(part->GetComponent<LocationDamage>());
        n.parts.back()->AIComponent = n.brain;
      }
    }
    n.health->gunObj = n.gun->transform();
    // What the brain finds when enabled in a level.
    AIR& b = *n.brain;
    b.NPCRegistryComponent = registry;
    b.NPCAttackComponent = n.weapon;
    b.CharacterDamageComponent = n.health;
    b.AnimatorComponent = n.animator;
    b.agent = obj->GetComponent<engine::NavMeshAgent>();
    // One bit for each layer the brain may see. 11, 13 and 20 are the layers of the player, the
    // NPCs and the lean collider.
    b.searchMask = engine::LayerMask((1 << 0) | (1 << 10) | (1 << 11) | (1 << 13) | (1 << 20));
    // A voice the brain already has is kept, and a second source is added only when there is none.
    if (!b.vocalFx) b.vocalFx = obj->AddComponent<engine::AudioSource>();
    // Emptied first, so colliders the brain may have gathered on waking aren't listed twice. The
    // new list includes the ragdoll's parts.
    b.colliders.clear();
    for (engine::Collider* c : obj->GetComponentsInChildren<engine::Collider>()) b.colliders.emplace_back(c);
    // Without a player these references stay as they are, and a player added later doesn't reach
    // this NPC.
    if (player) {
      b.playerObj = player;
      b.playerTransform = player->transform();
      b.FPSWalker = walker;
      b.PlayerWeaponsComponent = armoury;
      n.weapon->playerObj = player;
      n.weapon->FPSWalker = walker;
    }
    // The brain may have signed itself in when it was enabled, so it is added only if missing and
    // never appears twice.
    bool listed = false;
    for (const auto& r : registry->Npcs) listed = listed || r.get() == n.brain;
    if (!listed) registry->Npcs.emplace_back(n.brain);
    // Lets a test shoot at the new NPC before the first frame has passed.
    engine::Physics::SyncTransforms();
    return n;
  }

  // Compares by identity, so two NPCs with the same name or faction aren't confused.
  bool Listed(const AIR* brain) const {
    for (const auto& r : registry->Npcs)
      if (r.get() == brain) return true;
    return false;
  }
};

}  // namespace npc_damage_rig
