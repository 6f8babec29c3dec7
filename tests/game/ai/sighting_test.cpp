// Sighting and decision: the sight ray, the first-sight hooks, the hastarget give-up, the choice
// of attack or cover, and the voice offer.
#include "enemy_ai_rig.h"
#include "engine/core/Random.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/ai/InstantiatingEnemies.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "support/SeededRandom.h"

namespace soldier_rig {
namespace {

// Soldiers here are stepped by hand, and each one has its target handed to it rather than found by
// its sight sphere. The `target` field follows the latest Lookout, so a second call replaces the
// first.
class SightingTest : public Battlefield {
 protected:
  CharacterStats* target = nullptr;
  int lanes = 0;

  // A soldier looking down +z at a character of the player's layer `distance` away, in a lane of
  // its own; the scheduler steps nobody.
  Soldier Lookout(float distance, bool ally = false) {
    // Lanes lie at x = 0, 12, 24 and so on. The count only rises, so walls and bodies left by
    // earlier rows of the same test stay out of a later soldier's line of sight.
    const float x = 12.0f * static_cast<float>(lanes++);
    GameObject* t = Obj("Target").Tag("Player").Layer(11).At({x, 0, distance})
                        .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.center = {0, 1, 0}; })
                        .With<CharacterStats>([](CharacterStats& c) { c.team = 0; })
                        .Build();
    target = t->GetComponent<CharacterStats>();
    // The player only opens the range gate; lookouts are stepped at any distance.
    if (!game::FPSPlayer::Instance) {
      game::FPSPlayer::Instance = Obj("FPS Player").At({0, -50, 0}).With<game::FPSPlayer>().Build()->GetComponent<game::FPSPlayer>();
    }
    Soldier s = AddSoldier({.name = "Lookout", .position = {x, 0, 0}, .ally = ally, .state = AIstates::onAlertBehaviours,
                            .setup = [](EnemyAI& ai) { ai.ActiveDiyingEnemy = true; }});
    StepByHand();
    Frames(1);
    // Set after the settling frame, so the test starts with a known target and no sighting made
    // from it yet.
    s.ai->target = target;
    return s;
  }
  // Lane of the latest Lookout: after the second call it is 12. Before the first call it would be
  // -12, so it needs a Lookout first.
  float LaneX() const { return 12.0f * static_cast<float>(lanes - 1); }
};

// A wall blocks both sides. A living soldier in between blocks an enemy's ray but not an ally's,
// and once that soldier is dead he blocks the ally as well.
TEST_F(SightingTest, SightRayCases) {
  struct Row {
    const char* name;
    bool ally;
    bool wall;
    bool soldierBetween;
    bool deadSoldierBetween;
    bool seen;
  };
  const Row rows[] = {
      {"open ground, enemy", false, false, false, false, true},
      {"open ground, ally", true, false, false, false, true},
      {"wall, enemy", false, true, false, false, false},
      {"wall, ally", true, true, false, false, false},
      {"soldier between, enemy", false, false, true, false, false},
      {"soldier between, ally", true, false, true, false, true},
      {"dead soldier between, ally", true, false, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Soldier s = Lookout(10, row.ally);
    const float x = LaneX();
    if (row.wall) AddWall({x, 1, 5}, {4, 4, 0.2f});
    if (row.soldierBetween || row.deadSoldierBetween) {
      GameObject* between = Obj("Between").Layer(15).At({x, 0, 5})
                                .With<engine::CapsuleCollider>([](engine::CapsuleCollider& c) { c.center = {0, 1, 0}; })
                                .With<CharacterStats>()
                                .Build();
      if (row.deadSoldierBetween) between->GetComponent<CharacterStats>()->health = 0;
      Sync();
    }
    EXPECT_EQ(s.ai->sightRaycasts(), row.seen);
    if (row.seen) {
      // The remembered point lies half a metre below the target's origin: a target at (x, 0, 10)
      // is stored as (x, -0.5, 10).
      EXPECT_EQ(s.ai->lastKnownPosition, Vector3(x, -0.5f, 10));
    }
  }
}

// The arm has no CharacterStats of its own and its owner stands 20 m to the side, so whether the
// ray passes can only be settled through ParentObj.
TEST_F(SightingTest, AllySeesThroughABodyPartMarkerOfALivingSoldier) {
  Soldier s = Lookout(10, true);
  GameObject* root = Obj("Owner").At({20, 0, 0}).With<CharacterStats>().Build();
  Obj("Arm").At({0, 1, 5})
      .With<engine::BoxCollider>()
      .With<game::HitAtBodyPart>([root](game::HitAtBodyPart& p) { p.ParentObj = root; })
      .Build();
  Sync();
  EXPECT_TRUE(s.ai->sightRaycasts());
  // Nothing moves between the two rays. Only the owner's health changes, and the same arm now
  // stops the ray.
  root->GetComponent<CharacterStats>()->health = 0;
  EXPECT_FALSE(s.ai->sightRaycasts());
}

TEST_F(SightingTest, CrouchingSoldierLooksFromKneeHeightUnlessInCover) {
  struct Row {
    bool crouch;
    bool cover;
    float height;
  };
  // Crouching alone lowers the start of the ray from 1.6 to 0.8; having cover puts it back to 1.6
  // even with the crouch flag set. Below, `height > 1` marks the rays that must clear the low
  // wall.
  const Row rows[] = {{false, false, 1.6f}, {true, false, 0.8f}, {true, true, 1.6f}};
  Soldier s = Lookout(10);
  // A low wall right in front: the knee-high ray hits it, the eye-high one passes over.
  AddWall({0, 0.5f, 0.6f}, {2, 1, 0.1f}, "Low wall");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.height);
    s.ai->Crouch_whenSeesPlayer = row.crouch;
    s.stats->hasCover = row.cover;
    const bool seen = s.ai->sightRaycasts();
    EXPECT_FLOAT_EQ(s.ai->raycastStartOffset.y, row.height);
    EXPECT_EQ(seen, row.height > 1);
  }
}

