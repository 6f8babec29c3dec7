// Level 34 of scene "1", played on foot: a machine-gun nest and a flak gun on raised ground, each
// silenced with its gunner; the level is won once both are down, and not before. A troop truck
// drives its route, brakes in its zone and unloads its riders once.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/InstantiatingEnemies.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/TruckEnemyInstantiation.h"
#include "game/vehicles/Turret.h"
#include "game/vehicles/truck/AICarScript.h"
#include "game/weapons/WeaponEffects.h"
#include "support/Briefing.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace emplacement_level_test {

using engine::GameObject;
using engine::Vector3;

GameObject* Find(const std::string& path) { return testing_support::LookUpPath(path); }
GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

struct Level34 {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  Level34() {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 34);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }
  EnemyCount1& Guns() { return *Need("Level_34/Emplacements").GetComponent<EnemyCount1>(); }
  GameObject& Nest(const std::string& name) { return Need("Level_34/Emplacements/" + name); }
  GameObject& Gunner(const std::string& nest, const std::string& name) {
    return Need("Level_34/Emplacements/" + nest + "/Pivot/" + name);
  }
  bool Complete() {
    GameOverAndCompleteHandler* handler = GameOverAndCompleteHandler::Instance.get();
    return handler && handler->GameComplete && handler->GameComplete->activeInHierarchy();
  }
  // A bullet of the player's weapon lands on the gunner's hit box, as the weapon resolves it.
  void Shoot(GameObject& gunner) {
    auto* box = gunner.GetComponent<engine::Collider>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WeaponEffects::Instance);
    WeaponEffects::Instance->ImpactEffects(box, gunner.transform()->position(), false, false, {0, 0, -1});
  }
  // A rocket fired at the gunner's chest from a few metres off, over the sandbags; it blows on
  // its first contact.
  void Rocket(GameObject& gunner) {
    GameObject* prefab = w.world().LoadPrefab("weapons/Rocket");
    ASSERT_NE(prefab, nullptr);
    const Vector3 at = gunner.transform()->position() + Vector3{0, 0.4f, 0};
    const Vector3 from = at + engine::Normalized(FPSPlayer::Instance->transform()->position() - at) * 4.0f;
    engine::Instantiate(prefab, from, engine::LookRotation(at - from));
    for (int frame = 0; frame < 60 && gunner.transform()->parent(); ++frame) w.StepFrames(1);
    w.StepFrames(1);
  }
  // The player stands at `at` (feet) and is seen by the emplacements as it is.
  void PlacePlayer(Vector3 at) {
    FPSPlayer& player = *FPSPlayer::Instance;
    player.transform()->SetPosition(at + Vector3{0, 1, 0});
    if (auto* body = player.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    engine::Physics::SyncTransforms();
  }
};

