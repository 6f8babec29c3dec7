#pragma once
// The physics of one world, as an engine System: created on first use, stepped once per fixed
// step. Each step applies moved transforms and collected forces, advances Bullet by exactly the
// fixed step, writes the dynamic bodies back to their transforms, then delivers the contact and
// trigger callbacks (to the collider's object and to its body's object when that differs).
#include <memory>

#include "engine/scene/World.h"

class btDiscreteDynamicsWorld;

namespace engine {

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current world's physics (created on first use); null when no world runs.
  static PhysicsWorld* Current();

  void FixedStep(float dt) override;
  // Applies moved transforms and changed collider fields without stepping.
  void SyncTransforms();

  // The Bullet world underneath (benchmarks and diagnostics).
  btDiscreteDynamicsWorld& bullet();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
