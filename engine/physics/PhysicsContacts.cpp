// Contact and trigger callbacks: after each step the touching collider pairs are read from
// Bullet's contact manifolds and compared with the step before, giving enter, stay and exit.
#include <algorithm>
#include <typeindex>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;

namespace {

// Solid pairs count as touching within this distance, like a contact offset.
constexpr float kContactOffset = 0.01f;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

bool Registered(const Collider* c, std::uint32_t serial) {
  return c && c->IsAlive() && c->physics() && c->physics()->world && c->physics()->serial == serial;
}

Vector3 VelocityOf(const Collider* c) {
  const ColliderPhysics* p = c->physics();
  if (!p || !p->body || !p->body->physics()) return Vector3(0);
  const BodyPhysics* bp = p->body->physics();
  if (!bp->body) return Vector3(0);
  return bp->kinematic ? FromBt(bp->body->getLinearVelocity()) : bp->preStepVelocity;
}

// Engine components that never take contact callbacks.
bool Quiet(const Component* c) {
  static const TypeInfo* const kQuiet[] = {
      Registry::Find(typeid(Transform)),       Registry::Find(typeid(Rigidbody)),
      Registry::Find(typeid(BoxCollider)),     Registry::Find(typeid(SphereCollider)),
      Registry::Find(typeid(CapsuleCollider)), Registry::Find(typeid(MeshCollider)),
  };
  const TypeInfo* t = c->typeInfo();
  if (!t) return false;
  for (const TypeInfo* q : kQuiet)
    if (q == t) return true;
  return false;
}

bool AnyListener(const GameObject* go) {
  if (!go) return false;
  for (const auto& c : go->components())
    if (!Quiet(c.get())) return true;
  return false;
}

constexpr unsigned kTriggerStays = 1u << 0;
constexpr unsigned kCollisionStays = 1u << 1;

// Which stay callbacks some component of the object overrides.
unsigned StayTakers(const GameObject* go) {
  unsigned bits = 0;
  if (!go) return bits;
  for (const auto& c : go->components()) {
    if (c->TakesStay(true)) bits |= kTriggerStays;
    if (c->TakesStay(false)) bits |= kCollisionStays;
  }
  return bits;
}

template <class F>
void ForEachComponent(GameObject* go, F&& fn) {
  if (!go || !go->IsAlive()) return;
  // By index: a callback may add components.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->IsAlive()) fn(c);
  }
}

// The collider's object, then its body's object when that is another one.
template <class F>
void ForEachTarget(Collider* c, F&& fn) {
  GameObject* own = c->gameObject();
  Rigidbody* body = c->physics() ? c->physics()->body : nullptr;
  GameObject* bodyObject = body ? body->gameObject() : nullptr;
  ForEachComponent(own, fn);
  if (bodyObject && bodyObject != own) ForEachComponent(bodyObject, fn);
}

void Fill(Collision& out, Collider* self, Collider* other, const ContactPair* pair, bool selfIsA) {
  Rigidbody* body = other->physics() ? other->physics()->body : nullptr;
  out.collider = other;
  out.rigidbody = body;
  out.gameObject = body ? body->gameObject() : other->gameObject();
  out.transform = out.gameObject ? out.gameObject->transform() : nullptr;
  out.contacts.clear();
  out.impulse = Vector3(0);
  if (pair) {
    for (const ContactPoint& cp : pair->points) {
      ContactPoint c = cp;
      if (!selfIsA) {
        c.normal = -c.normal;
        std::swap(c.thisCollider, c.otherCollider);
      }
      out.contacts.push_back(c);
    }
    out.impulse = selfIsA ? pair->impulse : -pair->impulse;
  }
  out.relativeVelocity = VelocityOf(other) - VelocityOf(self);
}

}  // namespace

namespace {
// A changed component list changes its count (removed components stay listed, dead, until the
// end of the frame), so the answer is kept until the count moves.
template <class P>
void Refresh(P& p, const GameObject* go) {
  const size_t n = go->components().size();
  if (n != p.listenCount) {
    p.listenCount = n;
    p.listens = AnyListener(go);
    p.stays = StayTakers(go);
  }
}
template <class P>
bool ObjectListens(P& p, const GameObject* go) {
  if (!go) return false;
  Refresh(p, go);
  return p.listens;
}
template <class P>
unsigned ObjectStays(P& p, const GameObject* go) {
  if (!go) return 0;
  Refresh(p, go);
  return p.stays;
}
}  // namespace

bool PhysicsWorld::Impl::TakesStays(const Collider* c, bool trigger) {
  ColliderPhysics* p = c->physics();
  if (!p) return false;
  const GameObject* own = c->gameObject();
  unsigned bits = ObjectStays(*p, own);
  Rigidbody* body = p->body;
  if (body && body->physics() && body->gameObject() != own) bits |= ObjectStays(*body->physics(), body->gameObject());
  return bits & (trigger ? kTriggerStays : kCollisionStays);
}

