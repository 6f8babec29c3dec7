// An enemy tank's fighting half: the engagement range, the barrel ray's fire decision per level
// kind, the yaw dead zone and the pitch hunt, the yaw limits, the shot and its cooldown, and where
// an enemy shell bursts and whom it hurts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/AudioHandlingScript.h"
#include "game/vehicles/EnemyFireScript.h"
#include "game/vehicles/EnemyShellScript.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankMovement.h"
#include "game/vehicles/EnemyTankTurret.h"
#include "game/vehicles/PlayerHealth1.h"
#include "game/vehicles/TankController.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "game/vehicles/player_tank_rig.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EnemyFireScript;
using game::EnemyShellScript;
using game::EnemyTankTurret;
using testing_support::Obj;

constexpr const char* kTurretShell = R"({ "id": 1, "name": "EnemyShell",
  "components": [
    { "type": "Rigidbody", "id": 2, "fields": { "mass": 1, "useGravity": false } },
    { "type": "BoxCollider", "id": 3, "fields": { "size": [0.2, 0.2, 0.6], "isTrigger": true } },
    { "type": "AudioSource", "id": 4, "fields": { "playOnAwake": false } },
    { "type": "EnemyShellScript", "id": 5, "fields": {
        "ExplosionParticle": { "prefab": "effects/EnemyShellBlast" } } } ] })";
// Whether the shell's collider is a trigger is scene data; the rows below try both.

class EnemyTurretTest : public ::testing::Test {
 protected:
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  std::unique_ptr<engine::AudioClip> shot = std::make_unique<engine::AudioClip>("shot", 1.5f);
  std::unique_ptr<engine::AudioClip> shellBlast = std::make_unique<engine::AudioClip>("shell_explosion", 2.0f);
  std::unique_ptr<engine::AudioClip> tankBlast = std::make_unique<engine::AudioClip>("tank_explosion", 2.0f);
  GameObject* tank = nullptr;
  EnemyTankTurret* turret = nullptr;
  EnemyFireScript* gun = nullptr;
  engine::Transform* rotator = nullptr;
  engine::Transform* elevator = nullptr;
  GameObject* target = nullptr;

  void SetUp() override {
    w.WritePrefab("effects/EnemyShellBlast", R"({ "id": 1, "name": "EnemyShellBlast", "components": [] })");
    w.WritePrefab("vehicles/EnemyShell", kTurretShell);
  }

  // A tank at the origin facing +z: turret yaw on "Rotator", barrel pitch on "Elevator" 2 up,
  // muzzle 3 ahead of it. The target starts 50 ahead at barrel height.
  void Build(float turnSpeed = 0, bool triggerShell = true) {
    tank = Obj("Enemy").Children({Obj("Rotator").Children({Obj("Elevator").At({0, 2, 0}).Children({Obj("Muzzle").At({0, 0, 3})})}),
                                  Obj("Shoot").With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })})
               .Build();
    rotator = tank->transform()->Find("Rotator");
    elevator = tank->transform()->Find("Rotator/Elevator");
    auto* audio = tank->AddComponent<game::AudioHandlingScript>();
    audio->IdleEngine = audio->RunningEngine = audio->Shoot = tank->transform()->Find("Shoot")->GetComponent<engine::AudioSource>();
    audio->Shoot->clip = shot.get();
    turret = tank->AddComponent<EnemyTankTurret>();
    turret->rotator = rotator;
    turret->elevator = elevator;
    turret->turnSpeed = turnSpeed;
    turret->minElevation = -10;
    turret->maxElevation = 20;
    gun = tank->AddComponent<EnemyFireScript>();
    gun->projectile = w.world().LoadPrefab("vehicles/EnemyShell");
    auto* shellTemplate = gun->projectile->GetComponent<EnemyShellScript>();
    shellTemplate->ShellExplosion = shellBlast.get();
    shellTemplate->TankExplosion = tankBlast.get();
    gun->projectile->GetComponent<engine::BoxCollider>()->isTrigger = triggerShell;
    gun->bulletSpawnPosition = tank->transform()->Find("Rotator/Elevator/Muzzle")->gameObject();
    gun->Turret = rotator->gameObject();
    target = Obj("Target").At({0, 2, 50}).Build();
    turret->Target = target->transform();
  }

  static std::vector<EnemyShellScript*> Shells() { return engine::FindObjectsOfType<EnemyShellScript>(); }
};

