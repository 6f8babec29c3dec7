/*
 * Keeps the scrollbar's value within 0..1 on both write and read, since content fills m_Value
 * directly through the field registered below.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"

namespace engine {

float Scrollbar::value() const { return Mathf::Clamp01(m_Value); }

void Scrollbar::SetValue(float v) {
  // Compares kept values: SetValue(1.5) on a bar already at 1 stores 1 and notifies nobody.
  const float before = value();
  m_Value = Mathf::Clamp01(v);
  if (value() != before) onValueChanged.Invoke(this, "onValueChanged", value());
}

void Scrollbar::SetValueWithoutNotify(float v) { m_Value = Mathf::Clamp01(v); }

KESTREL_COMPONENT(Scrollbar, Selectable) {
  t.Field("value", &Scrollbar::m_Value);
  t.Field("size", &Scrollbar::size);
  t.Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace engine
