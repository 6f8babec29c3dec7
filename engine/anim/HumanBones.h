#pragma once
// Humanoid bones. A character's skeleton is child objects named by the bone's role ("Hips",
// "Spine", "Chest", "UpperChest", "Neck", "Head", "LeftShoulder", "LeftUpperArm", "LeftLowerArm",
// "LeftHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "LeftToes", "LeftEye", "Jaw" and the
// right-side twins). "Hips" is the first object of that name below the animator's object (depth
// first, in child order); every other bone is the first of its name below the hips, so a weapon's
// hand targets elsewhere in the character are never taken for its hands.
#include <array>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

class Transform;

// The original engine's numbers; the finger bones are not modelled.
enum class HumanBodyBones {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
  LeftToes = 19,
  RightToes = 20,
  LeftEye = 21,
  RightEye = 22,
  Jaw = 23,
  UpperChest = 54,
  LastBone = 55,
};

// The object name of a bone; empty for LastBone and numbers that name no modelled bone.
std::string_view HumanBoneName(HumanBodyBones bone);

// The bones of one character, found once and kept until the hips are destroyed.
class HumanBoneMap {
 public:
  // Null when the character has no such bone.
  Transform* Get(Transform* root, HumanBodyBones bone);
  // Every bone a humanoid needs: hips, spine, head, both arms with hands and both legs with feet.
  bool IsHuman(Transform* root);
  // Every bone found, in slot order (null for the missing ones).
  static constexpr int kSlots = 25;  // bones 0..23 and the upper chest
  Transform* AtSlot(Transform* root, int slot);

 private:
  static int Slot(HumanBodyBones bone);
  void Resolve(Transform* root);

  std::array<Ref<Transform>, kSlots> bones_{};
  Ref<Transform> root_;
  bool resolved_ = false;
};

}  // namespace engine
