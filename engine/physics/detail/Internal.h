#pragma once
// Physics internals shared by the physics sources: the state a collider or body keeps while it is
// in a physics world, and the world's implementation over Bullet.
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerAdmission.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/HeightField.h"
#include "engine/scene/Transform.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {
class Transform;
class GameObject;
class WheelCollider;
class HingeJoint;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

inline std::uint32_t LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

// The user pointer of every Bullet collision object the engine makes.
struct ProxyInfo {
  Collider* collider = nullptr;  // the one collider behind the object; null for a compound
  Rigidbody* body = nullptr;     // the body it moves with; null when static
  std::uint32_t layers = 0;      // the collider's layer bit, or every part's for a compound
  bool trigger = false;
  bool dynamic = false;          // simulated by a non-kinematic body
  int layer = 0;                 // the collider's layer (colliders only)
  bool ignores = false;          // the collider has pairs it ignores (colliders only)
  bool mover = false;            // a character controller: no body, yet it meets triggers and bodies
  // Whether some object behind it takes contact callbacks, worked out when a contact needs it,
  // once per step.
  mutable bool listening = false;
  mutable std::uint64_t listenStep = ~std::uint64_t{0};
  // The step from which its pose, shape or pairing rules are new: pairs of objects that stayed
  // as they were are not tested again.
  mutable std::uint64_t changed = 0;
  // Trigger admission of the components behind it, as of the world's admission version: whether
  // one admits every collider, the rules of the others, and the answers other objects' rules
  // gave about it.
  mutable std::uint64_t admitVersion = 0;
  mutable bool admitsAll = false;
  mutable std::vector<TriggerAdmission> admits;
  mutable std::vector<std::pair<TriggerAdmission, bool>> admitted;
};

// Triangles of a mesh asset, copied so Bullet never points into an asset that may go away.
struct MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  ~MeshData();
};

// A convex hull in its collider's shape frame (already scaled).
struct ConvexData {
  std::vector<Vector3> vertices;
  std::vector<Vector4> planes;     // unit normal and offset: inside where dot(n, p) <= w
  std::vector<Vector3> triangles;  // three corners per triangle of the hull's surface
};

// A collider's shape in its shape frame (origin at the scaled centre, object rotation), scaled.
struct Geom {
  ShapeDesc::Kind kind = ShapeDesc::Kind::None;
  float radius = 0;
  Vector3 half{0, 0, 0};
  int axis = 1;
  float halfHeight = 0;  // of the capsule's straight part
  std::shared_ptr<MeshData> mesh;
  Vector3 meshScale{1, 1, 1};
  std::shared_ptr<ConvexData> convex;
  std::shared_ptr<HeightFieldData> heightField;
};

struct MaterialValues {
  float friction = 0.6f;
  float bounce = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  bool operator==(const MaterialValues&) const = default;
};

constexpr size_t kNoSlot = ~size_t{0};

struct ColliderPhysics {
  Collider* owner = nullptr;
  Transform* transform = nullptr;
  PhysicsWorld::Impl* world = nullptr;  // set while registered
  std::uint32_t serial = 0;             // new for every registration
  Rigidbody* body = nullptr;            // home body; null when static
  bool part = false;                    // a child of the body's compound (else its own object)
  bool orphan = false;                  // waiting for a new home after its body went away
  size_t index = 0;                     // slot in the world's collider list
  size_t pending = kNoSlot;             // slot in the world's list of objects waiting for Bullet

  // What the field check compares with, together.
  ShapeDesc desc;
  int layer = 0;
  bool trigger = false;
  MaterialValues material;

