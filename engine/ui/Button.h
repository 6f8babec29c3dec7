#pragma once
// A UI button. Click() is what a tap does (and the runner's "click" step): when the button is
// active, enabled and interactable, and no disabled canvas or group that lets pointer hits
// through lies above it, its onClick calls run, each inside the callback guard.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  ButtonClickedEvent onClick;

  // True when the button took the click (its calls ran, whatever they did).
  bool Click();
};

}  // namespace engine
