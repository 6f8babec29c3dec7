/*
 * Turns trigger callbacks for the player's collider into water state on the walker. The admission
 * rule declared below and the callbacks use the same PlayerWalkerOf test; enter and stay both lead
 * to Immerse, and exit clears the flags. The volume keeps no state of its own: whether the player
 * was swimming or under on the last step is read back from the walker.
 */
#include "game/player/WaterVolume.h"

#include "engine/physics/TriggerAdmission.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/player/PlayerWalkerOf.h"

namespace game {

namespace {
// The volume acts on the player's body alone: nothing else crossing it needs a pair.
const bool kWaterAdmission = engine::DeclareTriggerAdmission<WaterVolume>(
    [](const engine::Collider& other) { return PlayerWalkerOf(&other) != nullptr; });
}  // namespace

float WaterVolume::SurfaceHeight() const {
  // Walked in place: this runs every physics step while the player is inside.
  for (const auto& owned : gameObject()->components()) {
    // Components that are dead or queued for destruction may still be in the list and must not set
    // the surface.
    if (!owned->IsAlive() || engine::ComponentAccess::DestroyQueued(owned.get())) continue;
    auto* c = dynamic_cast<engine::Collider*>(owned.get());
    // The first enabled trigger in component order decides; later ones are not looked at.
    if (c && c->isTrigger && c->enabled()) return c->bounds().max().y;
  }
  // With no enabled trigger the object's own height serves as the surface.
  return transform()->position().y;
}

void WaterVolume::Immerse(FPSRigidBodyWalker& walker) const {
  const float now = engine::Time::time;
  const engine::Transform* cam = walker.mainCamTransform ? walker.mainCamTransform.get()
                                 : walker.CameraObj        ? walker.CameraObj->transform()
                                                           : nullptr;
  // Without a camera the eye height is estimated from the walker's position and its standing
  // camera height.
  const float camY = cam ? cam->position().y : walker.transform()->position().y + walker.standingCamHeight;
  const float above = camY - SurfaceHeight();

  walker.inWater = true;
  // With the defaults, swimming starts below 0.6 and ends above 0.85. At 0.7 the state stays as it
  // was, so bobbing at the surface does not restart swimStartTime.
  if (!walker.swimming && above < swimHeight) {
    walker.swimming = true;
    walker.swimStartTime = now;
  } else if (walker.swimming && above > swimHeight + wadeMargin) {
    walker.swimming = false;
  }
  const bool under = above < 0;
  // Must come before the next line: belowWater still holds the last step's value here, so the time
  // is stamped only on going under.
  if (under && !walker.belowWater) walker.diveStartTime = now;
  walker.belowWater = walker.holdingBreath = under;
}

void WaterVolume::OnTriggerEnter(engine::Collider* other) { OnTriggerStay(other); }

void WaterVolume::OnTriggerStay(engine::Collider* other) {
  if (FPSRigidBodyWalker* walker = PlayerWalkerOf(other)) Immerse(*walker);
}

void WaterVolume::OnTriggerExit(engine::Collider* other) {
  FPSRigidBodyWalker* walker = PlayerWalkerOf(other);
  if (!walker) return;
  walker->inWater = walker->swimming = walker->belowWater = walker->holdingBreath = false;
}

KESTREL_COMPONENT(WaterVolume, Behaviour) {
  t.Field("swimHeight", &WaterVolume::swimHeight);
  t.Field("wadeMargin", &WaterVolume::wadeMargin);
}

}  // namespace game
