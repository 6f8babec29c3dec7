#pragma once
// A destroyable objective model: a fuel tanker, a generator and the like. Its destruction shows
// the wreck and fire, speaks, switches points on, reports the objective in soldier levels, sweeps
// the soldiers around in sniper levels and lowers the objects left in tank levels.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ModelDestroy : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DestroyBody;  // required
  engine::Ref<engine::GameObject> Fire;
  // The HUD objective line; its grandparent is the objectives panel, child 0 the message.
  engine::Ref<engine::GameObject> Objective_Which_Is_Completed;
  bool Tanker = false;  // any player hit blows it; counted by CameraCount; no objective report
  bool Generator = false;
  bool ActiveActionCam = false;
  bool GunInteriorShow = false;
  bool EnablePointOnStart = false;
  engine::Ref<engine::GameObject> EnablePoint;
  bool DisablePointOnStart = false;
  engine::Ref<engine::GameObject> DisablePoint;
  bool PlayerSpeak_WhenFPSPlayerAim = false;
  engine::Ref<engine::GameObject> PlayerSpeak_FPS;
  bool OnDestroy_PlayerSpeak = false;
  engine::Ref<engine::GameObject> PlayerSpeak;
  bool Cursor_ChangeColor = true;

  void Start() override;
  // Virtual so tests can see the destruction asked for.
  virtual void DestroyModel();
  // Reached by a delayed call by name, after the model's object is gone.
  void Disable_Obj_Panel();
  // For scene events.
  void LevelComplete();
};

}  // namespace game