  Vector3 scale{1, 1, 1};
  Geom geom;
  std::unique_ptr<btCollisionShape> shape;    // null when there is nothing to collide with
  std::unique_ptr<btCollisionObject> object;  // own object when not a part
  ProxyInfo info;
  Vector3 partPos{0, 0, 0};                   // shape frame in the body's frame, before the centre of mass
  Quaternion partRot{1, 0, 0, 0};
  size_t chain = 0;                           // hash of the parent chain, to notice re-parenting
  std::vector<std::pair<Ref<Collider>, std::uint32_t>> ignored;  // partner and its serial
  // Whether the object's components may take contact callbacks (and which take stays), as of a
  // component count.
  size_t listenCount = ~size_t{0};
  bool listens = false;
  unsigned stays = 0;
  size_t admitCount = ~size_t{0};  // ListenerCount when its pairs were last built
  // TakesStays of both kinds, as worked out for the step staysStep (the contact pass asks per pair).
  std::uint64_t staysStep = ~std::uint64_t{0};
  unsigned staysNow = 0;
  std::uint64_t poseVersion = ~std::uint64_t{0};  // of its transform when its pose was last taken
};

struct BodyPhysics {
  // What every step reads, together at the front (a step visits every body).
  std::unique_ptr<btRigidBody> body;
  bool kinematic = false;
  bool useGravity = true;
  bool activeBefore = false;
  bool moved = false;  // a kinematic move this step
  bool hasForces = false;
  bool hasMovePosition = false, hasMoveRotation = false;
  bool massDirty = true;  // on the world's list of bodies whose mass needs rebuilding
  float mass = 1;
  float drag = 0, angularDrag = 0, dampingDt = 0;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode ccdMode = CollisionDetectionMode::Discrete;
  int ccdShapes = -1;  // compound children when the sweep radius was set
  Vector3 syncedVelocity{0, 0, 0}, syncedAngular{0, 0, 0};
  Vector3 preStepVelocity{0, 0, 0};
  Vector3 com{0, 0, 0};  // applied centre of mass, object frame (rotated, unscaled)

  Rigidbody* owner = nullptr;
  Transform* transform = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  size_t index = 0;
  size_t pending = kNoSlot;  // as for colliders
  std::unique_ptr<btCompoundShape> compound;
  ProxyInfo info;
  std::vector<Collider*> parts;      // solid colliders in the compound
  std::vector<Collider*> followers;  // triggers and concave meshes riding along
  Vector3 inertia{1, 1, 1};          // about the centre of mass, for the set mass
  // Collected forces, applied at the next step.
  Vector3 force{0, 0, 0}, torque{0, 0, 0};
  Vector3 accel{0, 0, 0}, angularAccel{0, 0, 0};
  Vector3 impulse{0, 0, 0}, angularImpulse{0, 0, 0};
  Vector3 velocityChange{0, 0, 0}, angularVelocityChange{0, 0, 0};
  size_t listenCount = ~size_t{0};  // as for colliders, for the body's object
  bool listens = false;
  unsigned stays = 0;
  Vector3 movePosition{0, 0, 0};
  Quaternion moveRotation{1, 0, 0, 0};
  std::uint64_t poseVersion = ~std::uint64_t{0};  // as for colliders
  std::vector<WheelCollider*> wheels;  // this step's wheels on it, in the order they were enabled
  std::uint64_t wheelStep = ~std::uint64_t{0};  // the step `wheels` was gathered for
};

// One pair of colliders in contact (or one inside a trigger).
struct ContactPair {
  Ref<Collider> a, b;  // a has the smaller serial
  std::uint32_t serialA = 0, serialB = 0;  // both 0 while the record is free
  bool trigger = false;
  std::uint64_t seen = 0;  // step it was last found touching
  bool awake = false;
  std::vector<ContactPoint> points;  // from a's side: normal from b towards a
  Vector3 impulse{0, 0, 0};          // on a
};

// A trigger and a collider found overlapping at this step, with the objects behind them.
struct TriggerHit {
  const ProxyInfo* infoA;
  const ProxyInfo* infoB;
  Collider* a;
  Collider* b;
  ContactPair** record;  // where the pair keeps its record, when it keeps one
  bool awake;
};

// What the last synchronisation re-applied (tests and diagnostics).
struct PhysicsStats {
  std::uint64_t syncs = 0;
  size_t poses = 0;   // collider and body poses taken from their transforms
  size_t fields = 0;  // colliders whose settings were applied again
};

