#include "engine/packages/flock/Flock.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::flock {
namespace {
struct HostSlot {
  FlockHost* host = nullptr;
  Ref<Component> owner;
};
HostSlot& Slot() {
  static HostSlot slot;
  return slot;
}
}  // namespace

KESTREL_STATICS(FlockHost) { Slot() = HostSlot{}; }

void FlockHost::Set(FlockHost* host, Component* owner) {
  Slot().host = host;
  Slot().owner = owner;
}

FlockHost* FlockHost::Current() {
  HostSlot& s = Slot();
  return s.owner ? s.host : nullptr;
}

namespace {
constexpr int kMaxChildAmount = 1000;
}  // namespace

void FlockController::Start() {
  flockTarget = transform()->position();
  if (!childPrefab) return;
  // The amount comes from content: a typo must not allocate until memory runs out.
  if (childAmount > kMaxChildAmount) {
    Log::Error("FlockController on \"" + gameObject()->GetName() + "\": childAmount " + std::to_string(childAmount) +
               " is above the limit of " + std::to_string(kMaxChildAmount) + "; the flock has " +
               std::to_string(kMaxChildAmount));
    childAmount = kMaxChildAmount;
  }
  for (int i = 0; i < childAmount; ++i) {
    GameObject* bird = Instantiate(childPrefab.get(), transform()->position(), kIdentity, transform());
    if (!bird) continue;
    birds_.push_back(bird);
    if (auto* child = bird->GetComponent<FlockChild>()) child->controller = this;
  }
}

void FlockController::ManualUpdate() {
  // The target circles the controller so the flock keeps moving.
  phase_ += Time::deltaTime * 0.25f;
  const Vector3 centre = transform()->position();
  flockTarget = centre + Vector3{std::cos(phase_) * roamRadius, 0, std::sin(phase_) * roamRadius};
}

void FlockController::DestroyBirds() {
  for (auto& bird : birds_)
    if (bird) Destroy(bird.get());
  birds_.clear();
  if (FlockHost* host = FlockHost::Current()) host->FlockBirdsDestroyed(this);
}

void FlockChild::Start() {
  if (FlockHost* host = FlockHost::Current()) host->FlockBirdStarted(this);
}

void FlockChild::ManualUpdate() {
  if (!controller) return;
  Transform* t = transform();
  const Vector3 to = controller->flockTarget - t->position();
  if (SqrMagnitude(to) > 0.0001f) t->SetRotation(Slerp(t->rotation(), LookRotation(to), Time::deltaTime * 2));
  t->SetPosition(t->position() + t->forward() * (controller->speed * Time::deltaTime));
}

void FlockChildSound::Start() {
  if (FlockHost* host = FlockHost::Current()) host->FlockBirdSoundStarted(this);
}

void LandingSpot::Start() {
  if (FlockHost* host = FlockHost::Current()) host->FlockLandingStarted(this);
}

KESTREL_COMPONENT(FlockController, Behaviour) {
  t.Field("childPrefab", &FlockController::childPrefab);
  t.Field("childAmount", &FlockController::childAmount);
  t.Field("speed", &FlockController::speed);
  t.Field("roamRadius", &FlockController::roamRadius);
  t.Method("DestroyBirds", &FlockController::DestroyBirds);
}
KESTREL_COMPONENT(FlockChild, Behaviour) { t.Field("controller", &FlockChild::controller); }
KESTREL_COMPONENT(FlockChildSound, Behaviour) { t.Field("muted", &FlockChildSound::muted); }
KESTREL_COMPONENT(LandingSpot, Behaviour) { t.Field("occupied", &LandingSpot::occupied); }

}  // namespace engine::flock
