/*
 * Turns a hit or a collision into a single drop. Both routes call Drop, and the body's own
 * useGravity flag records that it has happened, so no separate state is kept.
 */
#include "game/weapons/AppleFall.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

void AppleFall::Start() { myTransform = transform(); }

void AppleFall::ApplyDamage(float /*damage*/) { Drop(); }

void AppleFall::OnCollisionEnter(const engine::Collision&) { Drop(); }

void AppleFall::Drop() {
  engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  if (body.useGravity) return;  // already falling
  if (auto* source = GetComponent<engine::AudioSource>()) {
    // The pitch follows the time scale: at 0.5 it falls between 0.375 and 0.5.
    source->pitch = engine::Random::Range(0.75f * engine::Time::timeScale, engine::Time::timeScale);
    source->Play();
  }
  body.useGravity = true;
}

KESTREL_COMPONENT(AppleFall, Behaviour) {
  t.Field("myTransform", &AppleFall::myTransform);
  t.Method("ApplyDamage", &AppleFall::ApplyDamage);
}

}  // namespace game
