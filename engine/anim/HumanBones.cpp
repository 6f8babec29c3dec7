/*
 * Finds a character's bones among its child objects by name and keeps them in a table with one
 * slot per bone. Get and IsHuman turn a bone number into a slot and go through AtSlot, which runs
 * Resolve first when the table has not been filled, is stale or belongs to another root. The name
 * table follows the slot order, so a change to the numbering has to be made in both.
 */
#include "engine/anim/HumanBones.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Slot order: bones 0..23, then the upper chest.
constexpr std::string_view kNames[] = {
    "Hips",         "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",    "Spine",        "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",    "LeftToes",     "RightToes",     "LeftEye",      "RightEye",      "Jaw",
    "UpperChest"};

constexpr HumanBodyBones kRequired[] = {
    HumanBodyBones::Hips,          HumanBodyBones::Spine,         HumanBodyBones::Head,
    HumanBodyBones::LeftUpperArm,  HumanBodyBones::LeftLowerArm,  HumanBodyBones::LeftHand,
    HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
    HumanBodyBones::LeftUpperLeg,  HumanBodyBones::LeftLowerLeg,  HumanBodyBones::LeftFoot,
    HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot};

// Tests a child before its descendants and finishes its whole subtree before the next sibling;
// `under` itself is not tested.
Transform* FindFirst(Transform* under, std::string_view name) {
  for (Transform* c : under->children()) {
    if (c->gameObject()->GetName() == name) return c;
    if (Transform* t = FindFirst(c, name)) return t;
  }
  return nullptr;
}

}  // namespace

int HumanBoneMap::Slot(HumanBodyBones bone) {
  const int n = static_cast<int>(bone);
  if (n >= 0 && n <= static_cast<int>(HumanBodyBones::Jaw)) return n;
  // The enum jumps from 23 to 54 here, so the upper chest is moved down to slot 24 to keep the
  // array dense.
  if (bone == HumanBodyBones::UpperChest) return kSlots - 1;
  return -1;
}

std::string_view HumanBoneName(HumanBodyBones bone) {
  const int n = static_cast<int>(bone);
  if (n >= 0 && n <= static_cast<int>(HumanBodyBones::Jaw)) return kNames[n];
  if (bone == HumanBodyBones::UpperChest) return kNames[24];
  return {};
}

void HumanBoneMap::Resolve(Transform* root) {
  bones_.fill(nullptr);
  root_ = root;
  // Set even when no hips turn up, so a character without them is not searched again on each
  // lookup under the same root.
  resolved_ = true;
  Transform* hips = FindFirst(root, kNames[0]);
  if (!hips) return;
  bones_[0] = hips;
  // One walk below the hips; the first object of each bone name wins.
  std::vector<Transform*> stack(hips->children().rbegin(), hips->children().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    const std::string& name = t->gameObject()->GetName();
    for (int s = 1; s < kSlots; ++s) {
      if (!bones_[s].raw() && name == kNames[s]) {
        bones_[s] = t;
        break;
      }
    }
    // Pushed in reverse so that the first child is popped first, which keeps the walk depth first
    // in child order.
    stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
  }
}

Transform* HumanBoneMap::Get(Transform* root, HumanBodyBones bone) { return AtSlot(root, Slot(bone)); }

Transform* HumanBoneMap::AtSlot(Transform* root, int s) {
  if (s < 0 || s >= kSlots || !root) return nullptr;
  // Found again when the hips went away (the rig was replaced) or the map serves another root.
  if (!resolved_ || root_.get() != root || (bones_[0].raw() && !bones_[0])) Resolve(root);
  return bones_[s].get();
}

bool HumanBoneMap::IsHuman(Transform* root) {
  for (HumanBodyBones b : kRequired)
    if (!Get(root, b)) return false;
  return true;
}

}  // namespace engine
