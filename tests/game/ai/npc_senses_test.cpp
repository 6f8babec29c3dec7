// The NPC brain's senses and fighting: hearing the player's shots, seeing (or not) a player
// behind it, the shot gate, hunters, the first-frame removal and the off-mesh message.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "npc_rig.h"

namespace {

using engine::Vector3;
using game::AIR;
using npc_rig::Npc;
using npc_rig::NpcWorld;

constexpr float kPlayerChest = 0.5f;  // 0.25 of the player's 2 m capsule

// The player as the NPC's target, as the registry hands it over.
void AimAtPlayer(NpcWorld& f, AIR& ai) {
  ai.target = f.player->transform();
  ai.targetEyeHeight = kPlayerChest;
}

// Horizontal angle between the NPC's facing and its line to the player's chest.
float AngleToPlayer(NpcWorld& f, const Npc& n) {
  Vector3 to = f.player->transform()->position() + Vector3{0, kPlayerChest, 0} - (n.position() + Vector3{0, 0.4f, 0});
  Vector3 fwd = n.obj->transform()->forward();
  to.y = 0;
  fwd.y = 0;
  return engine::AngleBetween(fwd, to);
}

TEST(NpcSenses, HearsANonSilentShotWithinTwoSecondsAndListenRange) {
  struct Case {
    const char* what;
    int faction;
    bool playerAttacked;
    float distance;
    float shotAge;
    bool silent;
    bool heard;
  };
  const Case cases[] = {
      {"a hostile NPC 25 m away, a shot 1.5 s ago", 2, false, 25, 1.5f, false, true},
      {"the same shot 2.1 s ago", 2, false, 25, 2.1f, false, false},
      {"a silenced weapon", 2, false, 25, 1.5f, true, false},
      {"beyond listenRange", 2, false, 32, 1.5f, false, false},
      {"a friendly NPC the player never hurt", 1, false, 25, 1.5f, false, false},
      {"a friendly NPC the player hurt", 1, true, 25, 1.5f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld f;
    f.AddWall(12);  // the NPC cannot see the player: only its ears can tell
    Npc n = f.AddNpc("Guard", {0, 0, c.distance}, 0, [&](AIR& ai) {
      ai.factionNum = c.faction;
      ai.standWatch = true;
    });
    n.ai->playerAttacked = c.playerAttacked;
    f.w.StepSeconds(3);  // past the first second of sight and the quiet after a dropped object
    ASSERT_FALSE(n.ai->heardPlayer);
    f.weapon->silentShots = c.silent;
    f.FiredAgo(c.shotAge);
    f.w.StepSeconds(0.35f);  // one pass of the watch
    EXPECT_EQ(n.ai->heardPlayer, c.heard);
    EXPECT_TRUE(f.w.Errors().empty()) << testing::PrintToString(f.w.Errors());
    if (!c.heard) continue;
    EXPECT_EQ(n.ai->target.get(), f.player->transform());
    EXPECT_NEAR(n.ai->timeout, engine::Time::time + 6, 0.4f);
    // It runs to where the shot came from.
    const float before = NpcWorld::FlatDistance(n.position(), {0, 0, 0});
    f.w.StepSeconds(2);
    EXPECT_LT(NpcWorld::FlatDistance(n.position(), {0, 0, 0}), before - 4);
  }
}

TEST(NpcSenses, APlayerBehindIsSeenOnlyWhenSprintingOrAfterAHit) {
  struct Case {
    const char* what;
    int faction;
    bool playerAttacked;
    float yaw;  // 0 faces away from the player, 180 toward
    bool sprint;
    bool hurt;
    bool seen;
    bool behind;
  };
  const Case cases[] = {
      {"facing away from a walking player", 2, false, 0, false, false, false, true},
      {"facing away from a sprinting player", 2, false, 0, true, false, true, false},
      {"facing away, hurt a moment ago", 2, false, 0, false, true, true, false},
      {"facing the player", 2, false, 180, false, false, true, false},
      {"a friendly NPC facing a player who never hurt it", 1, false, 180, false, false, false, false},
      {"a friendly NPC facing a player who hurt it", 1, true, 180, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld f;
    Npc n = f.AddNpc("Guard", {0, 0, 10}, c.yaw, [&](AIR& ai) {
      ai.factionNum = c.faction;
      ai.standWatch = true;
      AimAtPlayer(f, ai);
    });
    n.ai->playerAttacked = c.playerAttacked;
    if (c.hurt) n.ai->attackedTime = engine::Time::time;
    f.walker->sprintActive = c.sprint;
    const bool seen = f.StepUntil([&] { return n.ai->targetVisible; }, 3);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(n.ai->playerIsBehind, c.behind);
    if (!c.seen) {
      EXPECT_EQ(n.shots(), 0);
    }
  }
}

TEST(NpcSenses, ShootsOnlyWithinShootRangeAndFacingTheTarget) {
  struct Case {
    const char* what;
    float distance;
    float shootAngle;
    bool shoots;
  };
  const Case cases[] = {
      {"10 m away", 10, 3, true},
      {"20 m away, beyond shootRange", 20, 3, false},
      {"no angle is ever small enough", 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld f;
    Npc n = f.AddNpc("Guard", {0, 0, c.distance}, 180, [&](AIR& ai) {
      ai.factionNum = 2;
      ai.standWatch = true;
      ai.runSpeed = ai.walkSpeed = 0;  // it holds its ground
      ai.shootAngle = c.shootAngle;
      AimAtPlayer(f, ai);
    });
    f.w.StepSeconds(4);
    EXPECT_TRUE(n.ai->targetVisible);
    EXPECT_EQ(n.shots() > 0, c.shoots);
    EXPECT_EQ(n.ai->attackTime > 0, c.shoots);
  }
}

TEST(NpcSenses, TurnsBeforeItShootsAndHoldsStillThroughTheShot) {
  NpcWorld f;
  // Side-on to the player 10 m away: in sight, 90 degrees off.
  Npc n = f.AddNpc("Guard", {0, 0, 10}, 90, [&](AIR& ai) {
    ai.factionNum = 2;
    ai.standWatch = true;
    ai.shotDuration = 0.5f;
    AimAtPlayer(f, ai);
  });
  ASSERT_TRUE(f.StepUntil([&] { return n.shots() > 0; }, 4));
  EXPECT_LT(AngleToPlayer(f, n), 3);
  EXPECT_FALSE(n.ai->attackFinished);
  EXPECT_EQ(n.animState(), 3);
  // Orders to move wait for the shot to end.
  const Vector3 before = n.agent->destination();
  n.ai->TravelToPoint({5, 0, 5});
  EXPECT_EQ(n.agent->destination(), before);
  const float shotAt = engine::Time::time;
  ASSERT_TRUE(f.StepUntil([&] { return n.ai->attackFinished; }, 3));
  // The aim time, then the pause: at least twice delayShootTime plus shotDuration from the trigger.
  EXPECT_GE(engine::Time::time - shotAt, 0.35f + 0.35f + 0.5f - 0.05f);
  EXPECT_NEAR(n.ai->attackTime, shotAt + 0.35f + 2, 0.05f);
}

TEST(NpcSenses, AHunterGoesForThePlayerFromSpawn) {
  NpcWorld f;
  f.AddWall(12);
  Npc n = f.AddNpc("Hunter", {0, 0, 25}, 0, [](AIR& ai) {
    ai.huntPlayer = true;
    ai.factionNum = 1;
  });
  f.w.StepSeconds(0.5f);
  EXPECT_EQ(n.ai->factionNum, 2);
  EXPECT_EQ(n.ai->attackRange, 2048);
  EXPECT_EQ(n.ai->target.get(), f.player->transform());
  // Round the wall and up to shooting range, then it fires.
  ASSERT_TRUE(f.StepUntil([&] { return n.shots() > 0; }, 20));
  EXPECT_LE(NpcWorld::FlatDistance(n.position(), {0, 0, 0}), n.ai->shootRange + 0.5f);
  EXPECT_TRUE(f.w.Errors().empty()) << testing::PrintToString(f.w.Errors());
}

TEST(NpcSenses, RandomSpawnChanceDecidesWhoStaysAtTheStart) {
  struct Case {
    float chance;
    int npcs;
    int minKept;
    int maxKept;
  };
  // About 30 % of the third case stay; the seed is fixed, the band is wide.
  const Case cases[] = {{0, 3, 0, 0}, {1, 3, 3, 3}, {0.3f, 40, 4, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    NpcWorld f;
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int i = 0; i < c.npcs; ++i) {
      made.emplace_back(f.AddNpc("Npc " + std::to_string(i), {float(i % 8) * 2 - 8, 0, float(i / 8) * 2 + 4}, 0,
                                 [&](AIR& ai) { ai.randomSpawnChance = c.chance; })
                            .obj);
    }
    f.w.StepFrames(2);
    const auto kept = std::count_if(made.begin(), made.end(), [](const auto& r) { return static_cast<bool>(r); });
    EXPECT_GE(kept, c.minKept);
    EXPECT_LE(kept, c.maxKept);
    const auto listed = std::count_if(f.registry->Npcs.begin(), f.registry->Npcs.end(),
                                      [](const auto& r) { return static_cast<bool>(r); });
    EXPECT_EQ(listed, kept);
  }
}

TEST(NpcSenses, AnNpcOffTheMeshSaysSoAndDoesNothing) {
  const std::string message =
      "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to "
      "navmesh.";
  struct Case {
    const char* what;
    Vector3 at;
    bool offMesh;
  };
  const Case cases[] = {{"on the mesh", {0, 0, 10}, false}, {"far off it", {200, 0, 200}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld f;
    Npc n = f.AddNpc("Npc", c.at, 0);
    f.w.StepSeconds(1);
    const auto& logs = f.w.logs();
    const bool logged = std::any_of(logs.begin(), logs.end(), [&](const auto& l) { return l.text == message; });
    EXPECT_EQ(logged, c.offMesh);
    EXPECT_EQ(n.ai->spawnTime == 0, c.offMesh) << "the spawn went no further";
  }
}

TEST(NpcSenses, AnNpcHearsAHostileNpcFightingBehindAWall) {
  NpcWorld f;
  f.AddWall(12);
  // The hostile one has the player in front of it; the friendly one is across the wall from it.
  Npc hostile = f.AddNpc("Raider", {0, 0, 8}, 180, [](AIR& ai) {
    ai.factionNum = 2;
    ai.standWatch = true;
    ai.runSpeed = ai.walkSpeed = 0;
  });
  Npc friendly = f.AddNpc("Private", {0, 0, 17}, 180, [](AIR& ai) { ai.standWatch = true; });
  ASSERT_TRUE(f.StepUntil([&] { return friendly.ai->heardTarget; }, 6));
  EXPECT_GT(hostile.shots(), 0) << "heard because it was shooting";
  EXPECT_EQ(hostile.ai->target.get(), f.player->transform());
  EXPECT_EQ(friendly.ai->TargetAIComponent.get(), hostile.ai);
  EXPECT_FALSE(friendly.ai->targetVisible);
  // It runs for the noise.
  f.w.StepSeconds(0.5f);
  EXPECT_LT(NpcWorld::FlatDistance(friendly.agent->destination(), hostile.position()), 1);
  EXPECT_EQ(friendly.animState(), 2);
  EXPECT_TRUE(f.w.Errors().empty()) << testing::PrintToString(f.w.Errors());
}

TEST(NpcSenses, WithoutTheNpcManagerItWarnsAndStillHears) {
  NpcWorld f(false);
  f.AddWall(12);
  Npc n = f.AddNpc("Stray", {0, 0, 20}, 0, [](AIR& ai) { ai.factionNum = 2; });
  f.w.StepSeconds(3);
  const auto& logs = f.w.logs();
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const auto& l) {
    return l.level == engine::LogLevel::Warning && l.text.find("NPC Manager") != std::string::npos;
  }));
  EXPECT_TRUE(f.w.Errors().empty()) << testing::PrintToString(f.w.Errors());
  f.FiredAgo(0.5f);
  f.w.StepSeconds(0.35f);
  EXPECT_TRUE(n.ai->heardPlayer);
  EXPECT_TRUE(f.w.Errors().empty()) << testing::PrintToString(f.w.Errors());
}

}  // namespace
