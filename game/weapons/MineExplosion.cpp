/*
 * Runs a mine from placement to removal, with one class serving two objects that isRadiusCollider
 * tells apart: the body, and a child holding the trigger sphere. Contact on the child and damage
 * to the body both end in the same two coroutines on the body, Detonate and DetectDestroyed, which
 * run side by side. The detonated flag keeps either route from starting them twice, triggered
 * picks the timing, and audioPlayed tells the removal loop that the explosion sound has begun.
 * Start has to come first, as it fetches the effects component and the radius that the blast uses.
 */
#include "game/weapons/MineExplosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/LocationDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/PropDamage.h"
#include "game/weapons/StuckObjects.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

constexpr float kUpwardsModifier = 3.0f;
constexpr float kBlastReach = 1.5f;    // times the trigger radius
constexpr float kGroundProbe = 2;
constexpr float kRemoveCheck = 0.5f;

}  // namespace

// The body copies its radius from the child's sphere, so resizing that sphere also resizes the
// blast. A draw above randomSpawnChance removes the object: at 0.25 about one in four stays.
void MineExplosion::Start() {
  WeaponEffectsComponent = PlayerWeaponEffects();
  myTransform = transform();
  if (!isRadiusCollider) {
    radius = engine::Ref<engine::SphereCollider>(GetComponentInChildren<engine::SphereCollider>())->radius;
    AlignToGround();
  }
  // The body and the trigger child each draw for themselves.
  if (engine::Random::value() > randomSpawnChance) engine::Destroy(gameObject());
}

// Probes along the mine's own down axis, not the world's, so a mine placed on a wall finds that
// wall. Without a hit within kGroundProbe the pose stays as placed.
void MineExplosion::AlignToGround() {
  engine::Transform* t = transform();
  if (!engine::Physics::Raycast(t->position(), -t->up(), hitInit, kGroundProbe, initPosMask)) return;
  // Replaces the whole rotation, so any heading set beforehand is lost.
  t->SetRotation(engine::FromToRotation(engine::Vec3::up, hitInit.normal));
  t->SetPosition(hitInit.point);
}

// Only the player, NPCs and rigid bodies set a mine off; other triggers never do.
void MineExplosion::OnTriggerEnter(engine::Collider* other) {
  if (!isRadiusCollider || !other || other->isTrigger) return;
  const int layer = other->gameObject()->layer;
  // Layers 11 and 13 pass without a rigid body; a collider on any other layer needs one attached.
  if (layer != 11 && layer != 13 && !other->attachedRigidbody()) return;
  if (detonated) return;
  detonated = true;
  // From here on the work belongs to the parent: its flags are set so that later damage returns
  // early, and the coroutines run on it because the mesh, sound and box are there.
  MineExplosion& body = *engine::Ref<MineExplosion>(transform()->parent()->GetComponent<MineExplosion>());
  body.triggered = true;
  body.detonated = true;
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  body.StartCoroutine(body.Detonate());
  // A trodden mine is removed once its sound has ended, as one set off by damage is.
  body.StartCoroutine(body.DetectDestroyed());
}

void MineExplosion::ApplyDamage(float /*damage*/) {
  if (isRadiusCollider || detonated) return;
  detonated = true;
  // With the sphere off, a later step cannot start a second detonation; the child's own detonated
  // flag is not set on this route.
  if (auto* sphere = GetComponentInChildren<engine::SphereCollider>()) sphere->SetEnabled(false);
  StartCoroutine(Detonate());
  StartCoroutine(DetectDestroyed());
}

engine::Sequence MineExplosion::Detonate() {
  engine::AudioSource& source = *engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
  if (triggered) {
    if (beepFx) source.PlayOneShot(beepFx);
    co_await engine::Wait(damageDelay);
  }
  engine::Ref<WeaponEffects>(WeaponEffectsComponent)->ExplosionEffect(transform()->position());
  engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>())->SetEnabled(false);
  source.clip = explosionFX;
  // Pitch follows the time scale: at 0.5 it falls between 0.375 and 0.5.
  source.pitch = engine::Random::Range(0.75f * engine::Time::timeScale, engine::Time::timeScale);
  source.Play();
  // Set only after Play, or DetectDestroyed would take the silence before the explosion for its
  // end.
  audioPlayed = true;
  if (!triggered) co_await engine::Wait(damageDelay);
  BlastPass();
}

