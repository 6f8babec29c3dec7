#pragma once
// Stand-in of the flocking-birds package: a flock controller, its birds, the birds' sound
// components and landing spots. The level's dispatcher ticks them in place of their own frame
// calls, so none of them takes an Update; each announces itself to the flock host on its first frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::flock {

class FlockController;
class FlockChild;
class FlockChildSound;
class LandingSpot;

// Whoever ticks the flock (the level's dispatcher) receives the package's components here.
class FlockHost {
 public:
  virtual void FlockBirdStarted(FlockChild* bird) = 0;
  virtual void FlockBirdSoundStarted(FlockChildSound* sound) = 0;
  virtual void FlockLandingStarted(LandingSpot* spot) = 0;
  virtual void FlockBirdsDestroyed(FlockController* controller) = 0;

  // The host of the running world; `owner` is the component whose death ends the hosting.
  static void Set(FlockHost* host, Component* owner);
  static FlockHost* Current();

 protected:
  ~FlockHost() = default;
};

class FlockController : public Behaviour {
 public:
  Ref<GameObject> childPrefab;  // spawned `childAmount` times as children on the first frame
  int childAmount = 0;
  float speed = 2;              // birds' forward speed in m/s
  float roamRadius = 10;        // the flock target wanders within this distance of the controller
  Vector3 flockTarget{0, 0, 0}; // world point the birds head for

  void Start() override;
  void ManualUpdate();
  // Destroys every bird this controller spawned and tells the host to forget them.
  void DestroyBirds();
  const std::vector<Ref<GameObject>>& birds() const { return birds_; }

 private:
  std::vector<Ref<GameObject>> birds_;
  float phase_ = 0;
};

class FlockChild : public Behaviour {
 public:
  Ref<FlockController> controller;
  void Start() override;
  void ManualUpdate();  // turns toward the flock target and flies on
};

class FlockChildSound : public Behaviour {
 public:
  bool muted = false;
  void Start() override;
  void ManualUpdate() {}
};

class LandingSpot : public Behaviour {
 public:
  bool occupied = false;
  void Start() override;
  void ManualUpdate() {}
};

}  // namespace engine::flock