// A collider's settings as last applied, packed next to the others' so the per-step check reads
// the component and its object, and nothing of the scattered physics state.
struct AppliedFields {
  Collider* collider = nullptr;
  const GameObject* object = nullptr;
  const GameObject* bodyObject = nullptr;  // the home body's object when it is another one
  size_t listeners = ~size_t{0};           // ListenerCount when last checked
  ShapeDesc desc;
  MaterialValues material;
  int layer = 0;
  bool trigger = false;
};

// A wheel's ray against the world (engine/physics/WheelCollider.h).
struct WheelRayHit {
  float distance = 0;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  Collider* collider = nullptr;
};
// The nearest solid collider on a masked layer along the ray, colliders of `skip` passed through.
bool WheelRay(PhysicsWorld::Impl& w, const Vector3& origin, const Vector3& dir, float length, std::uint32_t mask,
              const Rigidbody* skip, WheelRayHit& out);

// One direction of a wheel's contact in the body's solve (see StepWheels).
struct WheelRow {
  Vector3 dir{0, 0, 0};
  Vector3 lever{0, 0, 0};  // r x d
  Vector3 turn{0, 0, 0};   // I^-1 (r x d)
  float ground = 0;        // the ground's speed along d
  void Set(const Vector3& d, const Vector3& r, const glm::mat3& invInertia, const Vector3& groundVelocity) {
    dir = d;
    lever = glm::cross(r, d);
    turn = invInertia * lever;
    ground = glm::dot(groundVelocity, d);
  }
};

// A wheel's state while it is in a physics world, and the last step's results.
struct WheelState {
  PhysicsWorld::Impl* world = nullptr;  // set while registered
  bool grounded = false;
  float hitDistance = 0;  // along the ray from the top
  WheelHit hit;
  // The body found for it, as of the world's body epoch and the wheel's parent chain.
  Rigidbody* body = nullptr;
  std::uint64_t bodyEpoch = ~std::uint64_t{0};
  size_t chain = 0;
  float omega = 0;        // spin, rad/s, positive rolling forward
  float spinDegrees = 0;  // 0..360 about the axle
  // Scratch of one step.
  Vector3 top{0, 0, 0}, up{0, 1, 0}, lever{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Rigidbody* ground = nullptr;  // a dynamic body under the wheel
  Vector3 groundVelocity{0, 0, 0};
  float compression = 0;  // past the spring's rest point
  float load = 0;
  float kUp = 0, kForward = 0, kSideways = 0;  // effective masses of the body at the contact
  float pUp = 0, pForward = 0, pSideways = 0;  // impulses of this step
  float softness = 0, bias = 0;                // the spring as a soft constraint
  float gripForward = 0, gripSideways = 0;     // per unit of load
  float motor = 0, brake = 0;                  // impulses over the step
  bool sprung = false, friction = false;
  WheelRow rows[3];  // up, forward, sideways
};

// A hinge's Bullet constraint and what it was built on.
struct HingeState {
  PhysicsWorld::Impl* world = nullptr;  // set while registered
  std::unique_ptr<btHingeConstraint> constraint;
  btRigidBody* builtA = nullptr;
  btRigidBody* builtB = nullptr;  // null: hinged to the world
  const Rigidbody* builtFor = nullptr;  // identity only: the connected body it was built for
  Vector3 axisLocal{1, 0, 0};  // in this object's rotated frame
  Vector3 refA{0, 0, 1};       // across the axis, in this object's rotated frame
  Vector3 refB{0, 0, 1};       // the same direction as built, in the connected body's (or world's)
};

// The engine's record behind a Bullet object (null for none).
inline const ProxyInfo* InfoOf(const btCollisionObject* o) { return o ? static_cast<const ProxyInfo*>(o->getUserPointer()) : nullptr; }

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace engine::detail

namespace engine {

class EngineDispatcher;

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld* owner);
  ~Impl();

