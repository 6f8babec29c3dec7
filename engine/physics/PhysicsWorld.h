#pragma once
// The physics of one world, as an engine System: created on first use, stepped once per fixed
// step. Each step applies moved transforms and collected forces, advances Bullet by exactly the
// fixed step, writes the dynamic bodies back to their transforms, then delivers the contact and
// trigger callbacks (to the collider's object and to its body's object when that differs).
#include <memory>
#include <vector>

#include "engine/scene/World.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current world's physics (created on first use); null when no world runs.
  static PhysicsWorld* Current();

  SystemPhase phase() const override { return SystemPhase::Physics; }
  void FixedStep(float dt) override;
  // Applies moved transforms and changed collider fields without stepping.
  void SyncTransforms();

  // Diagnostics: the pairs Bullet keeps now (after a synchronisation), and the time spent in
  // steps so far, callbacks left out, and the wheel colliders' part of it (counted only while
  // SetWheelTiming is on: a clock read per wheeled body is not free).
  int PairCount();
  double StepSeconds() const;
  double WheelSeconds() const;
  void SetWheelTiming(bool on);
  // The colliders Bullet pairs with the collider's own object or its body (every part of a
  // body's compound on the other side).
  std::vector<Collider*> PairedWith(const Collider* c);

  // The Bullet world underneath (benchmarks and diagnostics).
  btDiscreteDynamicsWorld& bullet();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
