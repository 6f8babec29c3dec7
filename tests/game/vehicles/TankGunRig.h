/*
 * Builds the tank scene that several tests share and gives them small helpers to look inside it.
 * Constructing a Range makes the world, the cameras, a level spy and the bullet-time controller,
 * and publishes the spy and the controller through static Instance members. PlayerTank then has to
 * run before a test touches hull, gun or Child, because it fills those pointers, wires the gun to
 * its templates and steps the first frame. EnemyTank can be called after that for a target in the
 * line of fire. Shots are judged from the outside: by the clones found by name, the spies'
 * counters and the state of the components.
 */
#pragma once
// A small tank range: a main camera at the player's tank looking down +z, the tank camera, the
// player's hull with its turret and muzzle, and enemy tanks placed ahead on demand.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/BulletTimeRig.h"
#include "game/sniper/BulletTimeController.h"
#include "game/vehicles/AudioHandlingScript.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyHealth.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/EnemyTankTurret.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankShellSlowMoo.h"
#include "game/vehicles/TankTurret.h"
#include "game/vehicles/player_tank_rig.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace tank_rig {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

constexpr int kEnemyTankLayer = 12;
constexpr int kTankPartLayer = 15;
constexpr int kPlayerTankLayer = 16;
constexpr int kModelLayer = 18;

// The override counts and does nothing else, so a test can tell how often the canvases were asked
// to go without the base class's handling running.
struct SpyLevel : game::TempGameManager {
  int freezes = 0;
  void DisableCanvases() override { ++freezes; }
};

// Both overrides record instead of acting. No wait is started here, so an object queued for later
// stays as it was, and `delay` holds the seconds of the latest call.
struct SpyTankCount : game::EnemyTankCount1 {
  int shown = 0;
  int delayed = 0;
  float delay = 0;
  void UpdateTankCount() override { ++shown; }
  void EnableAfterDelay(float seconds) override {
    ++delayed;
    delay = seconds;
  }
};

// Every object of that name, inactive ones too.
inline std::vector<GameObject*> Named(const std::string& name) {
  std::vector<GameObject*> found;
  // The argument true brings in inactive objects. Names must match in full, so counting
  // "Shell(Clone)" leaves out the template, which is called "Shell".
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
    if (t->gameObject()->GetName() == name) found.push_back(t->gameObject());
  return found;
}

inline engine::AudioSource* Source(GameObject* obj) {
  return obj->GetComponent<engine::AudioSource>();
}

struct Range {
  // Declared first, so the world exists before the constructor body creates objects in it and is
  // destroyed after the other members.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::unique_ptr<engine::AudioClip> shellBoom = std::make_unique<engine::AudioClip>("Shell Explosion", 1.0f);
  std::unique_ptr<engine::AudioClip> tankBoom = std::make_unique<engine::AudioClip>("Tank Explosion", 2.0f);
  engine::Camera* view = nullptr;
  game::KrellCamera* orbit = nullptr;
  GameObject* hull = nullptr;
  game::FireScript* gun = nullptr;
  bullet_time_rig::Equipment equipment;
  game::BulletTimeController* bullets = nullptr;
  SpyLevel* level = nullptr;
  GameObject* explosion = nullptr;

  Range() {
    w.world().CreateScene("Tank Range");
    view = Obj("Main Camera").Tag("MainCamera").At({0, 2, 0}).With<engine::Camera>().Build()->GetComponent<engine::Camera>();
    orbit = Obj("Tank Camera").At({0, 2, 0}).With<game::KrellCamera>().Build()->GetComponent<game::KrellCamera>();
    level = Obj("Level").With<SpyLevel>().Build()->GetComponent<SpyLevel>();
    // Static, so it outlives a Range. Assigning it here makes a test that builds one Range per
    // case see the level of the current case.
    game::TempGameManager::Instance = level;
    level->CamObj = view->gameObject();
    bullets = Obj("Bullet Time").With<game::BulletTimeController>().With<game::TimeScaleController>().Build()
                  ->GetComponent<game::BulletTimeController>();
    equipment.Equip(*bullets);
    game::BulletTimeController::Instance = bullets;
    explosion = Obj("Explosion").Inactive().Build();
  }

