// What any hit shows and sounds: the surface table, the impact effect and when it shows, the
// impact sound's volume, the alarms around the player and the impact, lit oil drums, and the
// failures that end a hit early.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/sniper/Gun.h"
#include "game/weapons/hit_resolution_rig.h"
#include "support/SeededRandom.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_hits::HitWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// Accepts an empty reference, so a failed comparison prints "(none)" instead of ending the test
// run.
std::string ClipName(const engine::Ref<engine::AudioClip>& clip) { return clip ? clip->GetName() : "(none)"; }

// Relies on the rig putting the particle system in the first child of each impact effect.
engine::ParticleSystem* Sparks(GameObject* effect) {
  return effect->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
}

// Each row fixes three choices made from the tag: the effect, whether it is aimed, and the clip
// array. Melee changes the clip alone, and not for water or glass.
TEST(HitSurfaces, TagSelectsEffectAimAndClip) {
  struct Case {
    const char* tag;
    bool melee;
    const char* effect;  // the impact object shown
    bool aimed;
    const char* clip;
  };
  // The last two rows hold tags without a rule of their own. They borrow the metal effect,
  // unaimed, but keep the default sounds, so "metal impact" does not imply the metal clip.
  const Case cases[] = {
      {"Stone", false, "stone impact", true, "stone"},   {"Stone", true, "stone impact", true, "stone melee"},
      {"Dirt", false, "dirt impact", true, "default"},   {"Dirt", true, "dirt impact", true, "default melee"},
      {"Metal", false, "metal impact", true, "metal"},   {"Metal", true, "metal impact", true, "metal melee"},
      {"Water", false, "water impact", false, "water"},  {"Water", true, "water impact", false, "water"},
      {"Wood", false, "wood impact", true, "wood"},      {"Wood", true, "wood impact", true, "wood melee"},
      {"Glass", false, "glass impact", false, "glass"},  {"Glass", true, "glass impact", false, "glass"},
      {"Untagged", false, "metal impact", false, "default"},
      {"Concrete", true, "metal impact", false, "default melee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.melee ? " melee" : " ranged"));
    HitWorld h;
    // Starts at the opposite of the expected value, so the hit has to write the flag for the check
    // to pass.
    h.fx->rotateParticle = !c.aimed;
    GameObject* wall = h.Wall(c.tag);
    // Off the wall's own position of (0, 0, 10), so an effect or sound placed at the object
    // instead of the point of impact is caught.
    const Vector3 point{0.25f, 0.5f, 9.5f};
    ASSERT_TRUE(h.Hit(wall->GetComponent<engine::Collider>(), point, false, c.melee));
    ASSERT_TRUE(h.fx->impactObj);
    EXPECT_EQ(h.fx->impactObj->GetName(), c.effect);
    EXPECT_TRUE(h.fx->impactObj->activeSelf());
    EXPECT_EQ(h.fx->impactObj->transform()->position(), point);
    EXPECT_EQ(Sparks(h.fx->impactObj.get())->lastEmitted(), 2) << "a rate of 2.5 rounds to even";
    EXPECT_EQ(h.fx->partSys.get(), Sparks(h.fx->impactObj.get()));
    EXPECT_EQ(h.fx->rotateParticle, c.aimed);
    EXPECT_EQ(ClipName(h.fx->hitSound), c.clip);
    EXPECT_TRUE(h.SoundPlayed());
    EXPECT_EQ(ClipName(h.sound->clip), c.clip);
    EXPECT_EQ(h.sound->transform()->position(), point);
    EXPECT_FLOAT_EQ(h.sound->spatialBlend, 1);
    EXPECT_FLOAT_EQ(h.sound->pitch, 1);
    EXPECT_FLOAT_EQ(h.sound->minDistance, 3);
    EXPECT_FLOAT_EQ(h.sound->maxDistance, 500);
  }
}

// "Usable" selects nothing, so the effect, the aim and the clip all stay as the glass hit left
// them, and just the position is new. The same effect object therefore emits for the second time.
TEST(HitSurfaces, UsableRepeatsThePreviousHitAtTheNewPoint) {
  HitWorld h;
  ASSERT_TRUE(h.Hit(h.Wall("Glass")));
  GameObject* crate = h.Wall("Usable", 4);
  ASSERT_TRUE(h.Hit(crate->GetComponent<engine::Collider>(), {1, 2, 3}, false, true));
  EXPECT_EQ(h.fx->impactObj->GetName(), "glass impact");
  EXPECT_FALSE(h.fx->rotateParticle);
  EXPECT_EQ(h.fx->impactObj->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(ClipName(h.sound->clip), "glass") << "not the melee array: the clip is kept, not drawn";
  EXPECT_EQ(Sparks(h.fx->impactObj.get())->emitCalls(), 2);
}

// The effect and the clip are chosen separately: the wood effect shows with the stone sound. The
// order of hits matters, since each step expects the clip to have survived the one before.
TEST(HitSurfaces, EmptyOrUnsetClipArraysKeepThePreviousClip) {
  HitWorld h;
  ASSERT_TRUE(h.Hit(h.Wall("Stone")));
  h.fx->woodImpactSounds.clear();
  ASSERT_TRUE(h.Hit(h.Wall("Wood", 12)));
  EXPECT_EQ(ClipName(h.sound->clip), "stone");
  EXPECT_EQ(h.fx->impactObj->GetName(), "wood impact");
  // An array whose first entry is null counts as unset, even with a usable clip behind it.
  h.fx->glassImpactSounds = {nullptr, h.Clip("never drawn")};
  ASSERT_TRUE(h.Hit(h.Wall("Glass", 14)));
  EXPECT_EQ(ClipName(h.sound->clip), "stone");
}

TEST(HitSurfaces, ClipIsDrawnFromTheWholeArray) {
  HitWorld h;
  // A fixed seed makes the draws repeat from run to run. With 60 even draws from three clips, the
  // chance of missing one is below one in a billion, so a missing name points to a wrong index
  // range.
  testing_support::SeededRandom seeded(7);
  h.fx->stoneImpactSounds = {h.Clip("a"), h.Clip("b"), h.Clip("c")};
  GameObject* wall = h.Wall("Stone");
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(h.Hit(wall));
    heard.insert(ClipName(h.sound->clip));
  }
  EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
}

// The preference decides the blood effect and nothing else: sound and damage follow either way.
// Flesh also leaves rotateParticle as it was, hence the true set before the hit.
TEST(HitSurfaces, FleshShowsBloodOnlyWhenAllowedAndKeepsTheAim) {
  for (int blood : {0, 1}) {
    SCOPED_TRACE(blood);
    HitWorld h;
    // Written once the HitWorld exists, so that it goes into the world's in-memory preferences.
    engine::PlayerPrefs::SetInt("Blood", blood);
    Soldier s = h.AddSoldier();
    h.fx->rotateParticle = true;
    ASSERT_TRUE(h.Hit(s.chest));
    EXPECT_EQ(ClipName(h.sound->clip), "flesh");
    EXPECT_TRUE(h.fx->rotateParticle);
    EXPECT_LT(s.stats->health, 100) << "the soldier is resolved either way";
    if (blood == 0) {
      // Without blood the current effect is empty, not the one from an earlier hit, so nothing is
      // shown.
      EXPECT_FALSE(h.fx->impactObj);
      EXPECT_FALSE(h.fx->fleshImpact->activeSelf());
    } else {
      EXPECT_EQ(h.fx->impactObj.get(), h.fx->fleshImpact.get());
      EXPECT_TRUE(h.fx->fleshImpact->activeSelf());
    }
  }
}

// Any one of three conditions shows the effect: an armoury outside slow motion, a sniper rifle, or
// the mounted-gun waves. The fourth row shows that slow motion does not overrule the rifle.
TEST(HitSurfaces, ImpactEffectShowsOnlyOutsideTheActionSlowMotion) {
  struct Case {
    const char* name;
    bool armoury, slowMotion, gun, gunnerWaves;
    bool shows;
  };
  const Case cases[] = {
      {"armoury", true, false, false, false, true},
      {"armoury in action slow motion", true, true, false, false, false},
      {"sniper rifle", false, false, true, false, true},
      {"slow motion with the sniper rifle", true, true, true, false, true},
      {"mounted-gun waves", false, false, false, true, true},
      {"no armoury, no rifle, no waves", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitWorld h;
    h.armoury->ActionSlowMotion = c.slowMotion;
    // Just the armoury goes; the player remains, so these rows test the effect's own conditions
    // and not a missing player.
    if (!c.armoury) PlayerWeapons::Instance = nullptr;
    if (c.gun) Gun::Instance = Obj("Sniper Rifle").With<Gun>().Build()->GetComponent<Gun>();
    if (c.gunnerWaves) {
      MachineGunner_EnemiesManager::Instance =
          Obj("Waves").With<MachineGunner_EnemiesManager>().Build()->GetComponent<MachineGunner_EnemiesManager>();
    }
    ASSERT_TRUE(h.Hit(h.Wall("Dirt")));
    EXPECT_EQ(h.fx->dirtImpact->activeSelf(), c.shows);
    EXPECT_EQ(Sparks(h.fx->dirtImpact.get())->emitCalls(), c.shows ? 1 : 0);
    EXPECT_TRUE(h.SoundPlayed()) << "the sound plays in every case";
  }
}

// The rows also fix which rule wins. An NPC shot and a quick melee give full volume despite the 8
// pellets, and the pellet count beats semi-automatic: that row has both and expects 0.2, not 1.
TEST(HitSurfaces, VolumeFollowsTheShooterAndTheWeapon) {
  struct Case {
    const char* name;
    bool player, npc, melee, semiAuto;
    int pellets;
    bool weaponSet;
    float volume;
  };
  const Case cases[] = {
      {"NPC shot", true, true, false, false, 8, true, 1.0f},
      {"quick melee", true, false, true, false, 8, true, 1.0f},
      {"shotgun pellet", true, false, false, true, 8, true, 0.2f},
      {"semi-automatic", true, false, false, true, 1, true, 1.0f},
      {"automatic", true, false, false, false, 1, true, 0.8f},
      {"no weapon known: the last volume", true, false, false, false, 1, false, 0.37f},
      {"no player", false, false, false, false, 8, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitWorld h;
    h.weapon->meleeActive = c.melee;
    h.weapon->semiAuto = c.semiAuto;
    h.weapon->projectileCount = c.pellets;
    // A volume that none of the rules yields, so finding it afterwards means the hit left the
    // volume alone.
    h.fx->hitVolumeAmt = 0.37f;
    if (!c.weaponSet) h.armoury->CurrentWeaponBehaviorComponent = nullptr;
    if (!c.player) h.WithoutPlayer();
    // Filled in advance, so the row without a weapon shows that the hit copies the armoury's empty
    // hand over it. In the row without the player the weapon stays known and its 8 pellets are
    // still ignored.
    h.fx->WeaponBehaviorComponent = h.weapon;
    ASSERT_TRUE(h.Hit(h.Wall("Wood"), c.npc));
    EXPECT_FLOAT_EQ(h.fx->hitVolumeAmt, c.volume);
    EXPECT_FLOAT_EQ(h.sound->volume, c.volume);
  }
}

// `fx` keeps its own reference to the weapon and renews it at the start of a hit, but just while
// the player exists. After WithoutPlayer() the armoury's change back to the first weapon goes
// unnoticed and the pistol stays.
TEST(HitSurfaces, EveryHitTakesTheWeaponInHandFirst) {
  HitWorld h;
  WeaponBehavior* pistol = Obj("M1911").With<WeaponBehavior>().Build()->GetComponent<WeaponBehavior>();
  pistol->AddressableWeapon = true;
  pistol->semiAuto = true;
  h.armoury->CurrentWeaponBehaviorComponent = pistol;
  ASSERT_TRUE(h.Hit(h.Wall("Stone")));
  EXPECT_EQ(h.fx->WeaponBehaviorComponent.get(), pistol);
  EXPECT_FLOAT_EQ(h.sound->volume, 1.0f);

  // Without the player the weapon is not refreshed.
  h.WithoutPlayer();
  h.armoury->CurrentWeaponBehaviorComponent = h.weapon;
  ASSERT_TRUE(h.Hit(h.Wall("Stone", 12)));
  EXPECT_EQ(h.fx->WeaponBehaviorComponent.get(), pistol);
}

// The radii are 30 around the player and 100 around the impact at z = 150. A soldier at z = 25 is
// inside the first alone, as the impact is 125 away. At z = 60 the impact is 90 away, so the
// second sphere finds it. At z = 40 it is 40 and 110 away, outside both.
TEST(HitAlarms, SpheresAroundThePlayerAndTheImpactWakeSoldiersAndPointTurrets) {
  struct Case {
    const char* name;
    Vector3 at;
    bool wakes;
  };
  // The player stands at the origin; the impact is at z = 150.
  const Case cases[] = {
      {"within 30 of the player", {0, 0, 25}, true},
      {"within 100 of the impact", {0, 0, 60}, true},
      {"outside both", {0, 0, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitWorld h;
    Soldier s = h.AddSoldier("Enemy", c.at);
    s.stats->alert = false;
    // Keeps the alerted state AddSoldier gives it. The soldiers and the gun stand within 2 of the
    // case's position, too little to move any of them across a sphere's edge.
    Soldier awake = h.AddSoldier("Awake", c.at + Vector3(2, 0, 0));
    Soldier ally = h.AddSoldier("Ally", c.at + Vector3(-2, 0, 0));
    ally.stats->alert = false;
    ally.ai->PlayerSoldier = true;
    GameObject* gun = Obj("MG42").At(c.at + Vector3(0, 0, 2)).With<engine::BoxCollider>().With<Turret>().Build();
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(h.Hit(h.Wall("Dirt", 150)));
    for (const Soldier* t : {&s, &ally}) {
      EXPECT_EQ(t->stats->alert, c.wakes) << t->root->GetName();
      EXPECT_EQ(t->stats->alertLevel, c.wakes ? 100 : 0);
      // Unlike a hit on an ally itself, which starts no chase, the spheres do not look at
      // PlayerSoldier.
      EXPECT_EQ(t->ai->chases, c.wakes ? 1 : 0) << "allies are woken as well";
      EXPECT_EQ(t->ai->target.get(), c.wakes ? h.playerStats : nullptr);
    }
    EXPECT_EQ(awake.ai->chases, 0) << "an alerted soldier is left alone";
    // The turret is aimed at the weapon root's transform, while the soldiers are given the
    // player's stats.
    EXPECT_EQ(gun->GetComponent<Turret>()->target.get(), c.wakes ? h.fx->transform() : nullptr);
  }
}

TEST(HitAlarms, NoAlarmWithoutThePlayer) {
  HitWorld h;
  // Within reach of both spheres, 5 from the origin and 1 from the impact, so distance cannot be
  // the reason it stays unaware.
  Soldier s = h.AddSoldier("Enemy", {0, 0, 5});
  s.stats->alert = false;
  h.WithoutPlayer();
  ASSERT_TRUE(h.Hit(h.Wall("Dirt", 6)));
  EXPECT_FALSE(s.stats->alert);
  EXPECT_EQ(s.ai->chases, 0);
}

// From (0, 1.5, 0) the near enemy is about 8.1 away and the ally about 6, both within 10; the ally
// is left out for its side. The far enemy stands right at the drum and still hears nothing.
TEST(HitAlarms, LitDrumMakesEnemiesNearTheWeaponsCallTheirAllies) {
  HitWorld h;
  // The weapons stand at (0, 1.5, 0); the alarm sphere of 10 is theirs, not the drum's.
  Soldier nearEnemy = h.AddSoldier("Near", {0, 0, 8});
  Soldier nearAlly = h.AddSoldier("Ally", {3, 0, 5});
  nearAlly.ai->PlayerSoldier = true;
  Soldier farEnemy = h.AddSoldier("Far", {0, 0, 30});
  GameObject* drum = Obj("Drum").Tag("Metal").At({0, 0, 30}).With<engine::BoxCollider>().With<testing_hits::SpyDrum>()
                         .Build();
  engine::Physics::SyncTransforms();
  auto* spy = drum->GetComponent<testing_hits::SpyDrum>();

  ASSERT_TRUE(h.Hit(drum));
  EXPECT_EQ(spy->lit, 0) << "a drum kept for the slow-motion bullet does not light";
  EXPECT_TRUE(nearEnemy.allies->ranges.empty());

  spy->NoSlowMoo = true;
  ASSERT_TRUE(h.Hit(drum));
  EXPECT_EQ(spy->lit, 1);
  // 20 is the range handed on for the enemy's own call to its allies, not the radius in which the
  // enemy was found.
  EXPECT_EQ(nearEnemy.allies->ranges, std::vector<float>{20});
  EXPECT_EQ(nearEnemy.allies->towards, std::vector<CharacterStats*>{h.playerStats});
  EXPECT_TRUE(nearAlly.allies->ranges.empty());
  EXPECT_TRUE(farEnemy.allies->ranges.empty());

  // Nothing resets the spies between the hits, so the counts below include the earlier ones: the
  // drum reaches 2 while the alarm list stays at 1.
  h.WithoutPlayer();
  ASSERT_TRUE(h.Hit(drum));
  EXPECT_EQ(spy->lit, 2) << "the drum lights without the player";
  EXPECT_EQ(nearEnemy.allies->ranges.size(), 1u) << "but nobody is alarmed towards a player who is not there";
}

// A failure returns false and rolls nothing back, so what remains depends on how far the hit had
// got. The cases fail at different depths: before anything, after the damage, and before the
// damage.
TEST(HitFailures, AFailureEndsTheHitWithoutEffectOrSound) {
  HitWorld h;
  EXPECT_FALSE(h.fx->ImpactEffects(nullptr, {0, 0, 0}, false, false, {0, 1, 0}));
  EXPECT_FALSE(h.SoundPlayed());

  // A body part whose soldier has no brain: the damage is dealt, then the hit stops.
  Soldier s = h.AddSoldier();
  // Removed at once, not at the end of the frame, so the hit on the next line already finds no
  // brain. The damage comes first, 100 to 70, and the failure cuts off the effect and the sound.
  engine::DestroyImmediate(s.ai);
  EXPECT_FALSE(h.Hit(s.chest));
  EXPECT_FLOAT_EQ(s.stats->health, 70);
  EXPECT_TRUE(h.armoury->HitCursorEffect) << "what was done stays done";
  EXPECT_FALSE(h.fx->fleshImpact->activeSelf());
  EXPECT_FALSE(h.SoundPlayed());

  // An armoury without a weapon in hand cannot say the damage.
  Soldier other = h.AddSoldier("Other", {5, 0, 10});
  // This differs from having no armoury at all, where a fixed 200 is dealt: here the armoury is
  // found but has no weapon to ask, so the health stays at 100.
  h.armoury->CurrentWeaponBehaviorComponent = nullptr;
  EXPECT_FALSE(h.Hit(other.chest));
  EXPECT_FLOAT_EQ(other.stats->health, 100);

  // The next hit resolves normally.
  EXPECT_TRUE(h.Hit(h.Wall("Stone")));
  EXPECT_TRUE(h.SoundPlayed());
}

}  // namespace
}  // namespace game
