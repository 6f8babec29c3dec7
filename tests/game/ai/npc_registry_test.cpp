// The registry's choice of each NPC's target by faction and distance, the player's sneaking, and
// the move order to the NPCs following the player.
#include "npc_damage_rig.h"
#include "support/SeededRandom.h"

namespace npc_damage_rig {
namespace {

// Exercises the registry's target search and move order on small hand-built fields. Field places
// the player, the asking NPC and the others, then rewrites the registry's list, and Ask runs one
// search whose result is read back from the asking NPC's brain. Field has to come before Ask, and
// a test that calls Field in a loop must destroy what it added, because the fixture and its
// registry are shared by the loop's rows.
class NpcRegistryTest : public NpcField {
 protected:
  // The asking NPC stands at the origin facing +z; the others stand along +x.
  Npc asking;
  std::vector<Npc> others;

  // npcs holds faction and distance pairs. The player goes on the z axis and the others on the x
  // axis, so each number is also the straight distance from the asker at the origin.
  void Field(int myFaction, const std::vector<std::pair<int, float>>& npcs, float playerDist) {
    AddPlayer({0, 0, playerDist});
    asking = AddNpc({.name = "Asking", .faction = myFaction});
    for (size_t i = 0; i < npcs.size(); ++i) {
      others.push_back(AddNpc({.name = "Other " + std::to_string(i), .position = {npcs[i].second, 0, 0},
                               .faction = npcs[i].first}));
      // Differs from the 0.5 expected for the player, so targetEyeHeight alone shows which kind of
      // target was handed over.
      others.back().brain->eyeHeight = 0.7f;
    }
    w.StepFrames(1);
    registry->Npcs.clear();  // exactly the NPCs of this field, in this order
    // The asker is listed as well, at distance 0, so the rows also require that the search does
    // not pick the asker itself.
    registry->Npcs.emplace_back(asking.brain);
    for (const Npc& n : others) registry->Npcs.emplace_back(n.brain);
  }

