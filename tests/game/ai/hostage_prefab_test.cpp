// The shipped hostage prefabs as their content builds them: the follow hostage dies with the
// player, and the stretcher heals through its own arrangement and completes the level.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/Healing.h"
#include "game/ai/HostageFollow.h"
#include "game/ai/InjuredHostage.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/FPSPlayer.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using testing_support::Obj;

// Instantiates two prefabs from the shipped content and runs each in a minimal scene, so that
// broken wiring in the content shows up as a failed check or a logged error. The first test ends
// the player's life through the static Instance and follows the hostage's animator and the removal
// of its stats. The second calls HealingProcess once a frame until Healed is set, then follows
// what that sets off: the legacy animation, the collider, the stretcher's animator and the
// completed level.
class ShippedHostage : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
};

TEST_F(ShippedHostage, TheFollowHostageDiesWithThePlayer) {
  Obj("Floor").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {40, 1, 40}; }).Build();
  Obj("Surface").With<engine::NavMeshSurface>().Build();
  GameObject* player = Obj("FPS Player").With<game::FPSPlayer>().At({0, 0, 12}).Build();
  game::FPSPlayer::Instance = player->GetComponent<game::FPSPlayer>();
  GameObject* prefab = w.world().LoadPrefab("companions/Hostage");
  ASSERT_NE(prefab, nullptr);
  GameObject* hostage = engine::Instantiate(prefab);
  auto* follow = hostage->GetComponent<game::HostageFollow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(hostage->GetName(), "Hostage(Clone)");
  ASSERT_TRUE(follow->anim);
  // The animator belongs to another object than the prefab's root, so it has to be reached through
  // `anim`.
  EXPECT_NE(follow->anim->gameObject(), hostage);
  EXPECT_FLOAT_EQ(follow->DefaultSpeed, hostage->GetComponent<engine::NavMeshAgent>()->speed);
  // The player belongs to the scene and not to the prefab, so it is assigned by hand, before the
  // first frame is stepped.
  follow->Player = player;
  follow->Target = player;
  w.StepFrames(3);
  EXPECT_FALSE(follow->anim->GetBool("Idle"));  // 12 m away, walking

  game::FPSPlayer::Instance->hitPoints = 0;  // dead for good: no revive to wait for
  game::FPSPlayer::Instance->isReviving = false;
  w.StepFrames(1);
  EXPECT_TRUE(follow->anim->GetCurrentAnimatorStateInfo(0).IsName("Die"));
  // With the frame before it this makes about 1.42 s since the death, by which time the stats must
  // be gone.
  w.StepSeconds(1.4f);
  EXPECT_EQ(hostage->GetComponent<game::CharacterStats>(), nullptr);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(ShippedHostage, TheStretcherHealsThroughItsOwnArrangement) {
  GameObject* hud = Obj("HUD").With<game::ButtonController>().Children({Obj("BombBar").Inactive().With<engine::Image>()}).Build();
  hud->GetComponent<game::ButtonController>()->PlantingBombBar = hud->transform()->GetChild(0)->gameObject();
  Obj("Game Over").With<game::GameOverAndCompleteHandler>().Build();
  GameObject* panel = Obj("Objectives").Inactive().Children({Obj("Rescue").Children({Obj("Tick").Children({Obj("Mark")})})}).Build();

  GameObject* prefab = w.world().LoadPrefab("props/InjuredHostage");
  ASSERT_NE(prefab, nullptr);
  GameObject* stretcher = engine::Instantiate(prefab);
  auto* hostage = stretcher->transform()->GetChild(0)->gameObject()->GetComponent<game::InjuredHostage>();
  ASSERT_NE(hostage, nullptr);
  // The path is walked from the panel's own transform, which reaches "Tick" although the panel is
  // inactive.
  hostage->Objective_Which_Is_Completed = panel->transform()->Find("Rescue/Tick")->gameObject();
  game::Healing* healing = stretcher->GetComponentInChildren<game::Healing>();
  ASSERT_NE(healing, nullptr);
  EXPECT_TRUE(healing->CompareTag("Usable"));
  EXPECT_FALSE(stretcher->GetComponent<engine::Animator>()->enabled());
  w.StepFrames(1);
  auto* legacy = hostage->GetComponent<engine::Animation>();
  EXPECT_TRUE(legacy->IsPlaying("Lying"));

  // Healing gets one call per frame and at most 122 frames, which is 2 s and two frames to spare.
  // The loop stops at Healed, so no further call follows the success.
  for (int i = 0; i < 60 * 2 + 2 && !healing->Healed; ++i) {
    healing->HealingProcess();
    w.StepFrames(1);
  }
  ASSERT_TRUE(healing->Healed);
  EXPECT_TRUE(legacy->IsPlaying("Lying Down"));
  EXPECT_FALSE(healing->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(healing->StraicherCollider->enabled());
  // The stretcher's animator, off at the start, has to be on by the end of this wait, with the
  // level completed.
  w.StepSeconds(6.2f);
  EXPECT_TRUE(stretcher->GetComponent<engine::Animator>()->enabled());
  EXPECT_FALSE(panel->activeSelf());
  int completions = 0;
  // Counting exact matches also catches a level that completes twice.
  for (const auto& l : w.logs()) completions += l.text == "Level complete";
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
