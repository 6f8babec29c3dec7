/*
 * Turns bones so that a character looks at a point and its hands and feet reach their goals.
 * Unchanged compares against the pose the last pass left, so it has to be asked before RestorePose
 * takes that pass's turns away; Apply and then EndPass follow. Apply sets world rotations and
 * calls Touch before each one, and EndPass records the result for the next round.
 */
#include "engine/anim/HumanIK.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The shortest rotation taking direction `from` to direction `to`, exact for small angles too.
Quaternion Turn(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return kIdentity;
  const Vector3 a = from / lf, b = to / lt;
  const float d = glm::dot(a, b);
  // Opposite directions give a cross product of almost zero, so a half turn is made about a
  // perpendicular axis; up steps in when `a` lies along right.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = glm::cross(Vec3::right, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  // Normalizing (1 + cos, axis * sin) gives the half-angle quaternion without calling acos. At 90
  // degrees it is (1, axis), which becomes cos 45 and sin 45.
  const Vector3 c = glm::cross(a, b);
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

// A part of a rotation: 0 is none, 1 the whole.
Quaternion Part(const Quaternion& q, float t) { return glm::normalize(glm::slerp(kIdentity, q, Clamp01(t))); }

// `dir` turned toward `facing` until it is at most `limitDegrees` away from it.
Vector3 Limit(const Vector3& facing, const Vector3& dir, float limitDegrees, const Vector3& up) {
  const Vector3 f = glm::normalize(facing), d = glm::normalize(dir);
  const float angle = glm::degrees(std::acos(std::clamp(glm::dot(f, d), -1.0f, 1.0f)));
  if (angle <= limitDegrees) return d;
  Vector3 axis = glm::cross(f, d);
  // With the target straight behind, the cross product gives no axis, so the turn goes about `up`.
  if (glm::dot(axis, axis) < 1e-10f) axis = up;
  return glm::angleAxis(glm::radians(limitDegrees), glm::normalize(axis)) * f;
}

// The part of `v` at right angles to the unit vector `dir`.
Vector3 Across(const Vector3& v, const Vector3& dir) { return v - dir * glm::dot(v, dir); }

}  // namespace

// The comparison is exact, which works because `written` was read back from the bone itself.
void HumanIKSolver::RestorePose() {
  for (const Touched& t : touched_) {
    Transform* bone = t.bone.get();
    // A bone turned by someone else since (a clip, game code) keeps that pose.
    if (bone && bone->localRotation() == t.written) bone->SetLocalRotation(t.before);
  }
  touched_.clear();
}

bool operator==(const HumanIKGoals& a, const HumanIKGoals& b) {
  for (size_t i = 0; i < a.goals.size(); ++i) {
    const IKGoalState &x = a.goals[i], &y = b.goals[i];
    if (x.position != y.position || x.rotation != y.rotation || x.positionWeight != y.positionWeight ||
        x.rotationWeight != y.rotationWeight)
      return false;
  }
  for (size_t i = 0; i < a.hints.size(); ++i)
    if (a.hints[i].position != b.hints[i].position || a.hints[i].weight != b.hints[i].weight) return false;
  const LookAtState &l = a.lookAt, &m = b.lookAt;
  return l.position == m.position && l.weight == m.weight && l.bodyWeight == m.bodyWeight &&
         l.headWeight == m.headWeight && l.eyesWeight == m.eyesWeight && l.clampWeight == m.clampWeight;
}

void HumanIKSolver::Take(Transform* root, HumanBoneMap& bones, Snapshot& out) const {
  out.rootPosition = root->position();
  out.rootRotation = root->rotation();
  for (int s = 0; s < HumanBoneMap::kSlots; ++s) {
    Transform* t = bones.AtSlot(root, s);
    out.bones[s] = t;
    out.locals[s] = t ? Local{t->localPosition(), t->localRotation(), t->localScale()} : Local{};
  }
  Transform* hips = out.bones[0].get();
  // The hips' world place is kept as well, since an object between root and hips can move them
  // without changing any bone's local pose.
  out.hipsPosition = hips ? hips->position() : Vector3{0, 0, 0};
  out.hipsRotation = hips ? hips->rotation() : kIdentity;
}

