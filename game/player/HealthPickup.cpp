#include "game/player/HealthPickup.h"

#include <algorithm>
#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/missions/ButtonController.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/FreePooledObjects.h"

namespace game {

namespace {
constexpr float kHealCap = 100;  // HealPlayer's own cap
}  // namespace

void HealthPickup::Init() {
  myTransform = transform();
  // Sniper and tank modes have no soldier player: the kit then simply has no one to ignore.
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "Init", [this] {
    if (FPSPlayer::Instance) {
      engine::Ref<engine::Camera> cam = engine::Camera::main();
      engine::Ref<CameraControl> rig = cam->GetComponent<CameraControl>();
      FPSPlayerComponent = rig->playerObj->GetComponent<FPSPlayer>();
    }
    if (!FPSPlayerComponent) return;
    engine::Ref<engine::CapsuleCollider> capsule = FPSPlayerComponent->GetComponent<engine::CapsuleCollider>();
    engine::Physics::IgnoreCollision(engine::Ref<engine::Collider>(GetComponent<engine::Collider>()).get(), capsule.get());
  });
}

void HealthPickup::OnTriggerEnter(engine::Collider* other) {
  if (other && other->GetComponent<FPSPlayer>()) PickUpItem(other->gameObject());
}

void HealthPickup::PickUpItem(engine::GameObject* user) {
  FPSPlayerComponent = engine::Ref<engine::GameObject>(user)->GetComponent<FPSPlayer>();
  FPSPlayer& player = *FPSPlayerComponent;
  // The kit's own transform: a kit used before its Init still sounds where it stands.
  const engine::Vector3 at = transform()->position();
  // Healing stops at 100 whatever the maximum, so 100 is full health too: the kit is not wasted.
  if (player.hitPoints < std::min(player.maximumHitPoints, kHealCap)) {
    player.HealPlayer(healthToAdd, false);
    PlayAudioAtPos::PlayClipAt(pickupSound, at, 0.75f, 1, 1, 1, 500);
    if (removeOnUse) {
      FreePooledObjects();
      engine::Destroy(gameObject());
    }
  } else {
    PlayAudioAtPos::PlayClipAt(fullSound, at, 0.75f, 1, 1, 1, 500);
  }
  // Without the HUD holder there is no bar to update.
  ButtonController* hud = ButtonController::Instance.get();
  engine::Slider* bar = hud && hud->HealthbarObj ? hud->HealthbarObj->GetComponent<engine::Slider>() : nullptr;
  if (bar) bar->SetValue(engine::Mathf::Round(player.hitPoints));  // halves to even
}

void HealthPickup::FreePooledObjects() { game::FreePooledObjects(*gameObject()); }

KESTREL_COMPONENT(HealthPickup, Behaviour) {
  t.Field("myTransform", &HealthPickup::myTransform);
  t.Field("FPSPlayerComponent", &HealthPickup::FPSPlayerComponent);
  t.Field("healthToAdd", &HealthPickup::healthToAdd);
  t.Field("removeOnUse", &HealthPickup::removeOnUse);
  t.Field("pickupSound", &HealthPickup::pickupSound);
  t.Field("fullSound", &HealthPickup::fullSound);
  t.Field("healthPickupReticle", &HealthPickup::healthPickupReticle);
  t.Method("Init", &HealthPickup::Init);
  t.Method("PickUpItem", &HealthPickup::PickUpItem);
  t.Method("FreePooledObjects", &HealthPickup::FreePooledObjects);
}

}  // namespace game
