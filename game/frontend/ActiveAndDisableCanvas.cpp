/*
 * Zeroes both stored choices at scene start, so an earlier SnowButton or HillButton press does not
 * carry over.
 */
#include "game/frontend/ActiveAndDisableCanvas.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"

namespace game {

void ActiveAndDisableCanvas::Start() {
  engine::PlayerPrefs::SetInt("Snow", 0);
  engine::PlayerPrefs::SetInt("Hill", 0);
}

KESTREL_COMPONENT(ActiveAndDisableCanvas, Behaviour) {}

}  // namespace game
