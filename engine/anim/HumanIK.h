#pragma once
// The humanoid inverse-kinematics pose: what OnAnimatorIK asks of the animator (look-at, limb
// goals and hints) and the solver that applies it to the bones (HumanBones.h).
//
// - Look-at turns the spine, chest, upper chest, neck and head (those present) so that the head
//   faces the look position. The body bones together take `bodyWeight` of the turn, the neck and
//   head `headWeight` of what is left, the eyes (when present) `eyesWeight` of their own turn; the
//   whole is scaled by `weight`. The turn is measured from the character's facing (the animator
//   object's forward) and limited to 180 degrees at clamp 0, 135 at clamp 0.5 and 90 at clamp 1.
// - Each limb (upper bone, lower bone, end bone) is solved as two bones: the end reaches the goal
//   position blended from where the pose put it by the position weight, or, out of reach, the
//   limb points straight at it; the middle joint bends toward the hint, blended from its current
//   side by the hint weight. The rotation weight then turns the end bone toward the goal rotation.
//   Bone lengths never change.
// Each pass starts from the pose without the previous pass's turns, so the weights never pile up.
#include <array>
#include <vector>

#include "engine/anim/HumanBones.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;

// The original engine's numbers.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

struct IKGoalState {
  Vector3 position{0, 0, 0};
  Quaternion rotation = kIdentity;
  float positionWeight = 0;
  float rotationWeight = 0;
};

struct IKHintState {
  Vector3 position{0, 0, 0};
  float weight = 0;
};

struct LookAtState {
  Vector3 position{0, 0, 0};
  float weight = 0;
  float bodyWeight = 0;
  float headWeight = 1;
  float eyesWeight = 0;
  float clampWeight = 0.5f;
};

struct HumanIKGoals {
  std::array<IKGoalState, 4> goals{};
  std::array<IKHintState, 4> hints{};
  LookAtState lookAt{};
};

bool operator==(const HumanIKGoals& a, const HumanIKGoals& b);

class HumanIKSolver {
 public:
  // True when the goals, the character's place and every bone's local pose are those the last
  // pass ended with: applying again would give the same pose, so the pass can be skipped.
  bool Unchanged(Transform* root, HumanBoneMap& bones, const HumanIKGoals& goals);
  // Puts back the rotations the previous pass wrote, on bones nobody has turned since.
  void RestorePose();
  // Look-at, then the four limbs, on the bones of `root`'s character.
  void Apply(Transform* root, HumanBoneMap& bones, const HumanIKGoals& goals);
  // Notes what this pass wrote, for the next RestorePose and Unchanged.
  void EndPass(Transform* root, HumanBoneMap& bones, const HumanIKGoals& goals);

 private:
  struct Touched {
    Ref<Transform> bone;
    Quaternion before = kIdentity;   // local rotation before the pass
    Quaternion written = kIdentity;  // local rotation the pass left
  };
  void Touch(Transform* bone);
  void LookAt(Transform* root, HumanBoneMap& bones, const LookAtState& look);
  void Limb(Transform* root, Transform* upper, Transform* lower, Transform* end, const IKGoalState& goal,
            const IKHintState& hint, const Vector3& fallbackBend);

  struct Local {
    Vector3 position{0, 0, 0};
    Quaternion rotation = kIdentity;
    Vector3 scale{1, 1, 1};
    bool operator==(const Local&) const = default;
  };
  struct Snapshot {
    HumanIKGoals goals;
    Vector3 rootPosition{0, 0, 0};
    Quaternion rootRotation = kIdentity;
    std::array<Ref<Transform>, HumanBoneMap::kSlots> bones{};
    std::array<Local, HumanBoneMap::kSlots> locals{};
    Vector3 hipsPosition{0, 0, 0};
    Quaternion hipsRotation = kIdentity;
  };
  void Take(Transform* root, HumanBoneMap& bones, Snapshot& out) const;

  std::vector<Touched> touched_;
  Snapshot last_;
  bool haveLast_ = false;
};

}  // namespace engine
