// An enemy tank written as scene content, loaded through the engine and ticked by the real frame
// loop: it drives its path on its wheel colliders, stops when the player's tank comes in range,
// fires at it and hurts it, and drives on when the player's tank is gone out of range.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/vehicles/EnemyFireScript.h"
#include "game/vehicles/EnemyShellScript.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankMovement.h"
#include "game/vehicles/EnemyTankTurret.h"
#include "game/vehicles/PlayerHealth1.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

// Objects refer to each other by id, and a ref may name an object that appears later in the text,
// as COM does with 7. The wheel lists are matched by index, so 40, 50 and 60 are collider, visible
// wheel and bone of L0. The ground's top is at y = 0. The path node at z = 300 lies straight
// behind the player's tank at z = 60, so following the path brings the enemy into range. The
// muzzle starts at y = 1 + 1.5 = 2.5, inside the hull box, which spans -1 to 3, so a level shot
// can hit it.
constexpr const char* kEnemyFieldScene = R"({ "name": "EnemyTankField", "objects": [
  { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "fields": { "size": [400, 1, 400] } } ] },
  { "id": 2, "name": "Bar", "components": [ { "type": "Image", "fields": { "fillAmount": 1 } } ] },
  { "id": 3, "name": "Player tank", "position": [0, 1, 60],
    "components": [ { "type": "PlayerHealth1", "fields": { "HealthBar": { "ref": 2 }, "isReviving": false } } ],
    "children": [
      { "id": 4, "name": "Hull", "layer": 16,
        "components": [ { "type": "BoxCollider", "fields": { "size": [3, 4, 5] } },
                        { "type": "Rigidbody", "fields": { "isKinematic": true } }, { "type": "PainDirectionIndicator" },
                        { "type": "TankController", "fields": { "COM": { "ref": 7 } } } ],
        "children": [ { "id": 7, "name": "COM" } ] } ] },
  { "id": 5, "name": "Path", "children": [ { "id": 6, "name": "Far", "position": [0, 1, 300] } ] },
  { "id": 20, "name": "Enemy", "tag": "Fire", "layer": 12, "position": [0, 1, 0],
    "components": [
      { "type": "BoxCollider", "fields": { "size": [2.6, 1, 4.5] } },
      { "type": "Rigidbody", "fields": { "mass": 2000 } },
      { "type": "AudioHandlingScript", "fields": { "IdleEngine": { "ref": 30 }, "RunningEngine": { "ref": 31 },
          "Shoot": { "ref": 32 }, "Brakes": { "ref": 33 } } },
      { "type": "EnemyTankController", "fields": {
          "LeftChainCollider": [ { "ref": 40 }, { "ref": 41 } ], "rightChainCollider": [ { "ref": 42 }, { "ref": 43 } ],
          "LeftChainWheel": [ { "ref": 50 }, { "ref": 51 } ], "leftTrackBones": [ { "ref": 60 }, { "ref": 61 } ],
          "RightChainWheel": [ { "ref": 52 }, { "ref": 53 } ], "rightTrackBones": [ { "ref": 62 }, { "ref": 63 } ],
          "maxAccel": 3000, "COM": { "ref": 21 }, "MaxSpeed": 20, "AccelerationSpeed": 2 } },
      { "type": "EnemyTankMovement", "fields": { "pathGroup": { "ref": 5 }, "InLoop": false } },
      { "type": "EnemyTankTurret", "fields": { "Target": { "ref": 3 }, "elevator": { "ref": 23 }, "rotator": { "ref": 22 },
          "maxElevation": 10, "turnSpeed": 20, "StopWhenEnemySpotted": true, "AttackDistance": 40 } },
      { "type": "EnemyFireScript", "fields": { "projectile": { "prefab": "vehicles/EnemyShell" },
          "bulletSpawnPosition": { "ref": 24 }, "Turret": { "ref": 22 }, "force": 60, "cooldownCounter": 1 } } ],
    "children": [
      { "id": 21, "name": "COM", "position": [0, -0.4, 0] },
      { "id": 22, "name": "Rotator", "children": [
        { "id": 23, "name": "Elevator", "position": [0, 1.5, 0], "children": [ { "id": 24, "name": "Muzzle", "position": [0, 0, 3] } ] } ] },
      { "id": 30, "name": "Idle", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 31, "name": "Running", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 32, "name": "Shoot", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 33, "name": "Brakes", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 40, "name": "L0", "position": [-1.3, -0.5, 1.5], "components": [ { "type": "WheelCollider" } ] },
      { "id": 41, "name": "L1", "position": [-1.3, -0.5, -1.5], "components": [ { "type": "WheelCollider" } ] },
      { "id": 42, "name": "R0", "position": [1.3, -0.5, 1.5], "components": [ { "type": "WheelCollider" } ] },
      { "id": 43, "name": "R1", "position": [1.3, -0.5, -1.5], "components": [ { "type": "WheelCollider" } ] },
      { "id": 50, "name": "L0 wheel", "position": [-1.3, -0.5, 1.5] },
      { "id": 51, "name": "L1 wheel", "position": [-1.3, -0.5, -1.5] },
      { "id": 52, "name": "R0 wheel", "position": [1.3, -0.5, 1.5] },
      { "id": 53, "name": "R1 wheel", "position": [1.3, -0.5, -1.5] },
      { "id": 60, "name": "L0 bone" }, { "id": 61, "name": "L1 bone" }, { "id": 62, "name": "R0 bone" }, { "id": 63, "name": "R1 bone" } ] } ] })";

