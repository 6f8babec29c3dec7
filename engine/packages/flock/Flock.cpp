/*
 * Flies spawned birds around a moving target, seats some of them on landing spots and plays their
 * sounds. The controller moves flockTarget; a bird steers for it unless its landingSpot is set,
 * and the sound component picks its clip by that same reference. A spot and its bird point at each
 * other, and LandingSpot::ManualUpdate makes and breaks that link. Birds, sounds and spots report
 * to the current FlockHost in Start, so a host must be set before then to receive them.
 */
#include "engine/packages/flock/Flock.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::flock {
namespace {
// The host is a plain pointer that cannot tell when its object is gone, so the owner reference
// beside it stands for its lifetime.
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
  // Gives the birds a target until the first ManualUpdate moves it onto the circle.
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
  // The angle grows by 0.25 radians per second, so a lap takes about 25 seconds (2 * pi / 0.25)
  // whatever roamRadius is.
  const Vector3 centre = transform()->position();
  flockTarget = centre + Vector3{std::cos(phase_) * roamRadius, 0, std::sin(phase_) * roamRadius};
}

void FlockController::destroyBirds() {
  for (auto& bird : birds_)
    if (bird) Destroy(bird.get());
  birds_.clear();
  childAmount = 0;
  if (FlockHost* host = FlockHost::Current()) host->FlockBirdsDestroyed(this);
}

// Reaches only the birds spawned so far, so a call before Start has no effect.
void FlockController::EnableSoundOfChilds() {
  for (auto& bird : birds_)
    if (bird)
      if (auto* sound = bird->GetComponent<FlockChildSound>()) sound->SoundEnable = true;
}

void FlockChild::Start() {
  if (FlockHost* host = FlockHost::Current()) host->FlockBirdStarted(this);
}

void FlockChild::ManualUpdate() {
  Transform* t = transform();
  if (LandingSpot* spot = landingSpot.get()) {
    t->SetPosition(spot->transform()->position());
    return;
  }
  if (!controller) return;
  const Vector3 to = controller->flockTarget - t->position();
  // Turns by a share of the remaining angle, 4% in a 0.02 s frame, so the bird curves toward the
  // target. Within 0.01 units of it the direction is too short to steer by, and the bird keeps its
  // heading.
  if (SqrMagnitude(to) > 0.0001f) t->SetRotation(Slerp(t->rotation(), LookRotation(to), Time::deltaTime * 2));
  t->SetPosition(t->position() + t->forward() * (controller->speed * Time::deltaTime));
}

bool (*FlockChildSound::soundsAllowed)() = nullptr;
float (*LandingSpotController::scareDelayMax)() = nullptr;

void FlockChildSound::Start() {
  if (FlockHost* host = FlockHost::Current()) host->FlockBirdSoundStarted(this);
}

void FlockChildSound::ManualUpdate() {
  // Returning before the countdown means that silenced time does not count toward the next sound.
  if (!SoundEnable || muted || (soundsAllowed && !soundsAllowed())) return;
  // A negative wait_ asks for a new draw: with soundInterval 6 the pause is 3 to 12 seconds.
  if (wait_ < 0) wait_ = Random::Range(0.5f, 2.0f) * soundInterval;
  wait_ -= Time::deltaTime;
  if (wait_ > 0) return;
  // Reset before the clip is looked up, so a missing source or clip also costs a full pause
  // instead of a retry on each update.
  wait_ = -1;
  auto* bird = GetComponent<FlockChild>();
  const Ref<AudioClip>& clip = bird && bird->flying() ? flightSound : idleSound;
  auto* source = GetComponent<AudioSource>();
  if (source && clip) source->PlayOneShot(clip);
}

void LandingSpot::Start() {
  if (!controller && transform()->parent())
    controller = transform()->parent()->gameObject()->GetComponent<LandingSpotController>();
  if (FlockHost* host = FlockHost::Current()) host->FlockLandingStarted(this);
}

void LandingSpot::ManualUpdate() {
  LandingSpotController* c = controller.get();
  if (!landingChild && !occupied && c && c->landOnStart && c->_flock) {
    // Catch a bird of the flock that is neither sitting nor scared off.
    for (const auto& bird : c->_flock->birds()) {
      auto* child = bird ? bird->GetComponent<FlockChild>() : nullptr;
      if (!child || child->landingSpot) continue;
      landingChild = child;
      child->landingSpot = this;
      occupied = true;
      break;
    }
  }
  // Negative means that no departure is pending. The catch above runs first, so a spot freed below
  // cannot take another bird before its next update.
  if (takeOff_ < 0) return;
  takeOff_ -= Time::deltaTime;
  if (takeOff_ > 0) return;
  takeOff_ = -1;
  if (FlockChild* child = landingChild.get()) child->landingSpot = nullptr;
  landingChild = nullptr;
  occupied = false;
}

void LandingSpot::ReleaseFlockChild(float delay) {
  if (!landingChild) return;
  // A delay of 0 or less becomes 0, which still counts as pending, so the bird leaves on the
  // spot's next update.
  takeOff_ = delay > 0 ? delay : 0;
}

std::vector<LandingSpot*> LandingSpotController::Spots() const {
  std::vector<LandingSpot*> spots;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* spot = t->GetChild(i)->gameObject()->GetComponent<LandingSpot>()) spots.push_back(spot);
  return spots;
}

void LandingSpotController::ScareAll() {
  const float longest = scareDelayMax ? scareDelayMax() : 0.3f;
  // Scared birds fly with the flock from now on; the spots stay free.
  landOnStart = false;
  // Spots without a bird ignore the call. landOnStart must already be off here, or a freed spot
  // could catch a bird again on its next update.
  for (LandingSpot* spot : Spots()) spot->ReleaseFlockChild(Random::Range(0.0f, longest));
}

KESTREL_COMPONENT(FlockController, Behaviour) {
  t.Field("childPrefab", &FlockController::childPrefab);
  t.Field("childAmount", &FlockController::childAmount);
  t.Field("speed", &FlockController::speed);
  t.Field("roamRadius", &FlockController::roamRadius);
  t.Method("destroyBirds", &FlockController::destroyBirds);
  t.Method("EnableSoundOfChilds", &FlockController::EnableSoundOfChilds);
}
KESTREL_COMPONENT(FlockChild, Behaviour) {
  t.Field("controller", &FlockChild::controller);
  t.Field("landingSpot", &FlockChild::landingSpot);
}
KESTREL_COMPONENT(FlockChildSound, Behaviour) {
  t.Field("muted", &FlockChildSound::muted);
  t.Field("SoundEnable", &FlockChildSound::SoundEnable);
  t.Field("idleSound", &FlockChildSound::idleSound);
  t.Field("flightSound", &FlockChildSound::flightSound);
  t.Field("soundInterval", &FlockChildSound::soundInterval);
}
KESTREL_COMPONENT(LandingSpot, Behaviour) {
  t.Field("occupied", &LandingSpot::occupied);
  t.Field("controller", &LandingSpot::controller);
  t.Field("landingChild", &LandingSpot::landingChild);
}
KESTREL_COMPONENT(LandingSpotController, Behaviour) {
  t.Field("_flock", &LandingSpotController::_flock);
  t.Field("landOnStart", &LandingSpotController::landOnStart);
  t.Method("ScareAll", &LandingSpotController::ScareAll);
}

}  // namespace engine::flock