// One and a half times 20 is 30, so a target at 29 is seen and one at 31 is not, with nothing
// standing in between.
TEST_F(SightingTest, SightRayIsOneAndAHalfSightDistancesLong) {
  Soldier s = Lookout(29);
  ASSERT_FLOAT_EQ(EnemyAI::sightDistance, 20);
  EXPECT_TRUE(s.ai->sightRaycasts());
  target->transform()->SetPosition({0, 0, 31});
  Sync();
  EXPECT_FALSE(s.ai->sightRaycasts());
}

TEST_F(SightingTest, FirstSightHooksFireOnceAndNeverInSniperMode) {
  auto* spawner = Obj("Spawner").With<game::InstantiatingEnemies>().Build()->GetComponent<game::InstantiatingEnemies>();
  game::InstantiatingEnemies::Instance = spawner;
  for (bool sniper : {false, true}) {
    SCOPED_TRACE(sniper);
    Soldier s = Lookout(10);
    GameObject* truck = Obj("Truck").Inactive().Build();
    GameObject* rifle = sniper ? Obj("Rifle").With<game::Gun>().Build() : nullptr;
    // Both passes share one world, so the instance is set in each of them, to null in the first,
    // rather than left as it was.
    game::Gun::Instance = rifle ? rifle->GetComponent<game::Gun>() : nullptr;
    s.ai->enemiesInstantiation.InstantiateEnemy = true;
    s.ai->enemiesInstantiation.Truck = truck;
    // One slot with a long wait: the spawner keeps its caller until the list is done.
    s.ai->enemiesInstantiation.PositionsOfInstantiation = {Obj("Spawn point").Build()};
    s.ai->enemiesInstantiation.DelayBetweenInstantation = 60;
    // Cleared right before the sighting, so whatever it holds afterwards was put there by that
    // sighting.
    spawner->EnemyRef = nullptr;

    ASSERT_TRUE(s.ai->sightRaycasts());
    // Outside sniper mode one sighting hands the soldier to the spawner, clears the request flag,
    // switches the truck on and lets go of its reference. In sniper mode all four stay as set up.
    EXPECT_EQ(spawner->EnemyRef.get() == s.ai, !sniper);
    EXPECT_EQ(s.ai->enemiesInstantiation.InstantiateEnemy, sniper);
    EXPECT_EQ(truck->activeSelf(), !sniper);
    EXPECT_EQ(static_cast<bool>(s.ai->enemiesInstantiation.Truck), sniper);

    // A later sighting calls no one again.
    spawner->EnemyRef = nullptr;
    // The truck is switched off and EnemyRef emptied by hand, so a hook that fired a second time
    // would show up in either one.
    truck->SetActive(false);
    ASSERT_TRUE(s.ai->sightRaycasts());
    EXPECT_FALSE(spawner->EnemyRef);
    EXPECT_FALSE(truck->activeSelf());
  }
}

