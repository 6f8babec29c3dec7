// Spread and pellets with the seeded random source, the recoil kick and view climb, and the
// projectile launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/core/OrnObjectPool.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/shot_rig.h"
#include "support/SeededRandom.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace shot_spread_test {

using engine::GameObject;
using engine::Vector3;
using testing_rig::BuildShotRig;
using testing_rig::ShotRig;
using testing_rig::Target;
using testing_support::Obj;

// Height of the rig's camera, so a target centred here lies on the view axis.
constexpr float kEyeHeight = 1.9f;

// Unlike a world with a fixed damage and spread, this one leaves both at the weapon's own values;
// a test that depends on them sets or reads them itself.
struct SpreadWorld {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  ShotRig r;
  WeaponBehavior& weapon;

  // The weapon's name matters, since it selects how a shot is fired: the tests below pass "RPG",
  // "Frag Grenade" and "Bow" to reach the projectile paths. `r` is declared before `weapon`, which
  // binds to the object it built.
  explicit SpreadWorld(const std::string& name = "M1911") : r(BuildShotRig(name)), weapon(*r.weapon) {
    weapon.bulletsLeft = 30;
    w.StepFrames(1);
  }
  void Shoot() { ASSERT_NE(weapon.StartCoroutine("FireOneShot"), nullptr); }
};

// A shotgun of eight pellets against a wide wall 10 m ahead.
std::vector<Vector3> ShotgunPellets(int seed, int slot) {
  SpreadWorld sw;
  sw.weapon.projectileCount = 8;
  sw.weapon.shotSpread = 0.1f;
  sw.weapon.useWeaponKick = false;  // the kick would turn the camera before the casts
  sw.r.armoury->currentWeapon = slot;
  // Centred at 10.5 and 1 m thick, so the face the pellets strike is at z = 10, the distance used
  // in the scatter bounds.
  GameObject* wall = Target("Wall", {0, kEyeHeight, 10.5f}, 0);
  wall->GetComponent<engine::BoxCollider>()->size = {20, 20, 1};
  // High enough to outlast all eight pellets, so the damage total counts the hits.
  wall->AddComponent<BreakableObject>()->hitPoints = 1000;
  engine::Physics::SyncTransforms();
  // Seeded directly before the shot, so random numbers drawn while the world is set up cannot
  // shift the pattern.
  testing_support::SeededRandom seeded(seed);
  sw.Shoot();
  EXPECT_EQ(wall->GetComponent<BreakableObject>()->hitPoints, 1000 - 8 * sw.weapon.damage) << "every pellet hits";
  std::vector<Vector3> points;
  for (const auto& impact : sw.r.effects->impacts) points.push_back(impact.point);
  return points;
}

TEST(ShotSpread, ShotgunPelletsScatterWithinTheSpreadOnlyFromTheSpreadSlot) {
  const std::vector<Vector3> pellets = ShotgunPellets(7, 8);
  ASSERT_EQ(pellets.size(), 8u);
  std::set<std::pair<float, float>> distinct;
  for (const Vector3& p : pellets) {
    // The spread is a sideways offset per metre of depth: 0.1 at 10 m allows 1 m off the centre on
    // each axis. The small extra absorbs rounding.
    EXPECT_LE(std::fabs(p.x), 0.1f * 10 + 1e-3f);
    EXPECT_LE(std::fabs(p.y - kEyeHeight), 0.1f * 10 + 1e-3f);
    // The set keeps exact pairs, so a size of 8 means no two pellets took the same path.
    distinct.insert({p.x, p.y});
  }
  EXPECT_EQ(distinct.size(), 8u);

  // The points are compared exactly and in order, which works because both runs build a fresh
  // world and draw the same sequence.
  EXPECT_EQ(ShotgunPellets(7, 8), pellets) << "the same seed gives the same pattern";
  EXPECT_NE(ShotgunPellets(8, 8), pellets);

  // Any other slot casts every pellet through the centre of the view, whatever the spread.
  for (const Vector3& p : ShotgunPellets(7, 1)) {
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, kEyeHeight, 1e-4f);
  }
}

TEST(ShotSpread, PelletCountOfZeroOrLessSpendsTheCartridgeAndHitsNothing) {
  for (int count : {0, -1}) {
    SpreadWorld sw;
    sw.weapon.projectileCount = count;
    Target("Wall", {0, kEyeHeight, 5}, 0);
    sw.Shoot();
    EXPECT_EQ(sw.weapon.bulletsLeft, 29);
    EXPECT_TRUE(sw.r.effects->impacts.empty());
  }
}