bool HumanIKSolver::Unchanged(Transform* root, HumanBoneMap& bones, const HumanIKGoals& goals) {
  if (!haveLast_ || !(goals == last_.goals)) return false;
  // Compared in place: a snapshot would copy every bone's reference each frame.
  for (int s = 0; s < HumanBoneMap::kSlots; ++s) {
    Transform* t = bones.AtSlot(root, s);
    if (t != last_.bones[s].get()) return false;
    const Local now = t ? Local{t->localPosition(), t->localRotation(), t->localScale()} : Local{};
    if (!(now == last_.locals[s])) return false;
  }
  if (root->position() != last_.rootPosition || root->rotation() != last_.rootRotation) return false;
  Transform* hips = last_.bones[0].get();
  return (hips ? hips->position() : Vector3{0, 0, 0}) == last_.hipsPosition &&
         (hips ? hips->rotation() : kIdentity) == last_.hipsRotation;
}

void HumanIKSolver::EndPass(Transform* root, HumanBoneMap& bones, const HumanIKGoals& goals) {
  // Read back after all turns, because SetRotation takes a world rotation while RestorePose
  // compares local ones.
  for (Touched& t : touched_)
    if (Transform* bone = t.bone.get()) t.written = bone->localRotation();
  last_.goals = goals;
  Take(root, bones, last_);
  haveLast_ = true;
}

void HumanIKSolver::Touch(Transform* bone) {
  // Only the first call for a bone in a pass records it, so `before` stays the rotation from
  // before the pass however often the bone is turned.
  for (const Touched& t : touched_)
    if (t.bone.raw() == bone) return;
  Touched t;
  t.bone = bone;
  t.before = bone->localRotation();
  touched_.push_back(t);
}

void HumanIKSolver::Apply(Transform* root, HumanBoneMap& bones, const HumanIKGoals& goals) {
  using B = HumanBodyBones;
  // Look-at comes first: where the arms hang below the spine it moves the shoulders, and the limbs
  // then have to be solved from their new places.
  LookAt(root, bones, goals.lookAt);
  // Elbows fall down and back, knees come forward, when nothing else tells the side.
  const Vector3 elbowSide = root->TransformDirection({0, -1, -1});
  const Vector3 kneeSide = root->forward();
  const auto goal = [&](AvatarIKGoal g) -> const IKGoalState& { return goals.goals[static_cast<int>(g)]; };
  const auto hint = [&](AvatarIKHint h) -> const IKHintState& { return goals.hints[static_cast<int>(h)]; };
  Limb(root, bones.Get(root, B::LeftUpperArm), bones.Get(root, B::LeftLowerArm), bones.Get(root, B::LeftHand),
       goal(AvatarIKGoal::LeftHand), hint(AvatarIKHint::LeftElbow), elbowSide);
  Limb(root, bones.Get(root, B::RightUpperArm), bones.Get(root, B::RightLowerArm), bones.Get(root, B::RightHand),
       goal(AvatarIKGoal::RightHand), hint(AvatarIKHint::RightElbow), elbowSide);
  Limb(root, bones.Get(root, B::LeftUpperLeg), bones.Get(root, B::LeftLowerLeg), bones.Get(root, B::LeftFoot),
       goal(AvatarIKGoal::LeftFoot), hint(AvatarIKHint::LeftKnee), kneeSide);
  Limb(root, bones.Get(root, B::RightUpperLeg), bones.Get(root, B::RightLowerLeg), bones.Get(root, B::RightFoot),
       goal(AvatarIKGoal::RightFoot), hint(AvatarIKHint::RightKnee), kneeSide);
}

