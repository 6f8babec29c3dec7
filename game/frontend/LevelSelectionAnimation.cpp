/*
 * Looks up the canvas group once on start, through the parent lookup, and registers the field
 * under its name for reflection.
 */
#include "game/frontend/LevelSelectionAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void LevelSelectionAnimation::Start() { canvasGroup = GetComponentInParent<engine::CanvasGroup>(); }

KESTREL_COMPONENT(LevelSelectionAnimation, Behaviour) { t.Field("canvasGroup", &LevelSelectionAnimation::canvasGroup); }

}  // namespace game
