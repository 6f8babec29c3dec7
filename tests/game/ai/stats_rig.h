#pragma once
// A small soldier rig for the stats, death, scheduler, sight and movement tests: a root with body
// animator, stats, movement, aiming, agent and capsule, a weapon child (holding no model) and a
// face animator, plus the sound service with its three death clips. The soldier AI is a test
// double that keeps its first frame to itself (the tests wire the soldier) and counts its ticks.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/IKHandler.h"
#include "game/ai/UnitControl.h"
#include "game/ai/weaponmanager.h"
#include "game/core/SoundEffectsHelper.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace ai_rig {

class TestSoldierAI : public game::EnemyAI {
 public:
  void Start() override {}
  void Tick() override { tickFrames.push_back(engine::Time::frameCount); }
  void LessUpdate() override {}
  int ticks() const { return static_cast<int>(tickFrames.size()); }
  std::vector<long long> tickFrames;
};

inline constexpr const char* kBodyController = R"({
  "parameters": [
    { "name": "MeeleAttack", "type": "bool" }, { "name": "Reloading", "type": "bool" },
    { "name": "Stealth", "type": "bool" }, { "name": "Aim", "type": "bool" }, { "name": "Alert", "type": "bool" },
    { "name": "onAir", "type": "bool" }, { "name": "Forward", "type": "float" }, { "name": "Stance", "type": "float" },
    { "name": "Shoot", "type": "trigger" } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
    { "name": "Idle", "length": 1, "loop": true }, { "name": "Searching", "length": 3 },
    { "name": "GrenadeDeath", "length": 3 }, { "name": "GrenadeDeath2", "length": 3 }, { "name": "headshot", "length": 3 },
    { "name": "death_from_the_back", "length": 3 }, { "name": "death_from_front_headshot", "length": 3 },
    { "name": "death_from_back_headshot", "length": 3 }, { "name": "death_impact", "length": 3 } ] } ] })";

inline constexpr const char* kFaceController = R"({
  "parameters": [ { "name": "HeadShoot_Die2", "type": "bool" }, { "name": "Die1", "type": "bool" },
    { "name": "Die2", "type": "bool" }, { "name": "Die3", "type": "bool" } ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Neutral", "states": [ { "name": "Neutral", "loop": true }, { "name": "EyeClosed" } ] },
    { "name": "Mouth", "states": [ { "name": "Still", "loop": true } ] },
    { "name": "Brows", "states": [ { "name": "Still", "loop": true } ] } ] })";

inline const char* const kBodyStates[] = {"Idle", "Searching", "GrenadeDeath", "GrenadeDeath2", "headshot",
                                          "death_from_the_back", "death_from_front_headshot",
                                          "death_from_back_headshot", "death_impact"};

struct Soldier {
  engine::GameObject* root = nullptr;
  game::CharacterStats* stats = nullptr;
  TestSoldierAI* ai = nullptr;  // null for a character without the soldier AI
  game::EnemyAI* brain = nullptr;  // the soldier AI, the test double's or the shipped soldier's
  engine::Animator* anim = nullptr;
  engine::Animator* face = nullptr;
  engine::Animator* model = nullptr;  // gone once the movement is set up
  engine::NavMeshAgent* agent = nullptr;
  game::UnitControl* unit = nullptr;
  game::AI::IKHandler* ik = nullptr;
  game::AI::weaponmanager* weapons = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
};

// Tag for a world on the source tree's content, for the shipped soldiers only (Shipped).
struct ShippedContent {};

class SoldierWorld {
 public:
  explicit SoldierWorld(float dt = 1.0f / 60.0f) : w(dt) {
    w.WriteFile("anim/SoldierBody.controller.json", kBodyController);
    w.WriteFile("anim/SoldierFace.controller.json", kFaceController);
    Setup();
  }
  explicit SoldierWorld(ShippedContent) { Setup(); }

 private:
  void Setup() {
    w.world().CreateScene("level");
    engine::GameObject* sfx = engine::GameObject::Create("SoundEffects");
    sfxSource = sfx->AddComponent<engine::AudioSource>();
    sounds = sfx->AddComponent<game::SoundEffectsHelper>();
    sounds->audioSource = sfxSource;
    for (const char* name : {"Die1", "Die2", "Die3"}) clips.push_back(std::make_unique<engine::AudioClip>(name, 1.0f));
    sounds->Die1 = clips[0].get();
    sounds->Die2 = clips[1].get();
    sounds->Die3 = clips[2].get();
  }