  void Ask(float range = 30) {
    registry->FindClosestTarget(asking.obj, asking.brain, asking.obj->transform()->position(), range,
                                asking.brain->factionNum);
  }
};

// Both markers are negative so that they cannot collide with an index into npcs.
constexpr int kPlayer = -1;
constexpr int kNone = -2;

TEST_F(NpcRegistryTest, FactionsPickTheNearestHostileOrThePlayer) {
  struct Row {
    const char* what;
    int faction;
    std::vector<std::pair<int, float>> npcs;  // faction, distance
    float playerDist;
    bool hunter;
    int expected;  // index into npcs, kPlayer or kNone
  };
  // The searches use a range of 30, so a player at 40 is out of the contest. In the sixth row the
  // NPC at 2 m shares faction 2 with the asker and is passed over; of the rest, 6 m beats 8 m and
  // the player's 20 m, which gives index 2.
  const Row rows[] = {
      {"3 takes the nearest of any other faction", 3, {{3, 5}, {1, 9}, {2, 7}}, 40, false, 2},
      {"3 takes the player when nearer", 3, {{2, 7}}, 6, false, kPlayer},
      {"1 takes a hostile NPC, never the player", 1, {{1, 3}, {2, 12}}, 5, false, 1},
      {"1 ignores its own and the player", 1, {{1, 3}}, 5, false, kNone},
      {"1 hunting takes the player", 1, {{2, 3}}, 25, true, kPlayer},
      {"2 takes faction 1 over its own", 2, {{2, 2}, {3, 8}, {1, 6}}, 20, false, 2},
      {"2 takes 3", 2, {{3, 8}}, 40, false, 0},
      {"2 takes the player before a farther NPC", 2, {{3, 8}}, 4, false, kPlayer},
      {"2 takes an NPC nearer than the player", 2, {{1, 3}}, 4, false, 0},
      {"nothing beyond the range", 3, {{2, 31}}, 40, false, kNone},
      {"an unknown faction is hostile to no NPC", 4, {{2, 3}}, 40, false, kNone},
      {"an unknown faction still notices the player", 4, {{2, 3}}, 10, false, kPlayer},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Field(row.faction, row.npcs, row.playerDist);
    // Set after Field has stepped its frame, directly before the search. In the hunting row the
    // player at 25 m must then win over a hostile NPC at 3 m.
    asking.brain->huntPlayer = row.hunter;
    Ask();
    AIR& b = *asking.brain;
    if (row.expected == kNone) {
      // Each row has a new asker, so this shows that nothing was assigned; whether an existing
      // target is kept is the next test's concern.
      EXPECT_EQ(b.target.get(), nullptr);
    } else if (row.expected == kPlayer) {
      EXPECT_EQ(b.target.get(), player->transform());
      EXPECT_EQ(b.TargetAIComponent.get(), nullptr);
      EXPECT_FLOAT_EQ(b.targetEyeHeight, 0.5f);
    } else {
      const Npc& picked = others[static_cast<size_t>(row.expected)];
      EXPECT_EQ(b.target.get(), picked.obj->transform());
      EXPECT_EQ(b.TargetAIComponent.get(), picked.brain);
      EXPECT_FLOAT_EQ(b.targetEyeHeight, 0.7f);
      const Vector3 aim = b.lastVisibleTargetPosition;
      // The aim point is the target's position raised by its eye height. In the first row the pick
      // stands at x = 7, so the aim is 7 along x and 0.7 up.
      EXPECT_FLOAT_EQ(aim.x, row.npcs[static_cast<size_t>(row.expected)].second);
      EXPECT_FLOAT_EQ(aim.y, 0.7f);
    }
    // Clear the field for the next row.
    for (GameObject* go : {player, asking.obj}) engine::Destroy(go);
    for (const Npc& n : others) engine::Destroy(n.obj);
    // Field appends to this list, so leftovers would shift the indices that expected refers to.
    others.clear();
    w.StepFrames(1);
  }
}

TEST_F(NpcRegistryTest, WithoutACandidateTheTargetStays) {
  // The other NPC shares the asker's faction and the player at 40 m lies beyond the range of 30,
  // so the search has no candidate.
  Field(2, {{2, 4}}, 40);
  GameObject* old = Obj("Old target").Build();
  asking.brain->target = old->transform();
  Ask();
  EXPECT_EQ(asking.brain->target.get(), old->transform());
}

TEST_F(NpcRegistryTest, SneakingShortensTheDistanceThePlayerIsNoticedAt) {
  // Range 30, sneak factor 0.4: 12 m crouching, 9 m prone, 30 m once heard.
  struct Row {
    bool crouched, prone, heard;
    float playerDist;
    bool noticed;
  };
  // The distances bracket each limit: crouching is noticed at 10 but not at 13, prone at 8 but not
  // at 10. The fifth row repeats the unnoticed 13 m crouch with heard set, and the full range
  // applies again.
  const Row rows[] = {{true, false, false, 10, true}, {true, false, false, 13, false},
                      {false, true, false, 8, true},  {false, true, false, 10, false},
                      {true, false, true, 13, true},  {false, false, false, 29, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "crouched " << row.crouched << " prone " << row.prone << " heard "
                                    << row.heard << " at " << row.playerDist);
    // No other NPCs are placed, so the target is either the player or nothing.
    Field(2, {}, row.playerDist);
    walker->crouched = row.crouched;
    walker->prone = row.prone;
    asking.brain->sneakRangeMod = 0.4f;
    asking.brain->heardPlayer = row.heard;
    Ask();
    EXPECT_EQ(asking.brain->target.get() == player->transform(), row.noticed);
    engine::Destroy(player);
    engine::Destroy(asking.obj);
    w.StepFrames(1);
  }
}

TEST_F(NpcRegistryTest, MoveOrderSendsFollowersAndOneAnswers) {
  // The reply involves random choices, so a fixed seed keeps them the same from run to run.
  testing_support::SeededRandom seeded(7);
  AddPlayer({0, 0, -5});
  auto friendly = [&](const std::string& name, auto setup) {
    Npc n = AddNpc({.name = name, .faction = 1});
    setup(*n.brain);
    return n;
  };
  engine::AudioClip* moveTo = Clip("move to");
  // Comes first in line but has no clips, so it must obey the order without using up the single
  // reply.
  Npc silent = friendly("Silent", [](AIR& a) { a.followPlayer = true; });
  Npc first = friendly("First", [&](AIR& a) {
    // Not following, but already under a move order: such an NPC has to accept a new point too.
    a.orderedMove = true;
    // Both slots hold the same clip, so the play count does not depend on which one is chosen.
    a.moveToFx1 = moveTo;
    a.moveToFx2 = moveTo;
  });
  Npc second = friendly("Second", [&](AIR& a) {
    a.followPlayer = true;
    a.moveToFx1 = moveTo;
    a.moveToFx2 = moveTo;
  });
  Npc leader = friendly("Leader", [](AIR& a) {
    a.followPlayer = true;
    a.leadPlayer = true;
  });
  Npc standing = friendly("Standing", [](AIR&) {});
  Npc hostile = AddNpc({.name = "Hostile", .faction = 2});
  hostile.brain->followPlayer = true;
  w.StepFrames(1);
  const Vector3 point{4, 0, 9};
  // A common start at the origin makes an NPC that was not sent easy to tell from one now at the
  // ordered point.
  for (Npc* n : {&silent, &first, &second, &leader, &standing, &hostile}) n->brain->startPosition = {0, 0, 0};

  registry->MoveFolowingNpcs(point);

  for (Npc* n : {&silent, &first, &second}) {
    SCOPED_TRACE(n->obj->GetName());
    EXPECT_EQ(n->brain->startPosition, point);
    EXPECT_TRUE(n->brain->orderedMove);
    // Taking the order ends the following; orderedMove is what lets a later order reach the NPC
    // again.
    EXPECT_FALSE(n->brain->followPlayer);
  }
  for (Npc* n : {&leader, &standing, &hostile}) {
    SCOPED_TRACE(n->obj->GetName());
    EXPECT_EQ(n->brain->startPosition, Vector3(0, 0, 0));
    EXPECT_FALSE(n->brain->orderedMove);
  }
  EXPECT_TRUE(leader.brain->followPlayer);
  EXPECT_EQ(first.brain->vocalFx->PlayCount("move to"), 1);
  EXPECT_EQ(first.brain->vocalFx->spatialBlend, 0);
  EXPECT_GE(first.brain->vocalFx->pitch, 0.94f);
  // Second has clips and obeys as well, so a zero here shows that the replies stop after the
  // first.
  EXPECT_EQ(second.brain->vocalFx->PlayCount("move to"), 0);
  EXPECT_EQ(silent.brain->vocalFx->PlayCount("move to"), 0);
}

TEST_F(NpcRegistryTest, UnregisterRemovesOnlyThatNpc) {
  Field(2, {{1, 3}, {1, 4}}, 40);
  registry->UnregisterNPC(others[0].brain);
  // The asker and the NPC at 4 m remain. Removing the nearer one makes the search below settle on
  // the farther.
  ASSERT_EQ(registry->Npcs.size(), 2u);
  EXPECT_FALSE(Listed(others[0].brain));
  EXPECT_TRUE(Listed(others[1].brain));
  Ask();
  EXPECT_EQ(asking.brain->target.get(), others[1].obj->transform());
}

}  // namespace
}  // namespace npc_damage_rig
