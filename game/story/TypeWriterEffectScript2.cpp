/*
 * Reveals a text by words according to the time added up over its calls. WriteText turns that time
 * into a word count, lets GetWords cut the text there and puts the piece through the Arabic fixer
 * into the label found by Label. The briefing reference has to be set before the first WriteText,
 * by Start or by the scene, or Label throws.
 */
#include "game/story/TypeWriterEffectScript2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/packages/arabic/ArabicFixer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/story/DialogueHandling2.h"
#include "game/story/TypeWriterEffectShared.h"

namespace game {

void TypeWriterEffectScript2::Start() {
  // A reference set in the scene stays when the object has no briefing of its own.
  if (auto* briefing = GetComponent<DialogueHandling2>()) dialogueHandling = briefing;
}

engine::Text& TypeWriterEffectScript2::Label() const {
  DialogueHandling2* briefing = dialogueHandling.get();
  if (!briefing) throw engine::MissingReference("TypeWriterEffectScript2: no tank briefing on '" + GetName() + "'");
  engine::GameObject* obj = briefing->TextObj.get();
  auto* label = obj ? obj->GetComponent<engine::Text>() : nullptr;
  if (!label) throw engine::MissingReference("TypeWriterEffectScript2: the briefing's TextObj has no label");
  return *label;
}

void TypeWriterEffectScript2::WriteText() {
  timeElapsed += engine::Time::deltaTime;
  // The cast drops the fraction: at 2 words per second, 1.4 s gives 2.8 and so k = 2.
  const int k = static_cast<int>(timeElapsed * wordsPerSecond);
  // This may run Erase, which zeroes the time; the full text is still written below and stays
  // until the next call.
  const std::string words = GetWords(fullText, k);
  Label().text = engine::arabic::Fix(words, true, true);
}

std::string TypeWriterEffectScript2::GetWords(const std::string& text, int k) {
  int spaces = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') ++spaces;
    // Cuts before the k-th space: for "a b c", k = 1 gives "a", k = 2 gives "a b" and k = 0 gives
    // nothing. No space follows the last word, so k = 3 leaves the loop and returns everything.
    if (k - spaces <= 0) return text.substr(0, i);
  }
  if (Erasebool) Erase();
  return text;
}

void TypeWriterEffectScript2::Erase() {
  // Clearing the flag keeps the restart to one; the next time the text completes it stays.
  Erasebool = false;
  timeElapsed = 0;
  Label().text = "";
}

KESTREL_COMPONENT(TypeWriterEffectScript2, Behaviour) {
  t.Field("fullText", &TypeWriterEffectScript2::fullText);
  t.Field("wordsPerSecond", &TypeWriterEffectScript2::wordsPerSecond);
  t.Field("timeElapsed", &TypeWriterEffectScript2::timeElapsed);
  t.Field("dialogueHandling", &TypeWriterEffectScript2::dialogueHandling);
  t.Field("Erasebool", &TypeWriterEffectScript2::Erasebool);
  t.Field("textShownOnScreen", &TypeWriterEffectScript2::textShownOnScreen);
  t.Field("audioSource", &TypeWriterEffectScript2::audioSource);
  t.Field("SingleWord", &TypeWriterEffectScript2::SingleWord);
  t.Field("CounterForSpeak", &TypeWriterEffectScript2::CounterForSpeak);
  t.Method("WriteText", &TypeWriterEffectScript2::WriteText);
  t.Method("Erase", &TypeWriterEffectScript2::Erase);
  t.Method("StringForSpeaking", &TypeWriterEffectScript2::StringForSpeaking);
}

}  // namespace game
