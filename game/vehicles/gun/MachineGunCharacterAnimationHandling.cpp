/*
 * Measures each frame how far the camera's aim lies from the gunner's facing and sets the weight
 * of the turning layer from it. The result stays in a static that Start clears; without a main
 * camera it keeps its last value.
 */
#include "game/vehicles/gun/MachineGunCharacterAnimationHandling.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"

namespace game {

float MachineGunCharacterAnimationHandling::angle = 0;

KESTREL_STATICS(MachineGunCharacterAnimationHandling) { MachineGunCharacterAnimationHandling::angle = 0; }

namespace {
constexpr float kTurnLayerAngle = 15;
constexpr int kTurnLayer = 1;
}  // namespace

void MachineGunCharacterAnimationHandling::Start() { angle = 0; }

void MachineGunCharacterAnimationHandling::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform& view = *cam->transform();
  // At 100 units out, a camera standing 2 units beside the gunner shifts the angle by only about 1
  // degree.
  directionPos = view.position() + engine::Normalized(view.forward()) * 100.0f;
  engine::Vector3 toAim = directionPos - transform()->position();
  // Height is dropped so that looking up or down does not count as turning.
  toAim.y = 0;
  angle = engine::Angle(transform()->rotation(), engine::LookRotation(toAim));
  if (auto* animator = GetComponent<engine::Animator>()) {
    // 20 degrees switches the layer fully on; exactly 15 leaves it off.
    animator->SetLayerWeight(kTurnLayer, angle > kTurnLayerAngle ? 1.0f : 0.0f);
  }
}

KESTREL_COMPONENT(MachineGunCharacterAnimationHandling, Behaviour) {
  t.Field("rotateToLookCamDirection", &MachineGunCharacterAnimationHandling::rotateToLookCamDirection);
  t.Field("directionPos", &MachineGunCharacterAnimationHandling::directionPos);
}

}  // namespace game
