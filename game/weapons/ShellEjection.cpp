#include "game/weapons/ShellEjection.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

void ShellEjection::Tick() {}

void ShellEjection::InitializeShell() {}

KESTREL_COMPONENT(ShellEjection, Behaviour) {
  t.Field("playerObj", &ShellEjection::playerObj);
  t.Field("dzAiming", &ShellEjection::dzAiming);
  t.Field("PlayerRigidbodyComponent", &ShellEjection::PlayerRigidbodyComponent);
  t.Field("WeaponBehaviorComponent", &ShellEjection::WeaponBehaviorComponent);
  t.Field("RigidbodyComponent", &ShellEjection::RigidbodyComponent);
  t.Field("FPSPlayerComponent", &ShellEjection::FPSPlayerComponent);
  t.Field("gunObj", &ShellEjection::gunObj);
  t.Field("RBPoolIndex", &ShellEjection::RBPoolIndex);
}

}  // namespace game
