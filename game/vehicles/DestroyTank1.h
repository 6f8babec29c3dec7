#pragma once
// The wreck handler on every tank, the player's and the enemies': swaps the living tank for its
// wreck hull and turret (the turret stays on the wreck or is blown off), lights the fire, voices
// the kill and opens the next objective point. Its caller destroys the living tank right after.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DestroyTank1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DestroyBody;  // the wreck hull; its first child anchors turret and fire
  engine::Ref<engine::GameObject> DestroyedTurret;
  engine::Ref<engine::GameObject> Fire;
  engine::Ref<engine::GameObject> HUD;  // hidden at destruction
  bool SlowMooDestroy = false;          // the kill came from a slow-motion shell
  engine::Ref<engine::GameObject> NextPoint;
  engine::Ref<engine::GameObject> PlayerSpeak;  // the voice line of the kill
  engine::Ref<engine::GameObject> EnableObj;
  engine::Ref<engine::GameObject> DestroyBodyColliderObj;  // not read
  bool Destroyed = false;  // the swap has been made; a tank is wrecked once

  // Virtual so tests can count the calls.
  virtual void DestroyedTank();
  void PlayerSpeakDelay();

 private:
  void BlowTurretOff();
};

}  // namespace game