// In range (strictly below AttackDistance) the tank stands: its path follower off, throttle 0.
// Out of range both the follower and the hull are switched back on.
TEST_F(EnemyTurretTest, TankStandsOnlyWhileTargetIsInRange) {
  for (float distance : {139.9f, 140.0f, 300.0f}) {
    SCOPED_TRACE(distance);
    Build();
    tank->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* controller = tank->AddComponent<game::EnemyTankController>();
    controller->COM = tank->transform();
    auto* movement = tank->AddComponent<game::EnemyTankMovement>();
    movement->pathGroup = Obj("Path").Build()->transform();
    turret->StopWhenEnemySpotted = true;
    target->transform()->SetPosition({0, 0, distance});
    w.StepFrames(1);
    // Both switched off: only leaving the range switches them back on.
    controller->SetEnabled(false);
    movement->SetEnabled(false);
    controller->accel = 0.5f;
    w.StepFrames(2);
    const bool inRange = distance < 140;
    EXPECT_EQ(movement->enabled(), !inRange);
    EXPECT_EQ(controller->enabled(), !inRange);
    if (inRange) EXPECT_FLOAT_EQ(controller->accel, 0);
    else EXPECT_FLOAT_EQ(controller->accel, 0.7f);  // the follower drives on
    engine::Destroy(tank);
    engine::Destroy(target);
    w.StepFrames(1);
  }
}

// What the barrel ray must strike to ask for a shot: the player's tank in tank levels, the
// first-person player in soldier levels; anything else clears the request; a miss keeps it.
TEST_F(EnemyTurretTest, BarrelRayDecidesTheShotPerLevelKind) {
  enum Struck { PlayerTank, SoldierPlayer, Wall, Nothing };
  struct Row {
    int soldierMode;
    Struck struck;
    bool fireBefore, fireAfter, speaks;
  };
  const std::vector<Row> rows = {
      {0, PlayerTank, false, true, true},  {0, SoldierPlayer, true, false, false}, {0, Wall, true, false, false},
      {0, Nothing, true, true, false},     {0, Nothing, false, false, false},      {1, SoldierPlayer, false, true, false},
      {1, PlayerTank, true, false, false}, {1, Wall, true, false, false},          {1, Nothing, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.soldierMode) + " struck " + std::to_string(row.struck) + " fire " +
                 std::to_string(row.fireBefore));
    engine::PlayerPrefs::SetInt("SoldierMode", row.soldierMode);
    Build();
    turret->layer = ~0;
    GameObject* speak = Obj("Player speaks").Inactive().Build();
    turret->PlayerSpeak = speak;
    gun->coolingdown = true;  // keeps the request where the ray left it
    gun->cooldownCounter = 1000;
    gun->Fire = row.fireBefore;
    GameObject* hit = nullptr;
    if (row.struck != Nothing) {
      hit = Obj("Struck").At({0, 2, 20}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {4, 4, 1}; }).Build();
      if (row.struck == PlayerTank) testing_support::AddPlayerTank(hit);
      if (row.struck == SoldierPlayer) hit->AddComponent<game::FPSPlayer>();
    }
    engine::Physics::SyncTransforms();
    w.StepFrames(1);
    EXPECT_EQ(gun->Fire, row.fireAfter);
    EXPECT_EQ(speak->activeSelf(), row.speaks);
    for (GameObject* go : {tank, target, speak, hit}) {
      if (go) engine::Destroy(go);
    }
    w.StepFrames(1);
  }
}

// Within 0.1 sideways the turret holds its yaw, while the barrel hunts up and down by 0.2 steps
// of the physics step around the target's height.
TEST_F(EnemyTurretTest, YawDeadZoneAndPitchHunt) {
  Build(10);
  target->transform()->SetPosition({0.05f, 2, 50});
  std::vector<float> pitches;
  for (int i = 0; i < 6; ++i) {
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(turret->AimRotateValue, 0.2f);
    EXPECT_FLOAT_EQ(turret->ElvRotateValue, 0.2f);
    float pitch = elevator->localEulerAngles().x;
    if (pitch > 180) pitch -= 360;
    pitches.push_back(pitch);
  }
  EXPECT_NEAR(rotator->localEulerAngles().y, 0, 1e-4f);
  const float step = 0.2f * 10 * engine::Time::fixedDeltaTime;
  for (std::size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], i % 2 == 0 ? step : 0, 1e-4f) << i;
}

