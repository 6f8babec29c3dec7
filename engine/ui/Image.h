#pragma once
// A UI image: a sprite, its tint and the fill amount of filled bars (clamped to 0..1).
#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  Ref<Sprite> sprite;

  float fillAmount() const { return std::clamp(m_FillAmount, 0.0f, 1.0f); }
  void SetFillAmount(float amount);

  // Content storage of "fillAmount"; use the accessors, which keep it in 0..1.
  float m_FillAmount = 1;
};

}  // namespace engine
