#pragma once
// A UI scrollbar: a value 0..1 (0 the bottom or left end) and the handle's size; a change of the
// value calls onValueChanged with the new value.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable {
 public:
  float value() const;
  void SetValue(float v);  // kept within 0..1; notifies when the kept value changes
  void SetValueWithoutNotify(float v);

  float size = 0.2f;  // the handle's share of the bar, 0..1
  SliderEvent onValueChanged;

  float m_Value = 0;  // content storage of "value"; use the accessors
};

}  // namespace engine
