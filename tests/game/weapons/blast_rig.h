#pragma once
// The hit-resolution world with what blasts need besides: the main camera's rig leading to the
// player's WeaponEffects (explosives and mines fetch it on their first frame), an explosion
// effect object, a collider on the player, and builders for explosives, props, walls and mines.
// Blasts are set off at x = 20 and beyond, away from the rig's own objects.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/player/CameraControl.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/MineExplosion.h"
#include "hit_resolution_rig.h"

namespace game::testing_hits {

class BlastWorld : public HitWorld {
 public:
  engine::GameObject* explosionFx = nullptr;
  engine::ParticleSystem* fire = nullptr;

  BlastWorld() {
    player->gameObject()->AddComponent<engine::CapsuleCollider>();
    player->WeaponEffectsComponent = fx;
    Obj("Main Camera").Tag("MainCamera").With<engine::Camera>()
        .With<CameraControl>([this](CameraControl& c) { c.playerObj = player->gameObject(); })
        .Build();
    explosionFx = Obj("Explosion").At({0, -50, 0}).Children({Obj("Fire")}).Build();
    fire = explosionFx->transform()->GetChild(0)->gameObject()->AddComponent<engine::ParticleSystem>();
    fire->main.playOnAwake = false;
    fire->Stop(false);
    fire->emission.rateOverTime.constant = 30;
    fx->explosion = explosionFx;
    w.StepFrames(1);
  }

  // An explosive prop (or grenade) of radius 7 whose blast sound lasts `soundLength` (0: none).
  ExplosiveObject* Explosive(Vector3 at, float soundLength = 1, const std::string& name = "Drum") {
    GameObject* obj = Obj(name).At(at).With<engine::SphereCollider>([](engine::SphereCollider& s) { s.radius = 0.1f; })
                          .With<engine::MeshRenderer>()
                          .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })
                          .With<ExplosiveObject>()
                          .Build();
    if (soundLength > 0) obj->GetComponent<engine::AudioSource>()->clip = Clip("blast", soundLength);
    engine::Physics::SyncTransforms();
    return obj->GetComponent<ExplosiveObject>();
  }

  // A prop that only counts damage: a breakable with plenty of hit points on a free rigid body.
  BreakableObject* Prop(Vector3 at, const std::string& name = "Crate", Vector3 colliderCentre = {0, 0, 0}) {
    GameObject* obj = Obj(name).At(at)
                          .With<engine::SphereCollider>([colliderCentre](engine::SphereCollider& s) {
                            s.radius = 0.25f;
                            s.center = colliderCentre;
                          })
                          .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
                          .With<BreakableObject>([](BreakableObject& b) { b.hitPoints = kPropHitPoints; })
                          .Build();
    engine::Physics::SyncTransforms();
    return obj->GetComponent<BreakableObject>();
  }
  static constexpr float kPropHitPoints = 10000;
  static float Taken(const BreakableObject* prop) { return kPropHitPoints - prop->hitPoints; }
  static float Speed(const BreakableObject* prop) {
    return engine::Magnitude(prop->GetComponent<engine::Rigidbody>()->velocity);
  }

  GameObject* Block(Vector3 at, Vector3 size = {0.3f, 3, 3}) {
    GameObject* wall = Obj("Wall").At(at).With<engine::BoxCollider>([size](engine::BoxCollider& b) { b.size = size; })
                           .Build();
    engine::Physics::SyncTransforms();
    return wall;
  }

  // A soldier whose capsule is what a blast's ray meets first: small hit boxes and the corpse's
  // collider inside it, the head above it.
  Soldier BlastSoldier(const std::string& name, Vector3 at) {
    Soldier s = AddSoldier(name, at);
    for (GameObject* part : {s.chest, s.arm, s.leg, s.hip}) {
      part->GetComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    }
    s.corpse->GetComponent<engine::CapsuleCollider>()->radius = 0.3f;
    s.head->transform()->SetPosition(at + Vector3{0, 1.7f, 0});
    engine::Physics::SyncTransforms();
    SpyStats* stats = s.stats;
    stats->atDeath = [this, stats] {
      if (stats->KillOnce) ++deaths_[stats];
    };
    return s;
  }
  // Deaths that really happened (a later KillCharacter on the dead does nothing).
  int Deaths(const Soldier& s) const {
    auto it = deaths_.find(s.stats);
    return it == deaths_.end() ? 0 : it->second;
  }

  struct Mine {
    MineExplosion* body = nullptr;
    MineExplosion* trigger = nullptr;
    engine::AudioSource* source = nullptr;
  };
  // A mine on the prop layer: a flat box body with its sound, and a trigger sphere child.
  Mine AddMine(Vector3 at, float triggerRadius = 2, float chance = 1) {
    GameObject* body = Obj("Mine").At(at)
                           .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.3f, 0.1f, 0.3f}; })
                           .With<engine::MeshRenderer>()
                           .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })
                           .With<MineExplosion>([chance](MineExplosion& m) {
                             m.blastMask = engine::Physics::AllLayers;
                             m.randomSpawnChance = chance;
                           })
                           .Build();
    Obj("Trigger").With<engine::SphereCollider>([triggerRadius](engine::SphereCollider& s) {
                     s.isTrigger = true;
                     s.radius = triggerRadius;
                   })
        .With<MineExplosion>([chance](MineExplosion& m) {
          m.isRadiusCollider = true;
          m.randomSpawnChance = chance;
        })
        .Build(body->transform());
    Mine m;
    m.body = body->GetComponent<MineExplosion>();
    m.trigger = body->transform()->GetChild(0)->gameObject()->GetComponent<MineExplosion>();
    m.source = body->GetComponent<engine::AudioSource>();
    m.body->explosionFX = Clip("mine blast", 1);
    m.body->beepFx = Clip("beep", 0.1f);
    engine::Physics::SyncTransforms();
    return m;
  }

  engine::Ref<engine::AudioClip> Clip(const std::string& name, float length) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, length));
    return clips.back().get();
  }
  using HitWorld::Clip;

 private:
  std::map<const SpyStats*, int> deaths_;
};

}  // namespace game::testing_hits