// Each gun position falls silent with its gunner, whichever it is first; one hit on the hit box
// is enough, and a later hit on the fallen gunner counts nothing. The counter and its line follow;
// the level is won 2 s after the last gun, not before.
TEST(EmplacementLevel, WonWhenBothGunsAreSilencedAndNotBefore) {
  struct Order {
    const char* first[2];
    const char* second[2];
    bool rocket;  // the first gunner goes to a rocket, else to a bullet
  } orders[] = {{{"MG Nest", "MG Gunner"}, {"Flak Nest", "Flak Gunner"}, false},
                {{"Flak Nest", "Flak Gunner"}, {"MG Nest", "MG Gunner"}, true}};
  for (const Order& order : orders) {
    SCOPED_TRACE(std::string(order.first[0]) + " first" + (order.rocket ? ", by a rocket" : ""));
    Level34 l;
    ASSERT_EQ(l.Guns().Counter, 2);
    auto* left = Need("Level_34/Mission Canvas/Guns/GunsLeft").GetComponent<engine::Text>();
    EXPECT_TRUE(Need("Level_34/Mission Canvas/Guns").activeInHierarchy());
    EXPECT_EQ(left->text, "2");

    GameObject& firstNest = l.Nest(order.first[0]);
    GameObject& firstGunner = l.Gunner(order.first[0], order.first[1]);
    const engine::Ref<GameObject> firstBody(&firstGunner);
    if (order.rocket) {
      l.Rocket(firstGunner);
    } else {
      l.Shoot(firstGunner);
      l.w.StepFrames(1);
    }
    EXPECT_FALSE(firstNest.GetComponent<Turret>()) << "the position falls silent";
    EXPECT_TRUE(firstGunner.GetComponent<RagdollEnable>()->Killed);
    EXPECT_EQ(firstGunner.transform()->parent(), nullptr) << "he falls off the gun";
    EXPECT_FALSE(firstGunner.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(l.Guns().Counter, 1);
    EXPECT_EQ(left->text, "1");
    EXPECT_TRUE(l.Nest(order.second[0]).GetComponent<Turret>()) << "the other gun still fires";

    l.Shoot(firstGunner);  // the body, still lying there
    l.w.StepSeconds(6);
    EXPECT_EQ(l.Guns().Counter, 1) << "a gunner counts once";
    EXPECT_FALSE(l.Complete());
    EXPECT_FALSE(Need("Level_34/Mission Canvas/Objective Panel").activeSelf());

    l.Shoot(l.Gunner(order.second[0], order.second[1]));
    l.w.StepFrames(1);
    EXPECT_EQ(l.Guns().Counter, 0);
    EXPECT_EQ(left->text, "0");
    EXPECT_TRUE(Need("Level_34/Mission Canvas/Objective Panel").activeInHierarchy());
    EXPECT_TRUE(Need("Level_34/Mission Canvas/Objective Panel/Objectives/Silence The Guns/Tick").activeSelf());
    l.w.StepSeconds(1.8f);
    EXPECT_FALSE(l.Complete());
    l.w.StepSeconds(0.4f);
    EXPECT_TRUE(l.Complete());
    l.w.StepSeconds(10);
    EXPECT_FALSE(firstBody) << "the body is cleared away";
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

// One resolved shot of each shipped gun at the player standing in the open in front of it, and
// one that misses him: the machine gun hurts only when it hits, the flak also through the
// ground it hits and leaves a blast there. Nothing of the position itself (its volume, its
// gunner, its sandbags, its raised ground) stands in its own line of fire.
TEST(EmplacementLevel, EachGunHurtsThePlayerByItsRules) {
  struct Row {
    const char* nest;
    Vector3 stand;  // the player's feet, in the open in front of the position
    bool onTarget;
    int hurts;  // player hits taken by the shot
    bool blast;
  } rows[] = {
      {"MG Nest", {-6, 0, 12}, true, 1, false},
      {"MG Nest", {-6, 0, 12}, false, 0, false},
      {"Flak Nest", {6, 0, 24}, true, 1, true},
      {"Flak Nest", {6, 0, 24}, false, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.nest) + (row.onTarget ? " on target" : " wide"));
    Level34 l;
    FPSPlayer& player = *FPSPlayer::Instance;
    l.PlacePlayer(row.stand);
    // What one hit of 1 costs this player.
    const float before = player.hitPoints;
    player.ApplyDamage(1, nullptr, false);
    const float hit = before - player.hitPoints;
    ASSERT_GT(hit, 0);

    Turret& turret = *l.Nest(row.nest).GetComponent<Turret>();
    turret.baseOffset = 0;
    // The aim point is 1 above this: the middle of the player, or level with it a stride aside, so the
    // shot flies on into the ground behind him.
    turret.lastKnownPosition = player.transform()->position() + Vector3{row.onTarget ? 0.0f : 1.5f, -1, 0};
    const float hp = player.hitPoints;
    turret.BulletHit();
    EXPECT_NEAR(hp - player.hitPoints, row.hurts * hit, 1e-3);
    EXPECT_EQ(Find("Explosion(Clone)") != nullptr, row.blast);
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

// Inside a position's volume the player is tracked, seen over the sandbags from the raised gun
// and fired at; out in the start area neither gun reaches him.
TEST(EmplacementLevel, TheGunsTrackAndFireAtThePlayerInTheirVolumesOnly) {
  struct Row {
    const char* where;
    Vector3 stand;
    bool mg, flak;  // which guns fire within 5 s
  } rows[] = {
      {"the start", {0, 0, 0}, false, false},
      {"before the machine gun", {-6, 0, 12}, true, false},
      {"before the flak", {6, 0, 24}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    Level34 l;
    l.PlacePlayer(row.stand);
    const float hp = FPSPlayer::Instance->hitPoints;
    int mgShots = 0, flakShots = 0;
    Turret& mg = *l.Nest("MG Nest").GetComponent<Turret>();
    Turret& flak = *l.Nest("Flak Nest").GetComponent<Turret>();
    for (int frame = 0; frame < 5 * 60; ++frame) {
      l.w.StepFrames(1);
      if (mg.startShooting && mg.timesShot > 0) mgShots = 1;
      if (flak.startShooting && flak.timesShot > 0) flakShots = 1;
    }
    EXPECT_EQ(mgShots == 1, row.mg);
    EXPECT_EQ(flakShots == 1, row.flak);
    if (row.mg || row.flak) {
      EXPECT_LT(FPSPlayer::Instance->hitPoints, hp);
    }
  }
}

// The truck drives in along its route, is braked to a halt in its zone, is frozen there, and its
// riders come off once: one for each seat, however long it stands in the zone.
TEST(EmplacementLevel, TheTruckBrakesInItsZoneAndUnloadsOnce) {
  Level34 l;
  GameObject& truck = Need("Level_34/Enemy Truck");
  auto* driver = truck.GetComponent<AICarScript>();
  auto* body = truck.GetComponent<engine::Rigidbody>();
  auto* unloading = truck.GetComponent<TruckEnemyInstantiation>();
  GameObject& zone = Need("Level_34/Braking Zone");
  auto riders = [] {
    int n = 0;
    for (EnemyAI* ai : engine::FindObjectsOfType<EnemyAI>())
      if (ai->gameObject()->GetName() == "EnemySoldier(Clone)") ++n;
    return n;
  };
  const Vector3 start = truck.transform()->position();
  l.w.StepSeconds(3);
  EXPECT_GT(engine::Distance(truck.transform()->position(), start), 5) << "it drives";
  EXPECT_FALSE(driver->inSector);
  EXPECT_FALSE(unloading->enabled());
  EXPECT_EQ(riders(), 0);

  float t = 3;
  for (; t < 20 && !driver->inSector; t += l.w.dt()) l.w.StepFrames(1);
  ASSERT_TRUE(driver->inSector) << "the truck never reached its zone";
  EXPECT_TRUE(unloading->enabled());
  EXPECT_TRUE(driver->isBreaking);
  EXPECT_GT(driver->currentPathObj, 0);

  l.w.StepSeconds(3.2f);
  EXPECT_TRUE(body->isKinematic);
  const Vector3 stopped = truck.transform()->position();
  EXPECT_LT(engine::Distance(stopped, zone.transform()->position()), 5) << "it stands in its zone";
  l.w.StepSeconds(10);
  EXPECT_FALSE(zone.activeSelf());
  EXPECT_EQ(truck.transform()->position(), stopped);
  EXPECT_EQ(riders(), 3);
  EXPECT_FALSE(InstantiatingEnemies::Instance->truckEnemyInstantiation);
  l.w.StepSeconds(5);
  EXPECT_EQ(riders(), 3) << "unloaded once";
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace emplacement_level_test
}  // namespace game
