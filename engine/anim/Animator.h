#pragma once
// The animator: runs the state machines of an AnimatorController (content/anim/NAME.controller.json,
// format in AnimatorController.h) after Update every frame, at the frame time of its update mode
// times `speed`.
//
// What game code observes follows the original engine:
// - Play and CrossFade take effect at the next animator update, not inside the call;
// - a trigger stays set until a transition that uses it fires, which resets it;
// - normalizedTime keeps growing past 1 (the integer part counts passes) and exit times below 1
//   recur every pass;
// - a disabled animator, or one on an inactive object, does not advance; parameters keep their
//   values across deactivation, while the layers start over in their default states when the
//   object becomes active again (a merely disabled animator resumes where it stopped);
// - events fire once each time their clip time is crossed and call the method by name on every
//   component of the animator's object (each call guarded);
// - a missing parameter or state is a warning (once per name) and the call does nothing;
// - SetFloat with a damp time approaches the value as a critically damped spring (the engine's
//   SmoothDamp, one velocity per parameter); a damp time of 0 or less sets it at once.
//
// State behaviours (StateMachineBehaviour.h): each animator runs its own copies. A state is
// entered when the animator first updates it (the default states on the first update, and again
// after the object was reactivated), when a transition into it starts, and when Play or CrossFade
// reaches it; it is left when the transition out of it completes, or at once for a Play or a
// transition without duration. Play of the state already playing (without a transition) neither
// leaves nor enters it, whatever the time asked. A transition interrupted by Play or CrossFade
// leaves its destination too. Deactivation leaves nothing.
//
// Humanoid and inverse kinematics (HumanBones.h, HumanIK.h): GetBoneTransform finds the bones of
// the character under the animator's object by name. After each update, for each layer marked
// "ikPass" in the controller (in index order), the animator clears the look-at and limb goals,
// calls OnAnimatorIK(layerIndex) on every enabled component of its own object that overrides it
// (each call guarded), and applies what they set. Each IK layer starts from the pose without IK,
// so the last IK layer's goals stand. Goals set outside that call are dropped.
// Order: layers advance in index order; the calls of one update are made after every layer has
// advanced, in the order things happened, interleaved with the animation events: within a layer,
// a requested Play or CrossFade first, then the events of the time that passed, then the
// transition that completed or started. For an instant change OnStateExit of the old state comes
// before OnStateEnter of the new one; when a transition with duration starts, the destination is
// entered then and the source left when it completes. The behaviours of one state are called in
// content order, each inside the callback guard. A call that destroys or disables the animator
// ends the update's calls.
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBones.h"
#include "engine/anim/HumanIK.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;     // hash of "Layer.State"
  int shortNameHash = 0;    // hash of "State"
  float normalizedTime = 0; // passes through the state; grows past 1
  float length = 0;         // seconds of one pass at the state's speed
  float speed = 1;          // the state's speed
  float speedMultiplier = 1;
  bool loop = false;

  // The state's name, or "Layer.State".
  bool IsName(const std::string& name) const;
};

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  // Editor fields.
  Ref<AnimatorController> controller;
  float speed = 1;
  bool applyRootMotion = false;  // kept for game code; there is no root motion
  // The rig the clips animate, by name; carried for game code (no bones are animated).
  std::string avatar;
  // Normal and AnimatePhysics advance with the scaled frame time, UnscaledTime with the unscaled.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  static int StringToHash(const std::string& name) { return AnimatorStringToHash(name); }

  // ---- parameters ----
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  // Damped: one step of `deltaTime` seconds toward `value`, reaching it over about `dampTime`.
  void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(const std::string& name);
  float GetFloat(int id);
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name);
  bool GetBool(int id);
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name);
  int GetInteger(int id);
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  int parameterCount();
  // How often SetTrigger was asked for this name, whether or not the controller has it (what
  // game code asked of the animator, for tests and inspection), and the latest name asked.
  int TriggerCount(const std::string& name) const;
  const std::string& lastTrigger() const { return lastTrigger_; }

  // ---- playback ----
  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();
  // Layer -1: the first layer that has the state. Without a time, a state already playing keeps
  // its time and another starts from 0.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kNoTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kNoTime);
  // A transition to the state lasting `normalizedTransitionDuration` of the current state's length.
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1);
  void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer);  // default while not in transition
  bool IsInTransition(int layer);
  int layerCount();
  float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);
  bool HasState(int layer, int stateID);
  bool isInitialized();  // has a controller

  // ---- humanoid ----
  Transform* GetBoneTransform(HumanBodyBones bone);  // null when the character has no such bone
  bool isHuman();

  // ---- inverse kinematics (inside OnAnimatorIK) ----
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  void SetLookAtPosition(const Vector3& lookAtPosition);
  void SetIKPositionWeight(AvatarIKGoal goal, float value);
  void SetIKRotationWeight(AvatarIKGoal goal, float value);
  void SetIKPosition(AvatarIKGoal goal, const Vector3& goalPosition);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& goalRotation);
  void SetIKHintPositionWeight(AvatarIKHint hint, float value);
  void SetIKHintPosition(AvatarIKHint hint, const Vector3& hintPosition);
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKHintPositionWeight(AvatarIKHint hint) const;
  Vector3 GetIKHintPosition(AvatarIKHint hint) const;
  // The look-at the latest pass was given (for tests and inspection).
  const LookAtState& lookAt() const { return ik_.lookAt; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine: one update of `dt` seconds of the update mode's clock (speed applied here).
  void AdvanceAnimation(float dt);

 private:
  struct Runtime;
  Runtime* Rt();
  void WarnOnce(const std::string& message);
  int Param(int hash, const std::string& label, AnimatorControllerParameterType type, bool allowTrigger = false);
  int LayerOrWarn(int layer);
  void Request(int stateHash, const std::string& label, int layer, float time, float fade, bool crossFade);
  void SetFloatAt(int index, float value, float dampTime, float deltaTime);
  void Deliver();
  void RunIKPass();
  bool InIKPass(const char* call);

  std::unique_ptr<Runtime> rt_;
  std::unordered_set<std::string> warned_;
  std::unordered_map<std::string, int> triggerCounts_;
  std::string lastTrigger_;
  bool tracked_ = false;
  HumanBoneMap bones_;
  HumanIKGoals ik_;
  HumanIKSolver solver_;
  bool inIKPass_ = false;
  friend class AnimationSystem;
};

}  // namespace engine
