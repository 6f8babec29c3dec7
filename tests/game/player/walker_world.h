#pragma once
// The walker on real physics for the walker tests: a wide flat "Dirt" floor, the body with its
// input, player and walker, the look pivot with the camera (rig, landing animator and
// footsteps), a pool for the sounds, and a driver making the player dispatchers' calls.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/TempAudioTimer.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/Footsteps.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// Makes the calls the two player dispatchers make for the body: the Inits on the first frame,
// input then walker every frame, the walker every physics step.
struct WalkerDriver : engine::Behaviour {
  engine::Ref<InputControl> input;
  engine::Ref<FPSPlayer> player;
  engine::Ref<FPSRigidBodyWalker> walker;
  engine::Ref<OrnObjectPool> pool;
  void Start() override {
    input->Init();
    player->Init();
    walker->Init();
    pool->Init();
  }
  void Update() override {
    input->Tick();
    walker->Tick();
  }
  void FixedUpdate() override { walker->FixedTick(); }
};

constexpr const char* kCameraController = R"({
  "parameters": [ { "name": "CamLand", "type": "trigger" }, { "name": "CamJump", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Idle" }, { "name": "Land", "length": 0.3 }, { "name": "Jump", "length": 0.3 } ],
    "transitions": [
      { "from": "Any State", "to": "Land", "conditions": [ { "parameter": "CamLand", "mode": "If" } ] },
      { "from": "Any State", "to": "Jump", "conditions": [ { "parameter": "CamJump", "mode": "If" } ] },
      { "from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
      { "from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] })";

class WalkerTest : public ::testing::Test {
 protected:
  // The body on a wide flat floor, at `spawn` (it rests at height 1).
  void Build(Vector3 spawn = {0, 1, 0}) {
    w_->WriteFile("anim/Cam.controller.json", kCameraController);
    w_->world().CreateScene("1");
    Obj("Ground").Tag("Dirt").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) {
      b.size = {400, 1, 400};
    }).Build();

    GameObject* pivot = Obj("Look Pivot").At(spawn + Vector3{0, 0.9f, 0}).With<SmoothMouseLook>().Build();
    look_ = pivot->GetComponent<SmoothMouseLook>();
    camera_ = Obj("Main Camera").With<CameraControl>().With<engine::Animator>().With<Footsteps>().Build(
        pivot->transform());
    footsteps_ = camera_->GetComponent<Footsteps>();
    camAnimator_ = camera_->GetComponent<engine::Animator>();
    camAnimator_->controller = engine::Assets::Load<engine::AnimatorController>("anim/Cam");
    Obj("Level").With<TempGameManager>().Build()->GetComponent<TempGameManager>()->CamObj = camera_;

    weapon_ = Obj("M1911").With<WeaponBehavior>().Build()->GetComponent<WeaponBehavior>();

    GameObject* soundPlayer = Obj("PooledSound").Inactive().With<engine::AudioSource>().With<TempAudioTimer>().Build();
    soundPlayer->GetComponent<TempAudioTimer>()->aSource = soundPlayer->GetComponent<engine::AudioSource>();
    pool_ = Obj("Object Pool").At({0, -100, 0}).With<OrnObjectPool>().Build()->GetComponent<OrnObjectPool>();
    pool_->objRegistry.resize(1);
    pool_->objRegistry[0].blueprint = soundPlayer;
    pool_->objRegistry[0].poolSize = 8;

    body_ = Obj("FPS Player").Tag("Player").Layer(11).At(spawn)
                .With<engine::Rigidbody>()
                .With<engine::CapsuleCollider>()
                .With<FPSPlayer>()
                .With<InputControl>()
                .With<FPSRigidBodyWalker>()
                .Build();
    rb_ = body_->GetComponent<engine::Rigidbody>();
    player_ = body_->GetComponent<FPSPlayer>();
    input_ = body_->GetComponent<InputControl>();
    walker_ = body_->GetComponent<FPSRigidBodyWalker>();
    walker_->CameraObj = pivot;
    walker_->clipMask = ~((1 << 11) | (1 << 2));
    walker_->landfx = Clip("land");
    player_->jumpfx = Clip("jump");
    player_->catchBreath = Clip("breath");
    player_->gasp = Clip("gasp");
    player_->WeaponBehaviorComponent = weapon_;

    auto* driver = Obj("Driver").With<WalkerDriver>().Build()->GetComponent<WalkerDriver>();
    driver->input = input_;
    driver->player = player_;
    driver->walker = walker_;
    driver->pool = pool_;
  }

  // A new world for the next case of a table.
  void Fresh() {
    w_.reset();
    clips_.clear();
    w_ = std::make_unique<testing_support::TestWorld>();
  }
  engine::AudioClip* Clip(const std::string& name) {
    clips_.push_back(std::make_unique<engine::AudioClip>(name, 0.2f));
    return clips_.back().get();
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& copy : pool_->objRegistry.at(0).pooledObjs)
      n += copy->GetComponent<engine::AudioSource>()->PlayCount(clip);
    return n;
  }
  engine::InputSystem& In() { return w_->world().GetSystem<engine::InputSystem>(); }
  void Walk(float x, float y) {
    In().SetButton("Forward", y > 0);
    In().SetButton("Back", y < 0);
    In().SetButton("Right", x > 0);
    In().SetButton("Left", x < 0);
  }
  void Run(float seconds) { w_->StepSeconds(seconds); }
  Vector3 Pos() const { return body_->transform()->position(); }
  float FlatSpeed() const { return std::hypot(rb_->velocity.x, rb_->velocity.z); }
  // The mean flat speed over `seconds`, sampled every frame.
  float MeanFlatSpeed(float seconds) {
    float sum = 0;
    int n = 0;
    for (float t = 0; t < seconds; t += w_->dt(), ++n) {
      w_->StepFrames(1);
      sum += FlatSpeed();
    }
    return sum / static_cast<float>(n);
  }
  // Runs until `done` holds or `seconds` passed; false on time-out.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += w_->dt()) {
      w_->StepFrames(1);
      if (done()) return true;
    }
    return false;
  }
  bool CameraIn(const char* state) { return camAnimator_->GetCurrentAnimatorStateInfo(0).IsName(state); }

  testing_support::MemoryPrefs prefs_;
  std::unique_ptr<testing_support::TestWorld> w_ = std::make_unique<testing_support::TestWorld>();
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  GameObject* body_ = nullptr;
  GameObject* camera_ = nullptr;
  engine::Rigidbody* rb_ = nullptr;
  FPSPlayer* player_ = nullptr;
  InputControl* input_ = nullptr;
  FPSRigidBodyWalker* walker_ = nullptr;
  SmoothMouseLook* look_ = nullptr;
  WeaponBehavior* weapon_ = nullptr;
  OrnObjectPool* pool_ = nullptr;
  engine::Animator* camAnimator_ = nullptr;
  Footsteps* footsteps_ = nullptr;
};

// A plain box collider: floors, ceilings and walls for the posture and contact tests.
inline GameObject* Block(const char* name, Vector3 center, Vector3 size, const char* tag = "Untagged") {
  return Obj(name).Tag(tag).At(center).With<engine::BoxCollider>([&](engine::BoxCollider& b) { b.size = size; }).Build();
}

}  // namespace
}  // namespace game