// Far off to the right the turret steps by the full rate; with both limits 0 it turns to face the
// target, with limits it stops at them. Pitch stays within its limits too.
TEST_F(EnemyTurretTest, YawTurnsFreelyOrStopsAtItsLimits) {
  struct Row {
    float minRotation, maxRotation, expectYaw;
  };
  for (const Row& row : {Row{0, 0, 90}, Row{-30, 30, 30}}) {
    SCOPED_TRACE(row.maxRotation);
    Build(90);
    turret->minRotation = row.minRotation;
    turret->maxRotation = row.maxRotation;
    target->transform()->SetPosition({50, 60, 0});  // high up: the barrel rises to its limit
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(turret->AimRotateValue, 1);
    EXPECT_FLOAT_EQ(turret->ElvRotateValue, 0.3f);
    EXPECT_NEAR(rotator->localEulerAngles().y, 90 * engine::Time::fixedDeltaTime, 1e-3f);
    w.StepSeconds(5);
    EXPECT_NEAR(rotator->localEulerAngles().y, row.expectYaw, 0.5f);
    EXPECT_NEAR(elevator->localEulerAngles().x, 360 - 20, 1e-3f);  // -maxElevation
    engine::Destroy(tank);
    engine::Destroy(target);
    w.StepFrames(1);
  }
}

// A shot: the shell leaves the muzzle with the impulse, knows its tank, lives 15 s; the hull
// kicks back and the shoot sound plays. A request during the cooldown waits for the frame after
// the cooldown ends. Without the mode's player nothing fires.
TEST_F(EnemyTurretTest, ShotAndCooldown) {
  w.SetDeltaTime(0.125f);
  Build();
  turret->Target = nullptr;  // the test asks for the shots
  gun->force = 40;
  gun->cooldownCounter = gun->originalCounter = 0.5f;
  gun->RecoilForce = 2;
  gun->rigid = tank->AddComponent<engine::Rigidbody>();
  gun->rigid->useGravity = false;
  gun->groundSmoke = w.world().LoadPrefab("effects/EnemyShellBlast");
  gun->Fire = true;
  w.StepFrames(2);
  EXPECT_TRUE(Shells().empty());  // no player tank: not a fight
  GameObject* player = Obj("Player tank").At({0, 0, -100}).Build();
  testing_support::AddPlayerTank(player);
  w.StepFrames(1);
  ASSERT_EQ(Shells().size(), 1u);
  EnemyShellScript* shell = Shells()[0];
  EXPECT_EQ(shell->TankRef.get(), tank);
  EXPECT_FALSE(gun->Fire);
  EXPECT_TRUE(gun->coolingdown);
  EXPECT_TRUE(tank->GetComponent<game::AudioHandlingScript>()->Shoot->isPlaying());
  w.StepFrames(1);  // the kick and the impulse land in the next physics step
  EXPECT_NEAR(gun->rigid->velocity.z, -2, 1e-3f);
  EXPECT_NEAR(shell->GetComponent<engine::Rigidbody>()->velocity.z, 40, 1e-2f);
  gun->Fire = true;
  w.StepFrames(3);  // the fourth frame after the shot runs the 0.5 s out, without a shot
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_FALSE(gun->coolingdown);
  EXPECT_FLOAT_EQ(gun->cooldownCounter, 0.5f);
  EXPECT_TRUE(gun->Fire);
  w.StepFrames(1);
  EXPECT_EQ(Shells().size(), 2u);
  w.StepSeconds(15);
  EXPECT_TRUE(Shells().empty());
  (void)player;
}

