#pragma once
// The shot rig with the parts the effect sequences drive: a muzzle flash with its renderer, muzzle
// and barrel smoke systems, the automatic-fire one-shot and loop sources and their clips, and a
// recorder of the tracers handed to the effects.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/weapons/shot_rig.h"

namespace game::testing_rig {

struct TracerRecorder : RecordingEffects {
  struct Tracer {
    engine::Vector3 direction;
    engine::Vector3 position;
    float dist;
    float swimDist;
  };
  std::vector<Tracer> tracers;
  void BulletTracers(engine::Vector3 direction, engine::Vector3 position, float tracerDist, float tracerDistSwim,
                     bool /*isPlayer*/) override {
    tracers.push_back({direction, position, tracerDist, tracerDistSwim});
  }
};

struct EffectsRig : ShotRig {
  GameObject* muzzle = nullptr;
  engine::MeshRenderer* flash = nullptr;
  engine::ParticleSystem* muzzleSmoke = nullptr;
  engine::ParticleSystem* barrelSmoke = nullptr;
  engine::AudioSource* oneShot = nullptr;
  engine::AudioSource* loop = nullptr;
  TracerRecorder* tracers = nullptr;
  engine::Ref<engine::AudioClip> startClip, loopClip, endClip, finalRound, fire;
};

inline EffectsRig BuildEffectsRig(const std::string& weaponName = "M1911") {
  EffectsRig r;
  static_cast<ShotRig&>(r) = BuildShotRig(weaponName);
  WeaponBehavior& w = *r.weapon;
  w.bulletsLeft = w.bulletsPerClip;  // a full clip: no reload starts by itself
  r.muzzle = Obj("Muzzle").With<engine::MeshRenderer>().Build(w.transform());
  r.flash = r.muzzle->GetComponent<engine::MeshRenderer>();
  r.flash->SetEnabled(false);
  w.muzzleFlash = r.muzzle->transform();
  w.FPmuzzleRenderer = r.flash;
  w.muzzleRendererComponent = r.flash;
  auto smoke = [&](const char* name) {
    GameObject* go = Obj(name).With<engine::ParticleSystem>().Build(w.transform());
    return go->GetComponent<engine::ParticleSystem>();
  };
  r.muzzleSmoke = smoke("MuzzleSmoke");
  r.barrelSmoke = smoke("BarrelSmoke");
  w.muzzleSmokeParticles = r.muzzleSmoke;
  w.barrelSmokeParticles = r.barrelSmoke;

  for (auto** source : {&r.oneShot, &r.loop}) {
    *source = r.weapon->gameObject()->AddComponent<engine::AudioSource>();
    (*source)->playOnAwake = false;
  }
  w.oneShotAudioSource = r.oneShot;
  w.loopAudioSource = r.loop;
  r.startClip = r.Clip("fireStart");
  r.loopClip = r.Clip("fireLoop");
  r.endClip = r.Clip("fireEnd");
  r.finalRound = r.Clip("finalRound");
  r.fire = r.Clip("fire");
  w.fireStartClip = r.startClip;
  w.fireLoopClip = r.loopClip;
  w.fireEndClip = r.endClip;
  w.fireSnd = r.fire;

  r.tracers = r.weapons->AddComponent<TracerRecorder>();
  w.WeaponEffectsComponent = r.tracers;
  return r;
}

}  // namespace game::testing_rig
