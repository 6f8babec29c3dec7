#pragma once
// The blast world with rockets and slugs: projectiles on their own layer (2), which their blast
// ignores, shielded by walls on layer 8 only; the player's pain fade; a tank, an anti-aircraft
// gun and a mounted gunner each with two colliders in reach; the mounted-gun counter.
#include <string>

#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "game/missions/DestroyTank.h"
#include "game/player/PainFade.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyHealth.h"
#include "game/vehicles/EnemyTankCount.h"
#include "game/weapons/grenadierSlug.h"
#include "game/weapons/rocket.h"
#include "blast_rig.h"

namespace game::testing_hits {

constexpr int kProjectileLayer = 2;
constexpr int kWallLayer = 8;

// The wreck handlers count into the test's own counter: the tank is gone when it is read. The
// objective target only takes its flag: its wrecks and blast are not what these tests look at.
struct SpyTank : DestroyTank {
  int* calls = nullptr;
  void DestroyedTank() override {
    if (calls) ++*calls;
    Destroyed = true;
  }
};
struct SpyTank1 : DestroyTank1 {
  int* calls = nullptr;
  void DestroyedTank() override {
    if (calls) ++*calls;
    DestroyTank1::DestroyedTank();
  }
};
struct SpyTankCount : EnemyTankCount {
  int updates = 0;
  void UpdateTankCount() override { ++updates; }
};

class ProjectileWorld : public BlastWorld {
 public:
  GameObject* painFadeObj = nullptr;
  engine::Image* painImage = nullptr;
  SpyCount1* count1 = nullptr;

  ProjectileWorld() {
    painFadeObj = Obj("PainFade").Inactive().With<engine::Image>().With<PainFade>().Build();
    painImage = painFadeObj->GetComponent<engine::Image>();
    painFadeObj->GetComponent<PainFade>()->painImageComponent = painImage;
    player->painFadeObj = painFadeObj;
    player->PainColor = engine::Color{0.8f, 0, 0, 0.6f};
    count1 = Obj("Guns Left").With<SpyCount1>().Build()->GetComponent<SpyCount1>();
    count1->KillAllEnemies = true;
    count1->Counter = 5;
    w.StepFrames(1);
  }

  template <class P>
  P* Projectile(Vector3 at, const std::string& name = "Projectile") {
    GameObject* obj = Obj(name).Layer(kProjectileLayer).At(at)
                          .With<engine::SphereCollider>([](engine::SphereCollider& s) { s.radius = 0.05f; })
                          .template With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
                          .Build();
    P* p = obj->AddComponent<P>();
    p->blastMask = engine::Physics::AllLayers & ~(1 << kProjectileLayer);
    p->obstructionMask = 1 << kWallLayer;
    p->explosion = explosionFx;
    engine::Physics::SyncTransforms();
    return obj->GetComponent<P>();
  }

  // The contact callback as the physics step delivers it.
  static void Contact(ProjectileBlast* p) { p->OnCollisionEnter(engine::Collision{}); }

  GameObject* ShieldWall(Vector3 at) {
    GameObject* wall = Block(at);
    wall->layer = kWallLayer;
    engine::Physics::SyncTransforms();
    return wall;
  }

  // Two colliders on one object, so a blast meets the target twice.
  static void TwoColliders(GameObject* obj) {
    obj->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    obj->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  }
};

}  // namespace game::testing_hits
