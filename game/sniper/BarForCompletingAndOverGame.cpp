/*
 * Publishes the bar through a static Instance, set in Start and again by Func one second later, so
 * if two bars start together, the one whose Func runs last holds it.
 */
#include "game/sniper/BarForCompletingAndOverGame.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<BarForCompletingAndOverGame> BarForCompletingAndOverGame::Instance;

KESTREL_STATICS(BarForCompletingAndOverGame) {
  BarForCompletingAndOverGame::Instance = nullptr;
}

void BarForCompletingAndOverGame::Start() {
  Instance = this;
  Invoke("Func", 1);
}

void BarForCompletingAndOverGame::Func() { Instance = this; }

KESTREL_COMPONENT(BarForCompletingAndOverGame, Behaviour) {
  using M = BarForCompletingAndOverGame;
  t.Field("Bar", &M::Bar);
  t.Method("Func", &M::Func);
}

}  // namespace game
