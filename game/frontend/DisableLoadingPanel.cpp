#include "game/frontend/DisableLoadingPanel.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

// A level may have been left paused; the menu always runs at normal speed.
void DisableLoadingPanel::Start() { engine::Time::timeScale = 1; }

void DisableLoadingPanel::DisableLoadingPanelFunc() {
  MainMenu->SetActive(true);
  if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void DisableLoadingPanel::LoadInterstitial() {}

KESTREL_COMPONENT(DisableLoadingPanel, Behaviour) {
  t.Field("MainMenu", &DisableLoadingPanel::MainMenu);
  t.Method("DisableLoadingPanelFunc", &DisableLoadingPanel::DisableLoadingPanelFunc);
  t.Method("LoadInterstitial", &DisableLoadingPanel::LoadInterstitial);
}

}  // namespace game
