/*
 * Finds the control under a screen point. TopmostControlAt starts Visit at each root object, and
 * Visit walks down the tree, replacing the hit whenever a later control also holds the point.
 * PointerCanReach walks the other way, from a component up to its root, and can veto a candidate.
 */
#include "engine/ui/PointerHit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

void Visit(const Transform& t, bool underCanvas, const Vector2& point,
           const std::function<bool(const Component&)>& accepts, Component*& hit) {
  const GameObject* go = t.gameObject();
  // An inactive object ends the walk for its whole subtree.
  if (!go->activeInHierarchy()) return;
  underCanvas = underCanvas || go->GetComponent<Canvas>() != nullptr;
  if (underCanvas) {
    Component* found = nullptr;
    // The first component that passes stands for the object; the rectangle is then tested once.
    for (const auto& c : go->components())
      if (c->IsAlive() && accepts(*c) && PointerCanReach(*c)) {
        found = c.get();
        break;
      }
    if (found && ScreenRectOf(t).Contains(point)) hit = found;  // drawn over what came before
  }
  for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), underCanvas, point, accepts, hit);
}

}  // namespace

bool PointerCanReach(const Component& c) {
  bool groupsApply = true;
  bool raycasterFound = false;
  for (const Transform* t = c.transform(); t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!raycasterFound) {
      if (const GraphicRaycaster* raycaster = go->GetComponent<GraphicRaycaster>()) {
        // Only the nearest raycaster counts, so an enabled one here hides a disabled one further
        // up.
        if (!raycaster->enabled()) return false;
        raycasterFound = true;
      }
    }
    for (const Canvas* canvas : go->GetComponents<Canvas>()) {
      if (!canvas->enabled()) return false;
    }
    // Skips only the groups: canvases further up can still block.
    if (!groupsApply) continue;
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (group->enabled() && !group->blocksRaycasts) return false;
      // Set after the group's own blocking test, so a group that ignores its parents still blocks
      // for itself.
      if (group->ignoreParentGroups) groupsApply = false;
    }
  }
  return true;
}

Component* TopmostControlAt(const Vector2& point, const std::function<bool(const Component&)>& accepts) {
  Component* hit = nullptr;
  // Roots only, because Visit reaches the children itself.
  for (GameObject* go : detail::AllLoadedObjects(false))
    if (!go->transform()->parent()) Visit(*go->transform(), false, point, accepts, hit);
  return hit;
}

}  // namespace engine
