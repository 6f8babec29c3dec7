/*
 * Types a given text into a given label, started by ShowText alone: it records both, ends the
 * typing under way and starts a coroutine that rewrites the label with a longer prefix at each
 * step. The typing sound is switched off after the last step's wait.
 */
#include "game/story/TypeWriterEffect1.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/story/TypeWriterEffectShared.h"

namespace game {

void TypeWriterEffect1::ShowText(const std::string& text, engine::Text* label) {
  Text = label;
  StopAllCoroutines();
  fullText = text;
  currentText = "";
  // Unlike the briefings' typer the sound is only switched on, not set to play when enabled.
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->SetEnabled(true);
  StartCoroutine(Typing());
}

engine::Sequence TypeWriterEffect1::Typing() {
  // The bound is inclusive: a two-character text takes three steps, the first of them blank.
  for (std::size_t i = 0; i <= typed_text::Characters(fullText); ++i) {
    currentText = typed_text::Prefix(fullText, i);
    Text->text = currentText;
    if (delay > 0)
      co_await engine::Wait(delay);
    else
      co_await engine::NextFrame();
  }
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
}

KESTREL_COMPONENT(TypeWriterEffect1, Behaviour) {
  t.Field("delay", &TypeWriterEffect1::delay);
  t.Field("fullText", &TypeWriterEffect1::fullText);
  t.Field("currentText", &TypeWriterEffect1::currentText);
  t.Field("Text", &TypeWriterEffect1::Text);
}

}  // namespace game
