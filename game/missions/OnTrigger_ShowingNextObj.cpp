/*
 * Shows the linked object when a collider enters whose own object carries an FPSPlayer; other
 * colliders are ignored and an empty link does nothing.
 */
#include "game/missions/OnTrigger_ShowingNextObj.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/player/FPSPlayer.h"

namespace game {

void OnTrigger_ShowingNextObj::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponent<FPSPlayer>()) return;
  if (engine::GameObject* next = ShowingNextObj.get()) next->SetActive(true);
}

KESTREL_COMPONENT(OnTrigger_ShowingNextObj, Behaviour) {
  t.Field("ShowingNextObj", &OnTrigger_ShowingNextObj::ShowingNextObj);
}

}  // namespace game
