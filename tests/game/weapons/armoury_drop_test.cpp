// Dropping weapons: the drop input's rules, the backup weapon and the fall-back switch, the throw's
// strength, and the one drop on death that ends in slot 0.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_armoury::ArmouryLevel;

// The pick-up a weapon leaves in the world: a free body, far from the rig.
GameObject* DropTemplate(const std::string& name) {
  // The template must keep its plain name and have a rigidbody, as Dropped() looks for bodies by
  // name. Without gravity, a throw's speed stays what the impulse made it.
  return testing_support::Obj(name).At({50, 0, 50})
      .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
      .With<engine::BoxCollider>()
      .Build();
}

std::vector<GameObject*> Dropped(const std::string& name) {
  std::vector<GameObject*> out;
  // Copies carry the suffix that instantiating adds, so the template itself is never counted.
  for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
    if (body->gameObject()->GetName() == name + "(Clone)") out.push_back(body->gameObject());
  return out;
}

TEST(ArmouryDrop, TheDropInputThrowsTheWeaponInHandAndFallsBackWhenNothingElseCounts) {
  struct Case {
    const char* name;
    std::vector<int> carried;
    int inHand;
    std::function<void(ArmouryLevel&)> set;
    bool drops;
    int after;  // slot in hand 0.3 s later (a switch, when one starts, waits 0.2 s)
  };
  // The backup in slot 1 does not count as a weapon left. Dropping slot 5 from {1, 5} therefore
  // falls back to slot 1, or to slot 0 at 1 hit point or when no backup is carried; with slot 3
  // also carried, the switch goes there and passes over the backup. In the refused cases the hand
  // keeps its slot.
  const std::vector<Case> cases = {
      {"last counted weapon: back to the backup", {1, 5}, 5, [](ArmouryLevel&) {}, true, 1},
      {"at 1 hit point: slot 0 instead", {1, 5}, 5, [](ArmouryLevel& l) { l.r.player->hitPoints = 1; }, true, 0},
      {"no backup carried: slot 0", {5}, 5, [](ArmouryLevel&) {}, true, 0},
      {"another weapon left: next, past the backup", {1, 3, 5}, 5, [](ArmouryLevel&) {}, true, 3},
      {"the backup cannot be dropped", {1, 5}, 1, [](ArmouryLevel&) {}, false, 1},
      {"a weapon that would duplicate", {1, 5}, 5, [](ArmouryLevel& l) { l.r.Slot(5)->dropWillDupe = true; }, false, 5},
      {"not droppable", {1, 5}, 5, [](ArmouryLevel& l) { l.r.Slot(5)->droppable = false; }, false, 5},
      {"sprinting", {1, 5}, 5,
       [](ArmouryLevel& l) {
         l.r.walker->sprintActive = true;
         l.r.walker->grounded = true;
       },
       false, 5},
      {"a grenade pulled", {1, 5}, 5, [](ArmouryLevel& l) { l.r.armoury->pullGrenadeState = true; }, false, 5},
      {"the grenade slot", {1, 5}, 0, [](ArmouryLevel&) {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level;
    // All the slots used here get something to drop, so a refusal comes from the rule under test
    // and not from a missing pick-up.
    for (int slot : {0, 1, 3, 5}) level.r.Slot(slot)->weaponDropObj = DropTemplate("Pickup " + std::to_string(slot));
    level.Start(c.carried, c.inHand);
    ASSERT_EQ(level.r.armoury->currentWeapon, c.inHand);
    // The case's change is made once the level is running, so the start cannot undo it.
    c.set(level);
    level.Press(&InputControl::dropPress);
    EXPECT_EQ(Dropped("Pickup " + std::to_string(c.inHand)).size(), c.drops ? 1u : 0u);
    // The grenade case holds slot 0 without listing it among the carried weapons, so its ownership
    // is not compared.
    if (c.inHand != 0) {
      EXPECT_EQ(level.r.Slot(c.inHand)->haveWeapon, !c.drops);
    }
    // The wait of 0.3 s is longer than the 0.2 s a switch takes to begin, so the new slot is in
    // hand by then.
    level.RunTicking(0.3f);
    EXPECT_EQ(level.r.armoury->currentWeapon, c.after);
  }
}

TEST(ArmouryDrop, ThePadDropsToo) {
  ArmouryLevel level;
  level.Start({1, 5}, 5);
  level.Press(&InputControl::xboxDpadDownPress);
  EXPECT_FALSE(level.r.Slot(5)->haveWeapon);
  // Slot 1 is still carried, yet the total is 0, because the backup is not part of it.
  EXPECT_EQ(level.r.armoury->totalWeapons, 0);
}

TEST(ArmouryDrop, TheThrowIsStrongerWalkingForwardAndWeakerAfterDeath) {
  struct Case {
    bool dead;
    float inputY;
    float strength;
  };
  // Alive, the throw has strength 4, doubled to 8 walking forward and halved to 2 walking back.
  // After death it is 4 forward and 2 otherwise; walking back does not weaken it further.
  for (const Case& c : {Case{false, 1, 8}, Case{false, -1, 2}, Case{false, 0, 4}, Case{true, 1, 4}, Case{true, 0, 2},
                        Case{true, -1, 2}}) {
    SCOPED_TRACE(testing::Message() << (c.dead ? "dead " : "alive ") << c.inputY);
    ArmouryLevel level;
    level.r.Slot(5)->weaponDropObj = DropTemplate("Pickup");
    // With the player turned to +x, the throw shows in x alone, and a throw along the world's z
    // axis would be caught.
    level.r.body->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    level.Start({1, 5}, 5);
    level.r.walker->inputY = c.inputY;
    // The flag is set directly, so the weaker throw is tested without going through a death and
    // its own drop.
    level.r.armoury->deadDropped = c.dead;
    level.r.armoury->DropWeapon(5);
    std::vector<GameObject*> copies = Dropped("Pickup");
    ASSERT_EQ(copies.size(), 1u);
    const engine::Vector3 cam = level.r.camera->transform()->position();
    // The place is read before any frame runs, while the copy has not moved: a quarter metre ahead
    // of the camera and a quarter below it.
    EXPECT_NEAR(glm::distance(copies[0]->transform()->position(), cam + engine::Vector3(0.25f, -0.25f, 0)), 0, 1e-4f);
    level.w.StepFrames(3);  // past a physics step
    const engine::Vector3 v = copies[0]->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_NEAR(v.x, c.strength, 1e-3f) << "an impulse of strength along the player's forward, mass 1";
    EXPECT_NEAR(v.z, 0, 1e-3f);
  }
}

TEST(ArmouryDrop, DeathDropsTheWeaponInHandOnceAndSwitchesToSlotZero) {
  // Slot 1 is the backup, which the drop input refuses to throw; death has to drop it all the
  // same.
  for (int inHand : {5, 1}) {
    SCOPED_TRACE(inHand);
    ArmouryLevel level;
    level.r.Slot(inHand)->weaponDropObj = DropTemplate("Pickup");
    // The flash starts visible under the weapon, so finding it off after the drop shows that the
    // death switched it off.
    auto* flash = testing_support::Obj("Flash").With<engine::MeshRenderer>().Build(level.r.slots[inHand]->transform());
    level.r.Slot(inHand)->muzzleFlash = flash->transform();
    level.Start({1, 5}, inHand);
    // No hit points and an open revive offer together must hold the drop back; closing the offer
    // below is the one thing that lets it happen.
    level.r.player->hitPoints = 0;
    level.r.player->isReviving = true;
    level.Tick();
    EXPECT_TRUE(Dropped("Pickup").empty()) << "nothing drops while the revive offer is open";

    level.r.player->isReviving = false;
    level.Tick();
    EXPECT_EQ(Dropped("Pickup").size(), 1u) << "the backup weapon too";
    EXPECT_TRUE(level.r.armoury->deadDropped);
    EXPECT_FALSE(flash->GetComponent<engine::MeshRenderer>()->enabled());
    // The player stays dead through half a second of further ticks. That is long enough for the
    // switch to slot 0 to finish and for a second drop to show up, if one were made.
    level.RunTicking(0.5f);
    EXPECT_EQ(level.r.armoury->currentWeapon, 0);
    EXPECT_EQ(Dropped("Pickup").size(), 1u) << "once";
  }
}

TEST(ArmouryDrop, DroppingStopsTheArmourysLoopingSound) {
  ArmouryLevel level;
  // The object gets two sources because the looping sound belongs to the second one. Both are
  // added before the level starts, so they are there for the armoury's set-up.
  level.r.weapons->AddComponent<engine::AudioSource>();
  auto* second = level.r.weapons->AddComponent<engine::AudioSource>();
  level.Start({1, 5}, 5);
  engine::AudioClip loop("loop", 10);
  second->clip = &loop;
  second->Play();
  level.r.armoury->DropWeapon(5);
  EXPECT_FALSE(second->isPlaying());
  // The weapon went with the first call, so this one must change nothing: the total stays at 0 and
  // does not fall below it.
  level.r.armoury->DropWeapon(5);  // no longer carried: nothing
  EXPECT_EQ(level.r.armoury->totalWeapons, 0);
}

}  // namespace
}  // namespace game
