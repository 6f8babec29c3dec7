#pragma once
// Reveals a text word by word, one step per WriteText call (bound in the scene, for instance to
// an animation event), into the label of the tank briefing on the same object. With `Erasebool`
// the text starts over once after it is complete.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class DialogueHandling2;

class TypeWriterEffectScript2 : public engine::Behaviour {
 public:
  std::string fullText = "The text you want shown on screen with typewriter effect.";
  float wordsPerSecond = 2;
  float timeElapsed = 0;
  // The tank briefing on the own object, taken on the first frame.
  engine::Ref<DialogueHandling2> dialogueHandling;
  bool Erasebool = false;
  std::string textShownOnScreen;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::string> SingleWord;
  int CounterForSpeak = 0;

  void Start() override;
  void WriteText();
  // The text before the position where k minus the spaces counted so far is 0 or less; the whole
  // text (after the erase, when armed) once the scan reaches the end.
  std::string GetWords(const std::string& text, int k);
  void Erase();
  void StringForSpeaking() {}

 private:
  engine::Text& Label() const;
};

}  // namespace game