  // The player's hull at the origin, facing +z: turret, muzzle 1 ahead at the camera's height,
  // engine sounds, the drive, the turret aim (its ray hits nothing) and the gun with inactive
  // templates of both shells and the ground smoke.
  void PlayerTank() {
    shellTemplate = Obj("Shell").Inactive()
                        .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
                        .Build();
    slowTemplate = Obj("Slow Shell").Inactive().With<engine::AudioSource>().With<game::TankShellSlowMoo>().Build();
    smokeTemplate = Obj("Ground Smoke").Inactive().Build();
    // Built inactive so that the components added below do not start before their fields are set.
    // SetActive(true) at the end of the method starts them together.
    hull = Obj("Player Tank").Inactive().Layer(kPlayerTankLayer)
               .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
               .Children({Obj("Turret").At({0, 1.5f, 0}), Obj("Muzzle").At({0, 2, 1}).With<engine::ParticleSystem>(),
                          Obj("Idle").With<engine::AudioSource>(), Obj("Running").With<engine::AudioSource>(),
                          Obj("Brakes").With<engine::AudioSource>(), Obj("Turret Sound").With<engine::AudioSource>(),
                          Obj("Shoot").With<engine::AudioSource>(), Obj("Marker")})
               .Build();
    auto* sounds = hull->AddComponent<game::AudioHandlingScript>();
    sounds->IdleEngine = Source(Child("Idle"));
    sounds->RunningEngine = Source(Child("Running"));
    sounds->Brakes = Source(Child("Brakes"));
    sounds->Turret = Source(Child("Turret Sound"));
    sounds->Shoot = Source(Child("Shoot"));
    // The source needs a clip for the check that the shot is playing to mean anything.
    sounds->Shoot->clip = shellBoom.get();
    testing_support::AddPlayerTank(hull);
    auto* aim = hull->AddComponent<game::TankTurret>();
    aim->ClickMovement = true;
    aim->Target = Child("Marker")->transform();
    aim->CameraObj = view->gameObject();
    // One Turret object serves as both rotator and elevator, so the two aiming movements act on
    // the same transform.
    aim->rotator = Child("Turret")->transform();
    aim->elevator = Child("Turret")->transform();
    gun = hull->AddComponent<game::FireScript>();
    gun->bulletTimeController = bullets;
    // The templates are scene objects that stay inactive. The gun fires copies of them, which
    // carry "(Clone)" after the template's name.
    gun->ShellSlowMooBlueprint = slowTemplate;
    gun->projectile = shellTemplate;
    gun->bulletSpawnPosition = Child("Muzzle");
    gun->Turret = Child("Turret");
    gun->force = 100;
    gun->RecoilForce = 2;
    gun->groundSmoke = smokeTemplate;
    gun->fireSmoke = Child("Muzzle")->GetComponent<engine::ParticleSystem>();
    // Has to stay after the last assignment to the gun and the aim. The frame that follows lets
    // their start-up finish before a test sets Fire or reads state.
    hull->SetActive(true);
    w.StepFrames(1);
  }

  // Dereferences the result of Find at once, so the hull must be built and the name must exist.
  // Switched-off children are found too, which the freeze checks depend on.
  GameObject* Child(const std::string& name) { return hull->transform()->Find(name)->gameObject(); }

  // An enemy tank `distance` ahead of the camera: a 3 m box on the enemy-tank layer with a full bar.
  GameObject* EnemyTank(float distance, bool slowMoo = true, int layer = kEnemyTankLayer) {
    // Height 2 puts the box's centre level with the cameras and the muzzle. With distance 100 the
    // centre is at z 100 and the near face at 98.5; with 70 they are at 70 and 68.5.
    GameObject* tank = Obj("Enemy Tank").Layer(layer).At({0, 2, distance})
                           .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {3, 3, 3}; })
                           .With<game::EnemyTankController>([slowMoo](game::EnemyTankController& c) { c.SlowMoo = slowMoo; })
                           .With<game::EnemyTankTurret>().With<game::DestroyTank1>()
                           .Children({Obj("Bar").With<engine::Image>([](engine::Image& i) { i.SetFillAmount(1); })})
                           .Build();
    // Added after Build because HealthBar points at a child, which can be looked up only once the
    // tree exists.
    tank->AddComponent<game::EnemyHealth>()->HealthBar = tank->transform()->GetChild(0)->GetComponent<engine::Image>();
    // Hands the new collider's place to physics now, so an aim ray cast before the next physics
    // step can already hit the tank.
    engine::Physics::SyncTransforms();
    return tank;
  }

  // Valid for tanks made by EnemyTank, which sets HealthBar; both pointers are followed without a
  // check.
  static engine::Image& Bar(GameObject* tank) { return *tank->GetComponent<game::EnemyHealth>()->HealthBar; }

  GameObject* shellTemplate = nullptr;
  GameObject* slowTemplate = nullptr;
  GameObject* smokeTemplate = nullptr;
};

}  // namespace tank_rig
