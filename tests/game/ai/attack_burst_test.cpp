// The attack in the open: aiming, bursts, the shoot gate, the neighbours' alarm, the spread, the
// magazine and the reload.
#include <algorithm>
#include <cmath>
#include <set>

#include "enemy_ai_rig.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/SeededRandom.h"

namespace soldier_rig {
namespace {

// Puts one attacking soldier in front of a player and checks its AttackBehavior, partly over time
// and partly shot by shot. The timed tests build the pair with Attacker, step frames and read
// startShooting and timesShot, in places through Watch, which turns those two fields into a log of
// shots and bursts. The spread and magazine tests call BulletHit, Tick or Init directly, so that
// an effect has one known cause. Tests that count or compare random draws seed them first.
class AttackTest : public Battlefield {
 protected:
  int lanes = 0;
  // A soldier attacking the player 10 m ahead, stepped on every cycle of the scheduler (each frame).
  // Each call takes a lane of its own, 20 m to the side of the previous one.
  Soldier Attacker(std::function<void(EnemyAI&)> setup = {}, bool ally = false) {
    // Reading lanes here and raising it in the same step gives x = 0, 20, 40 and so on, so a test
    // that places others beside the attacker must read lanes before this call.
    const float x = 20.0f * static_cast<float>(lanes++);
    AddPlayer({x, 0, 10});
    Soldier s = AddSoldier({.name = "Attacker", .position = {x, 0, 0}, .team = ally ? 0 : 1, .ally = ally,
                            .state = AIstates::attack, .setup = setup});
    s.ai->target = playerStats;
    return s;
  }

  struct Record {
    int shots = 0;
    int bursts = 0;
    std::vector<float> shotTimes;
    std::vector<int> burstSizes;
    std::vector<float> burstStarts, burstEnds;
  };

