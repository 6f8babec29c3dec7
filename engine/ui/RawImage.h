#pragma once
// A UI image drawn straight from a picture (no sprite slicing): full-screen flashes and overlays.
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class RawImage : public Graphic {
 public:
  Ref<Sprite> texture;
};

}  // namespace engine
