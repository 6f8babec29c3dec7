/*
 * Writes 0 to the stored "ShowRateUsPanel" value once, when the component starts.
 */
#include "game/frontend/ShowThePanels.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"

namespace game {

void ShowThePanels::Start() { engine::PlayerPrefs::SetInt("ShowRateUsPanel", 0); }

KESTREL_COMPONENT(ShowThePanels, Behaviour) {}

}  // namespace game
