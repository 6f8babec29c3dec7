/*
 * Re-enables input on the list panels chosen by its mode flags and, on enabling, has
 * LevelSelection refresh the matching lists. Update repeats only the input part each frame. The
 * panels come from CanvasPanelHandler::Instance, and a singleton that is not set is skipped.
 */
#include "game/frontend/FocusOnNewlyActive.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/LevelSelection.h"

namespace game {

namespace {

// Touches only interactable, so alpha and the raycaster stay as a transition left them.
void MakeListInteractable(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->interactable = true;
}

}  // namespace

void FocusOnNewlyActive::OnEnable() {
  CanvasPanelHandler* panels = CanvasPanelHandler::Instance.get();
  LevelSelection* lists = LevelSelection::Instance.get();
  // The flags are independent, so one component can serve several lists, and either singleton may
  // be absent without stopping the other's part.
  if (SoldierMode) {
    if (panels) MakeListInteractable(panels->LevelSelections);
    if (lists) lists->NewlyActiveLevel();
  }
  if (SniperMode) {
    if (panels) MakeListInteractable(panels->LevelSelectionSniperMode);
    if (lists) lists->SniperNewlyActiveLevel();
  }
  if (TankMode) {
    if (panels) MakeListInteractable(panels->LevelSelectionTankMode);
    if (lists) lists->TankNewlyActiveLevel();
  }
}

// A transition may have locked the group while the panel was shown; the list stays usable.
void FocusOnNewlyActive::Update() { KeepInteractable(); }

void FocusOnNewlyActive::KeepInteractable() {
  CanvasPanelHandler* panels = CanvasPanelHandler::Instance.get();
  if (!panels) return;
  if (SoldierMode) MakeListInteractable(panels->LevelSelections);
  if (SniperMode) MakeListInteractable(panels->LevelSelectionSniperMode);
  if (TankMode) MakeListInteractable(panels->LevelSelectionTankMode);
}

KESTREL_COMPONENT(FocusOnNewlyActive, Behaviour) {
  t.Field("SoldierMode", &FocusOnNewlyActive::SoldierMode);
  t.Field("SniperMode", &FocusOnNewlyActive::SniperMode);
  t.Field("TankMode", &FocusOnNewlyActive::TankMode);
}

}  // namespace game
