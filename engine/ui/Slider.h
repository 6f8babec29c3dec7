#pragma once
// A UI slider. The value is kept within minValue..maxValue (and whole when wholeNumbers);
// a change of the value calls onValueChanged with the new value.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable {
 public:
  float value() const;
  void SetValue(float v);             // notifies when the kept value changes
  float minValue() const { return m_MinValue; }
  void SetMinValue(float v);          // re-keeps the value, notifying when it changes
  float maxValue() const { return m_MaxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool whole);

  SliderEvent onValueChanged;

  // Content storage of "value", "minValue", "maxValue", "wholeNumbers"; use the accessors.
  float m_Value = 0;
  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;

 private:
  float Keep(float v) const;
  void Set(float v, bool notify);
};

}  // namespace engine
