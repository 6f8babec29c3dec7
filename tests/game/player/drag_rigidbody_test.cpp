// The physics grab on the placed soldier rig. Nothing in play calls the grab step, so the tests
// call it once a frame themselves, after the player's own ticks, as a dispatcher would.
#include <gtest/gtest.h>

#include <functional>

#include "../weapons/placed_rig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Time.h"
#include "game/player/CameraControl.h"
#include "game/player/DragRigidbody.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using testing_support::Obj;

class Stepper : public engine::Behaviour {
 public:
  std::function<void()> step;
  void Update() override {
    if (step) step();
  }
};

class DragTest : public ::testing::Test {
 protected:
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  DragRigidbody* drag = nullptr;
  FPSPlayer* player = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  engine::Transform* cam = nullptr;
  Rigidbody* crate = nullptr;
  Stepper* stepper = nullptr;
  bool fire = false;  // pressed for the frame, after the input's own tick
  bool zoom = false;
  std::unique_ptr<engine::AudioClip> clip = std::make_unique<engine::AudioClip>("crate_lift", 0.5f);

  void SetUp() override {
    w.world().CreateScene("1");
    Obj("Ground").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {40, 1, 40}; }).Build();
    ASSERT_NE(PlaceRigRoot(w), nullptr);
    w.StepSeconds(0.5f);  // set up and standing
    GameObject* body = GameObject::Find("FPS Player");
    ASSERT_NE(body, nullptr);
    drag = body->GetComponent<DragRigidbody>();
    player = body->GetComponent<FPSPlayer>();
    walker = body->GetComponent<FPSRigidBodyWalker>();
    cam = TempGameManager::Instance->CamObj->transform();
    drag->layersToDrag = 1 << 0;

    // A floating crate straight along the aim, 1.8 m from the camera.
    const Vector3 aim = Aim();
    GameObject* box = Obj("Crate").With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; }).Build();
    box->transform()->SetPosition(cam->position() + aim * 1.8f);
    crate = box->AddComponent<Rigidbody>();
    crate->useGravity = false;
    crate->drag = 0.5f;
    crate->angularDrag = 0.2f;
    auto* sound = box->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = clip.get();
    stepper = Obj("Grab step").With<Stepper>().Build()->GetComponent<Stepper>();
  }

  Vector3 Aim() const { return player->WeaponBehaviorComponent->weaponLookDirection; }
  engine::InputSystem& In() { return w.world().GetSystem<engine::InputSystem>(); }
  void TickEachFrame() {
    stepper->step = [this] {
      if (fire) drag->InputComponent->firePress = true;
      if (zoom) player->zoomed = true;
      drag->Tick();
    };
  }
  // Holds the use button until the grab happens (or a second passes); true when it did.
  bool Grab() {
    In().SetButton("Use", true);
    for (int i = 0; i < 60 && !drag->dragState; ++i) w.StepFrames(1);
    return drag->dragState;
  }
};

