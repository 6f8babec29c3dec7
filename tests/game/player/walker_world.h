#pragma once
// The walker on real physics for the walker tests: the shipped soldier-mode rig
// (player/SoldierPlayer) placed in a level on a wide flat "Dirt" floor, ticked by its own two
// dispatchers. The rig's own clips are kept; the player's jump, breath and gasp clips, which the
// prefab leaves to the level, are set as a level would.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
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
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/placed_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

class WalkerTest : public ::testing::Test {
 protected:
  // The rig on a wide flat floor with the body at `spawn` (it rests at height 1).
  void Build(Vector3 spawn = {0, 1, 0}) {
    GameObject* rig = PlaceRigOnFloor(*w_, 400);
    ASSERT_NE(rig, nullptr) << "player/SoldierPlayer does not load";
    rig->transform()->SetPosition(spawn - Vector3{0, 1, 0});  // the body sits 1 m above the root
    auto part = [&](const char* path) { return rig->transform()->Find(path)->gameObject(); };
    body_ = part("FPS Player");
    GameObject* pivot = part("Look Pivot");
    camera_ = part("Look Pivot/Main Camera");
    look_ = pivot->GetComponent<SmoothMouseLook>();
    footsteps_ = camera_->GetComponent<Footsteps>();
    // The shipped camera has no animator of its own: one here records the walker's camera cues.
    camAnimator_ = camera_->AddComponent<engine::Animator>();
    pool_ = part("Object Pool")->GetComponent<OrnObjectPool>();
    rb_ = body_->GetComponent<engine::Rigidbody>();
    player_ = body_->GetComponent<FPSPlayer>();
    input_ = body_->GetComponent<InputControl>();
    walker_ = body_->GetComponent<FPSRigidBodyWalker>();
    player_->jumpfx = Clip("jump");
    player_->catchBreath = Clip("breath");
    player_->gasp = Clip("gasp");
    w_->StepFrames(1);  // the dispatchers' Inits; the armoury puts a weapon in hand
    ASSERT_TRUE(PlayerWeapons::Instance && PlayerWeapons::Instance->CurrentWeaponBehaviorComponent);
    weapon_ = PlayerWeapons::Instance->CurrentWeaponBehaviorComponent.get();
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
  // Whether the walker asked the camera's animator for this cue.
  bool CameraCued(const char* trigger) const { return camAnimator_->TriggerCount(trigger) > 0; }
  // The landing clip the walker plays on the floor: the rig's dirt landing.
  std::string Land() const { return footsteps_->dirtLand->GetName(); }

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
