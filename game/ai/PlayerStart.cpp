/*
 * Passes the first frame and later updates on to the CharacterStats beside it, which must exist
 * when Start runs.
 */
#include "game/ai/PlayerStart.h"

#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"

namespace game {

void PlayerStart::Start() {
  cStats = GetComponent<CharacterStats>();
  cStats->Init();
}

void PlayerStart::Update() {
  if (cStats) cStats->Tick();
}

KESTREL_COMPONENT(PlayerStart, Behaviour) {
  t.Field("cStats", &PlayerStart::cStats);
}

}  // namespace game
