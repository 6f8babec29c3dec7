// The rigid-body walker on real physics: walk and run speeds with their factors, run mode with
// its cancels and stamina, jumping with the landing pause, step-ups, fall damage, walls, friction
// and the dead player.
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
    camera_ = Obj("Main Camera").With<CameraControl>().With<engine::Animator>().Build(pivot->transform());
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

    body_ = Obj("FPS Player").Layer(11).At(spawn)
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
};

TEST_F(WalkerTest, InitTakesTheCapsuleAndRescalesTheJump) {
  Build();
  w_->StepFrames(1);
  EXPECT_FLOAT_EQ(walker_->capsule->height, 2);
  EXPECT_NEAR(walker_->playerHeightMod, -0.24f, 1e-6f);
  EXPECT_NEAR(walker_->jumpSpeed, 4 / 1.12f, 1e-5f);
  EXPECT_FLOAT_EQ(walker_->capsuleCheckRadius, 0.45f);
  EXPECT_FLOAT_EQ(walker_->capsuleCastHeight, 0.9f);
  EXPECT_FLOAT_EQ(walker_->rayCastHeight, 2.6f);
  EXPECT_FLOAT_EQ(walker_->staminaForSprintAmt, 5);
  EXPECT_FLOAT_EQ(walker_->sprintDelay, 0.4f);
  EXPECT_TRUE(rb_->freezeRotation());
  EXPECT_TRUE(input_->sprintHold);  // the player starts in run mode
  EXPECT_TRUE(w_->Errors().empty()) << w_->Errors().front();
}

TEST_F(WalkerTest, FlatGroundSpeedsWithTheirDirectionFactors) {
  struct Case {
    const char* name;
    float x, y;
    bool runMode;
    float speed;
  };
  const Case cases[] = {
      {"walk forward", 0, 1, false, 4},
      {"walk back", 0, -1, false, 4 * 0.6f},
      {"strafe", 1, 0, false, 4 * 0.8f},
      {"diagonal", 1, 1, false, 4},  // each axis 0.7071 of the speed
      {"run forward", 0, 1, true, 9},
      {"run back", 0, -1, true, 4 * 0.6f},  // only forward runs
  };
  Build();
  Run(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_->sprintHold = c.runMode;
    Walk(c.x, c.y);
    Run(2);
    EXPECT_NEAR(MeanFlatSpeed(1), c.speed, 0.1f);
    EXPECT_EQ(walker_->canRun, c.runMode && c.y > 0);
    EXPECT_NEAR(Pos().y, 1, 0.05f);
    Walk(0, 0);
    Run(0.5f);
    EXPECT_LT(FlatSpeed(), 0.05f);
  }
}

