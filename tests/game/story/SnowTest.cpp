// Snow in the snow scene's hut: the player walking in through the doorway leaves the camera snow
// behind and shows the snow outside the hut; walking out brings the camera snow back with at most
// 100 particles, whatever the scene gave it at the start.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/story/SnowActiveOrDeactive.h"
#include "game/story/SnowingAdjustIndoorAndOutdoor.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::SnowActiveOrDeactive;
using game::SnowingAdjustIndoorAndOutdoor;

// Checks that snow moves between an emitter carried by the camera and a separate outside object as
// the player enters one of two doorway volumes. The fixture loads a real level and takes the wired
// objects from it. Walking means placing the player's body in a volume and stepping frames, though
// one test calls the trigger handler directly. Entering a volume raises a request flag on the
// switch, which acts on it in a later frame, so visible results are read only after a step. The
// last test uses a bare switch without volumes to raise both requests at once.
class SnowHut : public ::testing::Test {
 protected:
  void SetUp() override {
    // The level choice has to be stored before the scene loads, because it decides whether the
    // snow environment is on.
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 3);  // a snow level
    w.world().LoadSceneNow("2");
    w.StepFrames(2);
    GameObject* sw = GameObject::Find("Snow Switch");
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(sw->activeInHierarchy()) << "the snow environment is on";
    snow = sw->GetComponent<SnowingAdjustIndoorAndOutdoor>();
    emitter = snow->ParticleSystem_Ref.get();
    outside = snow->SnowOutsidePosition.get();
    inside = sw->transform()->Find("Doorway Inside")->gameObject()->GetComponent<SnowActiveOrDeactive>();
    outdoor = sw->transform()->Find("Doorway Outside")->gameObject()->GetComponent<SnowActiveOrDeactive>();
    player = game::FPSPlayer::Instance.get();
    ASSERT_TRUE(player && inside && outdoor && emitter && outside);
  }
  // Walks the player (the rigid body it rides on) into a volume and lets physics see it.
  void WalkInto(SnowActiveOrDeactive* volume) {
    // The player component may sit below the rigid body, and moving it alone would leave the body
    // behind. The loop climbs to the nearest ancestor with a Rigidbody, or ends at the root when
    // there is none.
    engine::Transform* body = player->transform();
    while (body->parent() && !body->gameObject()->GetComponent<engine::Rigidbody>()) body = body->parent();
    body->SetPosition(volume->transform()->position());
    // Several frames are stepped because physics must first report the overlap and the switch must
    // then act on the request.
    w.StepFrames(3);
  }
  engine::Collider* PlayerCollider() { return player->gameObject()->GetComponent<engine::Collider>(); }
  engine::ParticleSystem* System() { return emitter->GetComponent<engine::ParticleSystem>(); }
  engine::Transform* Camera() { return game::CameraControl::Instance->transform(); }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  SnowingAdjustIndoorAndOutdoor* snow = nullptr;
  GameObject* emitter = nullptr;
  GameObject* outside = nullptr;
  SnowActiveOrDeactive* inside = nullptr;
  SnowActiveOrDeactive* outdoor = nullptr;
  game::FPSPlayer* player = nullptr;
};

TEST_F(SnowHut, InsideTheCameraSnowStopsAndTheOutsideSnowShowsOutsideItComesBack) {
  ASSERT_NE(PlayerCollider(), nullptr);
  // 250 differs from both values the switch writes, 100 and 0, so the check for 100 cannot pass on
  // a leftover setting.
  System()->main.maxParticles = 250;  // whatever the scene gave it
  System()->Emit(30);
  WalkInto(outdoor);
  EXPECT_EQ(emitter->transform()->parent(), Camera());
  EXPECT_LT(engine::Distance(emitter->transform()->position(), Camera()->position()), 1e-4f);
  EXPECT_FALSE(outside->activeSelf());
  EXPECT_EQ(System()->main.maxParticles, 100);

  WalkInto(inside);
  EXPECT_EQ(emitter->transform()->parent(), nullptr);
  // The emitter travels with the camera until it is detached, so it should stay close by; the 1.5
  // leaves room for camera movement in the remaining frames.
  EXPECT_LT(engine::Distance(emitter->transform()->position(), Camera()->position()), 1.5f) << "left where it was";
  EXPECT_TRUE(outside->activeSelf());
  EXPECT_EQ(System()->main.maxParticles, 0);
  // Setting the limit to 0 must also clear particles already in the air, not just stop new ones.
  EXPECT_EQ(System()->particleCount(), 0) << "no snow falls around the camera indoors";

  WalkInto(outdoor);
  EXPECT_EQ(emitter->transform()->parent(), Camera());
  EXPECT_FALSE(outside->activeSelf());
  EXPECT_EQ(System()->main.maxParticles, 100);
}

TEST_F(SnowHut, OnlyThePlayerCountsAndTheLastVolumeEnteredDecides) {
  // The parent is remembered, not assumed, so this test does not depend on where the scene first
  // attaches the emitter.
  engine::Transform* parentBefore = emitter->transform()->parent();
  GameObject* soldier = testing_support::Obj("Soldier").With<engine::BoxCollider>().Build();
  inside->OnTriggerEnter(soldier->GetComponent<engine::Collider>());
  w.StepFrames(1);
  EXPECT_FALSE(outside->activeSelf()) << "a soldier changes nothing";
  EXPECT_EQ(emitter->transform()->parent(), parentBefore);

  // Both volumes are entered with no frame in between, so the second must withdraw the first one's
  // request; otherwise both flags would be pending.
  outdoor->OnTriggerEnter(PlayerCollider());
  inside->OnTriggerEnter(PlayerCollider());
  EXPECT_FALSE(snow->SnowActive);
  EXPECT_TRUE(snow->SnowDeactive);
  w.StepFrames(1);
  EXPECT_TRUE(outside->activeSelf()) << "indoors: the last one entered";
}

TEST(SnowSwitch, BothRequestsSetServeIndoorsFirstAndOutdoorsTheNextFrame) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  w.world().CreateScene("level");
  GameObject* cam = testing_support::Obj("Camera").With<game::CameraControl>().Build();
  // The switch attaches the emitter to the camera it reaches through this static, so it must point
  // at the camera built here.
  game::CameraControl::Instance = cam->GetComponent<game::CameraControl>();
  GameObject* emitter = testing_support::Obj("Snow").With<engine::ParticleSystem>().Build();
  GameObject* outside = testing_support::Obj("Outside").Inactive().Build();
  auto* snow = testing_support::Obj("Switch").With<SnowingAdjustIndoorAndOutdoor>([&](SnowingAdjustIndoorAndOutdoor& s) {
                 s.ParticleSystem_Ref = emitter;
                 s.ParticleSystemObj = {emitter};
                 s.SnowOutsidePosition = outside;
               }).Build()->GetComponent<SnowingAdjustIndoorAndOutdoor>();
  w.StepFrames(1);
  // The flags are set by hand because entering the volumes one after the other leaves only one of
  // them raised.
  snow->SnowActive = true;
  snow->SnowDeactive = true;
  w.StepFrames(1);
  EXPECT_TRUE(outside->activeSelf());
  // Only one request is served per frame: the indoor one shows the outside snow first, and the
  // outdoor one, still raised, hides it again a frame later.
  EXPECT_TRUE(snow->SnowActive) << "pending";
  w.StepFrames(1);
  EXPECT_FALSE(outside->activeSelf());
  EXPECT_EQ(emitter->transform()->parent(), cam->transform());
}

}  // namespace
