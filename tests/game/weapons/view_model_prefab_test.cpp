// The soldier rig's view model as content wires it: placed in a level, the sway, the sights and
// the pivot start without errors, the weapon in hand takes its pose, the bob animator and the
// pivot's animator answer, the sights have their clips, and the container keeps the view's aim.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPivot.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

TEST(SoldierPlayerViewModel, TheRigsViewModelRunsFromItsContent) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  PlaceRig(w);
  w.StepSeconds(1);
  ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();

  GameObject* body = GameObject::Find("FPS Player");
  GameObject* lookPivot = GameObject::Find("Look Pivot");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(lookPivot, nullptr);
  Ironsights* sights = body->GetComponent<Ironsights>();
  FPSPlayer* player = body->GetComponent<FPSPlayer>();
  ASSERT_EQ(Ironsights::instance.get(), sights);
  WeaponPivot* pivot = player->WeaponPivotComponent.get();
  ASSERT_NE(pivot, nullptr);
  EXPECT_EQ(pivot->GunSwayComponent.get(), PlayerWeapons::Instance->GetComponent<GunSway>());
  EXPECT_EQ(pivot->childTransform->gameObject()->GetName(), "Pivot Child");

  // The weapon in hand stands at its hip pose; the camera has the default field of view.
  engine::Transform* gun = sights->gun.get();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->gameObject(), PlayerWeapons::Instance->CurrentWeaponBehaviorComponent->gameObject());
  EXPECT_EQ(gun->localPosition(), sights->tempGunPos);
  EXPECT_LT(glm::length(gun->localPosition()), 0.1f);
  EXPECT_NEAR(lookPivot->transform()->Find("Main Camera")->gameObject()->GetComponent<engine::Camera>()->fieldOfView,
              75, 0.01f);

  // The container aims where the view looks.
  engine::Transform* weapons = PlayerWeapons::Instance->transform();
  EXPECT_NEAR(engine::Dot(weapons->forward(), lookPivot->transform()->forward()), 1, 1e-4f);

  // The bob animator starts idle, and the pivot's animator takes the jump and landing triggers.
  engine::Animator* bob = lookPivot->GetComponent<engine::Animator>();
  ASSERT_NE(bob, nullptr);
  EXPECT_TRUE(bob->GetBool("Idle"));
  EXPECT_FALSE(bob->GetBool("Walking"));
  engine::Animator& pivotAnimator = *pivot->PivotAnimatorComponent;
  const int jumps = pivotAnimator.TriggerCount("WeaponJump");
  const int landings = pivotAnimator.TriggerCount("WeaponLand");
  pivot->PlayJumpAnim();
  pivot->PlayLandAnim();
  EXPECT_EQ(pivotAnimator.TriggerCount("WeaponJump"), jumps + 1);
  EXPECT_EQ(pivotAnimator.TriggerCount("WeaponLand"), landings + 1);

  ASSERT_NE(sights->sightsUpSnd.get(), nullptr);
  ASSERT_NE(sights->sightsDownSnd.get(), nullptr);
  EXPECT_EQ(sights->sightsUpSnd->GetName(), "sights_up");
  EXPECT_EQ(sights->sightsDownSnd->GetName(), "sights_down");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game
