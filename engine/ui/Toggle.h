#pragma once
// A UI toggle: on or off; a tap flips it, and a change calls onValueChanged with the new state.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

using ToggleEvent = UIEvent<bool>;

class Toggle : public Selectable {
 public:
  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool on);               // notifies when the state changes
  void SetIsOnWithoutNotify(bool on);

  ToggleEvent onValueChanged;
  Ref<Graphic> graphic;  // the check mark, shown while on

  // What a tap does (and the runner's "click" step): flips the state when the toggle is active,
  // enabled, interactable and reachable by a pointer. True when it took the tap.
  bool Click();

  bool m_IsOn = false;  // content storage of "isOn"; use the accessors
};

}  // namespace engine
