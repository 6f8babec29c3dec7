/*
 * Stores each transform's local position, rotation and scale and derives the world values from
 * them through the chain of parents. World reads fill a cache guarded by one stale bit per value.
 * Pose setters write local values, converted into the parent's space where needed, and end in
 * MarkChanged, which makes the caches of the transform and its subtree stale, raises their pose
 * versions and queues those that physics uses. SetParent keeps parent pointers and child lists in
 * step and refuses cycles, on which the recursive walks would never end.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/WorldImpl.h"

namespace engine {

KESTREL_COMPONENT(Transform, Component) {}

namespace {
// A zero divisor gives 0 instead of infinity, so a flattened axis stays finite: (4, 6, 8) by (2,
// 0, 4) is (2, 0, 2).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) out[i] = b[i] == 0.0f ? 0.0f : a[i] / b[i];
  return out;
}
}  // namespace

Transform::Transform() = default;

// Leaves the moved list by putting the last entry into its slot, so no other entry shifts; if it
// is the last entry itself, the pop alone removes it.
Transform::~Transform() {
  if (physicsSlot_ == kNotMoved) return;
  Transform* last = physicsMoved_.back();
  physicsMoved_[physicsSlot_] = last;
  last->physicsSlot_ = physicsSlot_;
  physicsMoved_.pop_back();
}

// The slots are cleared so that a later change queues a transform again. From here on the
// destructor no longer takes a transform out, so the entries of out must not be used after their
// transform is destroyed.
void Transform::TakePhysicsMoved(std::vector<Transform*>& out) {
  out.clear();
  out.swap(physicsMoved_);
  for (Transform* t : out) t->physicsSlot_ = kNotMoved;
}

// Walks the whole subtree even where it is stale already, since each write must raise the version
// and set hasChanged again.
void Transform::MarkChanged() {
  hasChanged = true;
  stale_ = kAll;
  ++poseVersion_;
  if (physicsUsers > 0 && physicsSlot_ == kNotMoved) {
    physicsSlot_ = physicsMoved_.size();
    physicsMoved_.push_back(this);
  }
  for (Transform* c : children_) c->MarkChanged();
}

// Unlike MarkChanged, sets no hasChanged and queues nothing for physics.
void Transform::Invalidate() {
  stale_ = kAll;
  ++poseVersion_;
  for (Transform* c : children_) c->Invalidate();
}

Vector3 Transform::position() const {
  if (stale_ & kPos) {
    // Through the parents' points, as a fresh read always did, so the value is the same bit for bit.
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    stale_ &= static_cast<std::uint8_t>(~kPos);
  }
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

Quaternion Transform::rotation() const {
  if (stale_ & kRot) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    stale_ &= static_cast<std::uint8_t>(~kRot);
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Removes the parent's rotation from the left, because rotation() applies it there; normalizing
  // keeps rounding errors from growing over repeated writes.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkChanged();
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

Vector3 Transform::lossyScale() const {
  if (stale_ & kScale) {
    // Multiplies per axis and ignores rotations in between: a parent of (2, 1, 1) and a child of
    // (3, 1, 1) give (6, 1, 1) even for a turned child.
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    stale_ &= static_cast<std::uint8_t>(~kScale);
  }
  return worldScale_;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // One pass over the children for both: neither local value depends on the other.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkChanged();
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }
void Transform::SetForward(const Vector3& f) { SetRotation(LookRotation(f, Vec3::up)); }

Matrix4x4 Transform::localToWorldMatrix() const {
  if (stale_ & kMatrix) {
    // Scale acts first, then rotation, then translation, the order TransformPoint uses.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    stale_ &= static_cast<std::uint8_t>(~kMatrix);
  }
  return worldMatrix_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 v = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(v) : v;
}
// Undoes TransformPoint from the root down, each level in reverse order: with position (1, 0, 0),
// scale 2 and no rotation, (1, 0, 0) goes out to (3, 0, 0) and comes back.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 w = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(w) : w;
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return SafeDivide(glm::inverse(localRotation_) * inParent, localScale_);
}

// A local delta is turned by the rotation but not scaled, so its length in world units is kept.
void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion q = Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about world axes, on the right about the transform's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

// Turns both the offset from the point and the rotation by the same q: from (1, 0, 0), 180 degrees
// about up at the origin leads to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = AngleAxis(degrees, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("Transform child index " + std::to_string(index) + " out of bounds (" +
                            std::to_string(childCount()) + " children)");
  return children_[static_cast<std::size_t>(index)];
}

// Empty segments are skipped, so an empty path gives this transform and "Arm/" the same as "Arm".
// The first child with a matching name is taken, with no return to a later namesake if the rest of
// the path fails; a missing name gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!name.empty()) {
      const Transform* next = nullptr;
      for (Transform* c : at->children_)
        if (c->gameObject() && c->gameObject()->GetName() == name) {
          next = c;
          break;
        }
      at = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Transform.SetParent: \"" + GetName() + "\" cannot become a child of itself or of its own child");
    return;
  }
  GameObject* go = gameObject();
  bool wasActive = go && go->activeInHierarchy();
  // The world pose must be read before the links change, since afterwards a stale value would be
  // derived through the new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);

  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
    // A world scale of 6 under a parent of 2 becomes 3 locally; an axis the parent scales by 0
    // becomes 0.
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  MarkChanged();

  if (go) {
    // A child lives in its parent's scene.
    if (parent_ && parent_->gameObject() && parent_->gameObject()->scene_ != go->scene_ && go->scene_ &&
        parent_->gameObject()->scene_) {
      if (auto* impl = CurrentImpl()) impl->MoveToScene(go, parent_->gameObject()->scene_);
    }
    go->SetHierarchyActive(wasActive);
  }
}

void Transform::DetachChildren() {
  // A copy, because SetParent removes each child from children_ during the walk.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    if (GameObject* go = gameObject(); go && go->scene()) {
      auto roots = go->scene()->GetRootGameObjects();
      for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == go) return static_cast<int>(i);
    }
    return 0;
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The clamp uses the list without this transform: index 2 for A in A, B, C gives B, C, A, and the
// size passed by SetAsLastSibling lands at the end. Roots are left alone.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

}  // namespace engine
