/*
 * Flies an aircraft along its own forward axis and, once Rotate is set, takes it off the spawner's
 * Counter, lights its fire and eases its pitch towards 30 degrees until it meets an object named
 * "Plane" or DestroyIt is set. AircraftsManager holds two tallies: Counter drops when Rotate is
 * first seen, while ActiveAircraft covers the plane from Start to its end. The endings share
 * LeaveTheAir, so the first one counts and later ones do nothing.
 */
#include "game/vehicles/Aircraft.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/AircraftsManager.h"

namespace game {

void Aircraft::Start() { AircraftsManager::ActiveAircraft += 1; }

void Aircraft::Update() {
  const float dt = engine::Time::deltaTime;
  transform()->Translate(engine::Vector3{0, 0, Speed * dt});
  if (Rotate) {
    if (Once) {
      if (HUD) HUD->SetActive(false);
      Once = false;
      AircraftsManager& spawner = *AircraftsManager::Instance;
      spawner.Counter -= 1;
      spawner.AircraftNumber->text = std::to_string(spawner.Counter);
      // Every other downed plane plays its animation.
      if (spawner.Counter % 2 != 0) {
        // Counter is tested after its drop: going from 10 to 9 plays the animation, from 9 to 8
        // doesn't.
        if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->SetEnabled(true);
      }
    }
    if (!DestroyedFire->activeSelf()) DestroyedFire->SetActive(true);
    // On the angles as read back (0..360), as the planes were tuned with.
    engine::Vector3 angles = transform()->localEulerAngles();
    // Closes a share of the gap to 30 each frame: with turningRate 2 and a 0.02 s frame, 0 becomes
    // 1.2, and a reading of 350 becomes 337.2 rather than passing 360. The clamp keeps a long
    // frame from overshooting.
    angles.x += (30 - angles.x) * std::clamp(turningRate * dt, 0.0f, 1.0f);
    transform()->SetLocalEulerAngles(angles);
  }
  if (DestroyIt) DestroyAircraft();
}

bool Aircraft::LeaveTheAir() {
  if (gone_) return false;
  gone_ = true;
  AircraftsManager::ActiveAircraft -= 1;
  return true;
}

void Aircraft::DestroyAircraft() {
  if (!LeaveTheAir()) return;
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->Destroy1Effect();
  if (FPSPlayer::Instance) FPSPlayer::Instance->ExplostionEffect(transform()->position());
  engine::Destroy(gameObject());
}

void Aircraft::HitTheGround(const engine::GameObject& other) {
  // gone_ is tested here as well because the blast below runs before LeaveTheAir; a second contact
  // would otherwise set it off again.
  if (other.GetName() != "Plane" || gone_) return;
  if (Explosion) {
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->RPGBlastEffect();
    engine::Instantiate(Explosion.get(), transform()->position(), engine::kIdentity);
  }
  LeaveTheAir();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->Destroy1Effect();
  if (FPSPlayer::Instance) FPSPlayer::Instance->ExplostionEffect(transform()->position());
  engine::Destroy(gameObject());
}

void Aircraft::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) HitTheGround(*collision.gameObject);
}

void Aircraft::OnTriggerEnter(engine::Collider* other) {
  if (other) HitTheGround(*other->gameObject());
}

void Aircraft::AircraftMissionSuccessful() {
  if (!LeaveTheAir()) return;
  engine::Destroy(gameObject());
}

KESTREL_COMPONENT(Aircraft, Behaviour) {
  using T = Aircraft;
  t.Field("Speed", &T::Speed);
  t.Field("Rotate", &T::Rotate);
  t.Field("turningRate", &T::turningRate);
  t.Field("DestroyedFire", &T::DestroyedFire);
  t.Field("DestroyIt", &T::DestroyIt);
  t.Field("Explosion", &T::Explosion);
  t.Field("HUD", &T::HUD);
  t.Field("Once", &T::Once);
  t.Method("DestroyAircraft", &T::DestroyAircraft);
  t.Method("AircraftMissionSuccessful", &T::AircraftMissionSuccessful);
}

}  // namespace game
