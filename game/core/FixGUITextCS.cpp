/*
 * Chooses which text to shape, the label's own or the component's fixed one, and writes the result
 * back to the label once.
 */
#include "game/core/FixGUITextCS.h"

#include "engine/packages/arabic/ArabicFixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"

namespace game {

KESTREL_COMPONENT(FixGUITextCS, Behaviour) {
  t.Field("text", &FixGUITextCS::text);
  t.Field("tashkeel", &FixGUITextCS::tashkeel);
  t.Field("hinduNumbers", &FixGUITextCS::hinduNumbers);
  t.Field("ConvertNumber", &FixGUITextCS::ConvertNumber);
}

void FixGUITextCS::Start() {
  engine::Ref<engine::Text> label = GetComponent<engine::Text>();
  // ConvertNumber keeps the label's own text and shapes it for Arabic alone; otherwise the text
  // field replaces it in any language.
  if (ConvertNumber) {
    if (Localize::currentLanguage == "Arabic") label->text = engine::arabic::Fix(label->text, tashkeel, hinduNumbers);
  } else {
    label->text = engine::arabic::Fix(text, tashkeel, hinduNumbers);
  }
}

}  // namespace game