// Where a shell bursts and whom it hurts, by level kind, the struck layer and tag, and whether the
// shell's collider is a trigger (entry) or solid (contact).
TEST_F(EnemyTurretTest, ShellBurstsAndHurtsByLevelAndLayer) {
  struct Row {
    const char* what;
    bool tankLevel;
    int layer;
    const char* tag;
    bool underPlayerTank;  // the struck collider's parent carries the tank's health
    bool trigger;
    bool bursts;
    float soldierDamage;
    float tankHealthLost;
    const char* clip;
    bool arrowAtTank;  // else at the shell
  };
  const std::vector<Row> rows = {
      {"tank level, ground", true, 0, "Untagged", false, true, false, 0, 0, "", false},
      {"tank level, player tank, entry", true, 16, "Untagged", true, true, true, 0, 0.05f, "tank_explosion", true},
      {"tank level, player tank, contact", true, 16, "Untagged", true, false, true, 0, 0.05f, "tank_explosion", false},
      {"tank level, ignored layer 2", true, 2, "Untagged", true, true, false, 0, 0, "", false},
      {"soldier level, player, entry", false, 11, "Player", false, true, true, 40, 0, "tank_explosion", false},
      {"soldier level, player, contact", false, 11, "Player", false, false, true, 30, 0, "tank_explosion", false},
      {"soldier level, untagged on 11", false, 11, "Untagged", false, true, true, 0, 0, "tank_explosion", false},
      {"soldier level, wall anywhere", false, 0, "Untagged", false, true, true, 30, 0, "shell_explosion", false},
      {"soldier level, ignored layer 20", false, 20, "Untagged", false, true, false, 0, 0, "", false},
      {"soldier level, tank part", false, 16, "Untagged", true, true, true, 30, 0.05f, "shell_explosion", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Build(0, row.trigger);
    turret->Target = nullptr;
    gun->force = 30;
    GameObject* fpsObj = Obj("FPS Player").At({0, 0, -200}).With<game::FPSPlayer>().Build();
    auto* fps = fpsObj->GetComponent<game::FPSPlayer>();
    fps->hitPoints = 100;
    game::FPSPlayer::Instance = fps;
    GameObject* arrowObj = Obj("Pain").With<game::PainDirectionIndicator>().Build();
    game::PainDirectionIndicator::Instance = arrowObj->GetComponent<game::PainDirectionIndicator>();
    GameObject* playerTank = Obj("Player tank").At({0, 0, -300}).Build();
    if (row.tankLevel) testing_support::AddPlayerTank(playerTank);
    GameObject* bar = Obj("Bar").With<engine::Image>().Build();
    bar->GetComponent<engine::Image>()->SetFillAmount(1);
    GameObject* holder = Obj("Hull").At({0, 2, 15}).Build();
    auto* health = holder->AddComponent<game::PlayerHealth1>();
    health->HealthBar = bar->GetComponent<engine::Image>();
    GameObject* struck = Obj("Struck").Tag(row.tag).Layer(row.layer)
                             .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {4, 4, 1}; })
                             .Build(row.underPlayerTank ? holder->transform() : nullptr);
    if (!row.underPlayerTank) struck->transform()->SetPosition({0, 2, 15});
    engine::Physics::SyncTransforms();
    engine::PlayerPrefs::SetInt("SoldierMode", row.tankLevel ? 0 : 1);
    gun->Fire = true;
    w.StepFrames(1);
    ASSERT_EQ(Shells().size(), 1u);
    EnemyShellScript* shell = Shells()[0];
    w.StepSeconds(1);
    EXPECT_EQ(!shell->GetComponent<engine::BoxCollider>()->enabled(), row.bursts);
    EXPECT_FLOAT_EQ(100 - fps->hitPoints, row.soldierDamage);
    EXPECT_NEAR(1 - bar->GetComponent<engine::Image>()->fillAmount(), row.tankHealthLost, 1e-5f);
    auto* source = shell->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->clip ? source->clip->GetName() : std::string(), row.clip);
    GameObject* arrowTarget = game::PainDirectionIndicator::Instance->Target.get();
    if (row.arrowAtTank) EXPECT_EQ(arrowTarget, tank);
    else if (row.soldierDamage > 0 || (row.bursts && row.tankLevel)) EXPECT_EQ(arrowTarget, shell->gameObject());
    else EXPECT_EQ(arrowTarget, nullptr);
    EXPECT_EQ(engine::GameObject::Find("EnemyShellBlast(Clone)") != nullptr, row.bursts);
    for (GameObject* go : std::vector<GameObject*>{tank, target, fpsObj, arrowObj, playerTank, bar, holder, struck}) engine::Destroy(go);
    for (EnemyShellScript* s : Shells()) engine::Destroy(s->gameObject());
    if (GameObject* blast = engine::GameObject::Find("EnemyShellBlast(Clone)")) engine::Destroy(blast);
    w.StepFrames(1);
  }
}

}  // namespace
