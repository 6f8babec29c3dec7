#pragma once
// A small battlefield for the soldier tests: a player, soldiers with every behaviour component,
// walls, the voice channel and a stand-in for the scheduler that ticks the listed soldiers.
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

// Counts the alarms a burst raises, with the shot count at each.
class SpyAllies : public game::AlliesBehavior {
 public:
  std::vector<int> rangeAlerts;  // timesShot when each AlertEveryoneInsideRange came
  std::vector<float> ranges;
  void AlertEveryoneInsideRange(float range) override {
    ranges.push_back(range);
    auto* attack = GetComponent<AttackBehavior>();
    rangeAlerts.push_back(attack ? attack->timesShot : -1);
  }
};

// The scheduler's stand-in: ticks the listed soldiers every `interval` seconds (0: every frame).
class Ticker : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EnemyAI>> soldiers;
  float interval = 0;
  float clock = 0;
  void Update() override {
    clock += engine::Time::deltaTime;
    if (clock + 1e-5f < interval) return;
    clock = 0;
    for (auto& s : soldiers)
      if (EnemyAI* ai = s.get()) ai->Tick();
  }
};

inline const char* kBodyController = R"({
  "parameters": [
    { "name": "Cover", "type": "bool" }, { "name": "Alert", "type": "bool" },
    { "name": "DisableIK", "type": "bool" }, { "name": "MeeleAttack", "type": "bool" },
    { "name": "Airborne", "type": "bool" }, { "name": "Reloading", "type": "bool" },
    { "name": "Reload", "type": "trigger" }, { "name": "Shoot", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Idle", "length": 1, "loop": true },
                            { "name": "JumpingFromTruck", "length": 1 } ] } ] })";

inline const char* kFaceController = R"({
  "parameters": [ { "name": "MeleeAttack", "type": "bool" }, { "name": "AggressiveFace", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Face", "length": 1, "loop": true } ] } ] })";

struct SoldierSpec {
  std::string name = "Soldier";
  Vector3 position{0, 0, 0};
  int team = 1;
  bool ally = false;
  AIstates state = AIstates::patrol;
  bool face = true;          // a face animator
  float sightRadius = 20;
  std::function<void(EnemyAI&)> setup = {};  // editor values, before the first frame
};

struct Soldier {
  GameObject* obj = nullptr;
  EnemyAI* ai = nullptr;
  CharacterStats* stats = nullptr;
  AttackBehavior* attack = nullptr;
  SpyAllies* allies = nullptr;
  engine::Animator* body = nullptr;
  engine::Animator* face = nullptr;
};

class Battlefield : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  Ticker* ticker = nullptr;
  game::EnemiesManager* manager = nullptr;
  game::EnemyVoiceManager* voice = nullptr;
  GameObject* player = nullptr;
  CharacterStats* playerStats = nullptr;
  game::FPSPlayer* fps = nullptr;

  void SetUp() override {
    w.WriteFile("anim/SoldierBody.controller.json", kBodyController);
    w.WriteFile("anim/SoldierFace.controller.json", kFaceController);
    game::TempGameManager::CutsceneOver = true;
    manager = Obj("Enemy Manager").With<game::EnemiesManager>().Build()->GetComponent<game::EnemiesManager>();
    manager->Paused = true;  // the ticker below steps the soldiers, at the pace each test sets
    GameObject* v = Obj("Voice").With<game::EnemyVoiceManager>().Build();
    voice = v->GetComponent<game::EnemyVoiceManager>();
    voice->Init();
    ticker = Obj("Scheduler").With<Ticker>().Build()->GetComponent<Ticker>();
  }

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

  Soldier AddSoldier(const SoldierSpec& spec) {
    GameObject* sight = nullptr;
    GameObject* obj = Obj(spec.name).Layer(15).At(spec.position)
                          .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.center = {0, 1, 0}; })
                          .With<engine::Animator>()
                          .With<engine::NavMeshAgent>()
                          .With<game::UnitControl>()
                          .With<CharacterStats>()
                          .With<game::AI::IKHandler>()
                          .With<game::CommonBehavior>()
                          .With<game::ChaseBehavior>()
                          .With<AttackBehavior>()
                          .With<SpyAllies>()
                          .With<EnemyAI>()
                          .Build();
    sight = Obj("SightSphere").Layer(2)
                .With<engine::SphereCollider>([&spec](engine::SphereCollider& c) {
                  c.radius = spec.sightRadius;
                  c.isTrigger = true;
                  // Targets are handed over by each test; the sphere only gives the sight distance.
                  c.SetEnabled(false);
                })
                .With<game::EnemySightSphere>()
                .Build(obj->transform());
    (void)sight;
    Soldier s;
    s.obj = obj;
    s.ai = obj->GetComponent<EnemyAI>();
    s.stats = obj->GetComponent<CharacterStats>();
    s.stats->team = spec.team;
    s.attack = obj->GetComponent<AttackBehavior>();
    s.allies = obj->GetComponent<SpyAllies>();
    s.body = obj->GetComponent<engine::Animator>();
    s.body->controller = engine::Assets::Load<engine::AnimatorController>("anim/SoldierBody");
    if (spec.face) {
      GameObject* faceObj = Obj("Face").With<engine::Animator>().Build(obj->transform());
      s.face = faceObj->GetComponent<engine::Animator>();
      s.face->controller = engine::Assets::Load<engine::AnimatorController>("anim/SoldierFace");
      s.ai->Enemy_Face_Animator = s.face;
    }
    s.ai->PlayerSoldier = spec.ally;
    s.ai->aiStates = spec.state;
    s.ai->excludeLayers = engine::LayerMask::FromLayers({0, 11, 15});
    if (spec.setup) spec.setup(*s.ai);
    ticker->soldiers.push_back(s.ai);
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

  void Frames(int n = 1) { w.StepFrames(n); }
  void Seconds(float s) { w.StepSeconds(s); }
};

}  // namespace soldier_rig
