// A soldier's aiming: when the look and hand weights rise and fall, where the look goes in each
// posture, and that the hands end on the rifle's targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "aiming_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/EnemiesManager.h"
#include "game/player/FPSPlayer.h"

namespace {

using aiming_rig::AimingSoldier;
using aiming_rig::AimingWorld;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Vector3;

// Drives a soldier's aiming through its CharacterStats, steps frames, and reads the result at
// three stages: the weights in IKHandler, the look-at handed to the animator, and the bones of the
// final pose. A soldier has to be made and then started before it is stepped. The fixture keeps
// one soldier per test, while the conditions test builds a new world for each case so that no flag
// or weight carries over. Expected changes per frame are written as a rate times kDt, which
// therefore has to equal the length of one stepped frame.
constexpr float kDt = 1.0f / 60.0f;
const Vector3 kAhead{0, 1.5f, 10};

class IKHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = world.Make("Enemy", {0, 0, 0});
    world.Start(a);
    // `ik` and `stats` are plain pointers into the soldier, so a test that destroys its root must
    // not use them afterwards.
    ik = a.s.ik;
    stats = a.s.stats;
  }
  void AimAt(Vector3 point) {
    stats->aim = true;
    stats->lookPosition = point;
  }
  void Step(int frames) { world.rig.w.StepFrames(frames); }
  engine::Transform* Bone(HumanBodyBones b) { return a.s.anim->GetBoneTransform(b); }

  AimingWorld world;
  AimingSoldier a;
  game::AI::IKHandler* ik = nullptr;
  game::CharacterStats* stats = nullptr;
};

TEST_F(IKHandlerTest, InitMakesTheTwoMarkersAndTheyGoWithTheSoldier) {
  GameObject* aim = GameObject::Find("Right Shoulder Aim Helper");
  GameObject* hand = GameObject::Find("lh_helper");
  ASSERT_TRUE(aim && hand);
  // Having no parent, the marker would not go with the soldier's root by itself, so its removal is
  // checked separately below.
  EXPECT_EQ(aim->transform()->parent(), nullptr);
  EXPECT_EQ(ik->aimHelperRS.get(), aim->transform());
  EXPECT_EQ(ik->anim.get(), a.s.anim);
  EXPECT_EQ(ik->agent.get(), a.s.agent);

  engine::Destroy(a.s.root);
  Step(2);
  EXPECT_EQ(GameObject::Find("Right Shoulder Aim Helper"), nullptr);
  EXPECT_EQ(GameObject::Find("lh_helper"), nullptr);
}

