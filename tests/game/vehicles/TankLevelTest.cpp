// The tank levels of the shipped scene "TankMode" on the shipped tank prefabs, ticked by the real
// frame loop: each level's model, start, aim point and counter; the drive on its wheel colliders;
// the turret turning off its recoil hinge while the tank stands; the enemy tanks wearing the
// health down to the refill offer and the revive offer; a tree knocked over; the body's meshes
// combined 2 s after the first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/story/DialogueHandling2.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/ObjCount.h"
#include "game/vehicles/PlayerHealth1.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankMeshCombine.h"
#include "game/vehicles/TanksManager.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::FindPath;

struct TankLevel {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  explicit TankLevel(int level) {
    engine::PlayerPrefs::SetInt("TankMode", 1);
    engine::PlayerPrefs::SetInt("SoldierMode", 0);
    engine::PlayerPrefs::SetInt("SniperMode", 0);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
    w.world().LoadSceneNow("TankMode");
    w.StepFrames(1);
  }

  // The briefing's two lines are passed as soon as the first shows; the orbit camera takes over.
  void PassBriefing() {
    w.StepSeconds(3.3f - engine::Time::unscaledTime);
    auto& briefing = *engine::Ref<DialogueHandling2>(FindPath("Briefing Canvas/Panel/Dialogue")->GetComponent<DialogueHandling2>());
    briefing.NextButton();
    briefing.NextButton();
    w.StepFrames(1);
  }

  GameObject& Tank() { return *TanksManager::Instance->PlayerTank; }
  void Stick(float vertical, float horizontal) {
    auto& input = w.world().GetSystem<engine::InputSystem>();
    input.SetAxis("Vertical", vertical);
    input.SetAxis("Horizontal", horizontal);
  }
  engine::Image& HealthBar() { return *engine::Ref<engine::Image>(PlayerHealth1::Instance->HealthBar); }
  float Yaw(GameObject& go) { return go.transform()->eulerAngles().y; }
};

float YawGap(float a, float b) { return std::fabs(engine::Mathf::DeltaAngle(a, b)); }

// ---------------------------------------------------------------- set-up

