/*
 * Registers the button's sprite set for reflection, with one sprite and one tint for each of the
 * neutral and pressed states.
 */
#include "engine/packages/touch_controls/TouchButtonSprites.h"

#include "engine/scene/Reflection.h"

namespace engine::touch {

KESTREL_COMPONENT(TouchButtonSprites, Component) {
  t.Field("neutralSprite", &TouchButtonSprites::neutralSprite);
  t.Field("pressedSprite", &TouchButtonSprites::pressedSprite);
  t.Field("neutralColor", &TouchButtonSprites::neutralColor);
  t.Field("pressedColor", &TouchButtonSprites::pressedColor);
}

}  // namespace engine::touch
