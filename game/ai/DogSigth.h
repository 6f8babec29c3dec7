#pragma once
// The player's side of the dog: which dog of the level is used, the enemies inside the dog's sight
// volume, the one the dog would be sent after, the HUD attack button and the attack order, and
// the slow-motion dog camera sequence. The dispatcher calls Tick every frame (virtual so tests
// can watch the order the calls come in).
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class Collider;
class RectTransform;
}  // namespace engine

namespace game {

class CharacterStats;

class DogSigth : public engine::Behaviour {
 public:
  static engine::Ref<DogSigth> Instance;
  // Enemy soldiers inside the dog's sight volume; kept for the life of the process.
  static std::vector<engine::Ref<CharacterStats>> trackingTargets;

  engine::Ref<engine::GameObject> DogTarget;  // the soldier the dog would be sent after
  engine::Ref<engine::GameObject> DogAttackButton;
  engine::Ref<engine::GameObject> Dog;
  float PlayerSight = 0;
  engine::Vector3 direction{0, 0, 0};
  std::vector<engine::Ref<engine::GameObject>> Dogs;
  bool DogSlowMoo = false;  // an order also runs the slow-motion dog cameras
  engine::Ref<engine::GameObject> FollowHandlingObj;
  engine::Ref<engine::GameObject> PlayerModelForDogAttack;
  std::vector<engine::Ref<engine::GameObject>> DogCameras;
  engine::Ref<engine::AudioClip> PunchEffect;
  engine::Ref<engine::RectTransform> ButtonRotatingImage;
  engine::Ref<engine::GameObject> closestVisibleTarget;
  engine::Ref<engine::GameObject> closestInvisibleTarget;
  float closestVisibleDistance = std::numeric_limits<float>::infinity();
  float closestInvisibleDistance = std::numeric_limits<float>::infinity();

  void Start() override;
  virtual void Tick();
  void DogAttack();

  void ActiveSlowMoo();
  void Active_SecondCamera();
  void Active_ThirdCamera();
  void DeactiveSlowMoo();
  void DeactiveAllCameras();
  void ResetDogPosition();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Delayed calls by name.
  void Odf();
  void EnableMouseLookAfterTutorial();

  // Button effects.
  engine::Sequence PopEffect(engine::Ref<engine::GameObject> button);
  engine::Sequence PunchButton(engine::Ref<engine::GameObject> button);
  engine::Sequence ShakeButton(engine::Ref<engine::GameObject> button, float duration, float magnitude);

 private:
  // Nearest listed soldier on screen, else nearest off screen; null without one.
  engine::GameObject* PickTarget() const;
};

}  // namespace game