TEST(TankLevel, EachLevelShowsItsTankAtItsStartWithTheAimPointTheCameraAndItsCounter) {
  struct Case {
    int level;
    const char* model;
    float x, z, yaw;
    float aimHeight;  // the enemies' aim point above the model
    int tanks;        // counted enemy tanks; 0: an objects level
    int objects;
  };
  const Case cases[] = {
      {1, "RussianTank", 0, -200, 0, -1, 0, 3},  // the scene's own model and place; no aim point moved
      {2, "RussianTank2", -150, -200, 1.42f, 1.44f, 2, 0},
      {3, "AmericanTank2", 150, -200, 0, 0.97f, 2, 0},
      {4, "RussianTank", -150, -60, 0, 1.44f, 0, 3},
      {6, "AmericanTank2", -150, 230, 195.28f, 0.97f, 2, 0},
      {10, "RussianTank2", 0, 60, 170.96f, 1.44f, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    TankLevel l(c.level);
    ASSERT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
    for (const char* model : {"RussianTank", "RussianTank2", "AmericanTank2"}) {
      EXPECT_EQ(FindPath(std::string("Player Tank/") + model)->activeSelf(), std::string(model) == c.model) << model;
    }
    GameObject& tank = l.Tank();
    EXPECT_EQ(tank.GetName(), c.model);
    EXPECT_EQ(TankController::instance.get(), tank.GetComponent<TankController>());
    EXPECT_NEAR(tank.transform()->position().x, c.x, 0.3f);
    EXPECT_NEAR(tank.transform()->position().z, c.z, 0.3f);
    EXPECT_LT(YawGap(l.Yaw(tank), c.yaw), 0.5f);
    EXPECT_EQ(KrellCamera::Instance->tank.get(), tank.transform());
    GameObject* target = FindPath("Player Tank/" + std::string(c.model) + (c.aimHeight > 0 ? "/Enemy Target" : ""));
    if (c.aimHeight > 0) {
      ASSERT_NE(target, nullptr);
      EXPECT_NEAR(target->transform()->localPosition().y, c.aimHeight, 1e-4f);
    }
    const std::string group = "Level_" + std::to_string(c.level);
    EXPECT_TRUE(FindPath(group)->activeSelf());
    engine::Text& left = *engine::Ref<engine::Text>(FindPath("HUD/Tanks Left Numeric")->GetComponent<engine::Text>());
    if (c.tanks > 0) {
      EXPECT_TRUE(left.gameObject()->activeSelf());
      EXPECT_EQ(left.text, " " + std::to_string(c.tanks) + " / " + std::to_string(c.tanks));
      EXPECT_EQ(EnemyTankCount1::TankCount, c.tanks);
    } else {
      EXPECT_FALSE(left.gameObject()->activeSelf());
      EXPECT_EQ(ObjCount::objCount, c.objects);
    }
  }
}

// ---------------------------------------------------------------- the drive and the turret

TEST(TankLevel, TheShippedTankDrivesOnItsTracksBrakesAndTurnsInPlace) {
  TankLevel l(3);  // flat ground ahead, heading 0
  l.PassBriefing();
  GameObject& tank = l.Tank();
  auto& drive = *tank.GetComponent<TankController>();
  const Vector3 start = tank.transform()->position();

  l.Stick(1, 0);
  l.w.StepSeconds(3);
  EXPECT_GT(tank.transform()->position().z - start.z, 6) << "forward along the heading";
  EXPECT_LT(std::fabs(tank.transform()->position().x - start.x), 1) << "straight on equal tracks";
  EXPECT_GT(drive.Speed, 8);
  for (const auto& wheel : drive.LeftChainCollider) EXPECT_TRUE(wheel->isGrounded());

  l.Stick(0, 0);
  l.w.StepSeconds(3);
  EXPECT_LT(drive.Speed, 1);
  EXPECT_FLOAT_EQ(drive.LeftChainCollider.front()->brakeTorque, drive.maxAccel * 2);
  const float standingYaw = l.Yaw(tank);
  const Vector3 stoodAt = tank.transform()->position();

  // A stick pushed only to the right turns the hull toward the camera's right, on the spot.
  l.Stick(0, 1);
  l.w.StepSeconds(2);
  EXPECT_GT(engine::Mathf::DeltaAngle(standingYaw, l.Yaw(tank)), 10);
  EXPECT_LT(engine::Distance(tank.transform()->position(), stoodAt), 1.5f);
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

// A standing tank's turret sits on its recoil hinge, which would hold its yaw: the turret turns
// with the aim all the same and is back on its hinge once it rests.
TEST(TankLevel, AStandingTurretFollowsTheAimAndGoesBackOnItsRecoilHinge) {
  TankLevel l(3);
  l.PassBriefing();
  l.w.StepSeconds(1);
  GameObject& turret = *l.Tank().transform()->Find("Turret")->gameObject();
  ASSERT_NE(turret.GetComponent<engine::HingeJoint>(), nullptr) << "standing: the hinge is on";

  KrellCamera::Instance->CameraRotationAccordingToTankPosition(3, 60);  // pitch 3, yaw 60
  l.w.StepSeconds(3);
  EXPECT_LT(YawGap(l.Yaw(turret), 60), 6) << "the turret came round to the aim";
  EXPECT_NE(turret.GetComponent<engine::HingeJoint>(), nullptr) << "at rest it is hinged again";
  EXPECT_NE(turret.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

// ---------------------------------------------------------------- health

TEST(TankLevel, EnemyShellsWearTheHealthDownToTheRefillOfferAndThenTheReviveOffer) {
  TankLevel l(5);  // three enemy tanks drive into range and open fire
  l.PassBriefing();
  engine::Image& bar = l.HealthBar();
  auto hitWithin = [&](float seconds) {
    const float before = bar.fillAmount();
    for (float t = 0; t < seconds && bar.fillAmount() == before; t += l.w.dt()) l.w.StepFrames(1);
    return before - bar.fillAmount();
  };
  EXPECT_NEAR(hitWithin(30), 0.05f, 1e-4f) << "a hit takes a twentieth";
  GameObject& refill = *ButtonScript::Instance->WatchAddButton;
  EXPECT_FALSE(refill.activeSelf());

  bar.SetFillAmount(0.44f);
  EXPECT_NEAR(hitWithin(20), 0.05f, 1e-4f);
  EXPECT_TRUE(refill.activeSelf()) << "at 0.4 or less the refill is offered";

  bar.SetFillAmount(0.04f);
  EXPECT_GT(hitWithin(20), 0);
  EXPECT_TRUE(PlayerHealth1::Instance->ReviveObj->activeSelf()) << "at 0 the revive offer opens";
  EXPECT_FALSE(PlayerHealth1::Instance->Die);
  EXPECT_FALSE(GameOverAndCompleteHandler::Instance->GameOver->activeInHierarchy());
}

// The enemies fire on at a tank that is out of health with no revive left: the level is lost
// once, and the end screen is not put up again on every later hit.
TEST(TankLevel, ATankOutOfHealthLosesTheLevelOnceWhileTheEnemiesFireOn) {
  TankLevel l(5);
  l.PassBriefing();
  engine::Image& bar = l.HealthBar();
  PlayerHealth1::Instance->isReviving = false;
  bar.SetFillAmount(0.04f);
  auto gameOvers = [&] {
    int n = 0;
    for (const auto& line : l.w.logs()) n += line.text == "Game over" ? 1 : 0;
    return n;
  };
  for (float t = 0; t < 30 && !PlayerHealth1::Instance->Die; t += l.w.dt()) l.w.StepFrames(1);
  ASSERT_TRUE(PlayerHealth1::Instance->Die);
  EXPECT_EQ(gameOvers(), 1);
  EXPECT_TRUE(GameOverAndCompleteHandler::Instance->GameOver->activeInHierarchy());
  l.w.StepSeconds(15);  // the three enemy tanks go on firing
  EXPECT_EQ(gameOvers(), 1);
  EXPECT_TRUE(GameOverAndCompleteHandler::Instance->GameOver->activeInHierarchy());
}

// ---------------------------------------------------------------- trees and the body

TEST(TankLevel, ATreeTheTankRunsIntoIsSwappedForAFallingCopyFor30Seconds) {
  TankLevel l(3);
  l.PassBriefing();
  GameObject& tree = *FindPath("Level_3/Trees/Tree 1");
  const Vector3 ahead = l.Tank().transform()->position() + l.Tank().transform()->forward() * 14.0f;
  tree.transform()->SetPosition({ahead.x, 0, ahead.z});
  engine::Physics::SyncTransforms();
  l.Stick(1, 0);
  for (int i = 0; i < 600 && tree.activeSelf(); ++i) l.w.StepFrames(1);
  EXPECT_FALSE(tree.activeSelf()) << "the tank ran into it";
  EXPECT_NE(GameObject::Find("FallingTree(Clone)"), nullptr);
  l.Stick(0, 0);
  l.w.StepSeconds(31);
  EXPECT_EQ(GameObject::Find("FallingTree(Clone)"), nullptr) << "the copy goes after 30 s";
}

TEST(TankLevel, TheBodysPlatesAreCombinedIntoOneMesh2SecondsAfterTheFirstFrame) {
  TankLevel l(2);
  GameObject& body = *l.Tank().transform()->Find("body.001")->gameObject();
  auto& combine = *body.GetComponent<TankMeshCombine>();
  l.w.StepSeconds(1.5f);
  EXPECT_FALSE(combine.combined);
  EXPECT_TRUE(body.transform()->Find("Hull")->GetComponent<engine::Renderer>()->enabled());
  l.w.StepSeconds(1);
  ASSERT_TRUE(combine.combined);
  const engine::Mesh* mesh = combine.combined->GetComponent<engine::MeshFilter>()->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->subMeshCount(), 2) << "the paint and the trim";
  EXPECT_EQ(mesh->vertices.size(), 5u * 24u) << "five boxes";
  EXPECT_EQ(combine.combinedGameOjects.size(), 5u) << "hull, glacis, both fenders and the engine deck";
  EXPECT_FALSE(body.transform()->Find("Hull")->GetComponent<engine::Renderer>()->enabled());
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace
}  // namespace game