void HumanIKSolver::LookAt(Transform* root, HumanBoneMap& bones, const LookAtState& look) {
  using B = HumanBodyBones;
  const float weight = Clamp01(look.weight);
  if (weight <= 0) return;
  Transform* head = bones.Get(root, B::Head);
  if (!head) return;
  const Vector3 toTarget = look.position - head->position();
  if (glm::dot(toTarget, toTarget) < 1e-10f) return;
  const Vector3 facing = root->forward();
  const float limit = 180.0f - 90.0f * Clamp01(look.clampWeight);
  // Bones face along their forward axis, as the rig is built.
  const Quaternion turn = Turn(head->forward(), Limit(facing, toTarget, limit, root->up()));

  const float bodyShare = Clamp01(look.bodyWeight);
  // The head takes its part of what the body leaves. With body 0.3 and head 0.5 it gets 0.7 * 0.5
  // = 0.35, so 0.65 of the turn is made in total.
  const float headShare = (1 - bodyShare) * Clamp01(look.headWeight);
  const auto turnChain = [&](std::initializer_list<B> chain, float share) {
    std::array<Transform*, 3> present{};
    size_t count = 0;
    for (B b : chain)
      if (Transform* t = bones.Get(root, b); t && count < present.size()) present[count++] = t;
    if (count == 0 || share <= 0) return;
    // Every bone turns about the same axis, so the parts add up along the chain.
    const Quaternion each = Part(turn, weight * share / static_cast<float>(count));
    // The chains are listed from parent to child, so a child already carries the turns above it
    // when its world rotation is read and its own part is added.
    for (size_t i = 0; i < count; ++i) {
      Transform* t = present[i];
      Touch(t);
      t->SetRotation(each * t->rotation());
    }
  };
  turnChain({B::Spine, B::Chest, B::UpperChest}, bodyShare);
  turnChain({B::Neck, B::Head}, headShare);

  const float eyes = Clamp01(look.eyesWeight);
  if (eyes <= 0) return;
  // Each eye is measured after the body and head have turned, so it makes up a part of what is
  // left.
  for (B b : {B::LeftEye, B::RightEye}) {
    Transform* eye = bones.Get(root, b);
    if (!eye) continue;
    const Vector3 toEye = look.position - eye->position();
    if (glm::dot(toEye, toEye) < 1e-10f) continue;
    Touch(eye);
    eye->SetRotation(Part(Turn(eye->forward(), Limit(facing, toEye, limit, root->up())), weight * eyes) *
                     eye->rotation());
  }
}

void HumanIKSolver::Limb(Transform* root, Transform* upper, Transform* lower, Transform* end,
                         const IKGoalState& goal, const IKHintState& hint, const Vector3& fallbackBend) {
  const float positionWeight = Clamp01(goal.positionWeight);
  const float rotationWeight = Clamp01(goal.rotationWeight);
  if (!upper || !lower || !end || (positionWeight <= 0 && rotationWeight <= 0)) return;

  if (positionWeight > 0) {
    const Vector3 a = upper->position(), b = lower->position(), c = end->position();
    const float l1 = glm::distance(a, b), l2 = glm::distance(b, c);
    const Vector3 target = c + (goal.position - c) * positionWeight;
    const Vector3 toTarget = target - a;
    const float d = glm::length(toTarget);
    // Near-zero lengths would divide by zero in `dir` or `cosA`, so the position step is skipped
    // for them.
    if (l1 > 1e-6f && l2 > 1e-6f && d > 1e-6f) {
      const Vector3 dir = toTarget / d;
      // Bones of 3 and 2 can span 1 to 5. A target 7 away is cut to 5, where the limb is straight.
      const float reach = std::clamp(d, std::fabs(l1 - l2), l1 + l2);
      // The bend side: the joint's own side, drawn toward the hint by its weight.
      const Vector3 bendAt = b + (hint.position - b) * Clamp01(hint.weight);
      Vector3 side = Across(bendAt - a, dir);
      // A straight limb already in line with the target has no side of its own, so other
      // directions are tried in turn. Up and right cannot both lie along `dir`, so the last one
      // leaves a usable side.
      if (glm::dot(side, side) < 1e-10f) side = Across(fallbackBend, dir);
      if (glm::dot(side, side) < 1e-10f) side = Across(root->up(), dir);
      if (glm::dot(side, side) < 1e-10f) side = Across(root->right(), dir);
      side = glm::normalize(side);
      // The law of cosines gives the angle at the upper joint. Lengths 3 and 4 with reach 5 give
      // cosA 0.6 and sinA 0.8, so the middle joint lies 1.8 along `dir` and 2.4 to the side.
      const float cosA = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach), -1.0f, 1.0f);
      const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
      const Vector3 joint = a + dir * (l1 * cosA) + side * (l1 * sinA);
      Touch(upper);
      upper->SetRotation(Turn(b - a, joint - a) * upper->rotation());
      // Turning the upper bone carried the lower and end bones along, so their positions are read
      // again before the second turn.
      const Vector3 jointNow = lower->position();
      Touch(lower);
      lower->SetRotation(Turn(end->position() - jointNow, a + dir * reach - jointNow) * lower->rotation());
    }
  }
  // Done last, because the turns above also rotate the end bone; at weight 1 it takes the goal
  // rotation whatever they did.
  if (rotationWeight > 0) {
    Touch(end);
    end->SetRotation(glm::normalize(glm::slerp(end->rotation(), goal.rotation, rotationWeight)));
  }
}

}  // namespace engine
