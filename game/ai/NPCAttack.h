#pragma once
// An NPC's weapon: the fire-rate gate, bursts, the shot ray with its damage by layer, the shot
// sound and the muzzle flash.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class AIR;
class FPSRigidBodyWalker;
class WeaponEffects;

class NPCAttack : public engine::Behaviour {
 public:
  engine::Ref<AIR> AIComponent;
  engine::Ref<WeaponEffects> WeaponEffectsComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalker;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> myTransform;
  engine::Vector3 targetPos{0, 0, 0};
  float range = 100;
  float inaccuracy = 0.5f;
  float fireRate = 0.097f;  // seconds between shots
  int burstShots = 0;
  int randomShots = 0;
  float force = 20;
  float damage = 10;
  bool isMeleeAttack = false;
  float damageAmt = 0;
  bool doneShooting = true;  // no burst runs
  int shotsFired = 0;
  bool randBurstState = false;
  int randShotsAmt = 0;
  bool shooting = false;  // a shot was fired and the fire interval runs
  bool reloading = false;
  bool mFlashState = false;  // a shot waits for its muzzle flash
  engine::Vector3 rayOrigin{0, 0, 0};
  engine::Vector3 targetDir{0, 0, 0};
  std::vector<engine::RaycastHit> hits;
  bool hitObject = false;
  engine::Ref<engine::Renderer> muzzleFlash;
  engine::Ref<engine::Transform> muzzleFlashTransform;
  engine::Ref<engine::AudioClip> firesnd;
  float fireFxRandPitch = 0.86f;  // lowest pitch of the shot sound
  engine::Ref<engine::AudioSource> aSource;
  float shootStartTime = 0;

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // One shot when the fire interval allows it; the burst step fires the rest of a burst.
  void Fire();
  void FireOneShot();

 private:
  // The burst goes on only while the target is the player, the lean object or a live NPC.
  bool TargetStillThere() const;
};

}  // namespace game
