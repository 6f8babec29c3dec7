/*
 * Small lookups and checks with no state of their own, working on the scene hierarchy and the
 * stored preferences. Panel and Label climb through ParentOf, which turns a missing parent into an
 * error naming the object, while AllDone may also show the next point as a side effect.
 */
#include "game/missions/ObjectiveChecks.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace game::objectives {

namespace {

engine::GameObject& ParentOf(engine::GameObject& obj, const char* what) {
  engine::Transform* parent = obj.transform()->parent();
  if (!parent) throw engine::MissingReference("\"" + obj.GetName() + "\" has no " + what);
  return *parent->gameObject();
}

}  // namespace

engine::GameObject& Tick(engine::GameObject& entry) { return *entry.transform()->GetChild(1)->gameObject(); }

engine::GameObject& Panel(engine::GameObject& entry) {
  // If the second climb fails, the error names the entry's parent, not the entry itself.
  return ParentOf(ParentOf(entry, "objective panel"), "objective panel");
}

engine::GameObject& Label(engine::Text& left) { return ParentOf(*left.gameObject(), "label"); }

void ShowCount(engine::Text& left, int count) {
  Label(left).SetActive(true);
  left.text = std::to_string(count);
}

bool AllDone(const std::vector<engine::Ref<engine::GameObject>>& markers,
             const engine::Ref<engine::GameObject>& collisionPoint, bool skipEmpty) {
  // Stops at the first inactive marker: with active, inactive, inactive the second one shows the
  // point and the third is not looked at. With skipEmpty, a list of nothing but empty entries
  // gives true.
  for (const auto& marker : markers) {
    if (skipEmpty && !marker) continue;
    if (marker->activeInHierarchy()) continue;
    if (engine::GameObject* point = collisionPoint.get()) point->SetActive(true);
    return false;
  }
  return true;
}

bool PlayerCanSpeak() { return engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1; }

bool ChineseLanguage() {
  const std::string language = engine::PlayerPrefs::GetString("Language");
  return language == "ChineseSimplified" || language == "ChineseTraditional";
}

bool SniperLevel(int level) {
  return engine::PlayerPrefs::GetInt("SniperMode") == 1 && engine::PlayerPrefs::GetInt("LevelSelected") == level;
}

float LineLength(engine::GameObject& speakObj, bool chinese) {
  // The component must sit on speakObj itself, so callers with an optional voice line have to test
  // their reference before asking for its length.
  auto* line = speakObj.GetComponent<PlayerCharacterSpeak>();
  if (!line) throw engine::MissingReference("\"" + speakObj.GetName() + "\" has no PlayerCharacterSpeak");
  return (chinese ? line->Chinese_TextToSpeak_AudioClip : line->TextToSpeak_AudioClip)->length;
}

}  // namespace game::objectives
