/*
 * Runs a game world: it owns the scenes and systems, drives the component callbacks and carries
 * out destruction. Step advances the clocks, then goes through Start, fixed steps, Update,
 * LateUpdate and the systems' phases in a fixed order. Components reach the frame lists only after
 * their Start, and leave them when disabled or destroyed. Destruction has two stages: objects are
 * first marked dead, and Sweep frees them later, so raw pointers held during a frame stay valid
 * until then. Callbacks may create, disable or destroy things at nearly any point, which is why
 * the loops use indexes and test the state again after each call.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldImpl.h"

namespace engine {
namespace {
std::vector<World*>& Worlds() {
  static std::vector<World*> worlds;
  return worlds;
}
// Indexed by frame list slot: 0 is Update, 1 LateUpdate and 2 FixedUpdate, the same numbers
// RunList takes.
constexpr unsigned kSlotBits[3] = {kCallUpdate, kCallLateUpdate, kCallFixedUpdate};
// Built on first use, so a hook can be added before any world exists.
std::vector<World::ContentRootHook>& ContentRootHooks() {
  static std::vector<World::ContentRootHook> hooks;
  return hooks;
}
void RunContentRootHooks(const std::filesystem::path& root) {
  for (World::ContentRootHook hook : ContentRootHooks()) hook(root);
}
}  // namespace

// The new hook is not called for a root that is already set; it first runs when a world is made or
// given another root.
void World::AddContentRootHook(ContentRootHook hook) { ContentRootHooks().push_back(hook); }

// ---------------------------------------------------------------- World

World::World() : impl_(std::make_unique<Impl>(this)) {
  static std::uint64_t made = 0;
  serial_ = ++made;
  impl_->contentRoot = KESTREL_CONTENT_DIR;
  for (int k = 0; k < 3; ++k) impl_->lists[k].slot = k;
  Time::Reset();
  // The world is registered before the hooks run, so a hook that asks for World::Current() gets
  // this one.
  Worlds().push_back(this);
  RunContentRootHooks(impl_->contentRoot);
}

World::~World() {
  // Scenes are unloaded while the systems still exist, because UnloadScene reports to them. The
  // world leaves the list last, so Current() can still find it during the callbacks.
  impl_->Shutdown();
  systemSlots_.clear();
  systems_.clear();
  auto& w = Worlds();
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

// The counter is shared by all worlds, so an index means the same system type in each of them. A
// world that lacks some types has null gaps in its slots.
std::size_t World::NewSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

System& World::AddSystem(std::size_t slot, std::unique_ptr<System> system) {
  if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
  System& ref = *system;
  systemSlots_[slot] = &ref;
  const SystemPhase phase = ref.phase();
  // upper_bound places the system after those of its own phase, which keeps creation order within
  // a phase. With Input, Scripts, Scripts, Physics in the list, a new Scripts system goes to index
  // 3.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), phase,
                             [](SystemPhase p, const std::unique_ptr<System>& s) { return p < s->phase(); });
  const auto index = static_cast<std::size_t>(at - systems_.begin());
  // A pass already beyond this place skips the newcomer this time; one before it meets it.
  for (SystemCursor* c = cursors_; c; c = c->outer)
    if (index <= c->index) ++c->index;
  systems_.insert(at, std::move(system));
  return ref;
}

// The newest world is the current one; when it is destroyed, the one made before it becomes
// current again.
World* World::Current() {
  auto& w = Worlds();
  return w.empty() ? nullptr : w.back();
}

void World::Step(float unscaledDt) { impl_->Step(unscaledDt); }

void World::StepFrames(int frames, float unscaledDt) {
  for (int i = 0; i < frames; ++i) Step(unscaledDt);
}

void World::StepSeconds(float seconds, float unscaledDt) {
  // The negated test also turns away NaN. A step of zero would never reach the end time.
  if (!(unscaledDt > 0)) return;
  // The small margin stops rounding from adding a frame. From time zero, 7 seconds in steps of
  // 0.7f reach about 6.9999999 after ten steps, which must count as finished.
  double end = impl_->unscaledTime + seconds - 1e-6;
  while (impl_->unscaledTime < end) Step(unscaledDt);
}

void World::SetContentRoot(const std::filesystem::path& root) {
  // The build list and the prefab look-ups belong to the old root, so both are dropped before the
  // hooks hear of the new one.
  impl_->contentRoot = root;
  impl_->buildLoaded = false;
  impl_->prefabs.clear();
  RunContentRootHooks(root);
}

const std::filesystem::path& World::contentRoot() const { return impl_->contentRoot; }

Scene* World::activeScene() const { return impl_->active; }

Scene* World::CreateScene(const std::string& name, int buildIndex) {
  impl_->scenes.push_back(std::make_unique<Scene>(name, buildIndex));
  Scene* s = impl_->scenes.back().get();
  if (!impl_->active) impl_->active = s;
  return s;
}

Scene* World::LoadSceneNow(const std::string& name, LoadSceneMode mode) { return impl_->LoadScene(name, mode); }

const std::vector<std::unique_ptr<Scene>>& World::scenes() const { return impl_->scenes; }

Scene* World::dontDestroyOnLoadScene() { return &impl_->Persistent(); }

GameObject* World::LoadPrefab(const std::string& contentPath) {
  std::string error;
  GameObject* go = impl_->LoadPrefab(contentPath, error);
  if (!go) Log::Error(error);
  return go;
}

// ---------------------------------------------------------------- frame lists

void World::Impl::FrameList::Add(Component* c) {
  // The index doubles as a state: -1 means not on this list, -2 waiting in pending, and anything
  // else is the position in items.
  int& idx = c->listIndex_[slot];
  if (idx != -1) return;
  // During a pass items must not grow or shift, so the newcomer waits in pending and gets its
  // first call in the next pass.
  if (iterating) {
    pending.push_back(c);
    idx = -2;
    return;
  }
  // Holes are null, and the comparisons below dereference the entries, so they have to be closed
  // first.
  Compact();
  if (items.empty() || items.back()->serial_ < c->serial_) {
    idx = static_cast<int>(items.size());
    items.push_back(c);
    return;
  }
  // An older component that comes back goes to its place by serial. Adding 5 to 3, 7, 9 puts it at
  // position 1, and every entry from there on needs its index written again.
  auto at = std::lower_bound(items.begin(), items.end(), c,
                             [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  std::size_t pos = static_cast<std::size_t>(at - items.begin());
  items.insert(at, c);
  for (std::size_t i = pos; i < items.size(); ++i) items[i]->listIndex_[slot] = static_cast<int>(i);
}

void World::Impl::FrameList::Remove(Component* c) {
  int& idx = c->listIndex_[slot];
  if (idx == -1) return;
  if (idx == -2) {
    pending.erase(std::remove(pending.begin(), pending.end(), c), pending.end());
  } else {
    // The slot is emptied, not erased, so the other indexes stay right and a pass under way does
    // not skip a neighbour.
    items[static_cast<std::size_t>(idx)] = nullptr;
    ++holes;
  }
  idx = -1;
}

// Closes the gaps in place, keeping the order: A, null, C becomes A, C, and the index of C goes
// from 2 to 1. It does nothing during a pass, which relies on fixed positions.
void World::Impl::FrameList::Compact() {
  if (holes == 0 || iterating) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Component* c = items[i]) {
      c->listIndex_[slot] = static_cast<int>(out);
      items[out++] = c;
    }
  }
  items.resize(out);
  holes = 0;
}

void World::Impl::FrameList::EndIteration() {
  // The flag must fall first; otherwise Compact would return at once and Add would put the
  // components back into pending.
  iterating = false;
  Compact();
  if (pending.empty()) return;
  std::sort(pending.begin(), pending.end(),
            [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  for (Component* c : pending) {
    // Add ignores a component whose index is not -1, so the waiting mark is cleared before the
    // call.
    c->listIndex_[slot] = -1;
    Add(c);
  }
  pending.clear();
}

// Calls one callback on each listed component in serial order. The size of items cannot change
// meanwhile, and a component removed by an earlier callback in the same pass is found as null and
// skipped.
template <int Slot>
void World::Impl::RunList() {
  FrameList& list = lists[Slot];
  list.iterating = true;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    if constexpr (Slot == 0) {
      Guarded(c, "Update", [c] { c->Update(); });
    } else if constexpr (Slot == 1) {
      Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    } else {
      Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
  }
  list.EndIteration();
}

// ---------------------------------------------------------------- objects and lifecycle

Scene& World::Impl::Templates() {
  // Being hidden and not loaded makes IsLive false for the objects in this scene, which keeps
  // lifecycle callbacks away from prefab templates.
  if (!templates) {
    templates = std::make_unique<Scene>("(prefab templates)", -1);
    templates->hidden_ = true;
    templates->loaded_ = false;
  }
  return *templates;
}

Scene& World::Impl::Persistent() {
  if (!persistent) persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  return *persistent;
}

// Falls back from the active scene to the first loaded one, and then to a new scene, so the result
// is never null.
Scene* World::Impl::ActiveOrNew() {
  if (active && active->loaded_) return active;
  for (auto& s : scenes)
    if (s->loaded_) return active = s.get();
  return self->CreateScene("Untitled", -1);
}

// Tells whether an object may take part in the lifecycle. It says nothing of the active state,
// which callers test separately.
bool World::Impl::IsLive(const GameObject* go) {
  return go && go->scene_ && go->scene_->loaded_ && !go->scene_->hidden_ && go->IsAlive();
}

// Detaches from the old parent first, so a child is never listed under two parents. A null parent
// makes it a root.
void World::Impl::Link(Transform* child, Transform* parent) {
  if (child->parent_) child->parent_->RemoveChild(child);
  child->parent_ = parent;
  if (parent) parent->children_.push_back(child);
  child->Invalidate();
}

GameObject* World::Impl::NewObject(const std::string& name, Scene* scene) {
  auto owned = std::make_unique<GameObject>(name);
  GameObject* go = owned.get();
  go->scene_ = scene;
  // The scene owns the object; the returned pointer is only borrowed.
  scene->objects_.push_back(std::move(owned));
  // The Transform is marked as awoken and enabled without any callback, so Activate passes over it
  // later.
  if (IsLive(go) && suppressLifecycle == 0) {
    go->transform_->awoken_ = true;
    go->transform_->enabledCalled_ = true;
  }
  return go;
}

namespace {
// Lists parents before their children, siblings in order. Children are pushed in reverse because
// the stack returns the last one first: a root with children A and B, where A has child C, gives
// root, A, C, B.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    out.push_back(go);
    auto& kids = go->transform()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
}
}  // namespace

void World::Impl::MoveToScene(GameObject* root, Scene* scene) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  std::unordered_set<const GameObject*> moving(tree.begin(), tree.end());
  // Objects of one tree can belong to different scenes, so each source scene is gathered once and
  // emptied of the moving objects in turn.
  std::vector<Scene*> sources;
  for (GameObject* go : tree)
    if (go->scene_ && go->scene_ != scene && std::find(sources.begin(), sources.end(), go->scene_) == sources.end())
      sources.push_back(go->scene_);
  for (Scene* from : sources) {
    auto& objs = from->objects_;
    // The stable split leaves the staying objects in their order and gathers the moving ones at
    // the end, where their ownership is handed over.
    auto mid = std::stable_partition(objs.begin(), objs.end(), [&](const auto& o) { return !moving.count(o.get()); });
    for (auto it = mid; it != objs.end(); ++it) {
      (*it)->scene_ = scene;
      scene->objects_.push_back(std::move(*it));
    }
    objs.erase(mid, objs.end());
  }
  // Keep creation order.
  std::stable_sort(scene->objects_.begin(), scene->objects_.end(),
                   [](const auto& a, const auto& b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

Component* World::Impl::Attach(GameObject* go, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = go;
  go->components_.push_back(std::move(c));
  // On a live, active object the callbacks run at once. Otherwise they are left to Activate.
  if (suppressLifecycle == 0 && IsLive(go) && !go->dying_ && go->activeInHierarchy()) {
    raw->awoken_ = true;
    Guarded(raw, "Awake", [raw] { raw->Awake(); });
    // Awake may have destroyed or disabled the component, deactivated its object, or already led
    // to OnEnable, so everything is tested again.
    if (raw->IsAlive() && !raw->dying_ && !raw->enabledCalled_ && raw->IsEnabledSelf() && go->activeInHierarchy())
      EnableComponent(raw);
  }
  return raw;
}

// Works in two passes, so the listed objects have had Awake before the second pass enables their
// components. The flags on each component make it harmless to pass an object that was activated
// before.
void World::Impl::Activate(const std::vector<GameObject*>& objects) {
  auto usable = [](const GameObject* go) { return go->IsAlive() && !go->dying_ && go->activeInHierarchy(); };
  for (GameObject* go : objects) {
    if (!usable(go) || !IsLive(go)) continue;
    // An index is used because Awake may attach components to this same object and so reallocate
    // the vector.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->IsAlive() || c->dying_ || c->awoken_) continue;
      c->awoken_ = true;
      Guarded(c, "Awake", [c] { c->Awake(); });
      if (!usable(go)) break;
    }
  }
  for (GameObject* go : objects) {
    if (!usable(go) || !IsLive(go)) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->IsAlive() || c->dying_ || !c->awoken_ || c->enabledCalled_ || !c->IsEnabledSelf()) continue;
      EnableComponent(c);
      if (!usable(go)) break;
    }
  }
}

// Expects the active state to have changed already. Sequences stop even on components that were
// not enabled, whereas delayed calls are left running here, unlike in RemoveFromWorld.
void World::Impl::Deactivate(const std::vector<GameObject*>& objects) {
  for (GameObject* go : objects) {
    if (!go->IsAlive()) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->IsAlive()) continue;
      if (c->routineCount_ > 0) StopRoutines(static_cast<Behaviour*>(c), nullptr);
      if (c->enabledCalled_ && !go->activeInHierarchy()) DisableComponent(c);
    }
  }
}

void World::Impl::EnableComponent(Component* c) {
  // Set before the callback, so an OnEnable that switches the component off again is seen as a
  // real change and leads to OnDisable.
  c->enabledCalled_ = true;
  // A component that has had Start returns straight to its frame lists; others queue for Start.
  // The startQueued_ flag prevents a second entry when one is disabled and enabled again before
  // its turn.
  if (c->started_) {
    for (int k = 0; k < 3; ++k)
      if (c->frameCalls_ & kSlotBits[k]) lists[k].Add(c);
  } else if (!c->startQueued_) {
    c->startQueued_ = true;
    startQueue.push_back(c);
  }
  Guarded(c, "OnEnable", [c] { c->OnEnable(); });
}

// An entry in the Start queue is left in place: RunStarts skips it while enabledCalled_ is false,
// and a later enabling can queue it again.
void World::Impl::DisableComponent(Component* c) {
  c->enabledCalled_ = false;
  for (int k = 0; k < 3; ++k) lists[k].Remove(c);
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::Impl::BehaviourEnabledChanged(Behaviour* b) {
  GameObject* go = b->gameObject();
  // A component that has not had Awake, or whose object is inactive, is left alone; Activate reads
  // its enabled state when the time comes.
  if (!IsLive(go) || !b->IsAlive() || b->dying_ || !b->awoken_ || !go->activeInHierarchy()) return;
  if (b->enabled() && !b->enabledCalled_) EnableComponent(b);
  else if (!b->enabled() && b->enabledCalled_) DisableComponent(b);
}

void World::Impl::RunStart(Component* c) {
  // Set before the call, so a component that is disabled and enabled inside its own Start goes to
  // the frame lists instead of the queue. The second Add below then has no effect.
  c->started_ = true;
  Guarded(c, "Start", [c] { c->Start(); });
  // On the frame lists only from now on, so every first frame call follows Start.
  if (c->IsAlive() && !c->dying_ && c->enabledCalled_) {
    for (int k = 0; k < 3; ++k)
      if (c->frameCalls_ & kSlotBits[k]) lists[k].Add(c);
  }
}

void World::Impl::RunStarts() {
  if (startQueue.empty()) return;
  // The queue is swapped out, so components enabled by a Start callback wait for the next
  // RunStarts, which may still come in the same frame.
  startScratch.swap(startQueue);
  for (std::size_t i = 0; i < startScratch.size(); ++i) {
    Component* c = startScratch[i];
    // Cleared before the test, so a component skipped for being disabled can be queued again.
    c->startQueued_ = false;
    if (!c->IsAlive() || c->dying_ || c->started_ || !c->enabledCalled_) continue;
    RunStart(c);
  }
  startScratch.clear();
}

void World::Impl::RemoveFromWorld(Component* c) {
  for (int k = 0; k < 3; ++k) lists[k].Remove(c);
  // A dead entry in the Start queue is skipped, and dropped before its memory goes (Sweep).
  if (c->invokeCount_ > 0) CancelInvoke(static_cast<Behaviour*>(c), nullptr);
  if (c->routineCount_ > 0) StopRoutines(static_cast<Behaviour*>(c), nullptr);
}

// ---------------------------------------------------------------- destruction

void World::Impl::Destroy(Object* o, float delay) {
  if (!Alive(o)) return;
  if (delay > 0) {
    // The due time is on the scaled clock: a delay of 2 asked for at time 10 falls due at 12,
    // however much real time that takes. The Ref lets Step notice a target that died earlier.
    timedDestroys.push_back({Ref<Object>(o), time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if (go->scene_ == templates.get() && templates) {
      Log::Error("Destroy: \"" + go->GetName() + "\" is a prefab template and cannot be destroyed");
      return;
    }
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c->gameObject() && c == c->gameObject()->transform()) {
      Log::Error("Destroy: the Transform of \"" + c->GetName() + "\" cannot be destroyed; destroy the object");
      return;
    }
    c->destroyQueued_ = true;
  }
  destroyQueue.emplace_back(o);
}

void World::Impl::DestroyNow(Object* o) {
  if (!Alive(o)) return;
  if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
  else o->MarkDead();
}

// Kills the listed objects without freeing them. With callbacks on, the OnDisable calls for the
// whole list come before its first OnDestroy; a component that never had Awake gets no OnDestroy.
void World::Impl::KillTree(const std::vector<GameObject*>& tree, bool callbacks) {
  // The whole list is marked first, so a callback that destroys one of these objects again returns
  // early, and a component attached to one gets no Awake.
  for (GameObject* go : tree) go->dying_ = true;
  if (callbacks) {
    for (GameObject* go : tree)
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->IsAlive() && c->enabledCalled_) DisableComponent(c);
      }
    for (GameObject* go : tree)
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->IsAlive() && c->awoken_ && !c->dying_) {
          c->dying_ = true;
          Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
      }
  }
  for (GameObject* go : tree) {
    for (auto& owned : go->components_) {
      Component* c = owned.get();
      c->dying_ = true;
      RemoveFromWorld(c);
      c->MarkDead();
    }
    go->MarkDead();
  }
  for (GameObject* go : tree) {
    Transform* t = go->transform_;
    // The first object keeps its parent link, which DestroyObjectNow needs to take it out of the
    // parent's children.
    if (go != tree.front()) t->parent_ = nullptr;
    t->children_.clear();
    t->Invalidate();
  }
  sweepObjects = true;
}

void World::Impl::DestroyObjectNow(GameObject* go) {
  if (!go->IsAlive() || go->dying_) return;
  if (templates && go->scene_ == templates.get()) {
    Log::Error("DestroyImmediate: \"" + go->GetName() + "\" is a prefab template and cannot be destroyed");
    return;
  }
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  Transform* t = go->transform_;
  // Callbacks run only for a live object; one outside a loaded scene dies silently.
  KillTree(tree, IsLive(go));
  if (t->parent_) {
    t->parent_->RemoveChild(t);
    t->parent_ = nullptr;
    t->Invalidate();
  }
}

// Runs OnDisable, then OnDestroy, then takes the component off all lists. It stays in its object's
// component vector until Sweep, which is why loops over components test IsAlive.
void World::Impl::DestroyComponentNow(Component* c) {
  if (!c->IsAlive() || c->dying_) return;
  GameObject* go = c->gameObject();
  if (go && c == go->transform_) {
    Log::Error("DestroyImmediate: the Transform of \"" + c->GetName() + "\" cannot be destroyed; destroy the object");
    return;
  }
  bool live = IsLive(go);
  if (live && c->enabledCalled_) DisableComponent(c);
  c->dying_ = true;
  if (live && c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  RemoveFromWorld(c);
  c->MarkDead();
  if (go) withDeadComponents.push_back(go);
}

void World::Impl::UnloadScene(Scene* scene) {
  if (!scene || !scene->loaded_) return;
  // The pointers are copied because the callbacks may add objects to the scene while the list is
  // worked through.
  std::vector<GameObject*> all;
  for (auto& go : scene->objects_)
    if (go->IsAlive()) all.push_back(go.get());
  KillTree(all, true);
  // Objects made by the callbacks above go with the scene.
  std::vector<GameObject*> late;
  for (auto& go : scene->objects_)
    if (go->IsAlive()) late.push_back(go.get());
  // No callbacks this time, so these objects cannot create others in turn.
  if (!late.empty()) KillTree(late, false);
  scene->loaded_ = false;
  ForSystems("OnSceneUnloaded", [scene](System& s) { s.OnSceneUnloaded(scene); });
  if (active == scene) active = nullptr;
  if (persistent.get() == scene) {
    // The scene is only set aside here, since code further up the call chain may still hold
    // pointers into it; Sweep frees it.
    deadScenes.push_back(std::move(persistent));
    return;
  }
  for (auto it = scenes.begin(); it != scenes.end(); ++it) {
    if (it->get() == scene) {
      deadScenes.push_back(std::move(*it));
      scenes.erase(it);
      break;
    }
  }
  if (!active)
    for (auto& s : scenes)
      if (s->loaded_) {
        active = s.get();
        break;
      }
}

void World::Impl::Sweep() {
  if (withDeadComponents.empty() && !sweepObjects && deadScenes.empty()) return;
  // The queue holds raw pointers, so dead entries must leave it before their memory is freed
  // below.
  startQueue.erase(std::remove_if(startQueue.begin(), startQueue.end(), [](const Component* c) { return !c->IsAlive(); }),
                   startQueue.end());
  // An object appears once per destroyed component; a repeated entry finds nothing left to move.
  // Objects that are dead themselves are freed whole.
  for (GameObject* go : withDeadComponents) {
    if (!go->IsAlive()) continue;
    auto& comps = go->components_;
    auto mid = std::stable_partition(comps.begin(), comps.end(), [](const auto& c) { return c->IsAlive(); });
    for (auto it = mid; it != comps.end(); ++it) deadComponents.push_back(std::move(*it));
    comps.erase(mid, comps.end());
  }
  withDeadComponents.clear();
  if (sweepObjects) {
    auto sweep = [&](Scene* s) {
      if (!s) return;
      auto& objs = s->objects_;
      auto mid = std::stable_partition(objs.begin(), objs.end(), [](const auto& o) { return o->IsAlive(); });
      for (auto it = mid; it != objs.end(); ++it) deadObjects.push_back(std::move(*it));
      objs.erase(mid, objs.end());
    };
    for (auto& s : scenes) sweep(s.get());
    sweep(persistent.get());
    sweep(templates.get());
    sweepObjects = false;
  }
  // Everything dead has been moved out of its owner by now, so destructors run while the scenes'
  // and objects' own lists are already consistent.
  deadComponents.clear();
  deadObjects.clear();
  deadScenes.clear();
}

// ---------------------------------------------------------------- the frame

template <class F>
void World::Impl::ForSystems(const char* phase, F&& fn) {
  auto& systems = self->systems_;
  // The cursor lives on the stack and is linked into the world so that AddSystem can shift it. If
  // a pass is at index 2 and a system is inserted at 1, the cursor moves to 3 and still points at
  // the same system.
  World::SystemCursor cursor{0, self->cursors_};
  self->cursors_ = &cursor;
  // Unlinks the cursor on every way out, exceptions included; otherwise the world would keep a
  // pointer to a dead stack frame.
  struct Pop {
    World* w;
    World::SystemCursor* outer;
    ~Pop() { w->cursors_ = outer; }
  } pop{self, cursor.outer};
  for (; cursor.index < systems.size(); ++cursor.index) {
    System* s = systems[cursor.index].get();
    Guarded(nullptr, phase, [&] { fn(*s); });
  }
}

void World::Impl::Step(float unscaledDt) {
  if (stepping) {
    Log::Error("World.Step: called from inside a frame");
    return;
  }
  stepping = true;
  // Clears the flag even when the frame ends in an exception, such as a ContentError from a scene
  // load; otherwise no later frame could run.
  struct EndStep {
    bool& flag;
    ~EndStep() { flag = false; }
  } endStep{stepping};
  // Negative and NaN steps become zero, so the clocks never run backwards.
  if (!(unscaledDt >= 0)) unscaledDt = 0;

  ++frame;
  Time::frameCount = frame;
  unscaledTime += unscaledDt;
  Time::unscaledDeltaTime = unscaledDt;
  Time::unscaledTime = static_cast<float>(unscaledTime);
  Time::realtimeSinceStartup = static_cast<float>(unscaledTime);
  AudioSettings::dspTime += unscaledDt;
  double scale = std::max(0.0f, Time::timeScale);
  // The cap applies before the scale and only to scaled time. A step of 0.5 with a maximum of 0.1
  // and a scale of 2 moves the scaled clock by 0.2 and the unscaled one by 0.5.
  double delta = std::min(unscaledDt, Time::maximumDeltaTime) * scale;
  time += delta;
  sinceLevelLoad += delta;
  Time::deltaTime = static_cast<float>(delta);
  Time::time = static_cast<float>(time);
  Time::timeSinceLevelLoad = static_cast<float>(sinceLevelLoad);
  // A running average with one fifth weight for the new frame: after 0.02, a frame of 0.03 gives
  // 0.022. The first frame has no history and is taken as it is.
  Time::smoothDeltaTime = frame == 1 ? Time::deltaTime : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;

  // 1. pending scene loads
  RunLoads();
  // 2. first-frame calls
  RunStarts();
  // 3. fixed steps, catching up with scaled time
  for (;;) {
    // Read on every turn, because a callback may change it between two steps.
    double fixedDt = Time::fixedDeltaTime;
    // The time left over stays for later frames: with a fixed step of 0.02, 0.05 seconds from zero
    // give two steps and leave 0.01. The margin lets a step that is due but for rounding run now,
    // and a step size of zero ends the loop instead of repeating for ever.
    if (!(fixedDt > 0) || fixedTime + fixedDt > time + 1e-7) break;
    fixedTime += fixedDt;
    ++fixedStep;
    Time::fixedTime = static_cast<float>(fixedTime);
    // During a fixed step the ordinary clock shows fixed time, so code called from FixedUpdate
    // reads matching values. The frame's values are put back after the loop.
    Time::time = static_cast<float>(fixedTime);
    Time::deltaTime = static_cast<float>(fixedDt);
    Time::inFixedTimeStep = true;
    // Gives Start to components enabled during the previous fixed step, before this step's
    // FixedUpdate.
    RunStarts();
    RunList<2>();
    ForSystems("System.FixedStep", [fixedDt](System& s) { s.FixedStep(static_cast<float>(fixedDt)); });
    RunRoutines(WaitKind::FixedStep);
    Time::inFixedTimeStep = false;
  }
  Time::deltaTime = static_cast<float>(delta);
  Time::time = static_cast<float>(time);
  // 4. input
  ForSystems("System.InputPhase", [](System& s) { s.InputPhase(); });
  // 5. Update, delayed calls, sequences
  RunStarts();
  RunList<0>();
  RunInvokes();
  RunRoutines(WaitKind::NextFrame);
  // 6. animators, timelines, tweens, ad pump, audio
  ForSystems("System.AfterUpdate", [](System& s) { s.AfterUpdate(); });
  // 7. LateUpdate, end-of-frame waits, systems, destruction
  RunList<1>();
  inEndOfFrame = true;
  RunRoutines(WaitKind::EndOfFrame);
  inEndOfFrame = false;
  ForSystems("System.EndOfFrame", [](System& s) { s.EndOfFrame(); });
  if (!timedDestroys.empty()) {
    // Destroy with no delay only adds to destroyQueue, so this list does not change while it is
    // walked. Entries whose target has already gone are dropped along with those just handled.
    for (auto& td : timedDestroys) {
      if (td.target && time >= td.due) {
        Destroy(td.target.get(), 0);
        td.target = nullptr;
      }
    }
    timedDestroys.erase(std::remove_if(timedDestroys.begin(), timedDestroys.end(),
                                       [](const TimedDestroy& td) { return !td.target; }),
                        timedDestroys.end());
  }
  // The size is read on every turn, so objects that an OnDestroy callback asks to destroy are
  // still handled in this frame.
  for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
    if (Object* o = destroyQueue[i].get()) DestroyNow(o);
  }
  destroyQueue.clear();
  Sweep();
}

void World::Impl::Shutdown() {
  // Each turn removes a scene from the list, either through UnloadScene or directly, so the loop
  // ends even if callbacks add scenes now and then.
  while (!scenes.empty()) {
    Scene* s = scenes.front().get();
    if (s->loaded_) {
      UnloadScene(s);
    } else {
      deadScenes.push_back(std::move(scenes.front()));
      scenes.erase(scenes.begin());
    }
  }
  if (persistent) UnloadScene(persistent.get());
  if (templates) {
    std::vector<GameObject*> all;
    for (auto& go : templates->objects_)
      if (go->IsAlive()) all.push_back(go.get());
    // Templates never had Awake, so they go without callbacks.
    KillTree(all, false);
  }
  while (!routines.empty()) {
    CompactRoutines();
    if (routines.empty()) break;
    Finish(routines.front().get(), false);
  }
  for (auto& [key, asset] : assets) asset->MarkDead();
  // Runs before the templates scene is released, so the Start queue and the lists of dead things
  // are cleared while what they point to still exists.
  Sweep();
  templates.reset();
  assets.clear();
}

// ---------------------------------------------------------------- creation and destruction API

void Destroy(Object* object, float delay) {
  if (!Alive(object)) return;
  if (auto* impl = CurrentImpl()) impl->Destroy(object, delay);
  else Log::Error("Destroy: no world is running");
}

void DestroyImmediate(Object* object) {
  if (!Alive(object)) return;
  if (auto* impl = CurrentImpl()) {
    impl->DestroyNow(object);
  } else {
    Log::Error("DestroyImmediate: no world is running");
  }
}

void DontDestroyOnLoad(Object* object) {
  auto* impl = CurrentImpl();
  if (!impl || !Alive(object)) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go) return;
  // Whole trees move, so a call on a child or on one of its components carries its root and all
  // siblings along.
  GameObject* root = go->transform()->root()->gameObject();
  // This also turns away prefab templates, whose scene is never loaded.
  if (!World::Impl::IsLive(root)) {
    Log::Error("DontDestroyOnLoad: \"" + root->GetName() + "\" is not in a loaded scene");
    return;
  }
  impl->MoveToScene(root, &impl->Persistent());
}

}  // namespace engine
