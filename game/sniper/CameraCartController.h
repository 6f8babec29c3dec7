#pragma once
// A template cart of the slow-motion shots: the bullet-time controller copies it for each shot and
// starts it on a rail copy with InitDolly. A cart on the hit rail "DollyTrackEnemy1" watches the
// 2.5 in front of its camera and aborts the sequence when scenery (layer 24) comes into it.
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {
class DollyCart;
class SmoothPath;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraCartController : public engine::Behaviour {
 public:
  static constexpr int kAbortLayer = 24;
  static constexpr float kAbortReach = 2.5f;

  bool followTarget = false;
  engine::Ref<engine::DollyCart> cart;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  bool Once = true;
  engine::RaycastHit hitBody;
  bool EnableUpdate = false;

  void Awake() override;
  void LateUpdate() override;

  void InitDolly(engine::SmoothPath* dollyTrack, engine::Transform* target, float speed);
  void EnableUpdate_Func();
};

}  // namespace game
