#pragma once
// The level scene's dispatcher of world objects: it takes the engine's frame calls and ticks the
// objects that registered with it, so those objects need no frame calls of their own.
#include <vector>

#include "engine/packages/flock/Flock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace game {

class BulletTimeController;
class BulletSlowMoo;
class AudioWithDelay;
class CameraBillboard;
class AmmoPickup;
class HealthPickup;
class ShellEjection;
class CameraPositioningAccordingToDialogue;
class DialogueHandling;
class PlaneTranslateForward;
class vRotateObject;
class MoveBirds;

class CodeOptimizationManager : public engine::Behaviour, public engine::flock::FlockHost {
 public:
  static engine::Ref<CodeOptimizationManager> Instance;

  engine::Ref<BulletTimeController> bulletTimerController;
  std::vector<engine::Ref<BulletSlowMoo>> BulletObjs;
  std::vector<engine::Ref<AudioWithDelay>> BlastAudioObjs;
  std::vector<engine::Ref<CameraBillboard>> cameraBillboardObjs;
  std::vector<engine::Ref<AmmoPickup>> ammoPickupObjs;
  std::vector<engine::Ref<HealthPickup>> healthPickupObjs;
  std::vector<engine::Ref<ShellEjection>> shellEjectionObjs;
  engine::Ref<CameraPositioningAccordingToDialogue> cameraPositioningAccordingToDialogue;
  engine::Ref<DialogueHandling> dialogueHandling;
  std::vector<engine::Ref<PlaneTranslateForward>> planeTranslateForward;
  std::vector<engine::Ref<vRotateObject>> PlaneFanRotation;
  engine::Ref<engine::flock::FlockController> flockDriver;
  std::vector<engine::Ref<engine::flock::FlockChild>> flockBirds;
  engine::Ref<MoveBirds> moveBirds;
  std::vector<engine::Ref<engine::flock::FlockChildSound>> flockBirdSounds;
  std::vector<engine::Ref<engine::flock::LandingSpot>> flockLandings;
  // Tank-mode scenery, read by the tank controller only.
  engine::Ref<engine::GameObject> TreeObj;
  bool TankSnowEnv = false;
  engine::Ref<engine::GameObject> DestroyTreeA;
  engine::Ref<engine::GameObject> DestroyTreeB;
  engine::Ref<engine::GameObject> DestroyTreeC;
  engine::Ref<engine::GameObject> DestroyTreeD;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Waits `seconds` of game time, then shows `Plane`.
  engine::Sequence LateCall(engine::Ref<engine::GameObject> Plane, float seconds);
  void AmmoPickUpStartFuncAndHealthPickUp();

  // The flock package's components report here on their first frame.
  void FlockBirdStarted(engine::flock::FlockChild* bird) override;
  void FlockBirdSoundStarted(engine::flock::FlockChildSound* sound) override;
  void FlockLandingStarted(engine::flock::LandingSpot* spot) override;
  void FlockBirdsDestroyed(engine::flock::FlockController* controller) override;
};

}  // namespace game
