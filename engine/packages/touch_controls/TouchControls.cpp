/*
 * Keeps the cursor's lock and visibility in a system of the current World, so the state belongs to
 * that world. Without a world the setters do nothing and the getters answer the defaults, unlocked
 * and visible.
 */
#include "engine/packages/touch_controls/TouchControls.h"

#include "engine/scene/World.h"

namespace engine::touch {
namespace {

struct CursorState : System {
  bool locked = false;
  bool visible = true;
};

CursorState* Cursor() {
  World* w = World::Current();
  return w ? &w->GetSystem<CursorState>() : nullptr;
}

}  // namespace

void TouchControls::SetCursorLocked(bool locked) {
  if (CursorState* c = Cursor()) c->locked = locked;
}

bool TouchControls::IsCursorLocked() {
  const CursorState* c = Cursor();
  return c && c->locked;
}

void TouchControls::SetCursorVisible(bool visible) {
  if (CursorState* c = Cursor()) c->visible = visible;
}

bool TouchControls::IsCursorVisible() {
  const CursorState* c = Cursor();
  return !c || c->visible;
}

}  // namespace engine::touch
