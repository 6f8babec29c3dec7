// An NPC's health: retaliation, the backstab, death once with the registry and spawner told, and
// the body parts (scaled player damage, the head-shot sound, the missing-reference line).
#include "npc_damage_rig.h"
#include "support/SeededRandom.h"

namespace npc_damage_rig {
namespace {

// Checks how damage changes an NPC by calling ApplyDamage on its CharacterDamage, or on a
// LocationDamage body part that passes the hit on, and then reading the brain, health, registry,
// spawner list and pooled sound. Several tests write health or flags after the frame step, just
// before the hit, so that the hit meets those values. Where table rows share state, such as the
// slow-motion flag, the logs or the sound counts, it is reset or measured from a starting value.
// SetUp puts the player at z -5, from where PlayerHit shoots along +z.
class NpcDamageTest : public NpcField {
 protected:
  void SetUp() override {
    NpcField::SetUp();
    AddPlayer({0, 0, -5});
  }

  // A hit by the player's weapon from where the player stands.
  void PlayerHit(CharacterDamage& health, float damage) {
    health.ApplyDamage(damage, {0, 0, 1}, player->transform()->position(), player->transform(), true, false, nullptr, 0);
  }
};

TEST_F(NpcDamageTest, RetaliatesOnceWhenBadlyHurt) {
  struct Row {
    float healthBefore;
    bool turns;
  };
  // The 1 point hit takes 70 to 69, which the NPC shrugs off, and 60 to 59, which makes it turn.
  // The rows bracket the limit without fixing its exact value.
  for (const Row& row : {Row{70, false}, Row{60, true}}) {
    SCOPED_TRACE(row.healthBefore);
    Npc n = AddNpc({.faction = 1});
    w.StepFrames(1);
    n.health->hitPoints = row.healthBefore;
    PlayerHit(*n.health, 1);
    EXPECT_EQ(n.brain->target.get() == player->transform(), row.turns);
    EXPECT_EQ(n.brain->playerAttacked, row.turns);
    EXPECT_EQ(n.brain->damaged, row.turns);
    // The time of the attack is recorded in both rows, even when the NPC does not turn.
    EXPECT_FLOAT_EQ(n.brain->attackedTime, engine::Time::time);
    if (row.turns) {
      EXPECT_FLOAT_EQ(n.brain->targetEyeHeight, 0.5f);
      // It keeps the player: a later hit by a hostile NPC does not turn it again.
      Npc other = AddNpc({.name = "Other", .faction = 2});
      // Health falls from 59 to 58 here, low enough for a first retaliation, so it is the earlier
      // one that blocks the change of target.
      n.health->ApplyDamage(1, {0, 0, 0}, other.obj->transform()->position(), other.obj->transform(), false, false,
                            nullptr, 0);
      EXPECT_EQ(n.brain->target.get(), player->transform());
    }
  }
}

TEST_F(NpcDamageTest, RetaliationNeedsAnAttackerAndNoBlast) {
  struct Row {
    const char* what;
    int attackerFaction;  // 0: the player
    bool explosion;
    bool hunter;
    bool ignoreFriendlyFire;
    bool turns;
  };
  const Row rows[] = {
      {"another faction's shot", 3, false, false, false, true},
      {"its own faction's shot", 1, false, false, false, false},
      {"a blast", 3, true, false, false, false},
      {"a hunter keeps its prey", 3, false, true, false, false},
      {"friendly fire ignored", 0, false, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Npc n = AddNpc({.faction = 1});
    n.brain->huntPlayer = row.hunter;
    n.brain->ignoreFriendlyFire = row.ignoreFriendlyFire;
    // The player row builds an NPC too, as a bystander of faction 2, so that the set-up and
    // clean-up are the same for each row.
    Npc attacker = AddNpc({.name = "Attacker", .position = {3, 0, 0}, .faction = row.attackerFaction == 0 ? 2 : row.attackerFaction});
    // Different from the 0.5 seen for the player, so the check below shows that the height came
    // from this attacker.
    attacker.brain->eyeHeight = 0.6f;
    w.StepFrames(1);
    // 50 is below the 60 that provoked a turn in the test above, so a refusal must come from the
    // row's own condition and not from good health.
    n.health->hitPoints = 50;
    engine::Transform* from = row.attackerFaction == 0 ? player->transform() : attacker.obj->transform();
    n.health->ApplyDamage(1, {0, 0, 0}, from->position(), from, row.attackerFaction == 0, row.explosion, nullptr, 0);
    EXPECT_EQ(n.brain->damaged, row.turns);
    if (row.turns) {
      EXPECT_EQ(n.brain->target.get(), attacker.obj->transform());
      EXPECT_EQ(n.brain->TargetAIComponent.get(), attacker.brain);
      EXPECT_FLOAT_EQ(n.brain->targetEyeHeight, 0.6f);
    } else {
      EXPECT_EQ(n.brain->target.get(), nullptr);
    }
    // The step lets the destruction go through, so the next row does not share the field with this
    // pair.
    engine::Destroy(n.obj);
    engine::Destroy(attacker.obj);
    w.StepFrames(1);
  }
}

TEST_F(NpcDamageTest, BackstabTakesThirtyTwoTimesTheDamage) {
  struct Row {
    const char* what;
    bool behind;
    bool meleeSwing;
    bool byPlayer;
    float taken;
  };
  // Only the first row meets all the conditions: 5 x 32 = 160. Each other row breaks one of them
  // and takes the plain 5.
  const Row rows[] = {
      {"player behind, knife swinging", true, true, true, 160},
      {"player in front", false, true, true, 5},
      {"no melee swing", true, false, true, 5},
      {"another NPC's shot while the player swings behind", true, true, false, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Health is far above 160, because a lethal hit gets no backstab and would be cut off at zero.
    Npc n = AddNpc({.hitPoints = 1000});
    w.StepFrames(1);
    n.brain->playerIsBehind = row.behind;
    weaponInHand->meleeActive = row.meleeSwing;
    // The player's controller is shared by the rows, and the first row's backstab switches this
    // on.
    fps->bulletTimeActive = false;
    // The attacker's transform is the player's in each row. Only the byPlayer flag marks the last
    // row as another NPC's shot.
    n.health->ApplyDamage(5, {0, 0, 1}, {0, 0, -1}, player->transform(), row.byPlayer, false, nullptr, 0);
    EXPECT_FLOAT_EQ(1000 - n.health->hitPoints, row.taken);
    EXPECT_EQ(fps->bulletTimeActive, row.taken == 160);  // sloMoBackstab is on by default
    engine::Destroy(n.obj);
    w.StepFrames(1);
  }
}

TEST_F(NpcDamageTest, ALethalHitStopsAtZeroAndTheDeadTakeNoMore) {
  Npc n = AddNpc({.hitPoints = 30});
  int died = 0;
  n.health->onDie.AddListener([&died] { ++died; });
  w.StepFrames(1);
  n.brain->playerIsBehind = true;
  weaponInHand->meleeActive = true;
  PlayerHit(*n.health, 30);  // lethal: no backstab, no negative health
  EXPECT_FLOAT_EQ(n.health->hitPoints, 0);
  // The listener has counted the first death already. A total of 1 shows that a hit on the dead
  // raises no second event.
  PlayerHit(*n.health, 30);
  EXPECT_EQ(died, 1);
  EXPECT_FALSE(Listed(n.brain));
}

TEST_F(NpcDamageTest, DeathLeavesTheRegistryAndTheSpawnersList) {
  GameObject* spawnerObj = Obj("Spawner").With<game::NPCSpawner>().Build();
  auto* spawner = spawnerObj->GetComponent<game::NPCSpawner>();
  // Both kinds of death must do the same bookkeeping, whether the NPC is replaced or becomes its
  // own ragdoll.
  for (bool ragdoll : {false, true}) {
    SCOPED_TRACE(ragdoll ? "ragdoll" : "plain");
    Npc keep = AddNpc({.name = "Keep"});
    Npc n = AddNpc({.ragdoll = ragdoll});
    n.brain->NPCSpawnerComponent = spawner;
    // The victim goes first, so a correct removal moves Keep to index 0. Assigning the whole list
    // also drops the Keep of the previous pass.
    spawner->NPCs = {n.brain, keep.brain};
    w.StepFrames(1);
    PlayerHit(*n.health, 200);
    EXPECT_FALSE(Listed(n.brain));
    EXPECT_TRUE(Listed(keep.brain));
    // Stops the test here on a wrong size, since the next line indexes the list.
    ASSERT_EQ(spawner->NPCs.size(), 1u);
    EXPECT_EQ(spawner->NPCs[0].get(), keep.brain);
  }
}

TEST_F(NpcDamageTest, BodyPartScalesOnlyThePlayersDamage) {
  Npc n = AddNpc({.ragdoll = true, .hitPoints = 1000});
  w.StepFrames(1);
  LocationDamage* head = n.parts[2];  // multiplier 2
  // Marked as the player's, so the multiplier applies: 10 x 2 = 20, and 1000 becomes 980.
  head->ApplyDamage(10, {0, 0, 1}, {0, 1, -5}, player->transform(), true, false);
  EXPECT_FLOAT_EQ(n.health->hitPoints, 980);
  // The same hit without the player flag counts once: 980 - 10 = 970.
  head->ApplyDamage(10, {0, 0, 1}, {0, 1, -5}, player->transform(), false, false);
  EXPECT_FLOAT_EQ(n.health->hitPoints, 970);
}

TEST_F(NpcDamageTest, BodyPartWithoutItsNpcLogsAndDealsNothing) {
  const std::string line =
      "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
      "please set reference in inspector.";
  Npc n = AddNpc({.ragdoll = true});
  GameObject* brainOnly = Obj("Brain only").Inactive().With<AIR>([](AIR& a) { a.spawned = true; }).Build();
  // Switched on only now, when spawned is already set.
  brainOnly->SetActive(true);
  w.StepFrames(1);
  struct Row {
    const char* what;
    AIR* brain;
  };
  for (const Row& row : {Row{"no brain", nullptr}, Row{"a brain without health", brainOnly->GetComponent<AIR>()}}) {
    SCOPED_TRACE(row.what);
    // Each row must find exactly one line of its own, so the previous row's is cleared.
    w.ClearLogs();
    n.parts[1]->AIComponent = row.brain;
    n.parts[1]->ApplyDamage(50, {0, 0, 1}, {0, 1, -5}, player->transform(), true, false);
    int matches = 0;
    for (const auto& l : w.logs()) matches += l.text == line ? 1 : 0;
    EXPECT_EQ(matches, 1);
    EXPECT_FLOAT_EQ(n.health->hitPoints, 100);
  }
}

TEST_F(NpcDamageTest, HeadShotSoundPlaysOnceWithinFifteenMetres) {
  AddSoundPool();
  struct Row {
    float distance;
    bool explosion;
    int plays;
  };
  // 14 and 16 lie on either side of the limit. The last row is within range but is a blast, which
  // plays nothing.
  const Row rows[] = {{14, false, 1}, {16, false, 0}, {14, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.distance << (row.explosion ? " blast" : ""));
    Npc n = AddNpc({.ragdoll = true, .hitPoints = 10});
    LocationDamage* head = n.parts[2];
    head->headShot = Clip("head shot");
    w.StepFrames(1);
    // Measured from the head itself, so the distance is exactly the row's value.
    const Vector3 from = head->transform()->position() + Vector3{0, 0, -row.distance};
    // The pool outlives the row, so the plays are counted from here.
    const int before = pooledSound->PlayCount("head shot");
    head->ApplyDamage(50, {0, 0, 1}, from, player->transform(), true, row.explosion);
    // The first hit deals 50 x 2 against 10 health and kills. This one strikes a dead NPC's head
    // and must not play the sound again.
    head->ApplyDamage(50, {0, 0, 1}, from, player->transform(), true, row.explosion);
    EXPECT_EQ(pooledSound->PlayCount("head shot") - before, row.plays);
    EXPECT_FLOAT_EQ(n.health->hitPoints, 0);
    EXPECT_EQ(head->headShotState, row.plays == 1);
  }
}

TEST_F(NpcDamageTest, HeadShotOnAStillLivingNpcPlaysNothing) {
  AddSoundPool();
  Npc n = AddNpc({.ragdoll = true, .hitPoints = 500});
  LocationDamage* head = n.parts[2];
  head->headShot = Clip("head shot");
  w.StepFrames(1);
  // 500 - 100 leaves 400, so the NPC survives. The shot is close and no blast, which leaves
  // survival as the reason for the silence.
  head->ApplyDamage(50, {0, 0, 1}, {0, 1.5f, -3}, player->transform(), true, false);
  EXPECT_EQ(pooledSound->PlayCount("head shot"), 0);
  EXPECT_FALSE(head->headShotState);
}

TEST_F(NpcDamageTest, EnablingTakesTheHealthAndTheBodies) {
  // No frame is stepped in this test: the values must be there as soon as the NPC has been built.
  Npc n = AddNpc({.ragdoll = true, .hitPoints = 80});
  EXPECT_FLOAT_EQ(n.health->initialHitPoints, 80);
  ASSERT_EQ(n.health->bodies.size(), 3u);
  EXPECT_EQ(n.health->bodies[1].get(), n.bodies[1]);
  EXPECT_EQ(n.health->AIComponent.get(), n.brain);
  EXPECT_EQ(n.parts[0]->thisRigidBody.get(), n.bodies[0]);
}

}  // namespace
}  // namespace npc_damage_rig
