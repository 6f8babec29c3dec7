/*
 * Counts a prop's hit points down and, once they are gone, hides it and hands over to a coroutine.
 * ApplyDamage does the one-time break and sets `broken`; DetectBroken then polls until the
 * particles are gone and destroys the object.
 */
#include "game/weapons/BreakableObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/weapons/StuckObjects.h"

namespace game {

namespace {
constexpr float kCheckInterval = 0.1f;
}  // namespace

void BreakableObject::Start() {
  breakParticles = GetComponent<engine::ParticleSystem>();
  myTransform = transform();
}

void BreakableObject::ApplyDamage(float damage) {
  hitPoints -= damage;
  // Later hits still lower hitPoints, but `broken` keeps the burst, the sound and the coroutine
  // from starting twice.
  if (hitPoints > 0 || broken) return;
  // The emission rate serves as the burst size: a rate of 24.6 emits 25 particles at once.
  if (breakParticles) breakParticles->Emit(engine::Mathf::RoundToInt(breakParticles->emission.rateOverTime.constant));
  if (auto* source = GetComponent<engine::AudioSource>()) {
    source->pitch = engine::Random::Range(0.95f * engine::Time::timeScale, engine::Time::timeScale);
    source->Play();
  }
  engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>())->SetEnabled(false);
  engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>())->SetEnabled(false);
  // Must be set before the coroutine starts, because its loop tests it on entry.
  broken = true;
  StartCoroutine(DetectBroken());
}

engine::Sequence BreakableObject::DetectBroken() {
  while (broken) {
    // Repeated on every check, so anything that sticks to the prop meanwhile is also released
    // before the object is destroyed.
    ReleaseDecals(*gameObject(), true);
    ReleaseArrows(*gameObject());
    if (breakParticles && breakParticles->particleCount() == 0) {
      engine::Destroy(gameObject());
      co_return;
    }
    co_await engine::Wait(kCheckInterval);
  }
}

KESTREL_COMPONENT(BreakableObject, Behaviour) {
  t.Field("hitPoints", &BreakableObject::hitPoints);
  t.Field("breakParticles", &BreakableObject::breakParticles);
  t.Field("broken", &BreakableObject::broken);
  t.Field("myTransform", &BreakableObject::myTransform);
  t.Method("ApplyDamage", &BreakableObject::ApplyDamage);
  t.Method("DetectBroken", &BreakableObject::DetectBroken);
}

}  // namespace game
