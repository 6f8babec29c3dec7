#pragma once
// Hit resolution of every shot that hits (the player's, the sniper rifle's, the turrets' and the
// NPCs'), and the player's impact, tracer and explosion effects. ImpactEffects itself lives in
// HitResolution.cpp. The dispatcher calls and the hit entries are virtual so tests can watch them.
// No effect creates objects: pre-placed effect objects are moved and their systems told to emit.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace game {

class PlayerWeapons;
class WeaponBehavior;
class FPSRigidBodyWalker;
class EnemyAI;
class HitAtBodyPart;

class WeaponEffects : public engine::Behaviour {
 public:
  using Clips = std::vector<engine::Ref<engine::AudioClip>>;
  using GameObjectRef = engine::Ref<engine::GameObject>;
  using ParticlesRef = engine::Ref<engine::ParticleSystem>;

  static engine::Ref<WeaponEffects> Instance;

  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // refreshed at the start of every hit
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  GameObjectRef weaponObj;  // this component's own object

  // One pre-placed impact effect per surface; their children carry the particle systems.
  GameObjectRef dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact, stoneImpact;
  GameObjectRef explosion;
  GameObjectRef explosionObj;
  GameObjectRef waterSplash;
  ParticlesRef rippleEffect, bubblesEffect, splashTrail;
  GameObjectRef impactObj;  // the last hit's effect; a "Usable" hit shows it again
  int impactObjID = 0;
  ParticlesRef npcTracerParticles, playerTracerParticles, bubbleParticles;
  // Bullet-mark pool indexes; marks are switched off.
  std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID, dirtMarksMeleeID,
      metalMarksMeleeID, woodMarksMeleeID;
  int markObjID = 0;
  Clips defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds, glassImpactSounds,
      fleshImpactSounds, stoneImpactSounds;
  Clips defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee, fleshImpactSoundsMelee,
      stoneImpactSoundsMelee;
  engine::Ref<engine::AudioClip> hitSound;  // the last hit's clip; kept when a surface has none
  float hitVolumeAmt = 1.0f;
  ParticlesRef partSys;
  ParticlesRef tracerParticles;
  // Working buffer shared by the impact re-aiming and the tracers; made by Init and on enabling.
  std::vector<engine::Particle> activeParticles;
  int numparticles = 0;
  int numParticlesAlive = 0;
  bool rotateParticle = false;  // the impact particles of this hit follow the surface normal
  float randvel = 0;
  engine::Ref<EnemyAI> EnemyAIObj;
  engine::Ref<HitAtBodyPart> hitAtBodyPart;  // the last body part hit

  virtual void Init();
  void OnEnable() override;
  // Resolves one hit; true when the resolution ran to its end, false when a failure ended it
  // (what was done by then stays done; no effect or sound follows).
  virtual bool ImpactEffects(engine::Collider* hitcol, engine::Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                             engine::Vector3 rayNormal);
  // Emits the system's rounded rate at once; on a re-aimed surface the new particles fly along
  // `direction`.
  void EmitRotatedParticle(engine::ParticleSystem* partSysToRotate, engine::Vector3 direction);
  // Bullet marks are switched off: does nothing.
  virtual void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack);
  // One tracer particle `tracerDist` along the shot, or bubbles behind the point under water.
  virtual void BulletTracers(engine::Vector3 direction, engine::Vector3 position, float tracerDist,
                             float tracerDistSwim, bool isPlayer);
  // Moves the explosion object to the point and emits its systems (it is not switched on here).
  void ExplosionEffect(engine::Vector3 position);
  // The dog forgets the soldier (see KillContract.h).
  void RemoveFromDogSigth(engine::GameObject* obj);

  static constexpr int kParticleBuffer = 256;
};

}  // namespace game
