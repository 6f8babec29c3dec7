#pragma once
// Steps the objective counters share: the objective panel entry, the done markers, the counter
// text and the closing voice line's wait. A missing piece of the layout is a MissingReference,
// which ends the calling step as a missing scene reference does.
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game::objectives {

// An objective entry in the panel: the tick is its child at index 1, the panel its grandparent.
engine::GameObject& Tick(engine::GameObject& entry);
engine::GameObject& Panel(engine::GameObject& entry);

// The parent of a counter text holds its label; both are shown with the count.
engine::GameObject& Label(engine::Text& left);
void ShowCount(engine::Text& left, int count);

// True when every marker is active in the hierarchy (or there are none); at the first one that is
// not, the next objective point is shown (when set) and the answer is false. Without skipEmpty an
// empty entry is a missing reference.
bool AllDone(const std::vector<engine::Ref<engine::GameObject>>& markers,
             const engine::Ref<engine::GameObject>& collisionPoint, bool skipEmpty);

bool PlayerCanSpeak();       // "PlayerCanSpeak" is 1
bool ChineseLanguage();      // "Language" is "ChineseSimplified" or "ChineseTraditional"
bool SniperLevel(int level);  // "SniperMode" 1 and that "LevelSelected"

// Length in seconds of the voice line on that object: its Chinese clip when asked for, else the
// default one.
float LineLength(engine::GameObject& speakObj, bool chinese);

}  // namespace game::objectives
