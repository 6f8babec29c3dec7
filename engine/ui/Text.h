#pragma once
// A UI text.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
};

}  // namespace engine
