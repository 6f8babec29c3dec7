// What one shot's hits do: bodies pushed along the shot on real physics, props and NPCs damaged
// by layer, the flesh-effect cap, hits through water and on triggers, and the quick melee.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/LocationDamage.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/shot_rig.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_rig::BuildShotRig;
using testing_rig::ShotRig;
using testing_rig::Target;
using testing_support::Obj;

// The camera of the rig stands at (0, 1.9, 0) and looks along +z.
constexpr float kEyeHeight = 1.9f;

// A world with one weapon ready to fire. Member order is part of the set-up: the rig is built by
// its initialiser and needs the world and the preferences in place, and `weapon` binds to an
// object that the rig has made.
struct ShotWorld {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  ShotRig r = BuildShotRig();
  WeaponBehavior& weapon = *r.weapon;

  ShotWorld() {
    weapon.bulletsLeft = 30;
    // The expected hit points below rest on this value: a breakable goes from 150 to 140 and an
    // explosive or an NPC from 100 to 90.
    weapon.damage = 10;
    // Without spread the ray runs straight down the view axis, so a 1 m box centred at eye height
    // is hit in the middle.
    weapon.shotSpread = 0;
    w.StepFrames(1);
  }
  // One normal shot, as the fire gate starts it.
  void Shoot() { ASSERT_NE(weapon.StartCoroutine("FireOneShot"), nullptr); }
};

TEST(ShotHits, RigidBodiesArePushedAlongTheShot) {
  struct Case {
    const char* name;
    float mass;
    bool gravity, kinematic;
    bool pushed;
  };
  const Case cases[] = {
      {"loose crate", 1, true, false, true},
      {"heavier crate moves less", 2, true, false, true},
      {"body without gravity stays", 1, false, false, false},
      {"kinematic body stays", 1, true, true, false},
  };
  // Carries the speed of the 1 kg crate to the 2 kg case, so the light crate has to stay ahead of
  // the heavy one in the table.
  float lightSpeed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShotWorld sw;
    GameObject* crate = Obj("Crate").At({0, kEyeHeight, 5})
                            .With<engine::BoxCollider>()
                            .With<engine::Rigidbody>([&](engine::Rigidbody& b) {
                              b.mass = c.mass;
                              b.useGravity = c.gravity;
                              b.isKinematic = c.kinematic;
                            })
                            .Build();
    // The crate was placed without a physics step; the sync lets the shot's ray find it where it
    // stands.
    engine::Physics::SyncTransforms();
    sw.Shoot();
    sw.w.StepFrames(3);
    // Gravity acts on y alone, so the z speed shows just the push of the shot.
    const Vector3 v = crate->GetComponent<engine::Rigidbody>()->velocity;
    if (!c.pushed) {
      EXPECT_NEAR(v.z, 0, 1e-4f);
      continue;
    }
    EXPECT_GT(v.z, 0.5f);
    EXPECT_LT(std::fabs(v.x), 0.01f * v.z) << "along the shot";
    // The same impulse on twice the mass gives half the speed; the tolerance is 5% of the light
    // crate's speed.
    if (c.mass == 1) lightSpeed = v.z;
    else EXPECT_NEAR(v.z, lightSpeed / 2, 0.05f * lightSpeed);
    EXPECT_EQ(sw.r.effects->impacts.size(), 1u);
  }
}

TEST(ShotHits, RigidBodyPushDoesNotDependOnThePhysicsStep) {
  float speeds[2] = {0, 0};
  const float steps[2] = {0.02f, 0.005f};
  for (int i = 0; i < 2; ++i) {
    ShotWorld sw;
    // Set after the world is built and before the shot, so that the push and the frames that
    // follow both use this step.
    engine::Time::fixedDeltaTime = steps[i];
    GameObject* crate = Obj("Crate").At({0, kEyeHeight, 5}).With<engine::BoxCollider>()
                            .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = true; })
                            .Build();
    engine::Physics::SyncTransforms();
    sw.Shoot();
    sw.w.StepFrames(2);
    speeds[i] = crate->GetComponent<engine::Rigidbody>()->velocity.z;
  }
  EXPECT_GT(speeds[0], 0.5f);
  // A push scaled by the step length would differ fourfold between 0.02 and 0.005, far outside the
  // 2% allowed here.
  EXPECT_NEAR(speeds[1], speeds[0], 0.02f * speeds[0]);
}

struct PropCase {
  const char* name;
  int layer;
  std::function<void(GameObject*)> add;
  std::function<bool(GameObject*)> damaged;
  // Stands for two expectations at once: whether `damaged` must be true and whether the player's
  // hit time must be set. A case where these differ would need a second flag.
  bool hitTimeUpdated;
};

