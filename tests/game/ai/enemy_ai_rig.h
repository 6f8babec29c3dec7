#pragma once
// A small battlefield for the soldier tests: the shipped soldier prefabs placed in a bare level,
// stepped by the level's own soldier scheduler (the enemy manager with its voice channel), with
// a player and walls.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/ChaseBehavior.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/IKHandler.h"
#include "game/ai/UnitControl.h"
#include "game/ai/weaponmanager.h"
#include "game/core/OrnObjectPool.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace soldier_rig {

using engine::GameObject;
using engine::Vector3;
using game::AttackBehavior;
using game::CharacterStats;
using game::EnemyAI;
using AIstates = game::EnemyAI::AIstates;
using testing_support::Obj;

struct SoldierSpec {
  std::string name = "Soldier";
  Vector3 position{0, 0, 0};
  int team = 1;
  bool ally = false;  // the ally prefab instead of the enemy one
  AIstates state = AIstates::patrol;
  bool face = true;          // the model's face animator is used
  float sightRadius = 20;
  bool liveSight = false;
  // On the scheduler's every-cycle list (stepped each frame, as the level steps a soldier in cover);
  // otherwise only in its rotation of five soldiers a cycle.
  bool everyCycle = true;    // the sight sphere's trigger finds targets itself; else each test hands them over
  std::function<void(EnemyAI&)> setup = {};  // editor values, before the first frame
};

struct Soldier {
  GameObject* obj = nullptr;
  EnemyAI* ai = nullptr;
  CharacterStats* stats = nullptr;
  AttackBehavior* attack = nullptr;
  game::AlliesBehavior* allies = nullptr;
  engine::Animator* body = nullptr;
  engine::Animator* face = nullptr;
};