  // Steps frames for `seconds`, noting every shot fired and every burst.
  Record Watch(const Soldier& s, float seconds) {
    Record r;
    int lastShot = s.attack->timesShot;
    bool shooting = s.attack->startShooting;
    // Rounded, not cut off: a quotient such as 2399.9999 must still give 2400 frames.
    const int frames = static_cast<int>(std::lround(seconds / w.dt()));
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const float now = engine::Time::time;
      if (s.attack->startShooting && !shooting) {
        r.burstStarts.push_back(now);
        // timesShot keeps the old burst's count until a new burst starts. Without this reset, a
        // first shot in the starting frame would be compared with, say, 3 and be missed.
        lastShot = 0;
      }
      if (s.attack->timesShot > lastShot) {
        r.shots += s.attack->timesShot - lastShot;
        r.shotTimes.push_back(now);
      }
      lastShot = s.attack->timesShot;
      if (!s.attack->startShooting && shooting) {
        ++r.bursts;
        // Relies on timesShot still holding the finished burst's count in the frame where
        // startShooting drops.
        r.burstSizes.push_back(s.attack->timesShot);
        r.burstEnds.push_back(now);
      }
      shooting = s.attack->startShooting;
    }
    return r;
  }
};

TEST_F(AttackTest, BurstsOfOneToFourShotsWithAimingBetween) {
  testing_support::SeededRandom seeded(7);
  Soldier s = Attacker([](EnemyAI&) {});
  // Large enough that no reload breaks into the 40 s and stretches a gap between bursts.
  s.attack->MagazineCapacity = 1000;
  const Record r = Watch(s, 40);
  ASSERT_GE(r.bursts, 8);
  std::set<int> sizes;
  for (int size : r.burstSizes) {
    EXPECT_GE(size, 1);
    EXPECT_LE(size, 4);
    sizes.insert(size);
  }
  EXPECT_GE(sizes.size(), 3u) << "the burst length is drawn anew each time";
  // A burst ends on the step after its last shot; aiming for the next one takes 1.5 s.
  for (size_t i = 0; i + 1 < r.burstEnds.size() && i + 1 < r.burstStarts.size(); ++i) {
    const float aim = r.burstStarts[i + 1] - r.burstEnds[i];
    EXPECT_NEAR(aim, 1.5f, 0.05f);
  }
  // The times are not split by burst, so the lower bound covers gaps inside a burst as well as the
  // longer ones between two bursts.
  for (size_t i = 1; i < r.shotTimes.size(); ++i) {
    EXPECT_GT(r.shotTimes[i] - r.shotTimes[i - 1], 0.29f);
  }
  EXPECT_TRUE(s.stats->aim);
}

TEST_F(AttackTest, LastShotOfABurstIsDroppedWhenTheNextStepComesWithinATenth) {
  struct Row {
    const char* name;
    int crowd;  // soldiers sharing the scheduler's rotation with the attacker; 0: stepped every cycle
    float attackRate, shootRate;
    bool lastDropped;
  };
  // Clocks count the frame time per step, so a slower pace gets smaller rates for the same rhythm.
  // Forty soldiers in the rotation, five a cycle, and one empty cycle: each is stepped every
  // ninth frame, 0.15 s.
  const Row rows[] = {{"stepped every frame", 0, 0.1f, 0.3f, true}, {"stepped every 0.15 s", 40, 0.02f, 0.02f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::SeededRandom seeded(3);
    Soldier s = Attacker();
    std::vector<GameObject*> crowd;
    if (row.crowd > 0) {
      // Takes the attacker off the every-cycle list, so that it shares the rotation with the
      // crowd.
      manager->overrideUpdateOrder.clear();
      // Starts at 1 because the attacker itself is one of the forty; 39 others are added.
      for (int i = 1; i < row.crowd; ++i) {
        crowd.push_back(
            AddSoldier({.name = "Crowd", .position = {-500.0f - 5.0f * static_cast<float>(i), 0, 0}, .everyCycle = false}).obj);
      }
    }
    // Landed shots are counted further down as MagazineCapacity_DefaultValue minus
    // MagazineCapacity, which needs both to start from the same number and no reload in between.
    s.attack->MagazineCapacity = 1000;
    Frames(1);
    s.attack->attackRate = row.attackRate;
    s.attack->shootRate = row.shootRate;
    auto listed = [&] {
      const auto& every = manager->overrideUpdateOrder;
      return std::any_of(every.begin(), every.end(), [&](const engine::Ref<EnemyAI>& r) { return r == s.ai; });
    };
    if (row.crowd > 0) {
      // Its first aim moves the aim helper to the player, which puts the soldier on the every-cycle
      // list; taken off it, it aims at the still player steadily and stays in the rotation.
      for (int i = 0; i < 120 && !listed(); ++i) Frames(1);
      ASSERT_TRUE(listed());
      std::erase_if(manager->overrideUpdateOrder, [&](const engine::Ref<EnemyAI>& r) { return r == s.ai; });
    }
    const Record r = Watch(s, 12);
    if (row.crowd > 0) {
      EXPECT_FALSE(listed()) << "stepped by the rotation only";
    }
    ASSERT_GE(r.bursts, 3);
    StepByHand();
    Seconds(0.2f);  // the shots still pending land, with nobody stepping the soldier
    const int resolved = static_cast<int>(std::lround(s.attack->MagazineCapacity_DefaultValue - s.attack->MagazineCapacity));
    // timesShot counts a shot when it is fired, the magazine only when it lands. If each burst
    // loses its last shot, 10 shots in 4 bursts take 6 rounds; at the slower pace all 10 are
    // taken.
    EXPECT_EQ(resolved, row.lastDropped ? r.shots - r.bursts : r.shots);
    game::FPSPlayer::Instance = nullptr;
    engine::Destroy(s.obj);
    engine::Destroy(player);
    for (GameObject* c : crowd) engine::Destroy(c);
    Frames(1);
  }
}

TEST_F(AttackTest, BurstAlertsNeighboursAtItsSecondToLastShot) {
  for (int burst : {1, 2, 3, 4}) {
    SCOPED_TRACE(burst);
    // Two patrolling neighbours of the attacker's side, one inside the 10 m of the alarm, one
    // outside; they stand still, only the attacker is stepped.
    const float x = 20.0f * static_cast<float>(lanes);
    // Both neighbours are added before StepByHand and the attacker after it, which is why the
    // attacker alone goes on being stepped. They lie 6 m and 12 m from it.
    Soldier near = AddSoldier({.name = "Near", .position = {x + 6, 0, 0}});
    Soldier far = AddSoldier({.name = "Far", .position = {x - 12, 0, 0}});
    StepByHand();
    Soldier s = Attacker();
    Frames(1);
    ASSERT_EQ(near.ai->aiStates, AIstates::patrol);
    // Sets up a burst of a chosen length by hand instead of waiting for the random draw to produce
    // it.
    s.attack->startShooting = true;
    s.attack->timesToShoot = burst;
    s.attack->timesShot = 0;
    int alertedAtShot = -1;
    // The limit of 600 frames keeps a burst that never ends from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 600 && s.attack->startShooting; ++i) {
      Frames(1);
      if (alertedAtShot < 0 && near.ai->aiStates == AIstates::hastarget) alertedAtShot = s.attack->timesShot;
    }
    ASSERT_FALSE(s.attack->startShooting);
    if (burst == 1) {
      // A single shot has no second-to-last one, so the marker keeps its initial -1 and the
      // neighbour stays unaware.
      EXPECT_EQ(alertedAtShot, -1);
    } else {
      // A burst of 4 raises the alarm when timesShot reaches 3, a burst of 2 already at its first
      // shot.
      EXPECT_EQ(alertedAtShot, burst - 1);
      EXPECT_EQ(near.ai->target.get(), playerStats);
    }
    EXPECT_EQ(far.ai->aiStates, AIstates::patrol) << "outside the 10 m of the alarm";
    StepByHand();
    for (GameObject* o : {player, s.obj, near.obj, far.obj}) engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(AttackTest, ClosedShootGateStopsTheShotClockButNotTheAim) {
  Soldier s = Attacker();
  Frames(1);
  game::EnemiesManager::EnemyCanShoot = false;
  // Longer than the 1.5 s of aiming, so a burst has begun by now although no shot may leave.
  Seconds(2);
  EXPECT_TRUE(s.attack->startShooting) << "the aim clock still starts a burst";
  EXPECT_EQ(s.attack->timesShot, 0);
  // The clock is compared with its own earlier value, since what matters is that it stands still,
  // not where it stopped.
  const float clock = s.attack->shootR;
  Seconds(1);
  EXPECT_FLOAT_EQ(s.attack->shootR, clock);
  game::EnemiesManager::EnemyCanShoot = true;
  // Long enough for one shot and too short for a second, so the closed gate must not have saved up
  // shots to release at once.
  Seconds(0.4f);
  EXPECT_EQ(s.attack->timesShot, 1);
}

TEST_F(AttackTest, LosingSightWhileAimingChases) {
  Soldier s = Attacker();
  Frames(3);
  // Stands halfway between the soldier at z = 0 and the player at z = 10. Three frames are far
  // less than the aiming time, so sight is lost before a burst begins.
  AddWall({0, 1, 5}, {4, 4, 0.2f});  // the first lane
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
  EXPECT_FALSE(s.attack->VisibleToSigth);
  EXPECT_FALSE(s.stats->aim);
}

TEST_F(AttackTest, TargetWithinTwoMetresStartsTheMelee) {
  Soldier s = Attacker();
  // 1.5 m is inside the two metres; the later move to 5 m is outside again.
  player->transform()->SetPosition({0, 0, 1.5f});
  Frames(2);
  EXPECT_EQ(s.ai->aiStates, AIstates::meeleAttack);
  EXPECT_TRUE(s.body->GetBool("DisableIK"));
  EXPECT_TRUE(s.face->GetBool("MeleeAttack"));
  // Until the close fight lands the soldier goes back to shooting once the target steps away.
  player->transform()->SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::attack);
}

TEST_F(AttackTest, SpreadByShooterAndMode) {
  struct Row {
    const char* name;
    bool ally;
    bool sniperPref;
    bool mp40;
    float maxX, maxY, maxZ;
    float exactShare;  // of shots with no spread at all
  };
  const Row rows[] = {
      {"enemy", false, false, false, 3, 0, 3, 0.1f},
      {"MP40 gunner", false, false, true, 6, 0, 3, 0.1f},
      {"enemy in sniper mode", false, true, false, 9, 9, 9, 0},
      {"ally", true, false, false, 5, 5, 5, 0},
  };
  AddTrailPool(1);
  testing_support::SeededRandom seeded(11);
  int lane = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Written for every row, so the sniper row's setting does not carry over to the ally after it.
    engine::PlayerPrefs::SetInt("SniperMode", row.sniperPref ? 1 : 0);
    Soldier s = AddSoldier({.name = row.name, .position = {100.0f * static_cast<float>(++lane), 0, 0}, .ally = row.ally,
                            .state = AIstates::onAlertBehaviours, .setup = [&](EnemyAI& ai) {
                              ai.GetComponent<AttackBehavior>()->MP40_Enemy = row.mp40;
                            }});
    StepByHand();
    Frames(1);
    // Replaces the 15 or 30 rounds that Init draws for an MP40 gunner and outlasts the 2000 shots,
    // so none of them starts a reload.
    s.attack->MagazineCapacity = 100000;
    s.attack->BulletTrail_Enable = true;
    s.attack->StartingPos_BulletTrail = s.obj;
    s.ai->lastKnownPosition = s.obj->transform()->position() + Vector3(0, 0, 30);
    auto* pool = game::OrnObjectPool::instance.get();
    // The same line is read after each shot, which works only while every shot draws its trail on
    // this one pooled copy.
    auto* line = pool->objRegistry[20].pooledObjs.at(0)->GetComponent<engine::LineRenderer>();
    // Shots are aimed half a metre above lastKnownPosition; whatever the trail's end differs from
    // this point is spread.
    const Vector3 aimed = s.ai->lastKnownPosition + Vector3(0, 0.5f, 0);
    float widestX = 0;
    int exact = 0;
    const int shots = 2000;
    for (int i = 0; i < shots; ++i) {
      s.attack->BulletHit();
      const Vector3 spread = line->GetPosition(1) - aimed;
      // The small margin absorbs float rounding: at x = 400, in the last lane, neighbouring floats
      // lie about 0.00003 apart.
      ASSERT_LE(std::fabs(spread.x), row.maxX + 1e-4f);
      ASSERT_LE(std::fabs(spread.y), row.maxY + 1e-4f);
      ASSERT_LE(std::fabs(spread.z), row.maxZ + 1e-4f);
      if (row.ally) {
        ASSERT_EQ(spread.x, std::round(spread.x));
        ASSERT_EQ(spread.z, std::round(spread.z));
        // An ally's offsets are whole numbers with an exclusive upper end, so -5 can occur but 5
        // cannot.
        ASSERT_LT(spread.x, 5);
      }
      widestX = std::max(widestX, std::fabs(spread.x));
      if (spread == Vector3(0, 0, 0)) ++exact;
    }
    EXPECT_GT(widestX, row.maxX * 0.8f) << "the whole width is used";
    // For a share of 0.1 this accepts between 140 and 260 exact shots of 2000. An ally can also
    // draw zero by chance, which the margin allows for.
    EXPECT_NEAR(static_cast<float>(exact) / shots, row.exactShare, 0.03f);
    EXPECT_EQ(line->GetPosition(0), s.obj->transform()->position());
  }
}

TEST_F(AttackTest, MagazineGivesOneShotMoreThanItsRoundsThenReloadsUntilTheAnimationEnds) {
  GameObject* rifle = Obj("Rifle").Build();
  Soldier s = Attacker([&](EnemyAI& ai) {
    ai.GetComponent<AttackBehavior>()->MagazineCapacity = 3;
    ai.meleeWeaponPos.Gun = rifle;
    ai.meleeWeaponPos.Reloading_GunPos.Positin = {0, 0.3f, 0.1f};
  });
  StepByHand();
  Frames(1);
  ASSERT_FLOAT_EQ(s.attack->MagazineCapacity_DefaultValue, 3);
  // The magazine goes 3, 2, 1, 0 without a reload. Only a shot that finds it at 0 starts one, and
  // that same shot sets it back to 3.
  for (int shot = 1; shot <= 3; ++shot) {
    s.attack->BulletHit();
    EXPECT_FALSE(s.stats->reloading) << shot;
  }
  EXPECT_FLOAT_EQ(s.attack->MagazineCapacity, 0);
  s.attack->BulletHit();  // the fourth shot flies and starts the reload
  EXPECT_TRUE(s.stats->reloading);
  EXPECT_FLOAT_EQ(s.attack->MagazineCapacity, 3);

  // Both flags are raised by hand so that the tick visibly has to clear them when the reload
  // begins.
  s.attack->startShooting = true;
  s.stats->aim = true;
  s.ai->Tick();
  EXPECT_FALSE(s.attack->startShooting);
  EXPECT_FALSE(s.stats->aim);
  EXPECT_EQ(s.body->TriggerCount("Reload"), 1);
  EXPECT_TRUE(s.body->GetBool("Reloading"));
  EXPECT_EQ(rifle->transform()->localPosition(), Vector3(0, 0.3f, 0.1f));
  // Further ticks must neither end the reload nor set the trigger again, which would restart the
  // animation.
  for (int i = 0; i < 5; ++i) s.ai->Tick();
  EXPECT_TRUE(s.stats->reloading) << "the reload lasts as long as its animation";
  EXPECT_EQ(s.body->TriggerCount("Reload"), 1);

  // Stands in for the end of the animation. The next tick only ends the reload; aiming resumes on
  // the one after.
  s.body->SetBool("Reloading", false);
  s.ai->Tick();
  EXPECT_FALSE(s.stats->reloading);
  s.ai->Tick();
  EXPECT_TRUE(s.stats->aim) << "back to aiming";
}

TEST_F(AttackTest, MeleeSoldierChargesInsteadOfReloading) {
  Soldier s = Attacker([](EnemyAI& ai) { ai.MeeleAttack_When_Reload = true; });
  Frames(1);
  // Set directly, without emptying a magazine. With MeeleAttack_When_Reload on, the next step
  // takes this flag as the signal to charge.
  s.stats->reloading = true;
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::onlymeeleattack);
  EXPECT_TRUE(s.face->GetBool("MeleeAttack"));
  EXPECT_EQ(s.body->TriggerCount("Shoot"), 1);
}

