#pragma once
// The live backdrop behind the main menu: the soldier and the dog seen through their own camera.
// Full-screen panels hide it after a delay (cancelled when it is asked back first), and the dog
// keeps cycling through its idle clips.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PlayerAndFriendly_AnimationHandlingAtMainMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> Dog;
  engine::Ref<engine::GameObject> Env;
  engine::Ref<engine::GameObject> CameraForOtherCanvas;
  engine::Ref<engine::GameObject> CameraForthisCanvas;
  bool ChangeAnimation = true;
  int Count = 0;

  void Start() override;
  void Update() override;

  void DeactiveLiveMainMenu();
  void ActiveLiveMainMenu();
  void DeactiveFunc();
  void ChangeDogAnimation();
};

}  // namespace game
