#pragma once
// An alarm camera of sniper missions: armed and raised by its animation, it turns the lamp red,
// sounds the siren, starts the nearby enemy spawners and sets soldiers and turrets on the player;
// the alarm period ends after 7 s unless it still sees the player. Shot out, it counts down the
// cameras-left objective.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace game {

class SurvalanceCamera : public engine::Behaviour {
 public:
  bool ActiveActionCam = false;  // a rifle hit on it starts the rifle's action slow motion
  engine::Ref<engine::GameObject> LightObj;
  engine::Ref<engine::Renderer> rend;  // LightObj's renderer, found on the first frame
  engine::Ref<engine::GameObject> GreenLight;
  engine::Ref<engine::GameObject> RedLight;
  engine::Ref<engine::AudioSource> AlarmSound;
  bool AlarmEnable = false;
  bool AlarmTimeCompleted = false;
  bool OnlyOnce2 = true;  // enemies not yet alerted by this camera
  bool OnlyOnce3 = true;  // not yet destroyed
  engine::Ref<engine::ParticleSystem> BlastParticle;
  engine::Ref<engine::GameObject> DestroyedModel;

  void Start() override;

  // Called by the camera's animation and scene bindings.
  void EnableAlarm();
  void Alert();
  void AlertEnemies();
  void DeactiveAlarm();  // also a delayed call by name
  void DestroyModel();
  void DisableCameras();

  static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
