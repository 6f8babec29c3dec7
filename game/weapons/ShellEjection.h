#pragma once
// A spent cartridge case from the object pool. The firing weapon hands over its links and calls
// InitializeShell: the shell spins, rides on the weapon for a moment (see the release sequence),
// clicks once on its first landing while the HUD shows, and goes back to the pool `shellDuration`
// seconds later through the level dispatcher's Tick.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class ShellEjection : public engine::Behaviour {
 public:
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon that ejected it
  engine::Ref<engine::Rigidbody> RigidbodyComponent;
  engine::Ref<engine::Rigidbody> PlayerRigidbodyComponent;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> gunObj;
  engine::Ref<engine::Transform> gunObjTransform;
  engine::Ref<engine::Transform> lerpShell;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Transform> FPSMainTransform;
  engine::Vector3 tempPos{0, 0, 0};
  engine::Vector3 tempRot{0, 0, 0};
  bool rotated = false;
  std::vector<engine::Ref<engine::AudioClip>> shellSounds;  // landing clicks, one picked at random
  bool parentState = true;  // still riding on the weapon
  bool soundState = true;   // the landing click is still to come
  float shellRotateUp = 0;
  float shellRotateSide = 0;
  float shellRemovalTime = 0;
  int shellDuration = 0;
  float startTime = 0;
  int shellPoolIndex = 0;
  int RBPoolIndex = 0;
  bool dzAiming = false;  // the weapon was aimed in the dead zone when it fired

  virtual void Tick();
  // Starts the shell's flight once the weapon has handed everything over.
  virtual void InitializeShell();
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // One step a frame until the shell leaves the weapon.
  engine::Sequence ReleaseShell();
  void Detach();
  bool HudShown() const;
};

}  // namespace game
