// The projectile and prop content: the rig's launchers and pool entries, a pooled slug that blows
// up and is made anew, and the prop prefabs as scenes place them.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/OrnObjectPool.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/OilDrum.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/grenadierSlug.h"
#include "game/weapons/rocket.h"
#include "support/TempPrefs.h"
#include "placed_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Placed content is read through live singletons, so PlaceRig has to run before Weapon: the lookup
// walks PlayerWeapons::Instance for an object name, skipping empty slots, and gives null for an
// unknown name. A launcher's projectilePoolIndex then leads to its entry in
// OrnObjectPool::instance, where waiting projectiles are inspected or spawned. The prop test
// places no rig and instantiates its prefabs directly into a fresh scene.
WeaponBehavior* Weapon(const std::string& name) {
  for (const auto& w : PlayerWeapons::Instance->weaponOrder) {
    if (w && w->GetName() == name) return w->GetComponent<WeaponBehavior>();
  }
  return nullptr;
}

TEST(ProjectilePrefabs, TheRigsLaunchersAndPoolHoldTheProjectiles) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  ASSERT_NE(PlaceRig(w), nullptr);
  // The message is built on failure alone, so front() is not reached while the error list is
  // empty.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();

  WeaponBehavior* rpg = Weapon("RPG");
  ASSERT_NE(rpg, nullptr);
  EXPECT_GT(rpg->projectilePoolIndex, 0) << "a launcher, not a caster";
  ASSERT_TRUE(rpg->Rocket);
  auto* r = rpg->Rocket->GetComponent<rocket>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->explosion);
  EXPECT_NE(rpg->Rocket->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(rpg->Rocket->GetComponent<engine::Collider>(), nullptr);
  // Both sides are layer bits: a projectile on layer 2 has bit 4, and a mask of walls on layer 8
  // is 256, so the two share nothing.
  EXPECT_EQ(r->obstructionMask & (1 << rpg->Rocket->layer), 0) << "its own layer would shield everything";

  OrnObjectPool& pool = *OrnObjectPool::instance;
  WeaponBehavior* launcher = Weapon("GrenadeLauncher");
  ASSERT_NE(launcher, nullptr);
  const auto& slugs = pool.objRegistry.at(static_cast<size_t>(launcher->projectilePoolIndex)).pooledObjs;
  ASSERT_FALSE(slugs.empty());
  EXPECT_NE(slugs[0]->GetComponent<grenadierSlug>(), nullptr);
  // Arrows are taken from the fixed entry 4, not through a weapon's index, so reordering the
  // pool's entries breaks this check.
  const auto& arrows = pool.objRegistry.at(4).pooledObjs;
  ASSERT_FALSE(arrows.empty());
  GameObject* arrow = arrows[0].get();
  for (bool present : {arrow->GetComponent<ArrowObject>() != nullptr, arrow->GetComponent<AmmoPickup>() != nullptr,
                       arrow->GetComponent<engine::BoxCollider>() != nullptr,
                       arrow->GetComponent<engine::MeshRenderer>() != nullptr,
                       arrow->GetComponent<engine::Rigidbody>() != nullptr}) {
    EXPECT_TRUE(present);
  }
  EXPECT_FALSE(arrow->activeSelf());
}

TEST(ProjectilePrefabs, APooledSlugBlowsUpOnAWallAndItsSlotIsRefilled) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  ASSERT_NE(PlaceRig(w), nullptr);
  OrnObjectPool& pool = *OrnObjectPool::instance;
  const int entry = Weapon("GrenadeLauncher")->projectilePoolIndex;
  auto& slot = pool.objRegistry.at(static_cast<size_t>(entry));
  // The box is 0.5 deep around z = 3, so its near face is at 2.75. The slug starts at z = 0 on the
  // same height and has one second to get there.
  testing_support::Obj("Wall").At({0, 50, 3}).With<engine::BoxCollider>([](engine::BoxCollider& b) {
    b.size = {10, 10, 0.5f};
  }).Build();
  // A Ref instead of a plain pointer, because the object is destroyed during the step and the Ref
  // can still be tested afterwards.
  engine::Ref<GameObject> slug = pool.SpawnPooledObj(entry, Vector3{0, 50, 0}, engine::kIdentity);
  w.StepSeconds(1);
  EXPECT_FALSE(slug) << "gone with its blast";
  // One spawn per slot, so the slot of the destroyed slug is asked for along with the filled ones.
  // No frame runs in between, so none of these can fly off and explode before it is checked.
  for (int i = 0; i < slot.poolSize; ++i) {
    GameObject* next = pool.SpawnPooledObj(entry, Vector3{0, -50, 0}, engine::kIdentity);
    ASSERT_TRUE(engine::Alive(next));
    EXPECT_NE(next->GetComponent<grenadierSlug>(), nullptr);
  }
}

TEST(ProjectilePrefabs, ThePropPrefabsCarryWhatTheirBehaviourNeeds) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().CreateScene("1");
  GameObject* drum = engine::Instantiate(w.world().LoadPrefab("props/OilDrum"));
  ASSERT_NE(drum->GetComponent<OilDrum>(), nullptr);
  // The fire is found by position, so it has to stay the drum's first child.
  EXPECT_FALSE(drum->transform()->GetChild(0)->gameObject()->activeSelf()) << "the fire is off";
  GameObject* crate = engine::Instantiate(w.world().LoadPrefab("props/Breakable"));
  for (bool present : {crate->GetComponent<BreakableObject>() != nullptr,
                       crate->GetComponent<engine::MeshRenderer>() != nullptr,
                       crate->GetComponent<engine::BoxCollider>() != nullptr,
                       crate->GetComponent<engine::ParticleSystem>() != nullptr,
                       crate->GetComponent<engine::AudioSource>() != nullptr}) {
    EXPECT_TRUE(present);
  }
  GameObject* apple = engine::Instantiate(w.world().LoadPrefab("props/Apple"));
  ASSERT_NE(apple->GetComponent<AppleFall>(), nullptr);
  // Without gravity the body does not start to fall by itself in the frames stepped below.
  EXPECT_FALSE(apple->GetComponent<engine::Rigidbody>()->useGravity);
  EXPECT_NE(apple->GetComponent<engine::AudioSource>(), nullptr);
  w.StepFrames(2);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  // No frame follows the damage, so the particles have to be emitted within this call.
  crate->GetComponent<BreakableObject>()->ApplyDamage(150);
  EXPECT_GT(crate->GetComponent<engine::ParticleSystem>()->particleCount(), 0) << "its burst";
}

}  // namespace
}  // namespace game
