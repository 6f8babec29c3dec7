#pragma once
// A medical kit: walked into or used, it heals the player with a sound and updates the health
// bar; at full health it only plays its full sound and stays. A used kit goes, letting go of the
// pooled decals and arrows stuck in it first.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Collider;
}

namespace game {

class FPSPlayer;

class HealthPickup : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  float healthToAdd = 25;
  bool removeOnUse = true;
  engine::Ref<engine::AudioClip> pickupSound;
  engine::Ref<engine::AudioClip> fullSound;
  engine::Ref<engine::Sprite> healthPickupReticle;  // shown by the player's use prompt

  virtual void Init();
  void OnTriggerEnter(engine::Collider* other) override;
  void PickUpItem(engine::GameObject* user);
  void FreePooledObjects();
};

}  // namespace game
