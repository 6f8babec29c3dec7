#include "game/ai/ChaseBehavior.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyVoiceManager.h"

namespace game {

void ChaseBehavior::Init(EnemyAI* ai) { enAI_main = ai; }

// The run itself; the stuck watch comes with the full chase.
void ChaseBehavior::ChaseBehaviour() {
  EnemyAI& ai = *enAI_main;
  if (ai.PlayerSoldier) return;
  CharacterStats& stats = *ai.charStats;
  if (CharacterStats* tgt = ai.target.get()) {
    stats.MoveToPosition(tgt->transform()->position());
    stats.run = true;
    OfferVoice(VoiceType::chassing, &ai);
  } else if (!ai.goToPos) {
    stats.MoveToPosition(ai.lastKnownPosition);
    stats.run = true;
    ai.goToPos = true;
    OfferVoice(VoiceType::chassing, &ai);
  }

  if (ai.sightRaycasts()) return;
  if (CharacterStats* tgt = ai.target.get()) {
    // Run on to the exact spot where the target was last seen.
    ai.lastKnownPosition = tgt->transform()->position();
    ai.target = nullptr;
  } else if (engine::Distance(transform()->position(), ai.lastKnownPosition) <= 2) {
    _timerTillNewBehaviour += engine::Time::deltaTime;
    if (_timerTillNewBehaviour > delayTillNewBehaviour) {
      ai.AI_State_Search();
      _timerTillNewBehaviour = 0;
    }
  }
}

void ChaseBehavior::GoTowardsPlayer() {}

void ChaseBehavior::GoTowardsPosition(engine::Vector3 position) {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  stats.MoveToPosition(position);
  stats.alert = true;
  stats.run = true;
  if (engine::Distance(transform()->position(), position) <= 3.5f) ai.AI_State_Search();
}

void ChaseBehavior::InstantlyTurn(engine::Vector3) {}

KESTREL_COMPONENT(ChaseBehavior, Behaviour) {
  t.Field("enAI_main", &ChaseBehavior::enAI_main);
  t.Field("delayTillNewBehaviour", &ChaseBehavior::delayTillNewBehaviour);
  t.Field("_timerTillNewBehaviour", &ChaseBehavior::_timerTillNewBehaviour);
}

}  // namespace game
