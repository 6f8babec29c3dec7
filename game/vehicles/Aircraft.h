#pragma once
// A plane of an anti-aircraft wave: flies forward; once the mounted gun has hit it, it burns and
// noses down until it meets the ground object named "Plane" or its destroy flag is raised.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class Aircraft : public engine::Behaviour {
 public:
  int Speed = 0;  // units per second, set by the spawner
  bool Rotate = false;  // hit by the mounted gun
  float turningRate = 0.1f;
  engine::Ref<engine::GameObject> DestroyedFire;
  bool DestroyIt = false;
  engine::Ref<engine::GameObject> Explosion;  // the ground-impact blast
  engine::Ref<engine::GameObject> HUD;  // the plane's marker
  bool Once = true;  // the hit has not been counted yet
  engine::Quaternion _targetRotation{1, 0, 0, 0};

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

  void DestroyAircraft();
  void AircraftMissionSuccessful();

 private:
  void HitTheGround(const engine::GameObject& other);
  // Takes the plane off the live count; false when it has already left (a plane may meet the
  // ground by contact and trigger, or with its destroy flag up, in one frame).
  bool LeaveTheAir();
  bool gone_ = false;
};

}  // namespace game
