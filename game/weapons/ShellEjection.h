#pragma once
// An ejected shell in flight; its flight comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FPSPlayer;
class WeaponBehavior;

class ShellEjection : public engine::Behaviour {
 public:
  // Handed over by the weapon that ejects the shell.
  engine::Ref<engine::GameObject> playerObj;
  bool dzAiming = false;
  engine::Ref<engine::Rigidbody> PlayerRigidbodyComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
  engine::Ref<engine::Rigidbody> RigidbodyComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<engine::GameObject> gunObj;
  int RBPoolIndex = 0;

  virtual void Tick();
  // Starts the shell's flight once the weapon has handed everything over.
  virtual void InitializeShell();
};

}  // namespace game