bool PhysicsWorld::Impl::TakesStaysNow(Collider* c, bool trigger) const {
  ColliderPhysics* p = c->physics();
  if (!p) return false;
  if (p->staysStep != stepCount) {
    p->staysStep = stepCount;
    p->staysNow = (TakesStays(c, true) ? kTriggerStays : 0u) | (TakesStays(c, false) ? kCollisionStays : 0u);
  }
  return p->staysNow & (trigger ? kTriggerStays : kCollisionStays);
}

bool PhysicsWorld::Impl::Listened(const Collider* c) {
  ColliderPhysics* p = c->physics();
  const GameObject* own = c->gameObject();
  if (!p) return AnyListener(own);
  if (ObjectListens(*p, own)) return true;
  Rigidbody* body = p->body;
  return body && body->physics() && body->gameObject() != own && ObjectListens(*body->physics(), body->gameObject());
}

bool PhysicsWorld::Impl::ListensNow(const ProxyInfo& info) const {
  if (info.listenStep == stepCount) return info.listening;
  info.listenStep = stepCount;
  if (info.collider) {
    info.listening = Listened(info.collider);
  } else {
    info.listening = false;
    if (info.body && info.body->physics())
      for (const Collider* c : info.body->physics()->parts) info.listening = info.listening || Listened(c);
  }
  return info.listening;
}

namespace {
// Calls fn with each collider behind a Bullet object and the objects whose components take its
// events: its own object, and its body's object when that is another one.
template <class F>
void ForEachListeningObject(const ProxyInfo& info, F&& fn) {
  auto one = [&](const Collider* c) {
    const GameObject* own = c->gameObject();
    fn(own);
    const Rigidbody* body = c->physics() ? c->physics()->body : nullptr;
    if (body && body->gameObject() != own) fn(body->gameObject());
  };
  if (info.collider) {
    one(info.collider);
  } else if (info.body && info.body->physics()) {
    for (const Collider* c : info.body->physics()->parts) one(c);
    if (info.body->physics()->parts.empty()) fn(info.body->gameObject());
  }
}
}  // namespace

void PhysicsWorld::Impl::RefreshAdmission(const ProxyInfo& info) const {
  const std::uint64_t version = AdmissionVersion();
  if (info.admitVersion == version) return;
  info.admitVersion = version;
  info.admitsAll = false;
  info.admits.clear();
  info.admitted.clear();
  ForEachListeningObject(info, [&](const GameObject* go) {
    if (!go || info.admitsAll) return;
    for (const auto& c : go->components()) {
      if (!c->IsAlive() || !c->TakesTriggerEvents()) continue;
      const Component& comp = *c;
      TriggerAdmission rule = FindTriggerAdmission(std::type_index(typeid(comp)));
      if (!rule) {
        info.admitsAll = true;
        return;
      }
      if (std::find(info.admits.begin(), info.admits.end(), rule) == info.admits.end()) info.admits.push_back(rule);
    }
  });
}

bool PhysicsWorld::Impl::AdmittedBy(const ProxyInfo& other, TriggerAdmission rule) const {
  RefreshAdmission(other);
  for (const auto& [r, yes] : other.admitted)
    if (r == rule) return yes;
  bool yes = false;
  if (other.collider) {
    yes = rule(*other.collider);
  } else if (other.body && other.body->physics()) {
    for (const Collider* c : other.body->physics()->parts) yes = yes || rule(*c);
  }
  other.admitted.emplace_back(rule, yes);
  return yes;
}

bool PhysicsWorld::Impl::SideAdmits(const ProxyInfo& self, const ProxyInfo& other) const {
  RefreshAdmission(self);
  if (self.admitsAll) return true;
  for (TriggerAdmission rule : self.admits)
    if (AdmittedBy(other, rule)) return true;
  return false;
}

bool PhysicsWorld::Impl::TriggerPairWanted(const ProxyInfo& a, const ProxyInfo& b) const {
  return SideAdmits(a, b) || SideAdmits(b, a);
}

ContactPair* PhysicsWorld::Impl::FindOrAddPair(Collider* a, Collider* b, bool& added) {
  const std::uint32_t sa = a->phys_->serial, sb = b->phys_->serial;
  auto [it, isNew] = pairIndex.try_emplace(PairKey(sa, sb), nullptr);
  added = isNew;
  if (!isNew) return it->second;
  ContactPair* p = nullptr;
  if (freePairs.empty()) {
    p = &pairPool.emplace_back();
  } else {
    p = freePairs.back();
    freePairs.pop_back();
  }
  p->a = a;
  p->b = b;
  p->serialA = sa;
  p->serialB = sb;
  p->seen = 0;
  it->second = p;
  return p;
}