 public:

  // A soldier at `position`; `withAI` false builds a character hosted without the soldier AI.
  Soldier Make(const std::string& name, engine::Vector3 position = {0, 0, 0}, bool withAI = true) {
    Soldier s;
    s.root = engine::GameObject::Create(name);
    s.root->layer = 15;
    s.root->transform()->SetPosition(position);
    s.anim = s.root->AddComponent<engine::Animator>();
    s.anim->controller = engine::Assets::Load<engine::AnimatorController>("anim/SoldierBody");
    s.capsule = s.root->AddComponent<engine::CapsuleCollider>();
    s.agent = s.root->AddComponent<engine::NavMeshAgent>();
    s.stats = s.root->AddComponent<game::CharacterStats>();
    s.unit = s.root->AddComponent<game::UnitControl>();
    s.ik = s.root->AddComponent<game::AI::IKHandler>();
    // The imported model's own animator; the movement set-up hands its rig to the root and removes it.
    engine::GameObject* model = engine::GameObject::Create(name + " Model");
    model->transform()->SetParent(s.root->transform(), false);
    s.model = model->AddComponent<engine::Animator>();
    if (withAI) {
      s.ai = s.root->AddComponent<TestSoldierAI>();
      s.brain = s.ai;
      s.ai->charStats = s.stats;
      s.ai->plControl = s.unit;
      s.ai->anim = s.anim;
      s.stats->enAI = s.ai;  // as the stats' set-up finds it
      engine::GameObject* faceObj = engine::GameObject::Create(name + " Face");
      faceObj->transform()->SetParent(s.root->transform(), false);
      s.face = faceObj->AddComponent<engine::Animator>();
      s.face->controller = engine::Assets::Load<engine::AnimatorController>("anim/SoldierFace");
      s.ai->Enemy_Face_Animator = s.face;
    }
    engine::GameObject* weaponObj = engine::GameObject::Create("Weapons");
    weaponObj->transform()->SetParent(s.root->transform(), false);
    s.weapons = weaponObj->AddComponent<game::AI::weaponmanager>();
    s.weapons->HoldWeapon = false;  // no weapon model to hold
    return s;
  }

  // The shipped enemy soldier (soldiers/EnemySoldier) at `position`, with its own brain, body and
  // face; nobody steps it here (there is no player), it only lives its first frame and dies.
  Soldier Shipped(const std::string& name, engine::Vector3 position = {0, 0, 0}) {
    Soldier s;
    s.root = engine::Instantiate(w.world().LoadPrefab("soldiers/EnemySoldier"), position, engine::Quaternion{1, 0, 0, 0});
    EXPECT_NE(s.root, nullptr);
    s.root->SetName(name);
    s.brain = s.root->GetComponent<game::EnemyAI>();
    s.stats = s.root->GetComponent<game::CharacterStats>();
    s.anim = s.root->GetComponent<engine::Animator>();
    s.face = s.brain->Enemy_Face_Animator.get();
    s.agent = s.root->GetComponent<engine::NavMeshAgent>();
    s.unit = s.root->GetComponent<game::UnitControl>();
    s.ik = s.root->GetComponent<game::AI::IKHandler>();
    s.weapons = s.root->GetComponentInChildren<game::AI::weaponmanager>();
    s.capsule = s.root->GetComponent<engine::CapsuleCollider>();
    return s;
  }

  // The body animator's current state, after the animators ran.
  static std::string State(engine::Animator* a, int layer = 0) {
    const auto info = a->GetCurrentAnimatorStateInfo(layer);
    for (const auto& st : a->controller->layers.at(static_cast<std::size_t>(layer)).states)
      if (info.IsName(st.name)) return st.name;
    return "(none)";
  }

  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& p : sfxSource->played()) out.push_back(p.clip);
    return out;
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::AudioSource* sfxSource = nullptr;
  game::SoundEffectsHelper* sounds = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace ai_rig
