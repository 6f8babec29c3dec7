#pragma once
// Base of the UI controls a player can use (buttons, sliders): interactable flag and tints.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Behaviour {
 public:
  ~Selectable() override = 0;

  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  // Its own flag and every enclosing canvas group up to one that ignores its parents.
  bool IsInteractable() const;
};

}  // namespace engine
