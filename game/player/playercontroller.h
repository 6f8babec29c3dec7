#pragma once
// A self-contained first-person controller for scenes without the soldier rig: walks, runs,
// crouches, jumps and climbs ladders on a character controller, steered by the camera's yaw and
// the touch controls, with its own hit points, regeneration, fall damage, pain flash and footstep
// loops. At 0 hit points it leaves a dead body in its place. Its companions on the same object
// are reached only through their fields: playerrotate (body turn), weaponselector (weapons) and,
// by the "dorecoil" message, the camerarotate on recoilCamera.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace game {

class playerrotate;
class weaponselector;

class playercontroller : public engine::Behaviour {
 public:
  bool respondstoInput = true;
  engine::Ref<engine::Transform> mycamera;
  engine::Ref<engine::Transform> reference;

  float jumpHeight = 2;  // upward speed a jump gives
  float jumpinterval = 1.5f;
  float nextjump = 1.2f;

  float maxhitpoints = 1000;
  float hitpoints = 1000;
  float regen = 100;
  engine::Ref<engine::Text> healthtext;
  std::vector<engine::Ref<engine::AudioClip>> hurtsounds;
  engine::Ref<engine::RawImage> painflashtexture;
  float alpha = 0;
  engine::Ref<engine::Transform> recoilCamera;

  float gravity = 20;
  float rotatespeed = 4;
  float speed = 0;
  float normalspeed = 4;
  float runspeed = 8;
  float crouchspeed = 1;
  float crouchHeight = 1;
  bool crouching = false;
  float normalHeight = 2;
  float camerahighposition = 1.75f;
  float cameralowposition = 0.9f;
  float cameranewpositionY = 0;
  engine::Vector3 cameranewposition{0, 0, 0};
  float cameranextposition = 0;
  float dampTime = 2;
  float moveAmount = 0;
  float smoothSpeed = 2;
  engine::Vector3 forward{0, 0, 1};
  engine::Vector3 moveDirection{0, 0, 0};
  engine::Vector3 right{0, 0, 0};
  float movespeed = 0;
  engine::Vector3 localvelocity{0, 0, 0};

  bool climbladder = false;
  engine::Quaternion ladderRotation{1, 0, 0, 0};
  engine::Vector3 ladderposition{0, 0, 0};
  engine::Vector3 ladderforward{0, 0, 0};
  engine::Vector3 climbdirection{0, 0, 0};
  float climbspeed = 2;
  bool canclimb = true;
  engine::Vector3 addVector{0, 0, 0};

  bool running = false;
  bool canrun = true;
  engine::Ref<engine::AudioSource> myAudioSource;   // footstep loops
  engine::Ref<engine::AudioSource> myAudioSource2;  // one-shots
  engine::Ref<engine::AudioClip> walkloop;
  engine::Ref<engine::AudioClip> runloop;
  engine::Ref<engine::AudioClip> crouchloop;
  engine::Ref<engine::AudioClip> climbloop;
  engine::Ref<engine::AudioClip> jumpclip;
  engine::Ref<engine::AudioClip> landclip;

  engine::Vector3 targetDirection{0, 0, 0};
  bool canrun2 = true;
  bool hideselectedweapon = false;
  engine::Vector3 targetVelocity{0, 0, 0};
  float falldamage = 0;
  float airTime = 0;
  float falltreshold = 2;
  bool prevGrounded = false;
  engine::Ref<engine::Transform> Deadplayer;  // placed where the player dies
  engine::Ref<engine::Transform> weaponroot;
  engine::Ref<engine::Transform> head;
  engine::Ref<engine::Animator> weaponanimator;
  engine::Ref<engine::Animator> headanimator;
  engine::LayerMask mask;  // what blocks the head-room test
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<playerrotate> rotatescript;
  engine::Ref<weaponselector> inventory;
  float nextcheck = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Toggles crouching unless something within 2.2 above blocks it.
  void crouchcheck();
  void Damage(float damage);

 private:
  void Climb();
  void Walk(bool grounded);
  void Footsteps();
  void Land(bool grounded);
  void SetAnimatorBool(const char* name, bool value);
};

}  // namespace game