// The soldier asks for reinforcements but no spawner is registered. The sighting step breaks off
// there, so he stays in alert; the two frames give a delayed switch to hastarget time to show
// itself.
TEST_F(SightingTest, MissingReinforcementSpawnerEndsTheStepBeforeHasTarget) {
  Soldier s = Lookout(10);
  s.ai->aiStates = AIstates::alert;
  s.ai->enemiesInstantiation.InstantiateEnemy = true;
  s.ai->Tick();
  Frames(2);
  EXPECT_EQ(s.ai->aiStates, AIstates::alert);
}

TEST_F(SightingTest, NormalSniperLevelSeesEveryoneUntilTheAttackOnThePlayer) {
  auto* mission = Obj("Mission").With<game::KillAllEnemies_EnemiesInstantiatingMission>().Build()
                      ->GetComponent<game::KillAllEnemies_EnemiesInstantiatingMission>();
  game::KillAllEnemies_EnemiesInstantiatingMission::Instance = mission;
  // With this flag the wall doesn't count and the target is reported seen. TargetAvailable also
  // widens the sight sphere to 1000. Once GoingToAttackPlayer is set, the ordinary ray applies
  // again and the wall stops it.
  mission->NormalSniperLevel = true;
  Soldier s = Lookout(10);
  AddWall({0, 1, 5}, {4, 4, 0.2f});
  EXPECT_TRUE(s.ai->sightRaycasts());
  s.ai->TargetAvailable();
  EXPECT_FLOAT_EQ(s.obj->GetComponentInChildren<engine::SphereCollider>()->radius, 1000);
  mission->GoingToAttackPlayer = true;
  EXPECT_FALSE(s.ai->sightRaycasts());
}

TEST_F(SightingTest, HasTargetGivesUpAfterThreeAccumulatedSecondsAtLowAlert) {
  Soldier s = Lookout(10);
  GameObject* wall = AddWall({0, 1, 5}, {4, 4, 0.2f});
  // Lookout leaves the soldier to be stepped by hand. This test measures elapsed time, so he has
  // to go back to the scheduler before Seconds can advance him.
  Reschedule(s);
  s.ai->AI_State_HasTarget();
  // Five is the highest level that still waits and gives up; the next test shows that 6 chases at
  // once.
  s.stats->alertLevel = 5;
  Seconds(2.0f);
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);

  // Seen again for a moment: the clock is not reset.
  wall->SetActive(false);
  Frames(1);
  EXPECT_NE(s.ai->aiStates, AIstates::hastarget);
  wall->SetActive(true);
  // Back in hastarget with the earlier 2.0 s still counted. Another 0.9 s makes 2.9, short of
  // three; 0.2 more makes 3.1, and he drops the target and goes on patrol.
  s.ai->AI_State_HasTarget();
  Seconds(0.9f);
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);
  Seconds(0.2f);
  EXPECT_EQ(s.ai->aiStates, AIstates::patrol);
  EXPECT_FALSE(s.ai->target);
  EXPECT_FLOAT_EQ(s.attack->_timerTillNewBehaviour, 0);
}

TEST_F(SightingTest, HasTargetAboveAlertFiveChasesAtOnce) {
  Soldier s = Lookout(10);
  AddWall({0, 1, 5}, {4, 4, 0.2f});
  s.ai->AI_State_HasTarget();
  s.stats->alertLevel = 6;
  // Deliberately not where the target stands, which is z = 10. The chase must head for the
  // remembered point, not for the target's real position.
  s.ai->lastKnownPosition = {3, 0, 7};
  s.ai->Tick();
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
  EXPECT_EQ(s.ai->pointOfInterest, Vector3(3, 0, 7));
}

