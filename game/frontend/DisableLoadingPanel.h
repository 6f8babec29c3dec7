#pragma once
// A small helper of the loading panel: restores the time scale when the menu starts, and can
// swap the loading panel for the main menu from a button.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DisableLoadingPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> MainMenu;

  void Start() override;

  void DisableLoadingPanelFunc();
  void LoadInterstitial();
};

}  // namespace game