TEST_F(AttackTest, SubmachineGunnerDrawsItsFirstMagazineAndRefillsToTheEditorValue) {
  struct Row {
    float editor;
    bool fullyAutomatic;
    float refill;
  };
  // An editor value of 0 falls back to a refill of 12, while 20 is kept.
  const Row rows[] = {{0, false, 12}, {20, false, 20}, {0, true, 12}};
  Soldier s = AddSoldier({.state = AIstates::onAlertBehaviours});
  Frames(1);
  AttackBehavior& attack = *s.attack;
  attack.MP40_Enemy = true;
  int drawn15 = 0, drawn30 = 0;
  for (const Row& row : rows) {
    for (int seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(seed);
      attack.FullyAutomaticRifle = row.fullyAutomatic;
      // Init overwrites the magazine and, for an automatic rifle, both rates, so they are put back
      // before every run on this same soldier.
      attack.MagazineCapacity = row.editor;
      attack.attackRate = 1.5f;
      attack.shootRate = 0.3f;
      testing_support::SeededRandom seeded(seed);
      const engine::Random::State before = engine::Random::GetState();
      // Repeats Init's draws in Init's order. An automatic rifle draws its two rates first, and
      // leaving them out would predict the magazine from the wrong number.
      if (row.fullyAutomatic) {
        engine::Random::Range(0.3f, 0.35f);
        engine::Random::Range(0.12f, 0.15f);
      }
      const float expected = engine::Random::Range(1, 3) == 1 ? 15.0f : 30.0f;
      // Rewinds the generator, so Init meets the very numbers just used for the prediction.
      engine::Random::SetState(before);

      attack.Init();

      EXPECT_FLOAT_EQ(attack.MagazineCapacity, expected);
      EXPECT_FLOAT_EQ(attack.MagazineCapacity_DefaultValue, row.refill);
      (expected == 15 ? drawn15 : drawn30)++;
      if (row.fullyAutomatic) {
        EXPECT_GE(attack.attackRate, 0.3f);
        EXPECT_LE(attack.attackRate, 0.35f);
        EXPECT_GE(attack.shootRate, 0.12f);
        EXPECT_LE(attack.shootRate, 0.15f);
      } else {
        EXPECT_FLOAT_EQ(attack.attackRate, 1.5f);
      }
    }
  }
  EXPECT_GT(drawn15, 0);
  EXPECT_GT(drawn30, 0);

  // The first reload refills to the editor's value, not to the drawn one.
  attack.MagazineCapacity = 0;
  // The last row left a refill value of 12, so this shot at an empty magazine gives 12, not 15 or
  // 30.
  attack.BulletHit();
  EXPECT_FLOAT_EQ(attack.MagazineCapacity, 12);
}

}  // namespace
}  // namespace soldier_rig