TEST_F(WalkerTest, BodyTurnsToTheCameraYawAndWalksThatWay) {
  Build();
  Run(0.5f);
  look_->transform()->SetEulerAngles({20, 90, 0});  // pitch stays with the camera
  input_->sprintHold = false;
  Walk(0, 1);
  Run(1);
  EXPECT_NEAR(body_->transform()->eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(body_->transform()->eulerAngles().x, 0, 0.01f);
  EXPECT_GT(rb_->velocity.x, 3.5f);
  EXPECT_NEAR(rb_->velocity.z, 0, 0.05f);
}

TEST_F(WalkerTest, FrictionDropsWhileMovingAndReturnsWhenStanding) {
  Build();
  Run(0.2f);
  engine::PhysicMaterial* material = walker_->playerPhysicMaterial.get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(walker_->capsule->sharedMaterial.get(), material);
  EXPECT_EQ(material->frictionCombine, engine::PhysicMaterialCombine::Maximum);
  EXPECT_FLOAT_EQ(material->staticFriction, 1);
  Walk(0, 1);
  Run(0.3f);
  EXPECT_TRUE(walker_->moving);
  EXPECT_EQ(material->frictionCombine, engine::PhysicMaterialCombine::Minimum);
  EXPECT_FLOAT_EQ(material->dynamicFriction, 0.01f);
  EXPECT_FLOAT_EQ(material->staticFriction, 0.01f);
  Walk(0, 0);
  Run(0.5f);
  EXPECT_FALSE(walker_->moving);
  EXPECT_EQ(material->frictionCombine, engine::PhysicMaterialCombine::Maximum);
  EXPECT_FLOAT_EQ(material->dynamicFriction, 1);
}

TEST_F(WalkerTest, FiringStopsTheRunUntilTwoSecondsLaterAndAimingWhileHeld) {
  Build();
  Run(0.5f);
  Walk(0, 1);
  ASSERT_TRUE(RunUntil([&] { return walker_->canRun; }, 1));
  In().SetButton("Fire", true);
  w_->StepFrames(1);
  In().SetButton("Fire", false);
  Run(0.2f);
  EXPECT_FALSE(walker_->canRun);
  EXPECT_FALSE(walker_->sprintActive);
  Run(1.6f);
  EXPECT_FALSE(walker_->canRun);
  Run(0.4f);
  EXPECT_TRUE(walker_->canRun);

  In().SetButton("Zoom", true);  // the pistol can aim
  Run(1);
  EXPECT_FALSE(walker_->canRun);
  EXPECT_TRUE(walker_->cancelSprint);
  In().SetButton("Zoom", false);
  Run(0.2f);
  EXPECT_TRUE(walker_->canRun);

  weapon_->canZoom = false;  // holding zoom on a weapon without sights does not stop the run
  In().SetButton("Zoom", true);
  Run(0.5f);
  EXPECT_TRUE(walker_->canRun);
}

TEST_F(WalkerTest, StaminaRunsOutAfterFiveSecondsAndRefillsThreeSecondsAfterTheRun) {
  Build();
  Run(0.5f);
  Walk(0, 1);
  ASSERT_TRUE(RunUntil([&] { return walker_->canRun; }, 1));
  const float started = engine::Time::time;
  ASSERT_TRUE(RunUntil([&] { return !walker_->canRun; }, 6));
  const float stopped = engine::Time::time;
  EXPECT_NEAR(stopped - started, 5, 0.1f);
  EXPECT_TRUE(walker_->staminaDepleted);
  EXPECT_EQ(Plays("breath"), 1);
  Run(0.5f);
  EXPECT_NEAR(MeanFlatSpeed(0.5f), 4, 0.1f);  // walking on

  ASSERT_TRUE(RunUntil([&] { return walker_->canRun; }, 4));
  EXPECT_NEAR(engine::Time::time - stopped, 3, 0.1f);
  EXPECT_FALSE(walker_->staminaDepleted);
  EXPECT_EQ(Plays("breath"), 1);
}

TEST_F(WalkerTest, JumpRisesByTheJumpSpeedUnderDoubleGravityAndLands) {
  Build();
  Run(1);
  const float ground = Pos().y;
  In().SetButton("Jump", true);
  float top = ground;
  bool sawJumping = false;
  for (int i = 0; i < 90; ++i) {
    w_->StepFrames(1);
    top = std::max(top, Pos().y);
    sawJumping = sawJumping || walker_->jumping;
    if (i == 3) {
      EXPECT_TRUE(CameraIn("Jump"));
    }
  }
  // v = sqrt(2 * 4 / 1.12 * 9.81), risen against twice 9.81.
  const float v = std::sqrt(2 * (4 / 1.12f) * 9.81f);
  EXPECT_NEAR(top - ground, v * v / (2 * 2 * 9.81f), 0.12f);
  EXPECT_TRUE(sawJumping);
  EXPECT_FALSE(walker_->jumping);
  EXPECT_TRUE(walker_->grounded);
  EXPECT_NEAR(Pos().y, ground, 0.02f);
  EXPECT_EQ(Plays("jump"), 1);
  EXPECT_EQ(Plays("land"), 1);

  // Holding the button through the landing does not jump again.
  Run(1);
  EXPECT_NEAR(Pos().y, ground, 0.02f);
  EXPECT_FALSE(walker_->jumpBtn);
}

TEST_F(WalkerTest, JumpIsRefusedForTheLandingPauseAndUntilTheButtonIsReleased) {
  Build();
  Run(1);
  const float ground = Pos().y;
  auto tap = [&] {
    In().SetButton("Jump", true);
    w_->StepFrames(1);
    In().SetButton("Jump", false);
    w_->StepFrames(1);
  };
  auto rises = [&] { return RunUntil([&] { return Pos().y > ground + 0.3f; }, 0.5f); };

  tap();
  ASSERT_TRUE(rises());
  // The jump ends in the frame, the fall record in the physics step after.
  ASSERT_TRUE(RunUntil([&] { return !walker_->jumping && !walker_->falling; }, 2));
  const float landed = walker_->landStartTime;
  EXPECT_LT(engine::Time::time - landed, 0.1f);
  tap();  // inside the pause
  EXPECT_FALSE(rises());
  EXPECT_EQ(Plays("jump"), 1);

  Run(0.2f);  // released and past the pause
  ASSERT_GT(engine::Time::time, landed + 0.35f);
  tap();
  EXPECT_TRUE(rises());
  EXPECT_EQ(Plays("jump"), 2);
}

TEST_F(WalkerTest, StepsUpALowLedgeButNotATallOne) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.6f, true}, Case{1.2f, false}}) {
    SCOPED_TRACE(c.height);
    Fresh();
    Build();
    Obj("Ledge").At({0, c.height / 2, 11.5f}).With<engine::BoxCollider>([&](engine::BoxCollider& b) {
      b.size = {6, c.height, 20};
    }).Build();
    Run(0.5f);
    input_->sprintHold = false;
    Walk(0, 1);
    Run(2);
    if (c.climbs) {
      EXPECT_NEAR(Pos().y, 1 + c.height, 0.05f);
      EXPECT_GT(Pos().z, 2);
    } else {
      EXPECT_NEAR(Pos().y, 1, 0.05f);
      EXPECT_LT(Pos().z, 1.05f);  // the face of the ledge is at 1.5
      EXPECT_FLOAT_EQ(walker_->inputY, 0);  // the wall zeroes forward input
      Walk(0, -1);  // backing away still works
      Run(0.5f);
      EXPECT_FLOAT_EQ(walker_->inputY, -1);
      EXPECT_LT(Pos().z, 0.5f);
    }
  }
}