TEST_F(DragTest, InitScalesTheReachForThePlayersHeight) {
  EXPECT_EQ(drag->FPSWalkerComponent.get(), walker);
  EXPECT_EQ(drag->FPSPlayerComponent.get(), player);
  EXPECT_EQ(drag->InputComponent.get(), player->GetComponent<InputControl>());
  EXPECT_EQ(drag->mainCamTransform.get(), cam);
  const float height = walker->capsule->height;
  EXPECT_FLOAT_EQ(drag->reachDistanceAmt, 2.5f / (1 - walker->playerHeightMod / height));

  // A height change as large as the capsule would leave no reach: the plain reach is kept.
  for (float mod : {height, height + 1}) {
    walker->playerHeightMod = mod;
    drag->Init();
    EXPECT_FLOAT_EQ(drag->reachDistanceAmt, 2.5f) << mod;
  }
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(DragTest, InPlayNothingIsEverGrabbed) {
  In().SetButton("Use", true);
  w.StepSeconds(1);
  EXPECT_FALSE(drag->dragState);
  EXPECT_FALSE(drag->springJoint);
  EXPECT_FALSE(walker->holdingObject);
}

TEST_F(DragTest, AGrabbedBodyIsPulledToTheCarryPointAndHeld) {
  TickEachFrame();
  const float pressed = engine::Time::time;
  ASSERT_TRUE(Grab());
  EXPECT_GE(engine::Time::time - pressed, 0.3f) << "not within 0.3 s of the press";
  ASSERT_TRUE(drag->springJoint);
  GameObject* dragger = drag->springJoint->gameObject();
  EXPECT_EQ(dragger->GetName(), "Rigidbody dragger");
  EXPECT_TRUE(dragger->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(drag->springJoint->connectedBody.get(), crate);
  EXPECT_FLOAT_EQ(drag->springJoint->spring, 75);
  EXPECT_FLOAT_EQ(drag->springJoint->damper, 1);
  EXPECT_FLOAT_EQ(crate->drag, 10);
  EXPECT_FLOAT_EQ(crate->angularDrag, 5);
  EXPECT_FLOAT_EQ(drag->oldDrag, 0.5f);
  EXPECT_TRUE(crate->useGravity) << "a floating body falls once grabbed";
  auto* sound = crate->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_GE(sound->pitch, 0.75f);
  EXPECT_LE(sound->pitch, 1.0f);
  EXPECT_TRUE(walker->holdingObject);

  // Knocked aside, the crate comes back to the carry point and hangs there.
  crate->transform()->SetPosition(crate->transform()->position() + Vector3(0.6f, 0.4f, 0));
  w.StepSeconds(2.5f);
  const Vector3 carry = drag->springJoint->WorldAnchor();
  const float along = engine::Distance(carry, cam->position());
  EXPECT_NEAR(along, 1.55f, 0.05f) << "as far as the crate's face was";
  EXPECT_LT(engine::Distance(carry, cam->position() + Aim() * along), 0.05f) << "on the view line";
  EXPECT_LT(engine::Distance(drag->springJoint->WorldConnectedAnchor(), carry), 0.3f);
  EXPECT_LT(engine::Magnitude(crate->velocity), 0.2f);
  EXPECT_TRUE(drag->dragState);
  EXPECT_TRUE(walker->holdingObject);

  // Let go: dropped, with its own drags back.
  In().SetButton("Use", false);
  w.StepFrames(2);
  EXPECT_FALSE(drag->dragState);
  EXPECT_FALSE(drag->springJoint->connectedBody);
  EXPECT_FALSE(walker->holdingObject);
  EXPECT_NEAR(walker->dropTime, engine::Time::time, 0.05f);
  EXPECT_FLOAT_EQ(crate->drag, 0.5f);
  EXPECT_FLOAT_EQ(crate->angularDrag, 0.2f);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(DragTest, TheFireButtonThrowsTheBodyAlongTheView) {
  TickEachFrame();
  crate->mass = 2;
  ASSERT_TRUE(Grab());
  w.StepFrames(5);
  const Vector3 aim = Aim();
  fire = true;
  w.StepFrames(1);
  fire = false;
  EXPECT_FALSE(drag->dragState);
  EXPECT_FALSE(drag->springJoint->connectedBody);
  EXPECT_FALSE(walker->holdingObject);
  EXPECT_TRUE(player->pressButtonUpState) << "the button must be let go before the next grab";
  EXPECT_NEAR(player->WeaponBehaviorComponent->shootStartTime, engine::Time::time, 0.05f);
  EXPECT_FLOAT_EQ(crate->drag, 0.5f);
  w.StepFrames(2);
  // An impulse of 7 x 2 on 2 kg: about 7 m/s along the view, less a little drag.
  EXPECT_GT(engine::Dot(crate->velocity, aim), 6.0f);
  EXPECT_LT(engine::Dot(crate->velocity, aim), 7.5f);

  // Still holding the button: no new grab until it is let go and pressed again.
  w.StepSeconds(0.5f);
  EXPECT_FALSE(drag->dragState);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(DragTest, NothingInReachAsksForTheButtonToBeLetGo) {
  TickEachFrame();
  crate->transform()->SetPosition(cam->position() + Aim() * 6.0f);  // out of reach
  In().SetButton("Use", true);
  w.StepSeconds(0.5f);
  EXPECT_FALSE(drag->dragState);
  EXPECT_TRUE(player->pressButtonUpState);
  EXPECT_FALSE(drag->springJoint) << "no dragger made";

  // A kinematic body in reach is not taken.
  crate->isKinematic = true;
  crate->transform()->SetPosition(cam->position() + Aim() * 1.8f);
  In().SetButton("Use", false);
  w.StepFrames(2);
  EXPECT_FALSE(Grab());
}

TEST_F(DragTest, ZoomingOrTouchingThePlayerDropsTheBody) {
  TickEachFrame();
  ASSERT_TRUE(Grab());
  zoom = true;
  w.StepFrames(1);
  zoom = false;
  EXPECT_FALSE(drag->dragState);
  EXPECT_FALSE(drag->springJoint->connectedBody);
  player->zoomed = false;

  // Touching the player with the contact drop on.
  drag->dropOnPlayerCollision = true;
  In().SetButton("Use", false);
  w.StepFrames(2);
  crate->transform()->SetPosition(cam->position() + Aim() * 1.8f);
  crate->velocity = {0, 0, 0};
  crate->useGravity = false;  // it would fall out of the aim while the button settles
  ASSERT_TRUE(Grab());
  crate->transform()->SetPosition(walker->transform()->position() + Aim() * 0.55f);
  w.StepFrames(3);
  EXPECT_FALSE(drag->dragState);
  EXPECT_FALSE(walker->holdingObject);
  EXPECT_FLOAT_EQ(crate->drag, 0.5f);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

}  // namespace
}  // namespace game
