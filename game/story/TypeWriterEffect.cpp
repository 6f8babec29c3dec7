/*
 * Reveals a text in a label one character further at a time, from a coroutine that reads its state
 * from the component's fields. Start either schedules Wait or begins at once with the words of the
 * object's own label. Both routes end in ShowText, which stores text and target and starts Typing.
 * Typing reads fullText, delay and Text afresh at each step, so the target label has to be set
 * before it runs.
 */
#include "game/story/TypeWriterEffect.h"

#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/story/DialogueHandling.h"
#include "game/story/DialogueHandling2.h"
#include "game/story/TypeWriterEffectShared.h"

namespace game {

engine::Text& TypeWriterEffect::OwnLabel() const {
  engine::Text* own = GetComponent<engine::Text>();
  if (!own) throw std::runtime_error("TypeWriterEffect: no label on its own object");
  return *own;
}

void TypeWriterEffect::Start() {
  // A positive wait takes precedence over VideoCutscene: the delayed Wait then starts the typing
  // whatever the flag says.
  if (waitForSeconds > 0)
    Invoke("Wait", waitForSeconds);
  else if (VideoCutscene)
    ShowText(OwnLabel().text, Text.get());
}

void TypeWriterEffect::ShowText(const std::string& text, engine::Text* label) {
  Text = label;
  // Has to come before StartCoroutine, or the earlier typing would go on beside the new one, both
  // reading fullText and writing the label.
  StopAllCoroutines();
  fullText = text;
  currentText = "";
  if (auto* sound = GetComponent<engine::AudioSource>()) {
    // Set before the enable, because enabling is what starts a source with playOnAwake.
    sound->playOnAwake = true;
    sound->SetEnabled(true);
  }
  StartCoroutine(Typing());
}

engine::Sequence TypeWriterEffect::Typing() {
  // The length is read again at each step: a caller emptying `fullText` ends the typing early.
  for (std::size_t i = 0; i <= typed_text::Characters(fullText); ++i) {
    // The loop's bound is inclusive, so "abc" takes four steps: blank, "a", "ab" and "abc".
    currentText = typed_text::Prefix(fullText, i);
    Text->text = currentText;
    if (delay > 0)
      co_await engine::Wait(delay);
    else
      co_await engine::NextFrame();
  }
  // In Chinese the briefing shows its next button from the voice clip instead.
  const std::string language = engine::PlayerPrefs::GetString("Language");
  if (language != "ChineseSimplified" && language != "ChineseTraditional") {
    auto showNext = [](engine::GameObject& next) {
      next.SetActive(true);
      if (auto* anim = next.GetComponent<engine::Animation>()) anim->Play("NextOn");
    };
    if (auto* briefing = GetComponent<DialogueHandling>()) showNext(*briefing->NextButtonObj);
    if (auto* tank = GetComponent<DialogueHandling2>()) showNext(*tank->NextButtonObj);
  }
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
  if (OkButton) OkButton->SetActive(true);
}

void TypeWriterEffect::Wait() {
  Text->SetEnabled(true);
  if (engine::PlayerPrefs::GetString("Language") == "English") {
    delay = 0.05f;
    if (ActiveObj) ActiveObj->SetActive(true);
  } else {
    // Not instant: with no delay Typing still waits one frame for each character.
    delay = 0;
    if (ActiveObj) ActiveObj->SetActive(false);
  }
  engine::Text& own = OwnLabel();
  own.color.a = 1;
  // The words come from this object's label and are typed into Text. ShowText copies them to
  // fullText first, so both may be the same label.
  ShowText(own.text, Text.get());
}

KESTREL_COMPONENT(TypeWriterEffect, Behaviour) {
  t.Field("delay", &TypeWriterEffect::delay);
  t.Field("fullText", &TypeWriterEffect::fullText);
  t.Field("currentText", &TypeWriterEffect::currentText);
  t.Field("Text", &TypeWriterEffect::Text);
  t.Field("VideoCutscene", &TypeWriterEffect::VideoCutscene);
  t.Field("waitForSeconds", &TypeWriterEffect::waitForSeconds);
  t.Field("OkButton", &TypeWriterEffect::OkButton);
  t.Field("ActiveObj", &TypeWriterEffect::ActiveObj);
  t.Method("Wait", &TypeWriterEffect::Wait);
}

}  // namespace game
