#pragma once
// Stand-in of the flocking-birds package: a flock controller, its birds, the birds' sound
// components and landing spots. The level's dispatcher ticks them in place of their own frame
// calls, so none of them takes an Update; each announces itself to the flock host on its first frame.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::flock {

class FlockController;
class FlockChild;
class LandingSpotController;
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
  // Destroys every bird this controller spawned, sets the count to 0 and tells the host to
  // forget the flock's ticks (the host drops every bird, sound and landing spot it ticks).
  void destroyBirds();
  // Lets every bird of the flock make its idle and flight sounds.
  void EnableSoundOfChilds();
  const std::vector<Ref<GameObject>>& birds() const { return birds_; }

 private:
  std::vector<Ref<GameObject>> birds_;
  float phase_ = 0;
};

class FlockChild : public Behaviour {
 public:
  Ref<FlockController> controller;
  Ref<LandingSpot> landingSpot;  // the spot it sits on; null while it flies
  void Start() override;
  void ManualUpdate();  // sits on its spot, or turns toward the flock target and flies on
  bool flying() const { return !landingSpot; }
};

class FlockChildSound : public Behaviour {
 public:
  bool muted = false;
  bool SoundEnable = false;        // off until the flock's sounds are enabled
  Ref<AudioClip> idleSound;        // while it sits
  Ref<AudioClip> flightSound;      // while it flies
  float soundInterval = 6;         // mean seconds between sounds
  // Whether birds may sound at all this frame (the game keeps them quiet while its HUD is
  // hidden); null lets them.
  static bool (*soundsAllowed)();
  void Start() override;
  void ManualUpdate();

 private:
  float wait_ = -1;
};

class LandingSpot : public Behaviour {
 public:
  bool occupied = false;
  Ref<LandingSpotController> controller;  // its parent's controller unless set
  Ref<FlockChild> landingChild;            // the bird sitting here
  void Start() override;
  void ManualUpdate();
  // The bird sitting here flies off after `delay` seconds.
  void ReleaseFlockChild(float delay);
  bool takeOffPending() const { return takeOff_ >= 0; }

 private:
  float takeOff_ = -1;
};

// The landing spots under one object, for one flock.
class LandingSpotController : public Behaviour {
 public:
  Ref<FlockController> _flock;
  bool landOnStart = true;  // each spot catches a free bird of the flock
  // The longest take-off delay of a scare; the game decides it (its own level rules). Null: 0.3 s.
  static float (*scareDelayMax)();
  // Every bird sitting on one of these spots takes off after its own delay, 0 up to the maximum.
  void ScareAll();
  std::vector<LandingSpot*> Spots() const;
};

}  // namespace engine::flock
