/*
 * Keeps a projectile under thrust, with the blast left to ProjectileBlast. Start has to run before
 * Update can push, since it looks up the Rigidbody kept in body_. It also schedules the object's
 * destruction after waitTime, so a rocket that hits nothing still goes away.
 */
#include "game/weapons/rocket.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"

namespace game {

namespace {
// Each of the five flags is the reverse of its counterpart in the slug's options.
constexpr BlastOptions kRocket{&SoundEffectsHelper::RocketBlastEffect, /*playerTakesFalloff=*/false,
                               /*spareDogVictims=*/true, /*alertAgain=*/false, /*blastDeath=*/true,
                               /*tankIsTank1=*/true};
}  // namespace

rocket::rocket() : ProjectileBlast(kRocket) {}

void rocket::Start() {
  engine::Destroy(gameObject(), waitTime);
  body_ = GetComponent<engine::Rigidbody>();
}

// The speed field is a force along the rocket's own z axis, not a velocity, so the thrust turns
// with the rocket.
void rocket::Update() {
  // Thrust per rendered frame; a rocket without a body has nothing to push.
  if (body_) body_->AddRelativeForce(engine::Vector3{0, 0, speed});
}

KESTREL_COMPONENT(rocket, Behaviour) {
  using R = rocket;
  // The body_ member is not bound here, because Start finds it on the rocket's own object.
  t.Field<float>("speed", &R::speed);
  t.Field<engine::Ref<engine::GameObject>>("explosion", &R::explosion);
  t.Field<float>("waitTime", &R::waitTime);
  t.Field<engine::Ref<engine::Collider>>("hitCollider", &R::hitCollider);
  t.Field<engine::Ref<engine::Rigidbody>>("hitRigidbody", &R::hitRigidbody);
  t.Field<float>("hitPoints", &R::hitPoints);
  t.Field<float>("initialHitPoints", &R::initialHitPoints);
  t.Field<float>("explosionDamage", &R::explosionDamage);
  t.Field<float>("damageDelay", &R::damageDelay);
  t.Field<float>("explosionDamageAmt", &R::explosionDamageAmt);
  t.Field<float>("blastForce", &R::blastForce);
  t.Field<float>("radius", &R::radius);
  t.Field<engine::LayerMask>("blastMask", &R::blastMask);
  t.Field<engine::LayerMask>("obstructionMask", &R::obstructionMask);
  t.Method("RemoveFromDogSigth", &R::RemoveFromDogSigth);
}

}  // namespace game
