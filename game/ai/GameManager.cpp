/*
 * Registers the settings by name and does nothing else: the class has no Start or Update, so
 * nothing here acts on the values or changes them from frame to frame.
 */
#include "game/ai/GameManager.h"

#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"

namespace game {

KESTREL_COMPONENT(GameManager, Behaviour) {
  t.Field("selectedUnit", &GameManager::selectedUnit);
  t.Field("playerTeam", &GameManager::playerTeam);
  t.Field("unitControls", &GameManager::unitControls);
  t.Field("doubleClick", &GameManager::doubleClick);
  t.Field("overUIElement", &GameManager::overUIElement);
  t.Field("cameraMover", &GameManager::cameraMover);
  t.Field("cameraSpeed", &GameManager::cameraSpeed);
  t.Field("ignorePlayer", &GameManager::ignorePlayer);
}

}  // namespace game
