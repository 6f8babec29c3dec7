// A soldier's movement set-up: the agent's settings, the model's rig handed to the root animator,
// and the sight sphere moved out of the way of ray casts.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/ai/EnemySightSphere.h"
#include "game/ai/HandleOffMeshLinks.h"
#include "stats_rig.h"

namespace {

using ai_rig::Soldier;
using ai_rig::SoldierWorld;
using engine::GameObject;
using engine::Ref;

// The root's own animator takes over the rig of one animator below it, and the two avatar names
// show whose rig arrived: "SoldierRig" belongs to the model, "FaceRig" to the face.
TEST(UnitControlInit, SetsUpTheAgentTheRigAndTheSightSphere) {
  SoldierWorld rig;
  Soldier s = rig.Make("Enemy");
  GameObject* sight = GameObject::Create("Sight");
  sight->transform()->SetParent(s.root->transform(), false);
  sight->AddComponent<engine::SphereCollider>()->isTrigger = true;
  sight->AddComponent<game::EnemySightSphere>();
  // The agent must get a slightly smaller radius than the unit uses to judge arrival: 2 here
  // becomes 1.9 on the agent.
  s.unit->stopDistance = 2;
  s.model->avatar = "SoldierRig";
  s.face->avatar = "FaceRig";
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, where a
  // raw pointer would dangle.
  Ref<engine::Animator> model = s.model;

  s.unit->Init();
  rig.w.StepFrames(1);

  EXPECT_EQ(s.unit->maxStance, 1);
  EXPECT_EQ(s.unit->minStance, 0);
  EXPECT_EQ(s.unit->anim, s.anim);
  EXPECT_EQ(s.unit->agent, s.agent);
  EXPECT_EQ(s.unit->charStats, s.stats);
  EXPECT_EQ(s.unit->enAI, static_cast<game::EnemyAI*>(s.ai));
  EXPECT_FLOAT_EQ(s.agent->stoppingDistance, 1.9f);
  EXPECT_TRUE(s.agent->updateRotation);
  EXPECT_EQ(s.agent->angularSpeed, 500);
  EXPECT_FALSE(s.agent->autoBraking);
  EXPECT_EQ(sight->layer, 2);
  EXPECT_EQ(s.anim->avatar, "SoldierRig");
  EXPECT_FALSE(model) << "the model's animator is gone";
  EXPECT_TRUE(s.face->IsAlive()) << "only the first other animator goes";
  EXPECT_TRUE(s.anim->IsAlive());
}

TEST(UnitControlInit, WithoutAnAnimatorOfItsOwnTheModelKeepsItsAnimator) {
  SoldierWorld rig;
  Soldier s = rig.Make("Enemy");
  // The root's animator has to be gone before Init looks for it; with nothing to receive the rig,
  // the model's animator must survive.
  engine::DestroyImmediate(s.anim);
  Ref<engine::Animator> model = s.model;
  s.unit->Init();
  rig.w.StepFrames(1);
  EXPECT_TRUE(model);
  EXPECT_TRUE(s.face->IsAlive());
}

TEST(UnitControlTick, OffTheMeshOrOutOfActionNothingMoves) {
  SoldierWorld rig;
  Soldier s = rig.Make("Enemy");
  s.unit->Init();
  s.unit->moveToPosition = true;
  s.stats->aim = true;
  s.stats->shooting = true;
  s.unit->Tick();  // no walkable mesh in this level
  EXPECT_TRUE(s.unit->moveToPosition);
  // The flag still being set shows that Tick left before the shooting step, which on a mesh clears
  // it and fires "Shoot".
  EXPECT_TRUE(s.stats->shooting);
  EXPECT_FALSE(s.anim->GetBool("Aim"));
}

}  // namespace