  // ---- registration ----
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c, bool dying);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b, bool dying);

  // ---- synchronisation ----
  // Picks up new objects, moved transforms and orphans when anything may have changed.
  void SyncIfNeeded() {
    if (dirty || Transform::AnyPhysicsMoved()) SyncMoved();
  }
  // What queries need: new objects into Bullet, orphans rehomed, moved transforms, mass.
  void SyncMoved();
  // Also the collider fields (shape, trigger flag, layer, material) and the contact listeners:
  // every step and on request.
  void SyncGeometry();
  void Step(float dt);

  // ---- rules ----
  bool LayersCollide(int a, int b) const { return ((ignoreRows[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u) == 0; }
  bool AnyLayerPair(std::uint32_t a, std::uint32_t b) const;
  static bool Ignored(const Collider* a, const Collider* b);
  // Whether two colliders may touch at all (bodies, triggers, layers, ignores).
  bool CollidersMayTouch(const Collider* a, const Collider* b) const;
  bool ProxiesMayTouch(const detail::ProxyInfo* a, const detail::ProxyInfo* b) const;
  void ClearManifolds(const btCollisionObject* only);
  // Answers a trigger pair with an exact overlap test instead of Bullet's narrowphase, noting what
  // overlaps in triggerHits; false when the pair is left to Bullet (shapes without a closed form).
  bool TestTriggerPair(btBroadphasePair& pair, btCollisionDispatcher& d);
  // Drops the kept answers of trigger pairs (of one object, or all), as a cleared manifold would.
  void ForgetTriggerAnswers(const btCollisionObject* only);
  // Whether a pair with a trigger on either side is worth building: a component behind one side
  // that takes trigger events could admit the other.
  bool TriggerPairWanted(const detail::ProxyInfo& a, const detail::ProxyInfo& b) const;
  bool SideAdmits(const detail::ProxyInfo& self, const detail::ProxyInfo& other) const;
  bool AdmittedBy(const detail::ProxyInfo& other, TriggerAdmission rule) const;
  void RefreshAdmission(const detail::ProxyInfo& info) const;
  std::uint64_t AdmissionVersion() const { return admissionEpoch + detail::TriggerAdmissionVersion(); }
  // Rebuilds an object's pairs through the filter (its pairing rules changed).
  void RefreshPairs(btCollisionObject* o);
  void RefreshAllPairs();
  // The component counts of the objects whose components take the collider's events: when they
  // change, its trigger pairs are worked out again.
  static size_t ListenerCount(const Collider* c);
  void NoteListenerCount(Collider* c);
  // Marks an object (or every pair) to be tested again at the next step.
  void Touch(const detail::ProxyInfo& info) const { info.changed = stepCount + 1; }
  void TouchAll() { forceStep = stepCount + 1; }
  // Neither object of a pair is simulated and neither changed since the pair was last tested.
  bool PairUnchanged(const detail::ProxyInfo& a, const detail::ProxyInfo& b) const {
    const std::uint64_t next = stepCount + 1;
    return forceStep < next && !a.dynamic && !b.dynamic && a.changed < next && b.changed < next;
  }

  // ---- helpers ----
  Rigidbody* FindHome(Collider* c) const;
  void Attach(Collider* c);
  void Detach(Collider* c);
  void BuildShape(Collider* c, const detail::ShapeDesc& d, const Vector3& scale);
  void SetOwnPose(Collider* c);
  void AddOwnObject(Collider* c);
  void RemoveOwnObject(Collider* c);
  void RebuildMass(Rigidbody* b);
  bool ComputePartPose(Collider* c);
  void UseShape(Rigidbody* b, btCollisionShape* shape);
  void SyncDirectInfo(Rigidbody* b);
  void AddBodyToBullet(Rigidbody* b);
  // New bodies and static or follower objects wait here and enter Bullet together at the next
  // synchronisation, so loading never takes anything out of Bullet again.
  void QueueForBullet(Rigidbody* b, Collider* c);
  void Unqueue(size_t& slot);
  void FlushPending();
  void MarkMassDirty(Rigidbody* b);
  void SyncMovedTransform(Transform* t, bool bodies);
  void SyncFields(Collider* c);
  void ApplyBodySettings(Rigidbody* b, float dt);
  void TeleportBody(Rigidbody* b);
  void UpdateBodyLayers(Rigidbody* b);
  void RefreshMaterials(const btCollisionObject* obj);
  void WriteBack();
  void CollectContacts();
  void Deliver();
  std::shared_ptr<detail::MeshData> MeshFor(const Mesh* mesh);
  static Collider* Resolve(const btCollisionObject* obj, int index);
  // False when only engine components that never take contact callbacks sit on the collider's
  // object and its body's object.
  static bool Listened(const Collider* c);
  // Whether a component behind the collider overrides the stay callback of this kind.
  static bool TakesStays(const Collider* c, bool trigger);
  // The same, worked out once a step for each collider.
  bool TakesStaysNow(Collider* c, bool trigger) const;
  // Listened for the collider or every part behind a Bullet object, remembered for this step.
  bool ListensNow(const detail::ProxyInfo& info) const;
  detail::MaterialValues MaterialOf(const Collider* c) const;

  PhysicsWorld* self;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  // Wheels in the order they were enabled; each step hands them to their bodies.
  std::vector<WheelCollider*> wheels;
  std::uint64_t bodyEpoch = 0;  // moves on whenever a body enters or leaves: wheels look for theirs again
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);
  void GatherWheels();
  void StepWheels(Rigidbody* b, float dt);
  // Hinges in the order they were enabled; built, rebuilt and sprung before each step.
  std::vector<HingeJoint*> hinges;
  void AddHinge(HingeJoint* h);
  void RemoveHinge(HingeJoint* h);
  void DropHinge(HingeJoint* h);
  void DropHingesOf(const btRigidBody* body);
  void StepHinges(float dt);

  std::vector<Collider*> colliders;
  std::vector<detail::AppliedFields> applied;  // one per collider, in the same order
  void NoteApplied(const Collider* c);
  detail::PhysicsStats stats;                  // of the last synchronisation
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> orphans;
  struct Pending {
    Rigidbody* body = nullptr;     // a body, or
    Collider* collider = nullptr;  // a collider's own object; both null once taken back
  };
  std::vector<Pending> pending;
  std::vector<Rigidbody*> massDirty;
  // The colliders and bodies on each transform in this world, for the moved list.
  struct TransformUsers {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
  };
  std::unordered_map<const Transform*, TransformUsers> users;
  std::vector<Transform*> moved;  // scratch for the moved list
  std::array<std::uint32_t, 32> ignoreRows{};
  bool hitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};
  std::uint32_t nextSerial = 0;
  std::uint64_t stepCount = 0;
  std::uint64_t forceStep = 0;  // every pair is tested again at this step
  std::uint64_t admissionEpoch = 0;  // moved on when components were added to physics objects
  double stepSeconds = 0;          // spent in steps so far (diagnostics)
  double wheelSeconds = 0;         // of which in the wheel colliders' solve, while timeWheels
  bool timeWheels = false;
  float lastDt = 0.02f;
  bool stepping = false;
  bool dirty = false;  // something changed that the next query or step must pick up

  // Pairs in touch. Records never move, so a contact point can remember its pair and the
  // lookup by key is needed only for new points; ended records are reused.
  std::deque<detail::ContactPair> pairPool;
  std::vector<detail::ContactPair*> freePairs;
  std::unordered_map<std::uint64_t, detail::ContactPair*> pairIndex;
  detail::ContactPair* FindOrAddPair(Collider* a, Collider* b, bool& added);
  void FreePair(detail::ContactPair& p);
  struct Event {
    enum Kind : std::uint8_t { Enter, Stay, Exit } kind;
    detail::ContactPair* pair;  // enter and stay
    Ref<Collider> a, b;         // exit
    bool trigger;
  };
  std::vector<Event> events;
  std::vector<detail::TriggerHit> triggerHits;  // this step's, in pair order
  std::unordered_map<const Mesh*, std::pair<Ref<Mesh>, std::weak_ptr<detail::MeshData>>> meshes;
  std::vector<std::unique_ptr<PhysicMaterial>> ownedMaterials;
  Collision scratchA, scratchB;
};

}  // namespace engine