void PhysicsWorld::Impl::FreePair(ContactPair& p) {
  pairIndex.erase(PairKey(p.serialA, p.serialB));
  p.a = nullptr;
  p.b = nullptr;
  p.serialA = p.serialB = 0;
  p.points.clear();
  freePairs.push_back(&p);
}

void PhysicsWorld::Impl::CollectContacts() {
  events.clear();
  const std::uint64_t step = stepCount;
  const int manifolds = dispatcher->getNumManifolds();
  size_t seenNow = 0;  // records seen this step: when all are, none ended
  // A record's first sight this step: its enter or stay (a stay nobody overrides would reach no
  // one), and its points and impulse gathered afresh.
  auto firstSight = [&](ContactPair* pair, bool added, bool takesStays) {
    if (added || takesStays)
      events.push_back(Event{added ? Event::Enter : Event::Stay, pair, nullptr, nullptr, pair->trigger});
    pair->seen = step;
    ++seenNow;
    pair->points.clear();
    pair->impulse = Vector3(0);
    pair->awake = false;
  };
  constexpr int kAhead = 8;
  for (int i = 0; i < manifolds; ++i) {
    // A crowd has thousands of manifolds and records scattered in memory: ask for them ahead.
    if (i + kAhead < manifolds) {
      const btPersistentManifold* next = dispatcher->getManifoldByIndexInternal(i + kAhead);
      // Its bodies and counts sit at the end of the object, after the points.
      const char* tail = reinterpret_cast<const char*>(next + 1);
      __builtin_prefetch(tail - 64);
      __builtin_prefetch(tail - 8);
      __builtin_prefetch(&next->getContactPoint(0));
    }
    if (i + kAhead / 2 < manifolds) {
      const btPersistentManifold* next = dispatcher->getManifoldByIndexInternal(i + kAhead / 2);
      if (next->getNumContacts() > 0) __builtin_prefetch(next->getContactPoint(0).m_userPersistentData);
    }
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* objA = m->getBody0();
    const btCollisionObject* objB = m->getBody1();
    const ProxyInfo* ia = InfoOf(objA);
    const ProxyInfo* ib = InfoOf(objB);
    if (!ia || !ib) continue;
    const bool awake = objA->isActive() || objB->isActive();
    // Asleep, the pair reports nothing new (no stay events): what was known when it fell asleep
    // stands, and working it out again for every resting body each step would cost more than
    // Bullet spends on them.
    if (awake ? (!ListensNow(*ia) && !ListensNow(*ib)) : (!ia->listening && !ib->listening)) continue;
    // A single collider on either side needs resolving once for the whole manifold.
    auto single = [](const btCollisionObject* o, const ProxyInfo* info) -> Collider* {
      if (info->collider) return info->collider;
      auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
      return compound->getNumChildShapes() == 1 ? Resolve(o, 0) : nullptr;
    };
    Collider* const onlyA = single(objA, ia);
    Collider* const onlyB = single(objB, ib);
    Collider* lastA = nullptr;
    Collider* lastB = nullptr;
    bool usable = false, trigger = false, flip = false;
    ContactPair* pair = nullptr;
    for (int j = 0; j < n; ++j) {
      btManifoldPoint& pt = m->getContactPoint(j);
      Collider* ca = onlyA ? onlyA : Resolve(objA, pt.m_index0);
      Collider* cb = onlyB ? onlyB : Resolve(objB, pt.m_index1);
      if (!ca || !cb) continue;
      if (ca != lastA || cb != lastB) {
        lastA = ca;
        lastB = cb;
        pair = nullptr;
        // Pairs nobody listens to are not tracked at all.
        usable = ca->IsAlive() && cb->IsAlive() && ca->phys_->world == this && cb->phys_->world == this &&
                 (ListensNow(ca->phys_->info) || ListensNow(cb->phys_->info)) && CollidersMayTouch(ca, cb);
        trigger = ca->phys_->trigger || cb->phys_->trigger;
        flip = ca->phys_->serial > cb->phys_->serial;
      }
      if (!usable) {
        if (onlyA && onlyB) break;
        continue;
      }
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      if (!pair) {
        Collider* a = flip ? cb : ca;
        Collider* b = flip ? ca : cb;
        // The point's own record when it is still this pair's (a point outlives its pair only
        // when the pair ended and the point stayed).
        auto* known = static_cast<ContactPair*>(pt.m_userPersistentData);
        bool added = false;
        if (known && known->serialA == a->phys_->serial && known->serialB == b->phys_->serial) {
          pair = known;
        } else {
          pair = FindOrAddPair(a, b, added);
          if (added) pair->trigger = trigger;
          pt.m_userPersistentData = pair;
        }
        if (pair->seen != step)
          firstSight(pair, added, TakesStays(a, pair->trigger) || TakesStays(b, pair->trigger));
      }
      pair->awake = pair->awake || awake;
      if (pair->trigger) {
        if (onlyA && onlyB) break;  // nothing more to learn from this manifold
        continue;
      }
      ContactPoint cp;
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from B towards A
      cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = flip ? -normal : normal;
      cp.separation = pt.getDistance();
      cp.thisCollider = pair->a.raw();
      cp.otherCollider = pair->b.raw();
      pair->points.push_back(cp);
      pair->impulse += cp.normal * pt.getAppliedImpulse();
    }
  }
  // Trigger overlaps answered without a manifold, as a trigger manifold's points would be read.
  for (const TriggerHit& h : triggerHits) {
    if (h.awake ? (!ListensNow(*h.infoA) && !ListensNow(*h.infoB)) : (!h.infoA->listening && !h.infoB->listening))
      continue;
    Collider* ca = h.a;
    Collider* cb = h.b;
    if (!ca->IsAlive() || !cb->IsAlive() || ca->phys_->world != this || cb->phys_->world != this) continue;
    if ((!ListensNow(ca->phys_->info) && !ListensNow(cb->phys_->info)) || !CollidersMayTouch(ca, cb)) continue;
    if (ca->phys_->serial > cb->phys_->serial) std::swap(ca, cb);
    bool added = false;
    ContactPair* pair = h.record ? *h.record : nullptr;
    if (!pair || pair->serialA != ca->phys_->serial || pair->serialB != cb->phys_->serial) {
      pair = FindOrAddPair(ca, cb, added);
      if (added) pair->trigger = true;
      if (h.record) *h.record = pair;
    }
    if (pair->seen != step)
      firstSight(pair, added, TakesStaysNow(ca, pair->trigger) || TakesStaysNow(cb, pair->trigger));
    pair->awake = pair->awake || h.awake;
  }
  // Stays of sleeping pairs are not reported.
  events.erase(std::remove_if(events.begin(), events.end(),
                              [](const Event& e) { return e.kind == Event::Stay && !e.pair->awake; }),
               events.end());
  if (seenNow == pairIndex.size()) return;
  std::vector<std::pair<std::uint64_t, Event>> exits;
  for (ContactPair& p : pairPool) {
    if (p.seen == step || p.serialA == 0) continue;
    // A pair whose collider left the physics world ends without a callback.
    if (Registered(p.a.get(), p.serialA) && Registered(p.b.get(), p.serialB) && (Listened(p.a.get()) || Listened(p.b.get())))
      exits.push_back({PairKey(p.serialA, p.serialB), Event{Event::Exit, nullptr, p.a, p.b, p.trigger}});
    FreePair(p);
  }
  std::sort(exits.begin(), exits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& e : exits) events.push_back(std::move(e.second));
}

