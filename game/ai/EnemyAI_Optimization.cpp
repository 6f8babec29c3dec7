/*
 * Gathers the soldiers below this object once at start, then a second later begins an endless loop
 * that ticks them in list order.
 */
#include "game/ai/EnemyAI_Optimization.h"

#include "engine/scene/Reflection.h"
#include "game/ai/EnemyAI.h"

namespace game {

void EnemyAI_Optimization::Start() {
  Enemies.clear();
  for (EnemyAI* ai : GetComponentsInChildren<EnemyAI>()) Enemies.push_back(ai);
  Invoke("startCor", 1);
}

void EnemyAI_Optimization::startCor() { StartCoroutine(TickLoop()); }

engine::Sequence EnemyAI_Optimization::TickLoop() {
  for (;;) {
    for (const auto& ai : Enemies) {
      // A reference that resolves to null is skipped, and its entry stays in the list.
      if (EnemyAI* e = ai.get()) e->Tick();
    }
    co_await engine::Wait(0.03f);
  }
}

KESTREL_COMPONENT(EnemyAI_Optimization, Behaviour) {
  t.Field("Enemies", &EnemyAI_Optimization::Enemies);
  t.Method("startCor", &EnemyAI_Optimization::startCor);
  t.Method("TickLoop", &EnemyAI_Optimization::TickLoop);
}

}  // namespace game
