// The attack order's whole cycle: order, run, bark and alarm, bite, kill and return, for both
// bite sequences; the order while the dog is busy; the soldier lost while the dog runs at it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dog_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/KillContract.h"

namespace dog_rig {
namespace {

bool Lists(const std::vector<engine::Ref<game::EnemyAI>>& list, const game::EnemyAI* ai) {
  return std::any_of(list.begin(), list.end(), [ai](const auto& r) { return r.get() == ai; });
}
bool Tracked(const CharacterStats* stats) {
  const auto& list = DogSigth::trackingTargets;
  return std::any_of(list.begin(), list.end(), [stats](const auto& r) { return r.get() == stats; });
}

class DogAttack : public DogField {
 protected:
  SpyCount* count = nullptr;
  Soldier a, b;
  std::unique_ptr<engine::AudioClip> voiceLine = std::make_unique<engine::AudioClip>("dog_voice", 1.0f);

  void SetUp() override {
    DogField::SetUp();
    AddPlayerRig();
    AddDog({-1.5f, 0, -2});
    a = AddTarget("Enemy A", {0, 0, 14});
    b = AddTarget("Enemy B", {4, 0, 20});
    count = Obj("Counter").With<SpyCount>([](SpyCount& c) {
      c.Counter = 2;
      c.KillAllEnemies = true;
    }).Build()->GetComponent<SpyCount>();
    game::EnemyCount::Instance = count;
    voice->audioClipsToBePlayed = {{game::VoiceType::dogAttacking, nullptr}};
    voice->IndexOf_dogAttacking = 0;
    voice->dogAttacking.audioclips = {voiceLine.get()};
    voice->Japanese_dogAttacking.audioclips = {voiceLine.get()};
    DogSigth::trackingTargets = {a.stats, b.stats};
    Frames(2);
    count->Counter = 2;  // its first frame counted its children: none here
  }

  bool Biting() const { return dog->AttackMode && !dog->OnlyOnceAttackFunc; }

  // Orders the attack on the current pick; returns the scaled time the bite started.
  float OrderAndReachTheBite() {
    sight->DogAttack();
    EXPECT_TRUE(StepUntil([&] { return Biting(); }, 8)) << "the dog never reached its soldier";
    return engine::Time::time;
  }

