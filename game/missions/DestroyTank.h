#pragma once
// A tank or flak gun placed as a soldier-level objective. Rockets, slugs and drum blasts destroy
// it: the intact model goes, the wrecks and fire show, the wrecks may be thrown, the blast sweeps
// the soldiers around, and the target leaves the shootable layers.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DestroyTank : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DestroyBody;     // required
  engine::Ref<engine::GameObject> DestroyedTurret;  // required
  engine::Ref<engine::GameObject> Fire;
  engine::Ref<engine::GameObject> ArrowObj;
  bool BlastForce = false;
  engine::Ref<engine::GameObject> EnablePoint;
  bool PlayerSpeakOnDestroy = false;
  engine::Ref<engine::GameObject> PlayerSpeak;
  engine::Ref<engine::GameObject> DestroyObj;
  bool Destroyed = false;  // the crosshair reads it

  // No guard: a second call runs everything again. Virtual so tests can count the calls.
  virtual void DestroyedTank();
  // Reached by a delayed call by name, after the wrecks were thrown.
  void DeactiveObj();
};

}  // namespace game