class Battlefield : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  game::EnemiesManager* manager = nullptr;
  game::EnemyVoiceManager* voice = nullptr;
  GameObject* player = nullptr;
  CharacterStats* playerStats = nullptr;
  game::FPSPlayer* fps = nullptr;

  void SetUp() override {
    w.world().CreateScene("level");
    game::TempGameManager::CutsceneOver = true;
    // The level's soldier scheduler, as the shipped scenes hold it: the manager with its voice channel.
    GameObject* m = Obj("Enemy Manager").With<game::EnemiesManager>().With<engine::AudioSource>()
                        .With<game::EnemyVoiceManager>().Build();
    manager = m->GetComponent<game::EnemiesManager>();
    voice = m->GetComponent<game::EnemyVoiceManager>();
    voice->Init();
    w.StepFrames(1);  // the manager's first frame starts its stepping cycle
  }

  // The soldiers placed so far are stepped by the test from now on, not by the scheduler
  // (soldiers placed later still are).
  void StepByHand() {
    for (const auto& ai : placed_) byHand_.push_back(ai);
    placed_.clear();
  }
  // Back to the scheduler's every-cycle list.
  void Reschedule(const Soldier& s) {
    std::erase_if(byHand_, [&](const engine::Ref<EnemyAI>& r) { return r == s.ai; });
    EveryCycle(s);
  }
  // Steps `s` on every cycle of the scheduler (as the level does for a soldier in cover), so it is
  // stepped every frame whatever else the scheduler holds.
  void EveryCycle(const Soldier& s) { manager->overrideUpdateOrder.push_back(s.ai); }

  // The player: layer 11, tagged, a capsule, its character record on the other side (team 0).
  void AddPlayer(Vector3 at) {
    player = Obj("FPS Player").Tag("Player").Layer(11).At(at)
                 .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.center = {0, 1, 0}; })
                 .With<CharacterStats>([](CharacterStats& s) { s.team = 0; })
                 .With<game::FPSPlayer>()
                 .Build();
    fps = player->GetComponent<game::FPSPlayer>();
    game::FPSPlayer::Instance = fps;
    playerStats = player->GetComponent<CharacterStats>();
    Sync();
  }

  // The shipped soldier (the ally prefab for an ally) with the values a scene would set.
  Soldier AddSoldier(const SoldierSpec& spec) {
    GameObject* obj = engine::Instantiate(
        w.world().LoadPrefab(spec.ally ? "soldiers/AllySoldier" : "soldiers/EnemySoldier"), spec.position,
        engine::Quaternion{1, 0, 0, 0});
    EXPECT_NE(obj, nullptr);
    obj->SetName(spec.name);
    Soldier s;
    s.obj = obj;
    s.ai = obj->GetComponent<EnemyAI>();
    s.stats = obj->GetComponent<CharacterStats>();
    s.stats->team = spec.team;
    s.attack = obj->GetComponent<AttackBehavior>();
    s.allies = obj->GetComponent<game::AlliesBehavior>();
    s.body = obj->GetComponent<engine::Animator>();
    auto* sphere = obj->GetComponentInChildren<engine::SphereCollider>();
    sphere->radius = spec.sightRadius;
    if (!spec.liveSight) sphere->SetEnabled(false);
    s.face = s.ai->Enemy_Face_Animator.get();
    if (!spec.face) {
      s.ai->Enemy_Face_Animator = nullptr;
      s.face = nullptr;
    }
    s.ai->aiStates = spec.state;
    if (spec.setup) spec.setup(*s.ai);
    if (spec.everyCycle) EveryCycle(s);
    placed_.push_back(s.ai);
    Sync();
    return s;
  }

  GameObject* AddWall(Vector3 at, Vector3 size = {0.2f, 4, 4}, const std::string& name = "Wall") {
    GameObject* wall = Obj(name).At(at).With<engine::BoxCollider>([size](engine::BoxCollider& b) { b.size = size; }).Build();
    Sync();
    return wall;
  }

  // The voice channel with one line for each offered type, each in its own slot.
  void AuthorVoices() {
    using game::VoiceType;
    const VoiceType types[] = {VoiceType::seesThePlayer, VoiceType::attacking, VoiceType::chassing,
                               VoiceType::goingToCover, VoiceType::reloading};
    voice->audioClipsToBePlayed.clear();
    for (VoiceType t : types) voice->audioClipsToBePlayed.push_back({t, nullptr});
    voice->IndexOf_seesThePlayer = 0;
    voice->IndexOf_attacking = 1;
    voice->IndexOf_chassing = 2;
    voice->IndexOf_goingToCover = 3;
    voice->IndexOf_reloading = 4;
    voice->Priority = {"seesThePlayer", "attacking", "chassing", "goingToCover", "reloading"};
    game::EnemyVoiceClips* sets[] = {&voice->seesThePlayer, &voice->attacking, &voice->chassing,
                                     &voice->goingToCover, &voice->reloading};
    for (game::EnemyVoiceClips* set : sets) {
      clips.push_back(std::make_unique<engine::AudioClip>("line", 1.0f));
      set->audioclips = {clips.back().get()};
      set->counter = 0;
    }
  }

  // A trail pool whose entry 20 holds line renderers.
  game::OrnObjectPool* AddTrailPool(int size = 4) {
    GameObject* trail = Obj("Trail").Inactive().With<engine::LineRenderer>().Build();
    auto* pool = Obj("Object Pool").At({0, -100, 0}).With<game::OrnObjectPool>().Build()->GetComponent<game::OrnObjectPool>();
    pool->objRegistry.resize(21);
    pool->objRegistry[20].blueprint = trail;
    pool->objRegistry[20].poolSize = size;
    pool->Init();
    return pool;
  }

  // Collider fields written after creation reach the physics world at its next step; tests that
  // query at once apply them first.
  void Sync() { engine::Physics::SyncTransforms(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The soldiers stepped by hand stay on the scheduler's lists, as the level keeps them, but
      // refuse its steps while the frame runs.
      std::vector<std::pair<engine::Ref<EnemyAI>, bool>> held;
      for (const auto& r : byHand_) {
        if (EnemyAI* ai = r.get()) {
          held.emplace_back(r, ai->RunUpdate);
          ai->RunUpdate = false;
        }
      }
      w.StepFrames(1);
      for (auto& [r, run] : held)
        if (EnemyAI* ai = r.get()) ai->RunUpdate = run;
    }
  }
  // Steps a soldier taken off the scheduler (StepByHand) once per frame, before the frame runs its
  // delayed calls: the state a delayed change leads to can be seen before the next step acts on it
  // (on the scheduler the next step runs in the same frame as the change).
  void Step(const Soldier& s, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      s.ai->Tick();
      Frames(1);
    }
  }
  // Whole frames until that much time passed, as the world counts them.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil((s - 1e-6f) / w.dt()))); }

 private:
  std::vector<engine::Ref<EnemyAI>> placed_;
  std::vector<engine::Ref<EnemyAI>> byHand_;

};

}  // namespace soldier_rig
