// The blast content in the soldier-mode rig: the player's effect objects and the grenade
// template wired, and the explosive drum and the mine going off through the rig's effects.
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "placed_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Places the player rig and checks it from two sides: that its effect fields point at the right
// scene objects, and that a mine and a drum loaded from prefabs use those same effects when they
// go off. PlaceRig hands back the WeaponEffects that both tests compare against. The crates built
// here serve as damage gauges: 1000 hit points outlast one blast, so what is missing afterwards is
// the damage dealt. Each crate is synced to physics as it is built, ahead of the blasts that have
// to find it.
BreakableObject* Crate(Vector3 at) {
  GameObject* crate = testing_support::Obj("Crate").At(at).With<engine::BoxCollider>().With<BreakableObject>().Build();
  crate->GetComponent<BreakableObject>()->hitPoints = 1000;
  engine::Physics::SyncTransforms();
  return crate->GetComponent<BreakableObject>();
}

TEST(BlastPrefabs, ThePlayerRigWiresItsEffectObjectsAndTheGrenade) {
  // Locals are destroyed in reverse order, so the preferences declared here outlive the world that
  // runs on them.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;  // the source tree's content
  WeaponEffects* fx = PlaceRig(w);
  ASSERT_NE(fx, nullptr);
  // The text after the macro is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  const std::pair<WeaponEffects::GameObjectRef WeaponEffects::*, const char*> objects[] = {
      {&WeaponEffects::dirtImpact, "Dirt Impact"},   {&WeaponEffects::metalImpact, "Metal Impact"},
      {&WeaponEffects::woodImpact, "Wood Impact"},   {&WeaponEffects::waterImpact, "Water Impact"},
      {&WeaponEffects::glassImpact, "Glass Impact"}, {&WeaponEffects::fleshImpact, "Flesh Impact"},
      {&WeaponEffects::stoneImpact, "Stone Impact"}, {&WeaponEffects::explosion, "Explosion"},
  };
  for (const auto& [field, name] : objects) {
    // An unset field ends the test here, before the next lines dereference it.
    ASSERT_TRUE(fx->*field) << name;
    EXPECT_EQ((fx->*field)->GetName(), name);
    EXPECT_NE((fx->*field)->GetComponentInChildren<engine::ParticleSystem>(true), nullptr) << name;
  }
  // A table of its own, because these fields hold particle systems instead of objects and a
  // pointer to member has one fixed type.
  const std::pair<WeaponEffects::ParticlesRef WeaponEffects::*, const char*> systems[] = {
      {&WeaponEffects::playerTracerParticles, "Player Tracers"},
      {&WeaponEffects::npcTracerParticles, "NPC Tracers"},
      {&WeaponEffects::bubbleParticles, "Bubbles"},
  };
  for (const auto& [field, name] : systems) {
    ASSERT_TRUE(fx->*field) << name;
    EXPECT_EQ((fx->*field)->gameObject()->GetName(), name);
  }
  EXPECT_TRUE(fx->FPSWalkerComponent);
  EXPECT_EQ(fx->activeParticles.size(), 256u);

  auto* grenadeWeapon = PlayerWeapons::Instance->weaponOrder.at(0)->GetComponent<WeaponBehavior>();
  ASSERT_TRUE(grenadeWeapon->Grenade);
  // The collider is asked for by its base type, so its shape is left open.
  for (bool present : {grenadeWeapon->Grenade->GetComponent<GrenadeObject>() != nullptr,
                       grenadeWeapon->Grenade->GetComponent<ExplosiveObject>() != nullptr,
                       grenadeWeapon->Grenade->GetComponent<engine::Rigidbody>() != nullptr,
                       grenadeWeapon->Grenade->GetComponent<engine::Collider>() != nullptr}) {
    EXPECT_TRUE(present);
  }
}

TEST(BlastPrefabs, TheDrumAndTheMineGoOffThroughTheRigsEffects) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  WeaponEffects* fx = PlaceRig(w);
  // Mine and drum stand 12 apart, beyond the drum's reach of 7, so each crate feels one blast.
  GameObject* mine = engine::Instantiate(w.world().LoadPrefab("props/Mine"), {6, 0, 6}, engine::kIdentity);
  GameObject* drum = engine::Instantiate(w.world().LoadPrefab("props/ExplosiveDrum"), {-6, 0, 6}, engine::kIdentity);
  BreakableObject* nearMine = Crate({6, 0, 7.5f});
  BreakableObject* nearDrum = Crate({-6, 0, 9.5f});
  w.StepFrames(1);
  auto* body = mine->GetComponent<MineExplosion>();
  EXPECT_EQ(body->WeaponEffectsComponent.get(), fx);
  EXPECT_FLOAT_EQ(body->radius, 1.5f);
  EXPECT_EQ(drum->GetComponent<ExplosiveObject>()->WeaponEffectsComponent.get(), fx);

  body->ApplyDamage(1);
  // No frame has passed since the damage, so the mine moves the effect and starts its particles
  // within the ApplyDamage call.
  EXPECT_EQ(fx->explosion->transform()->position(), (Vector3{6, 0, 6}));
  EXPECT_GT(fx->explosion->transform()->Find("Fireball")->gameObject()->GetComponent<engine::ParticleSystem>()
                ->particleCount(),
            0);
  drum->GetComponent<ExplosiveObject>()->ApplyDamage(100);
  engine::Ref<GameObject> drumAlive(drum);
  w.StepSeconds(0.3f);
  // The full 200 is gone at 1.5, the very edge of the mine's radius, where a falloff by distance
  // would leave the crate untouched.
  EXPECT_FLOAT_EQ(nearMine->hitPoints, 800);
  // The drum's damage does fall off: 3.5 of 7 is half way, so 200 * 0.5 = 100 is taken and 900
  // remain.
  EXPECT_NEAR(nearDrum->hitPoints, 1000 - 200 * (1 - 3.5f / 7), 0.5f);
  int copies = 0;
  for (GameObject* root : w.world().activeScene()->GetRootGameObjects()) copies += root->GetName() == "Explosion(Clone)";
  // One copy for two blasts, as the mine used the rig's own effect object.
  EXPECT_EQ(copies, 1);
  w.StepSeconds(0.3f);
  EXPECT_FALSE(drumAlive);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game
