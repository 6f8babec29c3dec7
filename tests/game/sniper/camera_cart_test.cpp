// The slow-motion shots' carts: InitDolly's speed, rail and look target, and the abort of a hit
// camera that runs into scenery.
#include <gtest/gtest.h>

#include "engine/packages/rail_camera/SmoothPath.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/CameraCartController.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::CameraCartController;
using testing_support::Obj;

struct Shot {
  testing_support::TestWorld w;
  game::BulletTimeController* bulletTime = nullptr;
  GameObject* target = nullptr;
  CameraCartController* cart = nullptr;

  Shot() {
    w.world().CreateScene("shot");
    bulletTime = Obj("Bullet Time").Inactive().With<game::BulletTimeController>().Build()
                     ->GetComponent<game::BulletTimeController>();
    game::BulletTimeController::Instance = bulletTime;
    target = Obj("Target").At({0, 0, 20}).Build();
    // The camera looks along the world's forward: the scenery below stands in front of it.
    // Inactive until its tree is whole, as a copy is when it wakes.
    GameObject* cartObj = Obj("Cart").Inactive().With<engine::DollyCart>([](engine::DollyCart& c) { c.m_Speed = 4; })
               .Children({Obj("Camera").With<engine::VirtualCamera>()})
               .With<CameraCartController>().Build();
    cartObj->SetActive(true);
    cart = cartObj->GetComponent<CameraCartController>();
  }

  engine::SmoothPath* Rail(const std::string& name) {
    auto* path = Obj(name).Build()->AddComponent<engine::SmoothPath>();
    path->m_Waypoints = {{0, 0, 0}, {0, 0, 0.001f}};
    return path;
  }

  void Scenery(int layer, float ahead) {
    Obj("Wall").Layer(layer).At({0, 0, ahead})
        .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {4, 4, 0.2f}; }).Build();
  }
};

TEST(CameraCart, StartsOnItsRailLookingAtTheTargetAndKeepsItsSpeedForZero) {
  Shot s;
  engine::SmoothPath* rail = s.Rail("DollyTrack2(Clone)");
  s.cart->InitDolly(rail, s.target->transform(), 0);
  EXPECT_FLOAT_EQ(s.cart->cart->m_Speed, 4) << "0 keeps the template's speed";
  EXPECT_EQ(s.cart->cart->m_Path.get(), rail);
  EXPECT_EQ(s.cart->virtualCamera->LookAt.get(), s.target->transform());
  s.cart->InitDolly(rail, s.target->transform(), 1.5f);
  EXPECT_FLOAT_EQ(s.cart->cart->m_Speed, 1.5f);
}

TEST(CameraCart, OnlyTheEnemyHitRailAbortsAndOnlyForSceneryOfItsLayerWithinReach) {
  const struct {
    const char* rail;
    int layer;
    float ahead;
    bool aborts;
  } cases[] = {
      {"DollyTrackEnemy1(Clone)", 24, 2.0f, true},
      {"DollyTrackEnemy1(Clone)", 24, 3.5f, false},  // beyond 2.5
      {"DollyTrackEnemy1(Clone)", 0, 2.0f, false},   // another layer
      {"DollyTrackEnemy2(Clone)", 24, 2.0f, false},  // another rail never aborts
      {"DollyTrackEnemy1", 24, 2.0f, false},         // the template itself, not a copy
  };
  for (const auto& c : cases) {
    Shot s;
    s.Scenery(c.layer, c.ahead);
    s.cart->InitDolly(s.Rail(c.rail), s.target->transform(), 0);
    s.w.StepFrames(1);
    EXPECT_TRUE(s.bulletTime->SlowMooTime) << c.rail << ": the abort waits 0.05 s";
    s.w.StepSeconds(0.2f);
    EXPECT_EQ(!s.bulletTime->SlowMooTime, c.aborts) << c.rail << " layer " << c.layer << " at " << c.ahead;
  }
}

}  // namespace
