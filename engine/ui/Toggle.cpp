/*
 * Changes a toggle's state from code or from a tap; a tap goes through SetIsOn, so both notify in
 * the same way.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/PointerHit.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (m_IsOn == on) return;
  // Stored before the event runs, so a listener that reads isOn() sees the new state.
  m_IsOn = on;
  onValueChanged.Invoke(this, "onValueChanged", on);
}

void Toggle::SetIsOnWithoutNotify(bool on) { m_IsOn = on; }

bool Toggle::Click() {
  if (!isActiveAndEnabled() || !IsInteractable() || !PointerCanReach(*this)) return false;
  SetIsOn(!m_IsOn);
  return true;
}

KESTREL_COMPONENT(Toggle, Selectable) {
  t.Field("isOn", &Toggle::m_IsOn);
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
