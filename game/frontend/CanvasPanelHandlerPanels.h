#pragma once
// The panel steps the main-menu handler repeats: show, hide, open (object, transition, alpha and
// pointer input on) and reset a panel's transition.
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class TweenAnimation;
}

namespace game {

class FadeCanvas;

namespace panels {

void ClickSound();
FadeCanvas& PanelFade(const engine::Ref<engine::GameObject>& panel);  // throws when the panel has none
void ShowPanel(const engine::Ref<engine::GameObject>& panel);
void HidePanel(const engine::Ref<engine::GameObject>& panel);
void OpenPanel(const engine::Ref<engine::GameObject>& panel);
void ResetPanelTransition(const engine::Ref<engine::GameObject>& panel);
std::vector<engine::TweenAnimation*> PanelTweens(const std::vector<engine::Ref<engine::GameObject>>& objects);

}  // namespace panels
}  // namespace game