struct SprayCase {
  const char* name;
  bool zoomed, selectable, semi, crouched;
  bool recoilIncrease;
  int justFired;
  // Matched against shotSpreadAmt, which holds the spread after aim, mode and stance but without
  // growth.
  float spreadAmt;  // the shot's spread before growth
  // Multiplies spreadAmt to give the widest offset allowed; 1 means no growth. For the last case
  // it is 4 to the power 0.6, about 2.3, so the bound is 0.3 * 2.3 = 0.69.
  float growth;
};

TEST(ShotSpread, SprayFollowsAimStanceModeAndStringLength) {
  // From 0.3 the cases give 0.15 for a selectable semi-automatic, 0.1 zoomed, 0.06 for both
  // together and 0.225 crouched.
  const float spread = 0.3f;
  const SprayCase cases[] = {
      {"hip", false, false, false, false, false, 0, spread, 1},
      {"hip, selectable semi-automatic", false, true, true, false, false, 0, spread * 0.5f, 1},
      {"semi-automatic that cannot switch", false, false, true, false, false, 0, spread, 1},
      {"zoomed", true, false, false, false, false, 0, spread / 3, 1},
      {"zoomed, selectable semi-automatic", true, true, true, false, false, 0, spread / 5, 1},
      {"crouched", false, false, false, true, false, 0, spread * 0.75f, 1},
      {"growth: first shot of a string", false, false, false, false, true, 0, spread, 1.2f},
      {"growth: at the threshold", false, false, false, false, true, 4, spread, 1.2f},
      {"growth: past the threshold", false, false, false, false, true, 7, spread, std::pow(4.0f, 1.2f / 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpreadWorld sw;
    sw.weapon.shotSpread = spread;
    sw.weapon.fireModeSelectable = c.selectable;
    sw.weapon.semiAuto = c.semi;
    sw.weapon.useRecoilIncrease = c.recoilIncrease;
    sw.weapon.shotsBeforeRecoil = 4;
    sw.weapon.aimDirRecoilIncrease = 2;
    // Sets the length of the string directly, so no earlier shots have to be fired. With a
    // threshold of 4, the values 0 and 4 share one growth and 7 goes beyond it.
    sw.weapon.bulletsJustFired = c.justFired;
    sw.r.player->zoomed = c.zoomed;
    sw.r.walker->crouched = c.crouched;
    testing_support::SeededRandom seeded(3);
    float widest = 0;
    for (int i = 0; i < 400; ++i) {
      const Vector3 d = sw.weapon.SprayDirection();
      // Depth stays at 1 and the spread goes into x and y, so these can be read directly as the
      // offset. Normalising would shrink them and break the bounds below.
      EXPECT_FLOAT_EQ(d.z, 1) << "not normalised";
      widest = std::max({widest, std::fabs(d.x), std::fabs(d.y)});
    }
    EXPECT_FLOAT_EQ(sw.weapon.shotSpreadAmt, c.spreadAmt);
    const float bound = c.spreadAmt * c.growth;
    EXPECT_LE(widest, bound * 1.0001f);
    // The upper bound alone would pass with too little spread. With 400 draws on two axes the
    // widest should come within 2% of the limit, which catches a wrong factor as well.
    EXPECT_GT(widest, bound * 0.98f);
  }
}

// A quarter turn about y carries the weapon's forward axis from +z to +x. Any sideways spread
// would show up in z, so the tight tolerance there also needs a weapon with no spread.
TEST(ShotSpread, SprayTurnsWithTheWeapon) {
  SpreadWorld sw;
  sw.weapon.transform()->SetLocalRotation(engine::Euler(0, 90, 0));
  const Vector3 d = sw.weapon.SprayDirection();
  EXPECT_NEAR(d.x, 1, 1e-5f);
  EXPECT_NEAR(d.z, 0, 1e-5f);
}

struct KickCase {
  const char* name;
  bool zoomed, crouched, moving, recoilIncrease, deadZone;
  // With kickUp 4 and kickSide 1, a factor of 1.75 gives amounts of 7 and 1.75.
  float kickMult;      // of kickUp and kickSide
  // The climb also carries a random factor from 1.5 to 2. Standing, with an up kick of 7, the
  // look's recoil must lie between 1.5 * 7 * 0.125 = 1.31 and 2 * 7 * 0.125 = 1.75.
  float climbFactor;   // of the up kick into the look's recoil (0: no climb)
};

TEST(ShotRecoil, KickAndViewClimbFoldIntoTheLook) {
  const KickCase cases[] = {
      {"standing", false, false, false, false, false, 1.75f, 0.125f},
      {"zoomed", true, false, false, false, false, 1.0f, 0.125f},
      {"crouched and moving", false, true, true, false, false, 2.75f, 0.125f},
      {"crouched and still", false, true, false, false, false, 1.75f, 0.125f},
      {"growing recoil, early in the string", false, false, false, true, false, 1.75f, 0.125f * 1.2f / 6},
      {"dead-zone aiming climbs nothing", false, false, false, false, true, 1.75f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpreadWorld sw;
    sw.weapon.kickUp = 4;
    sw.weapon.kickSide = 1;
    sw.weapon.useViewClimb = true;
    sw.weapon.viewClimbUp = 1;
    sw.weapon.useRecoilIncrease = c.recoilIncrease;
    sw.r.player->zoomed = c.zoomed;
    sw.r.walker->crouched = c.crouched;
    // The kick takes movement from the weapon's own input value, not from the walker's moving
    // flag.
    sw.weapon.vertical = c.moving ? 1.0f : 0.0f;
    sw.r.look->dzAiming = c.deadZone;
    // The bounds below are for one kick alone, so the recoil has to start from nothing.
    sw.r.look->recoilY = 0;
    testing_support::SeededRandom seeded(11);
    sw.weapon.WeaponKick();
    EXPECT_FLOAT_EQ(sw.weapon.kickUpAmt, 4 * c.kickMult);
    EXPECT_FLOAT_EQ(sw.weapon.kickSideAmt, 1 * c.kickMult);
    const float up = sw.weapon.kickUpAmt;
    // For dead-zone aiming the factor is 0 and both bounds close in on zero, so any climb at all
    // fails.
    EXPECT_GE(sw.r.look->recoilY, 1.5f * up * c.climbFactor - 1e-5f);
    EXPECT_LE(sw.r.look->recoilY, 2.0f * up * c.climbFactor + 1e-5f);
    // The camera tips up a tenth of the way toward the kick.
    const float pitch = sw.r.camera->transform()->localEulerAngles().x;
    // Tipping up is a negative pitch, which reads as an angle just below 360. An up kick of 7
    // gives between 358.6 and 358.95 before the slack of 0.05.
    EXPECT_GT(pitch, 360 - 0.1f * 2 * up - 0.05f);
    EXPECT_LT(pitch, 360 - 0.1f * 1.5f * up + 0.05f);
  }
}

TEST(ShotRecoil, EachGunShotKicksAndSpendsOneCartridge) {
  SpreadWorld sw;
  sw.weapon.burstFire = true;
  sw.Shoot();
  EXPECT_EQ(sw.weapon.bulletsLeft, 29);
  EXPECT_EQ(sw.weapon.burstShotsFired, 1);
  EXPECT_GT(sw.r.camera->transform()->localEulerAngles().x, 180) << "the kick tipped the camera up";

  SpreadWorld noClip;
  // With doReload off the cartridge comes out of `ammo`, so the 30 in bulletsLeft must remain
  // untouched.
  noClip.weapon.doReload = false;
  noClip.weapon.ammo = 5;
  noClip.weapon.useWeaponKick = false;
  noClip.Shoot();
  EXPECT_EQ(noClip.weapon.ammo, 4) << "a weapon without clip fires from the reserve";
  EXPECT_EQ(noClip.weapon.bulletsLeft, 30);
  EXPECT_NEAR(noClip.r.camera->transform()->localEulerAngles().x, 0, 1e-4f);
}

// ---------------------------------------------------------------- projectiles

GameObject* Projectile(const std::string& name) {
  // Placed 50 m below the view so the template is out of the shot's way. Without gravity, a copy's
  // speed after a few frames is still the one it was thrown with.
  return Obj(name).At({0, -50, 0})
      .With<engine::SphereCollider>()
      .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
      .Build();
}

TEST(ShotProjectiles, LaunchersCopyTheirTemplateAndThrowIt) {
  struct Case {
    const char* weapon;
    float hold;
    // With a fuseTime of 2 the fuse is 2.2 when thrown at once and 0.2 at full hold: the hold
    // takes off up to the whole fuseTime and the 0.2 remains.
    float fuse;  // expected fuse of a grenade (0: no grenade)
  };
  const Case cases[] = {{"RPG", 0, 0}, {"Frag Grenade", 0, 2.2f}, {"Frag Grenade", 1, 0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " held " + std::to_string(c.hold));
    SpreadWorld sw(c.weapon);
    GameObject* blueprint = Projectile(c.weapon == std::string("RPG") ? "Rocket" : "Grenade");
    // Added before the shot because the thrown grenade is a copy and gets its parts from the
    // template.
    if (c.fuse > 0) blueprint->AddComponent<GrenadeObject>();
    engine::Physics::SyncTransforms();
    (c.fuse > 0 ? sw.weapon.Grenade : sw.weapon.Rocket) = blueprint;
    sw.weapon.projectilePoolIndex = 3;
    sw.weapon.projectileForce = 10;
    sw.weapon.fuseTime = 2;
    sw.weapon.fireHoldMult = c.hold;
    sw.Shoot();
    ASSERT_TRUE(sw.weapon.projectile);
    GameObject* thrown = sw.weapon.projectile.get();
    EXPECT_NE(thrown, blueprint) << "a copy is thrown";
    EXPECT_NEAR(thrown->transform()->position().z, 0.5f, 1e-2f) << "spawned ahead of the camera";
    EXPECT_FLOAT_EQ(sw.weapon.projectileForceAmt, 10);
    EXPECT_EQ(sw.weapon.fireHoldMult, 0) << "the hold is spent";
    if (c.fuse > 0) {
      EXPECT_FLOAT_EQ(thrown->GetComponent<GrenadeObject>()->fuseTimeAmt, c.fuse);
    }
    // The impulse turns into speed at the next physics step. The speed equals the force of 10 only
    // for a body of mass 1.
    sw.w.StepFrames(2);
    const Vector3 v = thrown->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_NEAR(v.z, 10, 0.05f) << "an impulse of the force along the shot";
    EXPECT_TRUE(sw.r.effects->impacts.empty()) << "a projectile weapon casts nothing";
  }
}

TEST(ShotProjectiles, PooledArrowsFlyWithTheirDraw) {
  struct Case {
    float hold;
    float speed;
  };
  // The draw scales the force and the minimum is added on top: 0 * 20 + 1.5 = 1.5 for no draw, and
  // 0.5 * 20 + 1.5 = 11.5 for half.
  const Case cases[] = {{0, 1.5f}, {0.5f, 0.5f * 20 + 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hold);
    SpreadWorld sw("Bow");
    GameObject* arrow = Projectile("Arrow");
    arrow->AddComponent<ArrowObject>()->damageAdd = 20;
    // The parts an arrow takes on when it is readied.
    arrow->AddComponent<engine::BoxCollider>();
    arrow->AddComponent<engine::MeshRenderer>();
    arrow->AddComponent<AmmoPickup>();
    arrow->SetActive(false);
    GameObject* poolObj = Obj("Object Pool").With<OrnObjectPool>().Build();
    auto* pool = poolObj->GetComponent<OrnObjectPool>();
    // Four entries are needed for index 3 to exist; the three before it stay without a blueprint.
    pool->objRegistry.resize(4);
    pool->objRegistry[3].blueprint = arrow;
    pool->objRegistry[3].poolSize = 2;
    pool->Init();
    sw.weapon.projectilePoolIndex = 3;
    sw.weapon.projectileForce = 20;
    sw.weapon.pullProjectileForce = true;
    sw.weapon.minimumProjForce = 1.5f;
    sw.weapon.fireHoldMult = c.hold;
    sw.Shoot();
    ASSERT_TRUE(sw.weapon.projectile);
    GameObject* flying = sw.weapon.projectile.get();
    // Identity with the first pooled object shows that the arrow was reused from the pool and not
    // copied anew.
    EXPECT_EQ(flying, pool->objRegistry[3].pooledObjs[0].get()) << "taken from the pool";
    auto* a = flying->GetComponent<ArrowObject>();
    EXPECT_FLOAT_EQ(a->damageAddAmt, 20 * c.hold);
    EXPECT_FLOAT_EQ(a->velFactor, c.hold);
    EXPECT_EQ(a->objectPoolIndex, 3);
    EXPECT_FLOAT_EQ(a->visibleDelay, 0) << "the camera's near plane is not below 0.1";
    // The arrow starts close to the player, whose capsule would otherwise be able to stop or
    // deflect it.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(flying->GetComponent<engine::Collider>(),
                                                    sw.r.walker->capsule.get()));
    sw.w.StepFrames(2);
    EXPECT_NEAR(flying->GetComponent<engine::Rigidbody>()->velocity.z, c.speed, 0.01f);
  }
}

TEST(ShotProjectiles, MissingProjectileIsAnErrorNotACrash) {
  SpreadWorld rpg("RPG");
  // Neither Rocket nor Grenade is set, so there is no template to copy. The shot must log an error
  // and leave `projectile` empty.
  rpg.weapon.projectilePoolIndex = 1;
  rpg.Shoot();
  EXPECT_TRUE(rpg.w.HasError("no projectile"));
  EXPECT_FALSE(rpg.weapon.projectile);

  SpreadWorld bow("Bow");
  bow.weapon.projectilePoolIndex = 7;  // no pool in this scene
  bow.Shoot();
  EXPECT_TRUE(bow.w.HasError("pool entry 7"));
}

}  // namespace shot_spread_test
}  // namespace game
