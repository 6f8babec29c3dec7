#pragma once
// A mounted machine gun at the origin looking down +z: the gun object with its fire, mount and
// target stats, a base and barrels, the gun camera one unit up, ten casings, the HUD gauge and a
// recoil animator. Targets are built ahead of it on demand; the shipped soldier comes from
// soldiers/EnemySoldier.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/PointCollision.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/gun/CoolDownImageMachineGun.h"
#include "game/vehicles/gun/FireMachineGun.h"
#include "game/vehicles/gun/TurretFiring.h"
#include "game/vehicles/gun/TurretRotation.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "game/ai/stats_rig.h"

namespace gun_rig {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// A controller of one layer per entry, each with the named states.
inline std::unique_ptr<engine::AnimatorController> Controller(const std::vector<std::vector<std::string>>& layers,
                                                              bool ikPass = false) {
  auto c = std::make_unique<engine::AnimatorController>();
  int index = 0;
  for (const auto& states : layers) {
    engine::AnimatorControllerLayer layer;
    layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
    layer.ikPass = ikPass;
    for (const std::string& name : states) {
      engine::AnimatorState s;
      s.name = name;
      s.nameHash = engine::AnimatorStringToHash(name);
      s.fullPathHash = engine::AnimatorStringToHash(layer.name + "." + name);
      layer.states.push_back(s);
    }
    c->layers.push_back(layer);
    ++index;
  }
  return c;
}

struct SpyImpacts : game::WeaponEffects {
  struct Hit {
    std::string object;
    Vector3 point;
    bool npc, melee;
  };
  std::vector<Hit> hits;
  void Init() override {}
  bool ImpactEffects(engine::Collider* col, Vector3 point, bool npc, bool melee, Vector3) override {
    hits.push_back({col->gameObject()->GetName(), point, npc, melee});
    return true;
  }
};

struct SpyRagdoll : game::RagdollEnable {
  int deaths = 0;
  void EnableRagdoll() override { ++deaths; }
};

struct SpyModel : game::ModelDestroy {
  int destroyed = 0;
  void Start() override {}
  void DestroyModel() override { ++destroyed; }
};

struct SpyPoint : game::PointCollision {
  int objectiveHits = 0;
  std::vector<GameObject*> completedBy;
  void OnEnable() override {}
  void Start() override {}
  void Tick() override {}
  void BulletHitObjective() override { ++objectiveHits; }
  void MainFunctionality(GameObject* col) override { completedBy.push_back(col); }
};

struct SpyEnemyCount : game::EnemyCount {
  int panels = 0;
  void Start() override {}
  void ActiveObjectivePanel() override { ++panels; }
};

struct SpyGunnerCount : game::EnemyCount1 {
  int panels = 0;
  void ActiveObjectivePanel() override { ++panels; }
};

struct Gun : ai_rig::SoldierWorld {
  GameObject* gunObj = nullptr;
  game::TurretFiring* fire = nullptr;
  game::Turrets::TurretRotation* mount = nullptr;
  game::CharacterStats* gunStats = nullptr;
  GameObject* camera = nullptr;
  engine::Image* gauge = nullptr;
  game::CoolDownImageMachineGun* cooler = nullptr;
  engine::AudioSource* sound = nullptr;
  engine::Animator* recoil = nullptr;
  SpyImpacts* impacts = nullptr;
  std::vector<GameObject*> casings;
  std::unique_ptr<engine::AudioClip> bang = std::make_unique<engine::AudioClip>("Bang", 0.1f);
  std::unique_ptr<engine::AnimatorController> recoilStates = Controller({{"Empty", "RecoilAnimation"}});

  explicit Gun(float gaugeSpeed = 0.5f, float fireRate = 0.5f) : SoldierWorld(ai_rig::ShippedContent{}) {
    w.SetDeltaTime(0.25f);
    gunObj = Obj("MG").Children({Obj("Base").Children({Obj("Barrels").Children({Obj("GunCam").At({0, 1, 0})})}),
                                 Obj("CaseSpawn").At({-5, 0, 0}), Obj("Recoil")})
                 .Build();
    camera = gunObj->transform()->Find("Base/Barrels/GunCam")->gameObject();
    GameObject* recoilObj = gunObj->transform()->Find("Recoil")->gameObject();
    recoil = recoilObj->AddComponent<engine::Animator>();
    recoil->controller = recoilStates.get();
    sound = gunObj->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = bang.get();
    gunStats = gunObj->AddComponent<game::CharacterStats>();
    mount = gunObj->AddComponent<game::Turrets::TurretRotation>();
    mount->turretBase = gunObj->transform()->Find("Base");
    mount->turretBarrels = gunObj->transform()->Find("Base/Barrels");
    for (int i = 0; i < 10; ++i) {
      GameObject* c = Obj("Casing " + std::to_string(i)).At({-5, 0, 0}).Build();
      auto* body = c->AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      auto* box = c->AddComponent<engine::BoxCollider>();
      box->size = Vector3{0.05f, 0.05f, 0.05f};
      box->isTrigger = true;  // casings in a heap must not push each other
      casings.push_back(c);
    }
    fire = gunObj->AddComponent<game::TurretFiring>();
    fire->fireRate = fireRate;
    fire->GunSound = sound;
    fire->RecoilAnimationObj = recoilObj;
    fire->caseSpawn = gunObj->transform()->Find("CaseSpawn");
    for (GameObject* c : casings) fire->BulletCasing.push_back(c);
    fire->CameraObj = camera;
    fire->layerMask = engine::Physics::DefaultRaycastLayers;  // not the soldiers' sight triggers
    GameObject* hud = Obj("Heat").Build();
    gauge = hud->AddComponent<engine::Image>();
    gauge->SetFillAmount(1);
    cooler = hud->AddComponent<game::CoolDownImageMachineGun>();
    cooler->speed = gaugeSpeed;
    impacts = Obj("Weapons").Build()->AddComponent<SpyImpacts>();
    game::WeaponEffects::Instance = impacts;
  }

  // A solid block straight ahead on the camera's line, `z` units out.
  GameObject* Target(const std::string& name, float z, int layer = 0, engine::Transform* parent = nullptr) {
    GameObject* t = Obj(name).Layer(layer).Build(parent);
    t->transform()->SetPosition({0, 1, z});
    t->AddComponent<engine::BoxCollider>()->size = Vector3{1, 1, 1};
    return t;
  }

  // The shipped soldier standing on the camera's line (its capsule takes the ray), settled.
  ai_rig::Soldier SoldierAhead(const std::string& name, float z) {
    ai_rig::Soldier s = Shipped(name, {0, 0, z});
    return s;
  }

  // Presses the fire button for `frames` frames (0: a single shot straight away).
  void Hold(int frames) {
    game::FireMachineGun::Fire = true;
    w.StepFrames(frames);
    game::FireMachineGun::Fire = false;
  }

  // One shot along the camera, as the fire loop makes it.
  void Shot() {
    fire->Fire();
    w.StepFrames(1);
  }

  int Shots() const { return sound->PlayCount("Bang"); }
};

}  // namespace gun_rig
