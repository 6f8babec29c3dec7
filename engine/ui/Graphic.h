#pragma once
// Base of the drawn UI elements (images, texts): a tint and whether it takes pointer hits.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  ~Graphic() override = 0;

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

}  // namespace engine