// Each case aims ahead for a while under one condition, from a fresh soldier.
TEST(IKHandlerConditions, TheLookIsOnOnlyWhenAimingStillAndFacingTheLookPoint) {
  struct Case {
    const char* name;
    std::function<void(AimingSoldier&)> condition;
    float targetWeight;
  };
  // The two look points off to one side bracket the limit: {10, 1.5, -1} is about 96 degrees from
  // straight ahead and still counts, while {3, 1.5, -10} is about 163 degrees away and does not.
  const Case cases[] = {
      {"aiming, standing still", [](AimingSoldier&) {}, 1},
      {"walking", [](AimingSoldier& a) { a.s.stats->MoveToPosition({0, 0, 12}); }, 0},
      {"reloading", [](AimingSoldier& a) { a.s.stats->reloading = true; }, 0},
      {"look point behind", [](AimingSoldier& a) { a.s.stats->lookPosition = {3, 1.5f, -10}; }, 0},
      {"look point to the side", [](AimingSoldier& a) { a.s.stats->lookPosition = {10, 1.5f, -1}; }, 1},
      {"animation disables it", [](AimingSoldier& a) { a.s.anim->SetBool("DisableIK", true); }, 0},
      {"bitten by the dog", [](AimingSoldier& a) { a.s.stats->DogAttacking = true; }, 0},
      {"not aiming", [](AimingSoldier& a) { a.s.stats->aim = false; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AimingWorld world;
    AimingSoldier a = world.Make("Enemy", {0, 0, 0});
    world.Start(a);
    a.s.stats->aim = true;
    a.s.stats->lookPosition = kAhead;
    // Runs after the aim and look point are set, so that a case can override either of them.
    c.condition(a);
    // 20 frames are a third of a second, too short for the walking soldier to finish its 12 m and
    // stand still again.
    world.rig.w.StepFrames(20);
    EXPECT_EQ(a.s.ik->targetWeight, c.targetWeight);
    EXPECT_EQ(a.s.anim->lookAt().weight > 0, c.targetWeight > 0) << "the IK pass follows the target weight";
  }
}

TEST_F(IKHandlerTest, HandWeightsRiseAtTheirRatesAndDropAtOnce) {
  AimAt(kAhead);
  Step(1);
  EXPECT_FLOAT_EQ(ik->lookWeight, 1);
  // The look is full after one frame, but the hands start from 0 and gain 10/60, about 0.167.
  EXPECT_NEAR(ik->rightHandIkWeight, 10 * kDt, 1e-5f);
  EXPECT_NEAR(ik->leftHandIKweight, 10 * kDt, 1e-5f);
  Step(120);
  EXPECT_GT(ik->rightHandIkWeight, 0.99f);
  EXPECT_GT(ik->leftHandIKweight, 0.99f);

  // A rifle held by the right hand alone lets the left go twice as fast.
  ik->LHIK_dis_notAiming = true;
  // Read before the step because the fall is a share of what is left: 20/60 takes a third, so a
  // weight of 1 drops to about 0.667.
  const float left = ik->leftHandIKweight;
  Step(1);
  EXPECT_NEAR(ik->leftHandIKweight, left * (1 - 20 * kDt), 1e-5f);
  ik->LHIK_dis_notAiming = false;

  struct Case {
    const char* name;
    std::function<void()> set, clear;
  };
  for (const Case& c : {Case{"stops aiming", [&] { stats->aim = false; }, [&] { stats->aim = true; }},
                        Case{"bitten", [&] { stats->DogAttacking = true; }, [&] { stats->DogAttacking = false; }}}) {
    SCOPED_TRACE(c.name);
    // Brings the weights back to full after the previous drop, so that each case falls from the
    // top and not from an already low value.
    Step(120);
    c.set();
    Step(1);
    EXPECT_EQ(ik->targetWeight, 0);
    // Exactly 0 after a single frame: these two conditions cut the weights off and do not fade
    // them.
    EXPECT_EQ(ik->rightHandIkWeight, 0);
    EXPECT_EQ(ik->leftHandIKweight, 0);
    c.clear();
  }
}

TEST_F(IKHandlerTest, ReloadingReleasesTheLeftHandAndTheLookFalls) {
  AimAt(kAhead);
  Step(120);
  // Kept from before the reload, so the last check measures how far the hand has moved from its
  // place on the rifle, even if the target itself moves.
  const Vector3 restLeft = ik->leftHandIkTarget->position();
  ASSERT_LT(engine::Distance(Bone(HumanBodyBones::LeftHand)->position(), restLeft), 0.002f);

  stats->reloading = true;
  Step(1);
  EXPECT_EQ(ik->targetLHweight, 0);
  EXPECT_NEAR(ik->lookWeight, 1 - 5 * kDt, 1e-4f) << "still aiming: the look falls at rate 5";
  EXPECT_LT(ik->leftHandIKweight, 1 - 9 * kDt);
  Step(60);
  // Even a fall that takes only a twelfth of what is left each frame is down to about 0.005 after
  // these 61 frames.
  EXPECT_LT(ik->lookWeight, 0.01f);
  EXPECT_LT(ik->leftHandIKweight, 0.01f);
  EXPECT_GT(engine::Distance(Bone(HumanBodyBones::LeftHand)->position(), restLeft), 0.1f) << "the hand let go";
}

TEST_F(IKHandlerTest, TheLookPointRisesByPostureAndMode) {
  const Vector3 player{2, 0, 15};
  GameObject* playerObj = GameObject::Create("FPS Player");
  playerObj->transform()->SetPosition(player);
  auto* fps = playerObj->AddComponent<game::FPSPlayer>();
  struct Case {
    const char* name;
    bool crouch, cover, ally;
    int soldierMode;
    bool withPlayer;
    Vector3 lookPosition;  // after the pass
    float rise;
  };
  // Crouching raises the look by 1.5 in mode 1 and by 4 in mode 0, but cover brings it back to
  // 0.7. In cover with a player present, an enemy's look point is also replaced by the player's
  // position, so the animator gets {2, 0.7, 15}.
  const Case cases[] = {
      {"standing", false, false, false, 1, false, kAhead, 0.7f},
      {"crouched, soldier level", true, false, false, 1, false, kAhead, 1.5f},
      {"crouched, other mode", true, false, false, 0, false, kAhead, 4},
      {"crouched in cover", true, true, false, 0, false, kAhead, 0.7f},
      {"in cover, the player in the level", false, true, false, 1, true, player, 0.7f},
      {"an ally in cover keeps its own look", false, true, true, 1, true, kAhead, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one soldier and one set of prefs, so each sets every input again, including
    // the null player.
    game::FPSPlayer::Instance = c.withPlayer ? fps : nullptr;
    engine::PlayerPrefs::SetInt("SoldierMode", c.soldierMode);
    stats->crouch = c.crouch;
    stats->hasCover = c.cover;
    a.s.ai->PlayerSoldier = c.ally;
    // Needed in every case, since the cover case with the player overwrites lookPosition and the
    // ally case after it expects kAhead.
    AimAt(kAhead);
    Step(2);
    ASSERT_GT(a.s.anim->lookAt().weight, 0);
    EXPECT_LT(engine::Distance(stats->lookPosition, c.lookPosition), 1e-4f);
    EXPECT_LT(engine::Distance(a.s.anim->lookAt().position, c.lookPosition + Vector3{0, c.rise, 0}), 1e-4f);
  }
}

TEST_F(IKHandlerTest, TheHandsHoldTheRifleOnceTheWeightsHaveRisen) {
  AimAt({3, 1.2f, 12});
  // The hands reach their targets only when the weights are close to 1; after a few frames the
  // pose would still lie between the animation and the rifle.
  Step(120);
  EXPECT_LT(engine::Distance(ik->weaponHolder->position(), Bone(HumanBodyBones::RightShoulder)->position()), 0.01f);
  // The rifle points at lookPosition itself, not at the raised point that the animator's look-at
  // gets.
  EXPECT_LT(engine::AngleBetween(ik->weaponHolder->forward(), stats->lookPosition - ik->weaponHolder->position()), 0.1f);
  EXPECT_LT(engine::Distance(Bone(HumanBodyBones::RightHand)->position(), ik->rightHandIkTarget->position()), 0.002f);
  EXPECT_LT(engine::Distance(Bone(HumanBodyBones::LeftHand)->position(), ik->leftHandIkTarget->position()), 0.002f);
  EXPECT_LT(engine::Angle(Bone(HumanBodyBones::RightHand)->rotation(), ik->rightHandIKRotation->rotation()), 0.5f);
  // Each elbow bends to its hint's side of the line from shoulder to hand.
  const auto bendsToHint = [&](HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones hand, engine::Transform* hint) {
    const Vector3 s = Bone(upper)->position();
    const Vector3 dir = engine::Normalized(Bone(hand)->position() - s);
    // Removes the part of the offset that runs along the line from shoulder to hand. With the line
    // along z, an elbow at {0.1, -0.2, 0.3} leaves {0.1, -0.2, 0}, and a hint at {0, -1, 0.2}
    // leaves {0, -1, 0}; their dot product is 0.2, so both lie on the same side. A fully straight
    // arm gives 0 and fails.
    const auto across = [&](Vector3 p) { return (p - s) - dir * engine::Dot(p - s, dir); };
    return engine::Dot(across(Bone(lower)->position()), across(hint->position())) > 0;
  };
  EXPECT_TRUE(bendsToHint(HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
                          ik->rightElbowTarget.get()));
  EXPECT_TRUE(bendsToHint(HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand,
                          ik->leftElbowTarget.get()));
}

TEST_F(IKHandlerTest, AMovingLookPointPutsAnEnemyOnEveryCycleButNotAnAlly) {
  GameObject* m = GameObject::Create("Enemy Manager");
  auto* manager = m->AddComponent<game::EnemiesManager>();
  manager->Paused = true;
  a.s.ai->enManager = manager;
  AimAt(kAhead);
  Step(5);
  // One entry after five frames: the soldier is not added again on each frame.
  EXPECT_EQ(std::count(manager->overrideUpdateOrder.begin(), manager->overrideUpdateOrder.end(),
                       static_cast<game::EnemyAI*>(a.s.ai)), 1);
  // The marker takes the look point as it is, without the rise added for the animator.
  EXPECT_EQ(ik->aimHelperRS->position(), kAhead);

  AimingSoldier ally = world.Make("Ally", {4, 0, 0});
  // Both are set before Start, so that the soldier is an ally from its first frame on.
  ally.s.ai->PlayerSoldier = true;
  ally.s.ai->enManager = manager;
  world.Start(ally);
  ally.s.stats->aim = true;
  // Lies ahead of the ally at x = 4 just as kAhead does for the enemy at the origin, so only the
  // ally flag explains the different count.
  ally.s.stats->lookPosition = {4, 1.5f, 10};
  Step(5);
  EXPECT_EQ(std::count(manager->overrideUpdateOrder.begin(), manager->overrideUpdateOrder.end(),
                       static_cast<game::EnemyAI*>(ally.s.ai)), 0);
}

}  // namespace
