#pragma once
// The player's first dispatcher: initialises every player component in one fixed order on its
// first frame, then ticks look, camera, weapons, dog and the ally soldier every frame, the player
// and weapons after every frame, and the walker every physics step.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class InputControl;
class FPSPlayer;
class Ironsights;
class FPSRigidBodyWalker;
class DragRigidbody;
class PainDirectionIndicator;
class PlayerWeapons;
class GunSway;
class ReconfigureBlueprint;
class MovePlayerAndCamera;
class SmoothMouseLook;
class WeaponBehavior;
class DogScript;
class DogSigth;
class ButtonScript;
class WeaponPivot;
class CameraControl;
class Footsteps;
class LeanColliderDamage;
class PainFade;
class WeaponEffects;
class OrnObjectPool;
class EnemyAI;

class OptimizeCodeForPlayer : public engine::Behaviour {
 public:
  // The first live player dispatcher; a second one in the same scene initialises nothing.
  static engine::Ref<OptimizeCodeForPlayer> instance;

  engine::Ref<InputControl> inputControl;
  engine::Ref<FPSPlayer> fpsPlayer;
  engine::Ref<Ironsights> ironSights;
  engine::Ref<FPSRigidBodyWalker> fpsRigidBodyWalker;
  engine::Ref<DragRigidbody> dragRigidbody;
  engine::Ref<PainDirectionIndicator> painDirectionIndicator;
  engine::Ref<PlayerWeapons> playerWeapons;
  engine::Ref<GunSway> gunSway;
  engine::Ref<ReconfigureBlueprint> reconfigureBlueprint;
  engine::Ref<MovePlayerAndCamera> movePlayerAndCamera;
  engine::Ref<SmoothMouseLook> smoothMouseLook;
  std::vector<engine::Ref<WeaponBehavior>> weaponBehaviour;  // every weapon's Init appends it
  engine::Ref<DogScript> dogScript;
  engine::Ref<DogSigth> dogSigth;
  engine::Ref<ButtonScript> buttonScript;
  engine::Ref<WeaponPivot> weaponPivot;
  engine::Ref<CameraControl> cameraControl;
  engine::Ref<Footsteps> footsteps;
  engine::Ref<LeanColliderDamage> leanColliderDamage;
  engine::Ref<PainFade> painFade;
  engine::Ref<WeaponEffects> weaponEffects;
  engine::Ref<OrnObjectPool> objectPolling;
  engine::Ref<EnemyAI> FriendlyPlayer;  // optional ally soldier
  bool Zoom = false;                    // shared aiming-down-the-sights flag

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
};

}  // namespace game
