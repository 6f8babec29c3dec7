/*
 * Clamps the fill amount when code sets it and registers the sprite and fill amount for content.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/Reflection.h"

namespace engine {

void Image::SetFillAmount(float amount) { m_FillAmount = std::clamp(amount, 0.0f, 1.0f); }

KESTREL_COMPONENT(Image, Graphic) {
  t.Field("sprite", &Image::sprite);
  t.Field("fillAmount", &Image::m_FillAmount);
}

}  // namespace engine
