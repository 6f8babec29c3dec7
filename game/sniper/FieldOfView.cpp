/*
 * Watches a cone in front of the object and keeps the answer in EnemySeesThePlayer. A coroutine
 * started in Start repeats the check, which gathers colliders within viewRadius, filters them by
 * angle and then confirms them with a ray. The flag is sticky: a sighting sets it, and it is
 * cleared when the player is beyond viewRadius, not on merely leaving the cone.
 */
#include "game/sniper/FieldOfView.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/SurvalanceCamera.h"

namespace game {

namespace {
constexpr float kInterval = 0.7f;
constexpr int kPlayerLayer = 11;
}  // namespace

void FieldOfView::Start() { StartCoroutine(FindTargetsWithDelay()); }

engine::Sequence FieldOfView::FindTargetsWithDelay() {
  for (;;) {
    // Waiting comes first, so the first check happens 0.7 s after Start.
    co_await engine::Wait(kInterval);
    FindVisibleTargets();
  }
}

void FieldOfView::FindVisibleTargets() {
  engine::Transform* self = transform();
  const engine::Vector3 from = self->position();
  for (const auto& hit : engine::Physics::OverlapSphere(from, viewRadius, targetMask)) {
    if (!hit) continue;
    // Set before the angle test, so target may be a collider that lies outside the cone.
    target = hit->transform();
    const engine::Vector3 to = target->position() - from;
    // viewAngle is the full width: 90 accepts less than 45 degrees to either side of forward.
    if (engine::AngleBetween(self->forward(), to) >= viewAngle / 2) continue;
    engine::RaycastHit ray;
    // The mask is inverted, so the ray ignores the layers in obstacleMask and can stop on the
    // others. The nearest collider it meets must be on layer 11 to count.
    if (engine::Physics::Raycast(from, engine::Normalized(to), ray, engine::Magnitude(to), ~obstacleMask.value) &&
        ray.collider && ray.collider->gameObject()->layer == kPlayerLayer) {
      EnemySeesThePlayer = true;
    }
  }
  FPSPlayer* player = FPSPlayer::Instance.get();
  if (!player || engine::Distance(player->transform()->position(), from) <= viewRadius) return;
  // A siren still in its first alarm keeps the sighting.
  auto* camera = GetComponent<SurvalanceCamera>();
  auto* own = GetComponent<engine::AudioSource>();
  // The sighting is held while the siren is enabled, this object's own audio is silent and the
  // alarm time is not yet completed.
  const bool holding = camera && camera->AlarmSound && camera->AlarmSound->enabled() && !(own && own->isPlaying()) &&
                       !camera->AlarmTimeCompleted;
  if (!holding) EnemySeesThePlayer = false;
}

engine::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  // A local angle is offset by the object's yaw. Angle 0 points along +Z and 90 along +X.
  if (!angleIsGlobal) angleInDegrees += transform()->eulerAngles().y;
  const float a = angleInDegrees * 3.14159265358979f / 180.0f;
  return {std::sin(a), 0, std::cos(a)};
}

KESTREL_COMPONENT(FieldOfView, Behaviour) {
  using M = FieldOfView;
  t.Field("viewRadius", &M::viewRadius);
  t.Field("viewAngle", &M::viewAngle);
  t.Field("targetMask", &M::targetMask);
  t.Field("obstacleMask", &M::obstacleMask);
  t.Field("target", &M::target);
  t.Field("EnemySeesThePlayer", &M::EnemySeesThePlayer);
}

}  // namespace game