void MineExplosion::BlastPass() {
  engine::Transform* self = transform();
  const engine::Vector3 centre = self->position();
  engine::Collider* own = GetComponent<engine::Collider>();
  // With a radius of 2 the search reaches 3.
  for (const auto& found : engine::Physics::OverlapSphere(centre, kBlastReach * radius, blastMask)) {
    engine::Collider* c = found.get();
    if (!c || c->transform() == self) continue;
    // Nothing may stand between the target and the mine.
    if (!engine::Physics::Linecast(c->transform()->position(), centre, hit, blastMask)) continue;
    // The line runs from target to mine and must meet the mine's own collider first. That collider
    // therefore has to be enabled and in blastMask; without one, nothing is hurt.
    if (!own || hit.collider.get() != own) continue;
    engine::GameObject& target = *c->gameObject();
    switch (target.layer) {
      case 13:
        if (auto* npc = target.GetComponent<CharacterDamage>()) {
          npc->ApplyDamage(explosionDamage, engine::Vec3::zero, centre, nullptr, false, true, nullptr, 0);
        }
        if (auto* part = target.GetComponent<LocationDamage>()) {
          part->ApplyDamage(explosionDamage, engine::Vec3::zero, centre, nullptr, false, true);
        }
        break;
      case 11:
        FPSPlayer::Instance->ApplyDamage(explosionDamage, nullptr, false);
        break;
      case 0:
        DamageFirstProp<BreakableObject, ExplosiveObject, MineExplosion, AppleFall>(&target, explosionDamage);
        break;
      default:
        break;
    }
    if (auto* body = target.GetComponent<engine::Rigidbody>()) {
      // Scaling by mass cancels the mass in an impulse, so light and heavy bodies gain similar
      // speed.
      body->AddExplosionForce(blastForce * body->mass, centre, radius, kUpwardsModifier, engine::ForceMode::Impulse);
    }
  }
  // Comes after the loop because the line checks need this box.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

// Polls every kRemoveCheck seconds, so removal can trail the end of the sound by up to about half
// a second. A missing audio source counts as finished.
engine::Sequence MineExplosion::DetectDestroyed() {
  for (;;) {
    if (!isRadiusCollider && audioPlayed) {
      auto* source = GetComponent<engine::AudioSource>();
      if (!source || !source->isPlaying()) {
        // Decals and arrows are released while the object still exists, before Destroy takes it.
        ReleaseDecals(*gameObject(), false);
        ReleaseArrows(*gameObject());
        engine::Destroy(gameObject());
        co_return;
      }
    }
    co_await engine::Wait(kRemoveCheck);
  }
}

KESTREL_COMPONENT(MineExplosion, Behaviour) {
  using M = MineExplosion;
  t.Field("WeaponEffectsComponent", &M::WeaponEffectsComponent);
  t.Field("explosionDamage", &M::explosionDamage);
  t.Field("damageDelay", &M::damageDelay);
  t.Field("blastForce", &M::blastForce);
  t.Field("explosionFX", &M::explosionFX);
  t.Field("beepFx", &M::beepFx);
  t.Field("radius", &M::radius);
  t.Field("isRadiusCollider", &M::isRadiusCollider);
  t.Field("blastMask", &M::blastMask);
  t.Field("initPosMask", &M::initPosMask);
  t.Field("myTransform", &M::myTransform);
  t.Field("audioPlayed", &M::audioPlayed);
  t.Field("triggered", &M::triggered);
  t.Field("detonated", &M::detonated);
  t.Field("inPosition", &M::inPosition);
  t.Field("explodePos", &M::explodePos);
  t.Field("randomSpawnChance", &M::randomSpawnChance);
  t.Method("ApplyDamage", &M::ApplyDamage);
  t.Method("AlignToGround", &M::AlignToGround);
  t.Method("Detonate", &M::Detonate);
  t.Method("DetectDestroyed", &M::DetectDestroyed);
}

}  // namespace game
