/*
 * Launches a projectile with a single push and leaves the blast to ProjectileBlast. The
 * constructor hands the base a fixed set of options; Start then sets the lifetime and applies the
 * push. With no Update here, this class adds no thrust after Start.
 */
#include "game/weapons/grenadierSlug.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"

namespace game {

namespace {
// The flags are positional and their inline names are only comments, so swapping two still
// compiles but changes the blast.
constexpr BlastOptions kSlug{&SoundEffectsHelper::Destroy1Effect, /*playerTakesFalloff=*/true,
                             /*spareDogVictims=*/false, /*alertAgain=*/true, /*blastDeath=*/false,
                             /*tankIsTank1=*/false};
}  // namespace

grenadierSlug::grenadierSlug() : ProjectileBlast(kSlug) {}

// The push is in the slug's own axes: 250 up against 1000 forward aims it about 14 degrees above
// its nose.
void grenadierSlug::Start() {
  engine::Destroy(gameObject(), waitTime);
  // A force for one physics step, not an impulse: up and forward.
  engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->AddRelativeForce(engine::Vector3{0, 250, 1000});
}

KESTREL_COMPONENT(grenadierSlug, Behaviour) {
  using S = grenadierSlug;
  // The members bound here are inherited, as this class declares no fields.
  t.Field<engine::Ref<engine::GameObject>>("explosion", &S::explosion);
  t.Field<float>("waitTime", &S::waitTime);
  t.Field<float>("speed", &S::speed);
  t.Field<engine::Ref<engine::Collider>>("hitCollider", &S::hitCollider);
  t.Field<engine::Ref<engine::Rigidbody>>("hitRigidbody", &S::hitRigidbody);
  t.Field<float>("hitPoints", &S::hitPoints);
  t.Field<float>("initialHitPoints", &S::initialHitPoints);
  t.Field<float>("explosionDamage", &S::explosionDamage);
  t.Field<float>("damageDelay", &S::damageDelay);
  t.Field<float>("explosionDamageAmt", &S::explosionDamageAmt);
  t.Field<float>("blastForce", &S::blastForce);
  t.Field<float>("radius", &S::radius);
  t.Field<engine::LayerMask>("blastMask", &S::blastMask);
  t.Field<engine::LayerMask>("obstructionMask", &S::obstructionMask);
  t.Method("RemoveFromDogSigth", &S::RemoveFromDogSigth);
}

}  // namespace game