// Without gravity the shell keeps its height in flight, and its trigger collider reports an
// overlap instead of pushing the tank it meets.
constexpr const char* kFieldShell = R"({ "id": 1, "name": "EnemyShell",
  "components": [
    { "type": "Rigidbody", "fields": { "mass": 1, "useGravity": false } },
    { "type": "BoxCollider", "fields": { "size": [0.2, 0.2, 0.6], "isTrigger": true } },
    { "type": "AudioSource", "fields": { "playOnAwake": false } },
    { "type": "EnemyShellScript", "fields": { "ExplosionParticle": { "prefab": "effects/EnemyShellBlast" } } } ] })";

// One run in three phases, 2 s, 20 s and 3 s, where each phase starts from the state the one
// before left, so the blocks can't be reordered or run alone.
TEST(EnemyTankScene, DrivesStopsToFireAndDrivesOn) {
  // Declared before the world, so it is destroyed after it.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  // Both prefabs are written before the scene loads, under the same paths that the scene's
  // projectile field and the shell's ExplosionParticle field name.
  w.WritePrefab("vehicles/EnemyShell", kFieldShell);
  w.WritePrefab("effects/EnemyShellBlast", R"({ "id": 1, "name": "EnemyShellBlast" })");
  w.WriteScene("EnemyTankField", kEnemyFieldScene);
  w.world().LoadSceneNow("EnemyTankField");
  // A failed load ends the test here, because the lookups below dereference their results
  // unchecked. The streamed front() is evaluated only on failure, when the list has an entry.
  ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();
  engine::GameObject* enemy = engine::GameObject::Find("Enemy");
  auto* drive = enemy->GetComponent<game::EnemyTankController>();
  auto* movement = enemy->GetComponent<game::EnemyTankMovement>();
  auto* gun = enemy->GetComponent<game::EnemyFireScript>();
  engine::Image* bar = engine::GameObject::Find("Bar")->GetComponent<engine::Image>();

  w.StepSeconds(2);
  // One slot per collider: two left plus two right.
  EXPECT_EQ(drive->wheels.size(), 4u);
  // The path follower sets this throttle; the controller turns it into wheel torque.
  EXPECT_FLOAT_EQ(drive->accel, 0.7f);
  EXPECT_GT(drive->Speed, 1);
  EXPECT_TRUE(engine::FindObjectsOfType<game::EnemyShellScript>().empty());  // out of range: no shot

  // Somewhere short of 40 from the player's tank it stops, brakes and fires; shells hurt the tank.
  w.StepSeconds(20);
  // Range begins at z = 60 - 40 = 20. The bounds around it leave room for the roll while braking,
  // and z is kept to measure the later restart.
  const float z = enemy->transform()->position().z;
  EXPECT_GT(z, 15);
  EXPECT_LT(z, 40);
  // With the path follower off, nothing in it can set the throttle back to 0.7 while the enemy
  // stands and fires.
  EXPECT_FALSE(movement->enabled());
  EXPECT_FLOAT_EQ(drive->accel, 0);
  // Zero throttle is what makes the controller brake.
  EXPECT_TRUE(drive->Brake);
  EXPECT_LT(drive->Speed, 1);
  // The limit is 1 - 0.25 = 0.75, so more than a quarter of the bar must be gone by now.
  EXPECT_LT(bar->fillAmount(), 1 - 0.05f * 5);  // a shot about every second
  EXPECT_GT(bar->fillAmount(), 0);
  // The check may land at either point of the firing cycle, so one of the two flags is enough.
  EXPECT_TRUE(gun->coolingdown || gun->Fire);

  // The player's tank leaves the range: the enemy drives on.
  engine::GameObject::Find("Player tank")->transform()->SetPosition({0, 1, 1000});
  // The move above wrote only the transform; this passes it on to the physics side before the next
  // step. The hull's collider sits on a child and moves along, and being kinematic it doesn't
  // fall, though z = 1000 is far past the ground's edge at 200.
  engine::Physics::SyncTransforms();
  w.StepSeconds(3);
  EXPECT_TRUE(movement->enabled());
  EXPECT_FLOAT_EQ(drive->accel, 0.7f);
  // The node at z = 300 is still ahead, so driving on means a larger z than at the stop.
  EXPECT_GT(enemy->transform()->position().z, z + 1);
  // Covers the whole run, including the shots and hits, not just the load.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
