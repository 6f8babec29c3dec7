#pragma once
// Fades and gates a UI subtree: alpha (kept in 0..1), whether its controls can be used and
// whether it takes pointer hits.
#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return std::clamp(m_Alpha, 0.0f, 1.0f); }
  void SetAlpha(float a);

  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Content storage of "alpha"; use the accessors.
  float m_Alpha = 1;
};

}  // namespace engine
