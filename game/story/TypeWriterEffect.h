#pragma once
// Types a text into a label one character per step, with the typing sound of the object's audio
// source; shows `OkButton` when done. Each ShowText replaces the typing under way.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class TypeWriterEffect : public engine::Behaviour {
 public:
  float delay = 0.1f;
  std::string fullText;
  std::string currentText;
  engine::Ref<engine::Text> Text;
  bool VideoCutscene = false;
  float waitForSeconds = 0;
  engine::Ref<engine::GameObject> OkButton;
  engine::Ref<engine::GameObject> ActiveObj;

  void Start() override;

  void ShowText(const std::string& text, engine::Text* label);
  void Wait();

 private:
  engine::Sequence Typing();
  engine::Text& OwnLabel() const;
};

}  // namespace game
