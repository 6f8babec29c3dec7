#include "engine/ui/RectTransform.h"

#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(RectTransform, Component) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Field("pivot", &RectTransform::pivot);
}

}  // namespace engine
