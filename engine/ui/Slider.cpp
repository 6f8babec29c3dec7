/*
 * Holds a slider's value to its limits and optional whole steps. Every setter follows the same
 * path: read the kept value, change the state, pass m_Value through Keep again, and notify if the
 * result differs. Reading goes through Keep as well, because content fills the stored fields
 * directly.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"

namespace engine {

float Slider::Keep(float v) const {
  // Clamps first, then rounds: with limits 0..10 and whole numbers, 12.4 becomes 10 and 3.7
  // becomes 4.
  const float k = Mathf::Clamp(v, m_MinValue, m_MaxValue);
  return m_WholeNumbers ? Mathf::Round(k) : k;
}

float Slider::value() const { return Keep(m_Value); }

void Slider::Set(float v, bool notify) {
  const float before = value();
  m_Value = Keep(v);
  const float now = value();
  if (notify && now != before) onValueChanged.Invoke(this, "onValueChanged", now);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetMinValue(float v) {
  const float before = value();
  m_MinValue = v;
  m_Value = Keep(m_Value);
  if (value() != before) onValueChanged.Invoke(this, "onValueChanged", value());
}

void Slider::SetMaxValue(float v) {
  // Must be read before the limit changes, since value() applies the current limits. Lowering the
  // maximum from 10 to 5 with the value at 8 stores 5 and notifies with 5; raising it again does
  // not bring 8 back.
  const float before = value();
  m_MaxValue = v;
  m_Value = Keep(m_Value);
  if (value() != before) onValueChanged.Invoke(this, "onValueChanged", value());
}

void Slider::SetWholeNumbers(bool whole) {
  const float before = value();
  m_WholeNumbers = whole;
  m_Value = Keep(m_Value);
  if (value() != before) onValueChanged.Invoke(this, "onValueChanged", value());
}

KESTREL_COMPONENT(Slider, Selectable) {
  t.Field("minValue", &Slider::m_MinValue);
  t.Field("maxValue", &Slider::m_MaxValue);
  t.Field("wholeNumbers", &Slider::m_WholeNumbers);
  t.Field("value", &Slider::m_Value);
  t.Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
