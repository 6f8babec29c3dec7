#pragma once
// A UI text.
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  Ref<Font> font;                     // may be unset: the default font
  bool resizeTextForBestFit = false;  // shrink to fit the rectangle
};

}  // namespace engine
