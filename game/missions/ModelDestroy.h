#pragma once
// A destroyable objective model. Only its flags for now; its destruction comes with the level flow.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ModelDestroy : public engine::Behaviour {
 public:
  bool Tanker = false;  // counted by CameraCount and destroyed by bullet hits
  bool Cursor_ChangeColor = false;
  bool PlayerSpeak_WhenFPSPlayerAim = false;
  engine::Ref<engine::GameObject> PlayerSpeak_FPS;

  // Virtual so tests can see the destruction asked for.
  virtual void DestroyModel();
};

}  // namespace game
