/*
 * Drives one walker through a Detour crowd: the component holds the settings, and the crowd slot
 * at index_ holds the moving position. BeforeCrowd picks up moves made by game code, pushes
 * changed settings and starts link crossings; AfterCrowd, which needs the crowd's step in between,
 * advances a crossing, reads the path state and writes the transform. Enter is the one way into
 * the crowd and LeaveCrowd the way out, and index_ is -1 while the agent is outside. Crowd
 * positions lie on the mesh, with the transform baseOffset above them.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
const Vector3 kPlaceExtents(1, 2, 1);
const Vector3 kSearchExtents(NavSystem::kSearchHalfWidth, NavSystem::kSearchHalfHeight, NavSystem::kSearchHalfWidth);
// Slack for arrival: with a stoppingDistance of 0 the remaining path need not reach exactly 0.
constexpr float kArriveEpsilon = 0.05f;
// Smaller differences count as rounding from adding and subtracting baseOffset, not as a move by
// game code.
constexpr float kMovedEpsilon = 1e-3f;
// The crowd looks for neighbours within 12 radii through a grid of cells sized for its largest
// agent: a larger radius makes every agent's query scan a square of cells growing with its
// square, each frame. Past these sizes an agent is no walker of ours anyway.
constexpr float kMaxRadius = NavMeshAgent::kMaxRadius;
constexpr float kMaxHeight = NavMeshAgent::kMaxHeight;
constexpr float kQueryRadii = 12;
constexpr float kOptimizeRadii = 30;

// `value` within [0, hi]; NaN is 0.
float Bounded(float value, float hi) { return value >= 0 ? std::min(value, hi) : 0.0f; }

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }
void Set(float* dst, const Vector3& v) {
  dst[0] = v.x;
  dst[1] = v.y;
  dst[2] = v.z;
}
}  // namespace

// What lasts between frames. The path flags advance in order: Request sets hasPath and pending,
// then AfterCrowd trades pending for planned. The public hasPath() needs both hasPath and planned.
struct NavMeshAgent::State {
  bool warned = false;
  bool hasPath = false;   // a destination is set
  bool planned = false;   // the crowd has produced a path for it
  bool pending = false;   // waiting for the path of the latest SetDestination
  bool arrived = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  bool destSet = false;
  Vector3 dest{0, 0, 0};
  // The feet position last put into the transform, without baseOffset. It can be compared with the
  // transform while `wrote` is true.
  Vector3 lastWritten{0, 0, 0};
  bool wrote = false;
  // Where entering the mesh was last attempted; BeforeCrowd does not try again until the feet move
  // away from it.
  Vector3 lastTried{0, 0, 0};
  // Crossing an off-mesh link: from where the agent was, to the link's start, then to its end.
  bool onLink = false;
  // The crossing stands still until CompleteOffMeshLink, because autoTraverseOffMeshLink was off
  // when it began.
  bool waiting = false;
  // 0 while heading for linkStart, 1 while heading for linkEnd.
  int leg = 0;
  Vector3 linkStart{0, 0, 0}, linkEnd{0, 0, 0}, linkVel{0, 0, 0};
  // The last out-of-range sizes reported, so each bad value is one error line.
  float reportedRadius = 0, reportedHeight = 0;
  bool radiusReported = false, heightReported = false;
};

NavMeshAgent::NavMeshAgent() : s_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State.
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::InCrowd() const { return index_ >= 0 && system_ && system_->crowd(); }
bool NavMeshAgent::isOnNavMesh() const { return InCrowd(); }

Vector3 NavMeshAgent::Feet() const { return transform()->position() - Vector3(0, baseOffset, 0); }

void NavMeshAgent::OnEnable() {
  s_->warned = false;
  system_ = NavSystem::Get();
  if (system_) system_->AddAgent(this);
}

// Resets the runtime state except the destination and the reported sizes. hasPath is dropped, so
// after enabling again destination() still answers, but the agent does not set off until it gets a
// new SetDestination.
void NavMeshAgent::OnDisable() {
  if (system_) system_->RemoveAgent(this);
  State kept;
  kept.dest = s_->dest;
  kept.destSet = s_->destSet;
  kept.reportedRadius = s_->reportedRadius;
  kept.reportedHeight = s_->reportedHeight;
  kept.radiusReported = s_->radiusReported;
  kept.heightReported = s_->heightReported;
  *s_ = kept;
  // The stop flag is kept: an agent switched off and on again stays stopped until released.
}

float NavMeshAgent::BoundedRadius() const {
  return BoundedSize("radius", radius, kMaxRadius, s_->reportedRadius, s_->radiusReported);
}

float NavMeshAgent::BoundedHeight() const {
  return BoundedSize("height", height, kMaxHeight, s_->reportedHeight, s_->heightReported);
}

// `value` within [0, hi]; a value outside is one error line (again only once it changes).
float NavMeshAgent::BoundedSize(const char* field, float value, float hi, float& reported, bool& wasReported) const {
  const float bounded = Bounded(value, hi);
  // NaN differs from itself, so it needs its own test; without it a NaN radius would log again at
  // each SyncParams. One value is remembered, so going from one bad value to another and back logs
  // three times.
  const bool same = wasReported && (reported == value || (std::isnan(value) && std::isnan(reported)));
  if (bounded != value && !same) {
    Log::Error("NavMeshAgent on \"" + GetName() + "\": " + field + " " + std::to_string(value) + " is outside 0 to " +
               std::to_string(hi) + " m; the agent uses " + std::to_string(bounded));
    reported = value;
    wasReported = true;
  }
  return bounded;
}

// Leaves the path flags alone, so Place can ask for the same destination again. index_ has to be
// cleared because the crowd hands a freed slot to the next agent added.
void NavMeshAgent::LeaveCrowd() {
  if (InCrowd()) system_->crowd()->removeAgent(index_);
  index_ = -1;
  s_->onLink = false;
  s_->waiting = false;
  s_->wrote = false;
}

// Enters the crowd afresh at the transform's position and resumes a path that was under way. If
// there is no mesh in reach, hasPath stays set and BeforeCrowd resumes the path once the agent
// gets in. The warning comes once per enabling.
void NavMeshAgent::Place() {
  LeaveCrowd();
  if (!system_ || !isActiveAndEnabled()) return;
  const Vector3 feet = Feet();
  s_->lastTried = feet;
  if (!Enter(feet)) {
    if (!s_->warned)
      Log::Warning("NavMeshAgent on \"" + GetName() + "\" is not close enough to the NavMesh; it stays off the mesh");
    s_->warned = true;
    return;
  }
  if (s_->hasPath) Request();
}

// Fails when no mesh lies within kPlaceExtents or the crowd has no free slot, and index_ is then
// unchanged. The path is the caller's business: Place and BeforeCrowd request it again, Warp
// clears it first.
bool NavMeshAgent::Enter(const Vector3& position) {
  Vector3 p;
  if (!system_ || !system_->FindNearest(position, kPlaceExtents, areaMask, p)) return false;
  dtCrowdAgentParams params{};
  params.radius = BoundedRadius();
  params.height = BoundedHeight();
  params.maxAcceleration = acceleration;
  params.maxSpeed = speed;
  // Both ranges grow with the radius: at 0.5 m, neighbours count within 6 m and path shortcuts
  // within 15 m.
  params.collisionQueryRange = params.radius * kQueryRadii;
  params.pathOptimizationRange = params.radius * kOptimizeRadii;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.queryFilterType = static_cast<unsigned char>(system_->CrowdFilter(areaMask));
  const int idx = system_->crowd()->addAgent(&p.x, &params);
  if (idx < 0) {
    Log::Warning("NavMeshAgent on \"" + GetName() + "\": the crowd is full");
    return false;
  }
  index_ = idx;
  s_->onLink = false;
  s_->waiting = false;
  s_->arrived = false;
  // The agent snaps to the mesh point found. Recording that point as written keeps BeforeCrowd
  // from taking the snap for a move by game code.
  if (updatePosition) transform()->SetPosition(p + Vector3(0, baseOffset, 0));
  s_->lastWritten = p;
  s_->wrote = updatePosition;
  return true;
}

// Snaps the stored destination to the mesh and hands it to the crowd. With no polygon in reach, or
// outside the crowd, the path flags are cleared instead. `planned` survives a successful request,
// so hasPath() stays true while a new route replaces an old one.
void NavMeshAgent::Request() {
  Vector3 p;
  const NavPolyRef ref = InCrowd() ? system_->FindNearest(s_->dest, kSearchExtents, areaMask, p) : 0;
  if (!ref) {
    s_->hasPath = s_->planned = s_->pending = false;
    s_->status = NavMeshPathStatus::PathInvalid;
    return;
  }
  system_->crowd()->requestMoveTarget(index_, ref, &p.x);
  s_->dest = p;
  s_->hasPath = true;
  s_->pending = true;
  s_->arrived = false;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (InCrowd()) stopped_ = stopped;
}

// Tests the target before storing it: one with no mesh nearby returns false and leaves the current
// destination and path running, whereas Request alone would clear them.
bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!InCrowd()) return false;
  Vector3 p;
  if (!system_->FindNearest(target, kSearchExtents, areaMask, p)) return false;
  s_->dest = p;
  s_->destSet = true;
  Request();
  return s_->hasPath;
}

Vector3 NavMeshAgent::destination() const { return s_->destSet ? s_->dest : Feet(); }
bool NavMeshAgent::pathPending() const { return InCrowd() && s_->pending; }
bool NavMeshAgent::hasPath() const { return InCrowd() && s_->hasPath && s_->planned; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return InCrowd() ? s_->status : NavMeshPathStatus::PathInvalid; }

// Also 0 when there is no planned path, so check hasPath() before reading 0 as arrival.
float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0;
  const dtCrowdAgent* ag = system_->crowd()->getAgent(index_);
  const dtPathCorridor& c = ag->corridor;
  if (s_->onLink) {
    const float rest = glm::length(s_->linkEnd - V(ag->npos)) + (s_->leg == 0 ? glm::length(s_->linkEnd - s_->linkStart) : 0);
    return rest + system_->PathLength(s_->linkEnd, V(c.getTarget()), c.getPath(), c.getPathCount(), areaMask);
  }
  // While a new target is still being planned the corridor does not lead to it yet, and the
  // straight line to the destination stands in.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && c.getPathCount() > 0)
    return system_->PathLength(V(ag->npos), V(c.getTarget()), c.getPath(), c.getPathCount(), areaMask);
  return glm::length(s_->dest - V(ag->npos));
}

Vector3 NavMeshAgent::velocity() const {
  if (!InCrowd()) return Vector3(0);
  if (s_->onLink) return s_->linkVel;
  return V(system_->crowd()->getAgent(index_)->vel);
}

// Sets the starting point for the crowd's next step, which accelerates from it toward the planned
// velocity, so the effect fades. Link crossings do not use this velocity, so the call is ignored
// there.
void NavMeshAgent::SetVelocity(const Vector3& v) {
  if (!InCrowd() || s_->onLink) return;
  Set(system_->crowd()->getEditableAgent(index_)->vel, v);
}

// nvel is the velocity after obstacle avoidance, so it can point away from the path.
Vector3 NavMeshAgent::desiredVelocity() const {
  if (!InCrowd()) return Vector3(0);
  if (s_->onLink) return s_->linkVel;
  return V(system_->crowd()->getAgent(index_)->nvel);
}

Vector3 NavMeshAgent::nextPosition() const { return InCrowd() ? V(system_->crowd()->getAgent(index_)->npos) : Feet(); }

bool NavMeshAgent::isOnOffMeshLink() const {
  return InCrowd() && (s_->onLink || system_->crowd()->getAgent(index_)->state == DT_CROWDAGENT_STATE_OFFMESH);
}

// StartLink has already moved the corridor past the link, so putting the agent at the end and
// giving it back to the crowd is enough. The zero time step writes the position without turning.
void NavMeshAgent::CompleteOffMeshLink() {
  if (!InCrowd() || !s_->onLink) return;
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  Set(ag->npos, s_->linkEnd);
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  s_->onLink = s_->waiting = false;
  s_->linkVel = Vector3(0);
  WriteTransform(0);
}

void NavMeshAgent::ResetPath() {
  if (!InCrowd()) return;
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  system_->crowd()->resetMoveTarget(index_);
  // The crowd does no steering for an agent without a target, so the last desired velocity would
  // carry it on.
  Set(ag->dvel, Vector3(0));
  s_->hasPath = s_->planned = s_->pending = s_->arrived = false;
  s_->status = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!system_ || !isActiveAndEnabled()) return false;
  Vector3 p;
  // Checked before leaving the crowd, so a target off the mesh returns false with position and
  // path untouched.
  if (!system_->FindNearest(position, kPlaceExtents, areaMask, p)) return false;
  LeaveCrowd();
  // Unlike Place, a warp drops the path; the caller sets a new destination.
  s_->hasPath = s_->planned = s_->pending = s_->arrived = false;
  s_->status = NavMeshPathStatus::PathInvalid;
  return Enter(position);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  if (!InCrowd()) {
    path.ClearCorners();
    path.status = NavMeshPathStatus::PathInvalid;
    return false;
  }
  return system_->CalculatePath(nextPosition(), target, areaMask, path);
}

void NavMeshAgent::BeforeCrowd(float dt) {
  if (!InCrowd()) {
    // Enabled but off the mesh: try again where game code puts it.
    if (!system_ || !system_->mesh() || !isActiveAndEnabled()) return;
    const Vector3 feet = Feet();
    if (glm::length(feet - s_->lastTried) <= kMovedEpsilon) return;
    s_->lastTried = feet;
    if (Enter(feet) && s_->hasPath) Request();
    return;
  }
  // A transform that differs from the last write was moved by game code, so the agent re-enters
  // there. `wrote` is false after a frame without updatePosition, when lastWritten would be out of
  // date.
  if (updatePosition && s_->wrote && glm::length(Feet() - s_->lastWritten) > kMovedEpsilon) {
    const bool keep = s_->hasPath;
    Place();
    if (!InCrowd()) return;
    if (keep && !s_->hasPath) Request();
  }
  // During a crossing AfterCrowd moves the agent, and settings wait until it is walking again.
  if (s_->onLink) return;
  SyncParams(dt);
  StartLink(dt);
}

// Works out this frame's top speed, from stopping, arrival and braking, and copies the settings
// into the crowd when something differs.
void NavMeshAgent::SyncParams(float) {
  dtCrowd* crowd = system_->crowd();
  const dtCrowdAgent* ag = crowd->getAgent(index_);
  float limit = std::max(speed, 0.0f);
  bool halted = stopped_ || s_->arrived;
  // Until the current request is planned, the corridor can still end at the old target, and a near
  // one would count as arrival.
  if (!halted && s_->hasPath && s_->planned && !s_->pending && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const Vector3 end = V(ag->corridor.getTarget());
    const float acc = std::max(acceleration, 1e-3f);
    // Distance needed to stop, v * v / (2 * a): speed 4 and acceleration 8 need 1 m. With
    // stoppingDistance 0 the path is therefore measured once the target is within 1.5 m.
    const float brake = limit * limit / (2 * acc);
    // The straight distance bounds the path length from below: most frames need no path walk.
    if (glm::length(end - V(ag->npos)) <= stoppingDistance + brake + 0.5f) {
      const float remaining = remainingDistance();
      // Braking aims a little inside the stopping distance, so the agent really gets within it
      // (game code tests remainingDistance <= stoppingDistance) instead of creeping toward it.
      if (remaining <= stoppingDistance || remaining <= kArriveEpsilon) {
        // Stays set until a new request, reset, warp or entry, so an agent nudged away after
        // arriving does not walk back.
        s_->arrived = halted = true;
      } else if (autoBraking) {
        // The highest speed that can still be braked off in the distance left. With acceleration
        // 8, stoppingDistance 1 and 1.2 m remaining, that is sqrt(2 * 8 * 0.25) = 2. The root
        // stays real because remaining is above stoppingDistance here.
        limit = std::min(limit, std::sqrt(2 * acc * (remaining - stoppingDistance + kArriveEpsilon)));
      }
    }
  }
  dtCrowdAgentParams p = ag->params;
  p.radius = BoundedRadius();
  p.height = BoundedHeight();
  p.maxAcceleration = std::max(acceleration, 0.0f);
  p.maxSpeed = halted ? 0 : limit;
  p.collisionQueryRange = p.radius * kQueryRadii;
  p.pathOptimizationRange = p.radius * kOptimizeRadii;
  // Avoidance samples velocities up to the speed, so a halted agent goes without it.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                  (halted ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
  p.queryFilterType = static_cast<unsigned char>(system_->CrowdFilter(areaMask));
  // A parameter newly set on `p` has to join this comparison, or a change to it alone would not
  // reach the crowd.
  const dtCrowdAgentParams& q = ag->params;
  if (p.radius != q.radius || p.height != q.height || p.maxAcceleration != q.maxAcceleration ||
      p.maxSpeed != q.maxSpeed || p.collisionQueryRange != q.collisionQueryRange ||
      p.pathOptimizationRange != q.pathOptimizationRange || p.updateFlags != q.updateFlags ||
      p.queryFilterType != q.queryFilterType)
    crowd->updateAgentParameters(index_, &p);
}

void NavMeshAgent::StartLink(float dt) {
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  if (stopped_ || s_->arrived || ag->state != DT_CROWDAGENT_STATE_WALKING || ag->ncorners == 0) return;
  // Detour cuts the corner list at an off-mesh connection, so the flag can be found on the last
  // corner.
  const int last = ag->ncorners - 1;
  if (!(ag->cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return;
  // Height is left out, so a corner slightly above or below the feet still triggers.
  const float dx = ag->cornerVerts[3 * last] - ag->npos[0];
  const float dz = ag->cornerVerts[3 * last + 2] - ag->npos[2];
  // A little wider than the crowd's own trigger, so the crossing is always ours.
  const float trigger = ag->params.radius * 2.25f + speed * dt + 0.05f;
  // With radius 0.5, speed 4 and a 0.025 s frame the trigger is 1.125 + 0.1 + 0.05 = 1.275 m.
  if (dx * dx + dz * dz > trigger * trigger) return;
  dtPolyRef refs[2];
  float start[3], end[3];
  // Drops the path up to and including the link and gives its two ends in travel direction. The
  // agent's state changes after this has succeeded.
  if (!ag->corridor.moveOverOffmeshConnection(ag->cornerPolys[last], refs, start, end, system_->query())) return;
  // The crowd steers and moves walking agents, so this state hands the position to AfterCrowd. Old
  // corners and velocities are cleared so that they do not carry over to the far side.
  ag->state = DT_CROWDAGENT_STATE_OFFMESH;
  ag->ncorners = 0;
  Set(ag->vel, Vector3(0));
  Set(ag->dvel, Vector3(0));
  Set(ag->nvel, Vector3(0));
  s_->onLink = true;
  s_->waiting = !autoTraverseOffMeshLink;
  s_->leg = 0;
  s_->linkStart = V(start);
  s_->linkEnd = V(end);
  s_->linkVel = Vector3(0);
}

void NavMeshAgent::AfterCrowd(float dt) {
  if (!InCrowd()) return;
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  if (s_->onLink) {
    if (!s_->waiting && dt > 0) {
      Vector3 pos = V(ag->npos);
      const Vector3 before = pos;
      float step = std::max(speed, 0.0f) * dt;
      bool done = false;
      // Distance left over from the first leg is spent on the second in the same frame: 0.3 m from
      // the start with a step of 0.5, the agent reaches it and goes 0.2 m on. Two rounds at most.
      while (true) {
        const Vector3 target = s_->leg == 0 ? s_->linkStart : s_->linkEnd;
        const float d = glm::length(target - pos);
        // The division runs with d above step, and step is not negative, so d cannot be 0.
        if (step < d) {
          pos += (target - pos) * (step / d);
          break;
        }
        pos = target;
        step -= d;
        if (s_->leg == 0) {
          s_->leg = 1;
          continue;
        }
        done = true;
        break;
      }
      Set(ag->npos, pos);
      // Taken from the distance really covered, so a short last step reports a lower speed.
      // WriteTransform turns the agent by it.
      s_->linkVel = (pos - before) / dt;
      if (done) {
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        s_->onLink = false;
      }
    }
  } else if (s_->pending) {
    // A new request takes the crowd's target out of the valid state, so an older path is not
    // mistaken for the answer. Other states mean planning goes on.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      s_->pending = false;
      s_->planned = true;
      // A corridor ending on another polygon than the requested one stops at the nearest reachable
      // place.
      const bool partial = ag->partial || ag->corridor.getLastPoly() != ag->targetRef;
      s_->status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      s_->pending = s_->planned = s_->hasPath = false;
      s_->status = NavMeshPathStatus::PathInvalid;
    }
  }
  WriteTransform(dt);
}

void NavMeshAgent::WriteTransform(float dt) {
  const dtCrowdAgent* ag = system_->crowd()->getAgent(index_);
  const Vector3 pos = V(ag->npos);
  if (updatePosition) {
    transform()->SetPosition(pos + Vector3(0, baseOffset, 0));
    s_->lastWritten = pos;
    s_->wrote = true;
  } else {
    // With updatePosition off, game code owns the transform, and its moves must not look like
    // teleports to BeforeCrowd.
    s_->wrote = false;
  }
  if (!updateRotation || dt <= 0) return;
  Vector3 v = velocity();
  // Heading ignores slope, so the agent stays upright on ramps.
  v.y = 0;
  // 0.01 is a speed of 0.1 squared. The test also keeps a zero vector away from normalize.
  if (glm::dot(v, v) < 0.01f) return;  // drift from being pushed is no heading
  const Quaternion target = LookRotation(glm::normalize(v));
  transform()->SetRotation(RotateTowards(transform()->rotation(), target, angularSpeed * dt));
}

// Makes the settings reachable by name through reflection; updatePosition, updateRotation and the
// runtime state are not among them.
KESTREL_COMPONENT(NavMeshAgent, Behaviour) {
  t.Field("speed", &NavMeshAgent::speed);
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("acceleration", &NavMeshAgent::acceleration);
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("autoBraking", &NavMeshAgent::autoBraking);
  t.Field("radius", &NavMeshAgent::radius);
  t.Field("height", &NavMeshAgent::height);
  t.Field("baseOffset", &NavMeshAgent::baseOffset);
  t.Field("areaMask", &NavMeshAgent::areaMask);
  t.Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
  t.Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink);
}

}  // namespace engine
