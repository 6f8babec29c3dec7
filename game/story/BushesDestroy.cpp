/*
 * Starts a fall animation and a rustle when a collider on layer 16 enters the trigger; other
 * layers are ignored.
 */
#include "game/story/BushesDestroy.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/SoundEffectsHelper.h"

namespace game {

namespace {
constexpr int kPlayerTankLayer = 16;
}  // namespace

void BushesDestroy::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->gameObject()->layer != kPlayerTankLayer) return;
  // The sound does not depend on the Animator: bushes without one still rustle.
  SoundEffectsHelper::Instance->BushesSoundEffect();
  // Enabling the bushes' state machine plays their fall.
  if (auto* fall = gameObject()->GetComponentInChildren<engine::Animator>(true)) fall->SetEnabled(true);
}

KESTREL_COMPONENT(BushesDestroy, Behaviour) {}

}  // namespace game
