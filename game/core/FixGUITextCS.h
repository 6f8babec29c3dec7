#pragma once
// Shapes a fixed label text for Arabic on its first frame.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class FixGUITextCS : public engine::Behaviour {
 public:
  std::string text;
  bool tashkeel = true;
  bool hinduNumbers = true;
  bool ConvertNumber = false;

  void Start() override;
};

}  // namespace game