  // Steps to the end of the bite; returns how long the bite lasted.
  float BiteLength(float start) {
    EXPECT_TRUE(StepUntil([&] { return !dog->AttackMode; }, 12));
    return engine::Time::time - start;
  }
};

TEST_F(DogAttack, TwoOrdersBiteWithBothSequencesKillOnceAndCleanEveryList) {
  ASSERT_EQ(sight->DogTarget.get(), a.obj) << "the nearest on-screen soldier is offered";
  EXPECT_TRUE(button->activeSelf());

  // First order: the long bite, from the order's toggle of 1 to 0.
  const float start = OrderAndReachTheBite();
  EXPECT_EQ(dog->DogAttackNumber, 0);
  EXPECT_EQ(Heard("gogo"), 1);
  EXPECT_EQ(Heard("bark"), 1);
  EXPECT_EQ(a.ai->target.get(), dog->GetComponent<CharacterStats>()) << "the soldier turns on the dog";
  Frames(1);
  EXPECT_NEAR(FlatDistance(dog->gameObject(), a.obj->transform()->position()), 1.05f, 0.05f);
  EXPECT_TRUE(dogAnim->GetCurrentAnimatorStateInfo(0).IsName("New_Add_Attack"));
  EXPECT_TRUE(a.body->GetCurrentAnimatorStateInfo(0).IsName("DogAttackResponse"));
  EXPECT_TRUE(a.stats->DogAttacking);
  EXPECT_EQ(a.ai->aiStates, game::EnemyAI::AIstates::alert);
  EXPECT_FALSE(dog->agent->enabled()) << "the bite holds the dog's agent";
  EXPECT_EQ(voice->audioClipsToBePlayed[0].audioClip.get(), voiceLine.get()) << "the bite's shout is offered";

  // An order while biting only plays the order sound.
  sight->DogAttack();
  EXPECT_EQ(Heard("gogo"), 2);
  EXPECT_EQ(dog->DogAttackNumber, 0);
  EXPECT_EQ(dog->Target.get(), a.obj);

  EXPECT_NEAR(BiteLength(start), 8.75f, 2 * w.dt());
  // The bite sounds: at the bite, then with the replays at 1.5, 3.8 and 6.04 s (5.02 s falls
  // inside the two seconds after the 3.8 s one).
  EXPECT_EQ(Heard("bite"), 4);
  EXPECT_FLOAT_EQ(a.stats->health, 100) << "the kill waits for the next frame";
  Frames(2);
  EXPECT_FLOAT_EQ(a.stats->health, 0);
  EXPECT_FALSE(a.stats->KillOnce) << "the death ran";
  EXPECT_EQ(count->Counter, 1);
  EXPECT_FALSE(Tracked(a.stats));
  EXPECT_FALSE(Lists(manager->AllEnemies, a.ai));
  EXPECT_FALSE(Lists(manager->overrideUpdateOrder, a.ai));
  EXPECT_EQ(sight->DogTarget.get(), b.obj) << "the next soldier is offered";
  EXPECT_EQ(dog->Target.get(), player) << "back point, then the player";
  EXPECT_TRUE(dog->allowAgentEnable);
  EXPECT_TRUE(dog->agent->enabled());
  EXPECT_FLOAT_EQ(dog->agent->stoppingDistance, 4);

  // Second order: the short bite.
  const float start2 = OrderAndReachTheBite();
  EXPECT_EQ(dog->DogAttackNumber, 1);
  EXPECT_EQ(Heard("bark"), 2);
  Frames(1);
  EXPECT_NEAR(FlatDistance(dog->gameObject(), b.obj->transform()->position()), 1.92f, 0.05f);
  EXPECT_TRUE(dogAnim->GetCurrentAnimatorStateInfo(0).IsName("New_Add_Attack2"));
  EXPECT_TRUE(b.body->GetCurrentAnimatorStateInfo(0).IsName("DogAttackResponse2"));
  EXPECT_NEAR(BiteLength(start2), 4.1f, 2 * w.dt());
  Frames(2);
  EXPECT_FLOAT_EQ(b.stats->health, 0);
  EXPECT_EQ(count->Counter, 0);
  EXPECT_EQ(count->panels, 1);
  EXPECT_TRUE(DogSigth::trackingTargets.empty());
  EXPECT_FALSE(sight->DogTarget);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(dog->Target.get(), player);
}

TEST_F(DogAttack, AnOrderWithoutATargetOnlyPlaysTheOrderSound) {
  sight->DogTarget = nullptr;
  DogSigth::trackingTargets.clear();
  sight->DogAttack();
  EXPECT_EQ(Heard("gogo"), 1);
  EXPECT_FALSE(dog->AttackMode);
  EXPECT_EQ(dog->DogAttackNumber, 1);
  EXPECT_EQ(dog->Target.get(), player);
}

TEST_F(DogAttack, ASoldierKilledWhileTheDogRunsSendsItBackAndEndsTheDogCameras) {
  engine::PlayerPrefs::SetInt("SoldierMode", 1);
  sight->DogSlowMoo = true;
  sight->DogAttack();
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(cameras[0]->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return Heard("bark") == 1; }, 6)) << "the dog barks within 7 m";
  ASSERT_TRUE(dog->AttackMode);
  ASSERT_FALSE(Biting());
  game::KillSoldier(a.stats);  // another killer's shot
  EXPECT_FALSE(dog->Target);
  EXPECT_FALSE(sight->DogTarget);
  Frames(1);
  EXPECT_FALSE(dog->AttackMode);
  EXPECT_EQ(dog->Target.get(), back);
  EXPECT_TRUE(camera->enabled()) << "the player's camera is back";
  EXPECT_FLOAT_EQ(camera->farClipPlane, 120);
  for (GameObject* c : cameras) EXPECT_FALSE(c->activeSelf());
  EXPECT_FALSE(model->activeSelf());
  Frames(2);
  EXPECT_EQ(dog->Target.get(), player);
  EXPECT_EQ(count->Counter, 1) << "counted by its killer only";
  // The next order barks again, though the first one never bit.
  ASSERT_EQ(sight->DogTarget.get(), b.obj);
  OrderAndReachTheBite();
  EXPECT_EQ(Heard("bark"), 2);
}

TEST_F(DogAttack, TheEnemyRemovedCleanupNeedsALiveDog) {
  sight->DogAttack();
  Frames(1);
  game::RemoveFromDogSigth(a.obj);
  EXPECT_FALSE(dog->Target);
  EXPECT_FALSE(sight->DogTarget);
  EXPECT_FALSE(Tracked(a.stats));
  EXPECT_TRUE(Tracked(b.stats));

  engine::DestroyImmediate(dog->gameObject());
  sight->DogTarget = b.obj;
  game::RemoveFromDogSigth(b.obj);
  EXPECT_EQ(sight->DogTarget.get(), b.obj) << "without a dog nothing is cleaned";
  EXPECT_TRUE(Tracked(b.stats));
}

}  // namespace
}  // namespace dog_rig
