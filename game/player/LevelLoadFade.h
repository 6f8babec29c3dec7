#pragma once
// The black full-screen fade that opens a level and, when the player dies, closes it and opens the
// game-over screen.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Image;
}

namespace game {

class LevelLoadFade : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> LevelLoadFadeobj;
  engine::Ref<engine::Image> fadeImage;

  void FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn);
  engine::Sequence DoFadeIn(float fadeLength);
  // Ends in the game-over screen.
  engine::Sequence DoFadeOut(float fadeLength);
};

}  // namespace game
