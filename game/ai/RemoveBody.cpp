#include "game/ai/RemoveBody.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace game {

// Switching the component off and on again restarts the wait; with a stay time of 0 the first
// update already destroys the object.
void RemoveBody::OnEnable() { enabledTime = engine::Time::time; }

void RemoveBody::Update() {
  if (engine::Time::time - enabledTime >= bodyStayTime) engine::Destroy(gameObject());
}

KESTREL_COMPONENT(RemoveBody, Behaviour) {
  t.Field("bodyStayTime", &RemoveBody::bodyStayTime);
}

}  // namespace game
