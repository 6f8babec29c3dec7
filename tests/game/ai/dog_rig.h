#pragma once
// The dog companion on a real walkable mesh: the player with its back point and camera, the dog
// with its agent and animator, the player's dog sight with the attack button and dog cameras, the
// sound service, and a dispatcher stand-in that ticks the dog and its sight as the player does.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/EnemyCount.h"
#include "walking_rig.h"

namespace dog_rig {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::DogScript;
using game::DogSigth;
using soldier_rig::Soldier;
using soldier_rig::SoldierSpec;
using testing_support::Obj;

inline const char* kDogController = R"({
  "parameters": [ { "name": "Run", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Idle", "length": 2, "loop": true }, { "name": "Run", "length": 0.6, "loop": true },
                            { "name": "Death01", "length": 1 }, { "name": "New_Add_Attack", "length": 8.75 },
                            { "name": "New_Add_Attack2", "length": 4.1 } ] } ] })";

// The soldier's body with the two states a bitten soldier plays.
inline const char* kBittenBodyController = R"({
  "parameters": [
    { "name": "Cover", "type": "bool" }, { "name": "Alert", "type": "bool" },
    { "name": "DisableIK", "type": "bool" }, { "name": "MeeleAttack", "type": "bool" },
    { "name": "Airborne", "type": "bool" }, { "name": "Reloading", "type": "bool" },
    { "name": "Reload", "type": "trigger" }, { "name": "Shoot", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Idle", "length": 1, "loop": true },
                            { "name": "DogAttackResponse", "length": 8.75 },
                            { "name": "DogAttackResponse2", "length": 4.1 } ] } ] })";

inline const char* kChargeController = R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Charge" } ] } ] })";

// The player's dispatcher, for the dog's two calls.
class DogDriver : public engine::Behaviour {
 public:
  engine::Ref<DogScript> dog;
  engine::Ref<DogSigth> sight;
  void Start() override { dog->Init(); }
  void Update() override {
    dog->Tick();
    sight->Tick();
  }
};

class SpyCount : public game::EnemyCount {
 public:
  int panels = 0;
  void ActiveObjectivePanel() override { ++panels; }
};

class DogField : public soldier_rig::WalkingField {
 protected:
  DogScript* dog = nullptr;
  DogSigth* sight = nullptr;
  engine::Animator* dogAnim = nullptr;
  GameObject* back = nullptr;
  GameObject* button = nullptr;
  GameObject* ring = nullptr;
  engine::Camera* camera = nullptr;
  GameObject* cameras[3] = {};
  GameObject* model = nullptr;
  GameObject* follow = nullptr;
  engine::AudioSource* sounds = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> soundClips;

  void SetUp() override {
    WalkingField::SetUp();
    AddGround(80);
    AddSounds();
  }

  // The player at `at` facing +z, with its back point, its camera and its level manager.
  void AddPlayerRig(Vector3 at = {0, 0, 0}) {
    AddPlayer(at);
    back = Obj("Player Back").At({0, 0, -1.5f}).Build(player->transform());
    GameObject* cam = Obj("Main Camera").Tag("MainCamera").At({0, 1.6f, 0}).With<engine::Camera>().Build(player->transform());
    camera = cam->GetComponent<engine::Camera>();
    Obj("Level").With<game::TempGameManager>([cam](game::TempGameManager& g) { g.CamObj = cam; }).Build();
  }

  // The dog at `at`, following the player; its sight with the HUD pieces; the dispatcher.
  void AddDog(Vector3 at) {
    GameObject* d = Obj("Dog").At(at)
                        .With<engine::NavMeshAgent>([](engine::NavMeshAgent& a) {
                          a.speed = 6;
                          a.acceleration = 40;  // brakes within half a metre
                          a.angularSpeed = 360;
                          a.stoppingDistance = 4;
                          a.radius = 0.3f;
                        })
                        .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.SetEnabled(false); })
                        .With<CharacterStats>([](CharacterStats& s) {
                          s.team = 1;
                          s.CanDogKill = false;
                        })
                        .With<DogScript>()
                        .Children({Obj("Model").With<engine::Animator>([](engine::Animator& a) {
                                     a.controller = engine::Assets::Load<engine::AnimatorController>("anim/Dog");
                                   }),
                                   Obj("BloodEffect").With<engine::ParticleSystem>()})
                        .Build();
    dog = d->GetComponent<DogScript>();
    dog->Player = player;
    dog->PlayerBack = back;
    dog->Target = player;
    dog->Anim = d->GetComponentInChildren<engine::Animator>();
    dog->BloodEffect = d->GetComponentInChildren<engine::ParticleSystem>();
    dogAnim = dog->Anim.get();

    button = Obj("DogAttackButton").Inactive().Children({Obj("Ring").Inactive().With<engine::RectTransform>()}).Build();
    ring = button->transform()->GetChild(0)->gameObject();
    for (int i = 0; i < 3; ++i) cameras[i] = Obj("DogCamera" + std::to_string(i + 1)).Inactive().Build();
    model = Obj("PlayerModelForDogAttack").Inactive().With<engine::Animator>([](engine::Animator& a) {
      a.controller = engine::Assets::Load<engine::AnimatorController>("anim/PlayerDogAttack");
    }).Build();
    follow = Obj("FollowHandlingObj").Inactive().Build();
    GameObject* s = Obj("DogSight").Inactive().With<DogSigth>().Build();
    sight = s->GetComponent<DogSigth>();
    sight->Dogs = {d};
    sight->DogAttackButton = button;
    sight->ButtonRotatingImage = ring->GetComponent<engine::RectTransform>();
    sight->DogCameras = {cameras[0], cameras[1], cameras[2]};
    sight->PlayerModelForDogAttack = model;
    sight->FollowHandlingObj = follow;
    s->SetActive(true);  // its first frame picks the dog
    Obj("Dispatcher").With<DogDriver>([this](DogDriver& dd) {
      dd.dog = dog;
      dd.sight = sight;
    }).Build();
  }

  // A soldier that stands where it is put (the scheduler does not tick it), with a head.
  Soldier AddTarget(const std::string& name, Vector3 at) {
    SoldierSpec spec;
    spec.name = name;
    spec.position = at;
    spec.team = 2;
    spec.everyCycle = false;
    Soldier s = AddSoldier(spec);
    manager->Paused = true;  // listed, but the scheduler steps nobody
    manager->overrideUpdateOrder.push_back(s.ai);
    return s;
  }

  void AddSounds() {
    GameObject* obj = Obj("Sounds").With<engine::AudioSource>().With<game::SoundEffectsHelper>().Build();
    auto* fx = obj->GetComponent<game::SoundEffectsHelper>();
    sounds = obj->GetComponent<engine::AudioSource>();
    fx->audioSource = sounds;
    auto clip = [this](const char* name) {
      soundClips.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
      return soundClips.back().get();
    };
    fx->DogBarkSound = clip("bark");
    fx->EnemyDogBiteSound = clip("bite");
    fx->GoGoSound = clip("gogo");
    fx->Chinese_GoGoSound = clip("gogo_zh");
  }

  int Heard(const std::string& clip) const { return sounds->PlayCount(clip); }
  float DogToPlayer() const { return FlatDistance(dog->gameObject(), player->transform()->position()); }
};

}  // namespace dog_rig