TEST_F(WalkerTest, FallsAboveTheThresholdHurtByTwicePerMetre) {
  struct Case {
    float drop;
    float minDamage, maxDamage;
  };
  // The ground cast finds the floor up to half a metre before the body touches it, and the fall
  // is measured one physics step later: 8 m read as 7.5 to 8.2.
  for (Case c : {Case{8, 15, 16.4f}, Case{5, 0, 0}, Case{1.5f, 0, 0}}) {
    SCOPED_TRACE(c.drop);
    Fresh();
    Build({0, 1 + c.drop, 0});
    Run(3);
    const float damage = 100 - player_->hitPoints;
    EXPECT_GE(damage, c.minDamage);
    EXPECT_LE(damage, c.maxDamage);
    EXPECT_EQ(Plays("land"), c.drop > 2 ? 1 : 0);
    EXPECT_TRUE(walker_->grounded);
    EXPECT_FALSE(walker_->falling);
    EXPECT_FLOAT_EQ(walker_->fallingDistance, 0);
  }
}

TEST_F(WalkerTest, ALandingFromHighUpPlaysTheCameraLanding) {
  Build({0, 6, 0});
  ASSERT_TRUE(RunUntil([&] { return walker_->grounded; }, 3));
  w_->StepFrames(2);
  EXPECT_TRUE(CameraIn("Land"));
}

TEST_F(WalkerTest, DeadOrRestartingPlayerGetsNoForceAndLosesTheLook) {
  for (int state = 0; state < 2; ++state) {
    SCOPED_TRACE(state == 0 ? "dead" : "restarting");
    Fresh();
    Build();
    Run(0.5f);
    if (state == 0) {
      player_->hitPoints = 0;
      player_->isReviving = false;
    } else {
      player_->restarting = true;
    }
    input_->sprintHold = false;
    Walk(0, 1);
    const Vector3 start = Pos();
    Run(1);
    EXPECT_LT(std::hypot(Pos().x - start.x, Pos().z - start.z), 0.01f);
    EXPECT_FALSE(look_->enabled());
  }
}

TEST_F(WalkerTest, DownWithTheRevivePendingStandsStillButKeepsTheLook) {
  Build();
  Run(0.5f);
  player_->hitPoints = 0.5f;  // isReviving still true
  Walk(0, 1);
  const Vector3 start = Pos();
  Run(1);
  EXPECT_LT(std::hypot(Pos().x - start.x, Pos().z - start.z), 0.01f);
  EXPECT_TRUE(look_->enabled());
}

TEST_F(WalkerTest, FrozenInputStopsTheBodyAtOnce) {
  Build();
  Run(0.5f);
  input_->sprintHold = false;
  Walk(0, 1);
  Run(1);
  ASSERT_GT(FlatSpeed(), 3.5f);
  input_->ActiveInput = false;  // direction buttons still reach moveY, the walker drops them
  Run(0.5f);
  EXPECT_FLOAT_EQ(walker_->inputY, 0);
  EXPECT_LT(FlatSpeed(), 0.1f);
}

}  // namespace
}  // namespace game