void PhysicsWorld::Impl::Deliver() {
  static const char* const kCollision[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  static const char* const kTrigger[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  // Callbacks may take colliders out of the world (or destroy them): check before every call.
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    const ContactPair* pair = e.pair;
    const Ref<Collider>& refA = pair ? pair->a : e.a;
    const Ref<Collider>& refB = pair ? pair->b : e.b;
    const std::uint32_t serialA = refA ? refA->phys_->serial : 0;
    const std::uint32_t serialB = refB ? refB->phys_->serial : 0;
    auto live = [&] { return Registered(refA.get(), serialA) && Registered(refB.get(), serialB); };
    if (!refA || !refB || !live()) continue;
    const int kind = static_cast<int>(e.kind);
    for (int side = 0; side < 2; ++side) {
      if (!live()) break;
      Collider* self = side == 0 ? refA.get() : refB.get();
      Collider* other = side == 0 ? refB.get() : refA.get();
      if (e.trigger) {
        const char* name = kTrigger[kind];
        ForEachTarget(self, [&](Component* c) {
          if (!live() || (kind == Event::Stay && !c->TakesStay(true))) return;
          Guarded(c, name, [&] {
            if (kind == Event::Enter) c->OnTriggerEnter(other);
            else if (kind == Event::Stay) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
          });
        });
      } else {
        Collision& col = side == 0 ? scratchA : scratchB;
        Fill(col, self, other, pair, side == 0);
        const char* name = kCollision[kind];
        ForEachTarget(self, [&](Component* c) {
          if (!live() || (kind == Event::Stay && !c->TakesStay(false))) return;
          Guarded(c, name, [&] {
            if (kind == Event::Enter) c->OnCollisionEnter(col);
            else if (kind == Event::Stay) c->OnCollisionStay(col);
            else c->OnCollisionExit(col);
          });
        });
      }
    }
  }
  events.clear();
}

}  // namespace engine
