#pragma once
// Hit resolution of every shot that hits (the player's, the sniper rifle's, the turrets' and the
// NPCs'), and the player's impact effects. ImpactEffects itself lives in HitResolution.cpp.
// The dispatcher calls and the hit entries are virtual so tests can watch them.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
class ParticleSystem;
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
  // Emits the system's rounded rate at once.
  void EmitRotatedParticle(engine::ParticleSystem* partSysToRotate, engine::Vector3 direction);
  // Bullet marks are switched off: does nothing.
  virtual void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack);
  // One tracer from `position` along `direction`, visible beyond `tracerDist` (`tracerDistSwim`
  // under water).
  virtual void BulletTracers(engine::Vector3 direction, engine::Vector3 position, float tracerDist,
                             float tracerDistSwim, bool isPlayer);
};

}  // namespace game
