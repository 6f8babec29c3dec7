#pragma once
// The package's button sprite set: the sprites and tints an on-screen button shows when up
// (neutral) and when pressed. Game code recolours the neutral tint (the zoom button goes red
// while aiming) and swaps the sprites.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine::touch {

class TouchButtonSprites : public Component {
 public:
  Ref<Sprite> neutralSprite;
  Ref<Sprite> pressedSprite;
  Color neutralColor{1, 1, 1, 1};
  Color pressedColor{1, 1, 1, 1};
};

}  // namespace engine::touch