// A breakable is looked up first, so on an object with both components this gives the breakable's
// points. The 0 for neither matches no expected value.
float Hp(GameObject* g) {
  if (auto* b = g->GetComponent<BreakableObject>()) return b->hitPoints;
  if (auto* e = g->GetComponent<ExplosiveObject>()) return e->hitPoints;
  return 0;
}

TEST(ShotHits, PropsAndNpcsTakeDamageByLayer) {
  auto breakable = [](GameObject* g) { g->AddComponent<BreakableObject>(); };
  auto explosive = [](GameObject* g) { g->AddComponent<ExplosiveObject>(); };
  auto npc = [](bool brainOn) {
    // Captured by value because the returned function runs long after this call has ended.
    return [brainOn](GameObject* g) {
      auto* brain = g->AddComponent<AIR>();
      brain->SetEnabled(brainOn);
      g->AddComponent<CharacterDamage>()->AIComponent = brain;
    };
  };
  auto npcHp = [](GameObject* g) { return g->GetComponent<CharacterDamage>()->hitPoints; };
  const PropCase cases[] = {
      {"breakable on the prop layer", 0, breakable, [](GameObject* g) { return Hp(g) == 140; }, true},
      {"explosive on the prop layer", 0, explosive, [](GameObject* g) { return Hp(g) == 90; }, true},
      {"mine on the prop layer", 0, [](GameObject* g) { g->AddComponent<MineExplosion>(); },
       [](GameObject* g) { return g->GetComponent<MineExplosion>()->detonated; }, true},
      {"apple drops", 0,
       [](GameObject* g) {
         // Starts without gravity, so finding it switched on afterwards can only be the effect of
         // the hit.
         g->AddComponent<engine::Rigidbody>()->useGravity = false;
         g->AddComponent<AppleFall>();
       },
       [](GameObject* g) { return g->GetComponent<engine::Rigidbody>()->useGravity; }, true},
      {"only the first prop entry takes the hit", 0,
       [](GameObject* g) {
         // The explosive is added first, yet the breakable must take the damage: the choice
         // follows the weapon's own order of checks, not the order of components.
         g->AddComponent<ExplosiveObject>();
         g->AddComponent<BreakableObject>();
       },
       [](GameObject* g) {
         return g->GetComponent<BreakableObject>()->hitPoints == 140 && g->GetComponent<ExplosiveObject>()->hitPoints == 100;
       },
       true},
      {"breakable on the breakables layer", 1, breakable, [](GameObject* g) { return Hp(g) == 140; }, true},
      {"breakables layer without a breakable", 1, explosive, [](GameObject* g) { return Hp(g) == 90; }, false},
      {"other layers take no prop damage", 5, breakable, [](GameObject* g) { return Hp(g) == 140; }, false},
      {"NPC with its brain on", 13, npc(true), [=](GameObject* g) { return npcHp(g) == 90; }, true},
      {"NPC with its brain off", 13, npc(false), [=](GameObject* g) { return npcHp(g) == 90; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShotWorld sw;
    GameObject* target = Target("Target", {0, kEyeHeight, 5}, c.layer);
    c.add(target);
    sw.Shoot();
    EXPECT_EQ(c.damaged(target), c.hitTimeUpdated);
    // No frame passes between the shot and this line, so the clock has not moved and an exact
    // comparison of floats is sound.
    EXPECT_EQ(sw.r.player->hitTime == engine::Time::time, c.hitTimeUpdated);
    EXPECT_EQ(sw.r.effects->impacts.size(), 1u) << "every hit is handed to the hit resolution";
    EXPECT_EQ(sw.r.effects->marks, 1);
  }
}

TEST(ShotHits, BodyPartHandsThePlayersHitToItsNpc) {
  ShotWorld sw;
  GameObject* npc = Obj("NPC").With<AIR>().With<CharacterDamage>().Build();
  npc->GetComponent<CharacterDamage>()->AIComponent = npc->GetComponent<AIR>();
  // The head carries the collider and the NPC has none, so the damage can reach the NPC solely
  // through the body part: 100 - 10 * 3 = 70.
  GameObject* head = Target("Head", {0, kEyeHeight, 5}, 13);
  auto* part = head->AddComponent<LocationDamage>();
  part->AIComponent = npc->GetComponent<AIR>();
  part->damageMultiplier = 3;
  sw.Shoot();
  EXPECT_EQ(npc->GetComponent<CharacterDamage>()->hitPoints, 70);
}

TEST(ShotHits, FleshEffectsAreCappedAtThreePerShotButEveryPelletDamages) {
  ShotWorld sw;
  sw.weapon.projectileCount = 8;
  GameObject* soldier = Target("Soldier", {0, kEyeHeight, 5}, 13, "Flesh");
  auto* brain = soldier->AddComponent<AIR>();
  auto* health = soldier->AddComponent<CharacterDamage>();
  health->AIComponent = brain;
  // Eight pellets take 80 points, so the soldier is still far from death after the last one and
  // the count of damaging pellets can be read from the total.
  health->hitPoints = 1000;
  sw.Shoot();
  EXPECT_EQ(health->hitPoints, 1000 - 8 * 10);
  ASSERT_EQ(sw.r.effects->impacts.size(), 3u);
  EXPECT_EQ(sw.r.effects->marks, 0) << "flesh takes no bullet marks";
  // Flesh effects are drawn a little in front of the body.
  EXPECT_NEAR(sw.r.effects->impacts[0].point.z, 4.5f - 0.2f, 1e-3f);
}

TEST(ShotHits, ThroughWaterDamagesWithoutEffectsAndTriggersTakeNoMarks) {
  {
    SCOPED_TRACE("water");
    ShotWorld sw;
    // Layer 18 is in the rig's bulletMask but not in its liquidMask. The first ray stops at the
    // pond's face at z = 2.5; the second passes it and reaches the crate at z = 5.5.
    Target("Pond", {0, kEyeHeight, 3}, 18, "Water");
    GameObject* crate = Target("Sunken crate", {0, kEyeHeight, 6}, 0);
    crate->AddComponent<BreakableObject>();
    sw.Shoot();
    EXPECT_EQ(crate->GetComponent<BreakableObject>()->hitPoints, 140) << "the second ray damages";
    ASSERT_EQ(sw.r.effects->impacts.size(), 1u) << "only the water surface makes an effect";
    EXPECT_EQ(sw.r.effects->impacts[0].object, "Pond");
  }
  {
    SCOPED_TRACE("trigger");
    ShotWorld sw;
    GameObject* zone = Target("Zone", {0, kEyeHeight, 3}, 0);
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    // Target has already synced the box as a solid one, so the change to a trigger needs another
    // sync.
    engine::Physics::SyncTransforms();
    sw.Shoot();
    ASSERT_EQ(sw.r.effects->impacts.size(), 1u);
    EXPECT_EQ(sw.r.effects->marks, 0);
  }
}

TEST(ShotHits, QuickMeleeStrikesOnceWithItsOwnDamageAndReach) {
  ShotWorld sw;
  // Would give eight hits if the blow used the pellet loop; the single impact and the 50 points
  // left (150 - 100) show that it does not.
  sw.weapon.projectileCount = 8;
  sw.weapon.meleeActive = true;
  sw.weapon.offhandMeleeRange = 1.5f;
  sw.weapon.offhandMeleeDamage = 100;
  // The near face is at z = 0.7, inside the reach of 1.5.
  GameObject* near = Target("Near crate", {0, kEyeHeight, 1.2f}, 0);
  near->AddComponent<BreakableObject>();
  sw.Shoot();
  EXPECT_TRUE(sw.r.effects->impacts.empty()) << "the blow lands after the melee delay";
  EXPECT_EQ(sw.weapon.bulletsLeft, 30) << "a blow spends no cartridge";
  sw.w.StepSeconds(0.2f);
  ASSERT_EQ(sw.r.effects->impacts.size(), 1u);
  EXPECT_TRUE(sw.r.effects->impacts[0].meleeAttack);
  EXPECT_EQ(near->GetComponent<BreakableObject>()->hitPoints, 50);
}

TEST(ShotHits, QuickMeleeOutOfReachHitsNothing) {
  ShotWorld sw;
  sw.weapon.meleeActive = true;
  sw.weapon.offhandMeleeRange = 1.5f;
  // The near face is at z = 3.5, more than twice the reach.
  GameObject* far = Target("Far crate", {0, kEyeHeight, 4}, 0);
  far->AddComponent<BreakableObject>();
  sw.Shoot();
  // Longer than the 0.2 s in which the blow within reach has landed, so an empty list means a miss
  // and not a blow still to come.
  sw.w.StepSeconds(0.3f);
  EXPECT_TRUE(sw.r.effects->impacts.empty());
  EXPECT_EQ(far->GetComponent<BreakableObject>()->hitPoints, 150);
}

}  // namespace
}  // namespace game
