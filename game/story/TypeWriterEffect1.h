#pragma once
// The reduced typing component: types a text into a label one character per step with the
// object's typing sound, and only stops the sound at the end (no next button, no ok button, no
// first-frame typing).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class TypeWriterEffect1 : public engine::Behaviour {
 public:
  float delay = 0.1f;
  std::string fullText;
  std::string currentText;
  engine::Ref<engine::Text> Text;

  void ShowText(const std::string& text, engine::Text* label);

 private:
  engine::Sequence Typing();
};

}  // namespace game