// An enemy would go on to choose attack or cover from here. The ally stays in hastarget through
// all ten steps and aims.
TEST_F(SightingTest, AllyInHasTargetShootsWithoutDeciding) {
  Soldier s = Lookout(10, true);
  s.ai->AI_State_HasTarget();
  s.attack->attackRate = 0.05f;
  for (int i = 0; i < 10; ++i) s.ai->Tick();
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);
  EXPECT_TRUE(s.stats->aim);
}

TEST_F(SightingTest, DecidingDrawsEveryTimeAndMeleeWins) {
  Soldier s = Lookout(10);
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    testing_support::SeededRandom seeded(seed);
    const engine::Random::State before = engine::Random::GetState();
    // Looks ahead at the number the decision will draw: draw once, note the state that leaves,
    // then rewind. The integer range leaves out its upper end, so r is 0 or 1.
    const int r = engine::Random::Range(0, 2);
    const engine::Random::State afterOne = engine::Random::GetState();
    engine::Random::SetState(before);

    s.stats->MeleeAttack = false;
    s.ai->aiStates = AIstates::deciding;
    s.attack->DecideAttackBehaviorByStats();
    // Equal states prove that exactly one number was drawn. An extra or a missing draw would shift
    // every later random choice.
    EXPECT_EQ(engine::Random::GetState(), afterOne);
    // Cover has no spots yet, so a soldier sent to cover fights in the open on its next step.
    EXPECT_EQ(s.ai->aiStates, r == 1 ? AIstates::cover : AIstates::attack);

    engine::Random::SetState(before);
    s.stats->MeleeAttack = true;
    // Same starting state as before, so the same r is drawn, but melee overrides it whether it
    // pointed to cover or to attack.
    s.attack->DecideAttackBehaviorByStats();
    EXPECT_EQ(s.ai->aiStates, AIstates::meeleAttack);
    EXPECT_EQ(engine::Random::GetState(), afterOne) << "the number is drawn all the same";
  }
}

TEST_F(SightingTest, VoiceOfferFillsTheSlotOfItsTypeOnly) {
  Soldier s = Lookout(10);
  AuthorVoices();
  voice->audioSource = Obj("VoiceSource").With<engine::AudioSource>().Build()->GetComponent<engine::AudioSource>();

  // Another line already holds the sees-the-player slot: no offer.
  voice->audioClipsToBePlayed[0].voiceType = game::VoiceType::attacking;
  game::OfferVoice(game::VoiceType::seesThePlayer, s.ai);
  EXPECT_FALSE(voice->audioClipsToBePlayed[0].audioClip);
  EXPECT_FALSE(voice->audioSource->isPlaying());

  voice->audioClipsToBePlayed[0].voiceType = game::VoiceType::seesThePlayer;
  game::OfferVoice(game::VoiceType::seesThePlayer, s.ai);
  EXPECT_TRUE(voice->audioSource->isPlaying());
  EXPECT_EQ(voice->audioSource->clip.get(), voice->seesThePlayer.audioclips[0].get());

  // Filled by hand, without an offer, to show that DeactiveSound also empties a slot other than
  // the one that was playing.
  voice->audioClipsToBePlayed[2].audioClip = voice->chassing.audioclips[0];
  voice->DeactiveSound();
  EXPECT_FALSE(voice->audioClipsToBePlayed[2].audioClip);
}

// Called directly, the offer throws. Inside a step the same failure cuts the sighting short before
// the switch to hastarget, so the state stays alert.
TEST_F(SightingTest, WithoutAVoiceChannelTheSightingStepEndsAtTheOffer) {
  Soldier s = Lookout(10);
  game::EnemyVoiceManager::Instance = nullptr;
  EXPECT_THROW(game::OfferVoice(game::VoiceType::attacking, s.ai), engine::MissingReference);
  s.ai->aiStates = AIstates::alert;
  s.ai->Tick();
  Frames(2);
  EXPECT_EQ(s.ai->aiStates, AIstates::alert);
  // Bitten by the dog, the soldier makes no offer and goes on.
  s.stats->DogAttacking = true;
  s.ai->Tick();
  Frames(2);
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);
}

}  // namespace
}  // namespace soldier_rig
