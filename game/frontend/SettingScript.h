#pragma once
// The in-level settings toggles: sound, music, auto-target and the second fire button. Each
// handler flips its stored value and applies it; nothing is applied when the scene starts.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class SettingScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> AutoTargetButton;  // has the auto-target toggle
  engine::Ref<engine::GameObject> FireButton;        // the HUD's second fire button
  engine::Ref<engine::GameObject> BikeSound, JeepSound, TruckSound;
  engine::Ref<engine::GameObject> AudioListenerScenenode;
  bool first = false;  // the next auto-target call is the echo of the set-up

  void Awake() override;
  void AutoTarget();
  void Sound();
  void Music();
  void TwoShootFunc();
  void FirstFalse();  // called by name 1.5 s after creation
};

}  // namespace game
