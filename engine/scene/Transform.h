#pragma once
// Position, rotation and scale in a parent hierarchy. Local values are stored; world values are
// derived through the parents, so moving a parent moves its children.
//
// World values (position, rotation, lossy scale, the local-to-world matrix) are kept once
// computed and marked stale, for this transform and everything below it, by any write that moves
// it: a deep bone read many times a frame is computed once. The cached values are exactly what a
// fresh computation through the parents gives.
//
// worldPoseVersion() tells others cheaply that a world pose changed: it grows on every write that
// moves this transform or one of its parents (local or world position, rotation or scale, a new
// parent), so a reader that kept the number it saw last knows the pose it took is still current
// when the number is the same. It starts at 0 and never repeats a value.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // World space.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;  // 0..360
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;

  // Parent space.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const;  // 0..360
  void SetLocalEulerAngles(const Vector3& degrees);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // throws std::out_of_range on a bad index
  const std::vector<Transform*>& children() const { return children_; }
  // Path of child names separated by '/', relative to this transform.
  Transform* Find(const std::string& path) const;
  void DetachChildren();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

  // Set when position or rotation changed since the flag was last cleared (physics sync).
  bool hasChanged = false;
  // Physics counts its colliders and bodies on this transform; a change to such a transform (or
  // to a parent) puts it on the moved list once, so physics picks up only what moved.
  int physicsUsers = 0;
  static bool AnyPhysicsMoved() { return !physicsMoved_.empty(); }
  // Hands the moved list over (into `out`, which is cleared first) and starts a new one; the
  // two vectors keep their storage, so this allocates nothing once warm.
  static void TakePhysicsMoved(std::vector<Transform*>& out);

  std::uint64_t worldPoseVersion() const { return poseVersion_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();
  // The hierarchy was relinked without a write (scene building, destruction): world values only.
  void Invalidate();
  void RemoveChild(Transform* child);

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  size_t physicsSlot_ = kNotMoved;  // index in physicsMoved_
  static constexpr size_t kNotMoved = ~size_t{0};
  static inline std::vector<Transform*> physicsMoved_;

  enum Stale : std::uint8_t { kPos = 1, kRot = 2, kScale = 4, kMatrix = 8, kAll = 15 };
  mutable std::uint8_t stale_ = kAll;
  mutable Vector3 worldPosition_{0, 0, 0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable Matrix4x4 worldMatrix_{1.0f};
  std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
