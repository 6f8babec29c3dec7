/*
 * Builds objects around a transform, switches them on and off, delivers messages by method name
 * and looks objects up by name, path or tag. Links between transforms form the hierarchy that
 * activity, messages and path lookups walk. With a world, creation, attachment and activity
 * changes are handed to it; without one, new objects live in a shared orphan scene and lookups
 * find nothing.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorldImpl.h"

namespace engine {

// components_ owns the transform as its first entry; transform_ only points at it. It bypasses
// AttachComponent, so its owner and type are set here.
GameObject::GameObject(const std::string& name) {
  name_ = name;
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  transform_->gameObject_ = this;
  ComponentAccess::Bind(transform_, detail::EnsureType(typeid(Transform), 0));
  transform_->started_ = true;  // a transform has nothing to start
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  MarkDead();
  // Objects the engine destroys have their links cut already; one owned elsewhere detaches here.
  if (transform_) {
    if (transform_->parent_) transform_->parent_->RemoveChild(transform_);
    // Children are left as roots; their parent_ would otherwise point at a transform about to be
    // freed.
    for (Transform* c : transform_->children_) {
      c->parent_ = nullptr;
      c->Invalidate();
    }
    transform_->children_.clear();
    transform_->parent_ = nullptr;
  }
  for (auto& c : components_) c->MarkDead();
}

// An object in a hidden scene reports none, although scene_ still points there.
Scene* GameObject::scene() const { return (scene_ && !scene_->hidden_) ? scene_ : nullptr; }

GameObject* GameObject::Create(const std::string& name) {
  if (auto* impl = CurrentImpl()) return impl->NewObject(name, impl->ActiveOrNew());
  Scene& orphans = detail::OrphanStore();
  orphans.objects_.push_back(std::make_unique<GameObject>(name));
  GameObject* go = orphans.objects_.back().get();
  go->scene_ = &orphans;
  return go;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->gameObject()->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Must be taken before the flag flips. Under an inactive parent, old and new state are both
  // false, so the flag changes but nothing is notified.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  SetHierarchyActive(was);
}

void GameObject::SetHierarchyActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Every object below whose own flag lets the change through, parents first.
  std::vector<GameObject*> changed;
  // A child whose own flag is off was inactive before and stays so, hence its whole subtree is
  // left out.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    changed.push_back(go);
    auto& kids = go->transform_->children_;
    // Pushed in reverse so siblings pop in order: children A, B go on as B, A, and A's subtree is
    // listed before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* child = (*it)->gameObject();
      if (child->activeSelf_) stack.push_back(child);
    }
  }
  auto* impl = CurrentImpl();
  if (!impl || !World::Impl::IsLive(this)) return;
  if (now) impl->Activate(changed);
  else impl->Deactivate(changed);
}

Component* GameObject::AddComponent(const std::string& typeName) {
  std::unique_ptr<Component> c = Registry::Create(typeName);
  if (!c) {
    Log::Error("AddComponent: unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  return AttachComponent(std::move(c));
}

Component* GameObject::GetComponent(const std::string& typeName) const {
  for (const auto& c : components_) {
    if (c->IsAlive() && !c->destroyQueued_ && c->typeInfo() && c->typeInfo()->IsA(typeName)) return c.get();
  }
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // AttachNew arrives with the type already bound; otherwise typeid takes the most derived type
  // through the reference.
  if (!component->type_) {
    const Component& ref = *component;
    ComponentAccess::Bind(component.get(), detail::EnsureType(typeid(ref), 0));
  }
  if (auto* impl = CurrentImpl()) return impl->Attach(this, std::move(component));
  component->gameObject_ = this;
  components_.push_back(std::move(component));
  return components_.back().get();
}

namespace {
// Every component of `go` whose type has the method; calls it guarded.
bool Deliver(GameObject* go, const std::string& method, const Value& arg) {
  bool any = false;
  // An empty arg means a call with no arguments, not with one empty value.
  std::vector<Value> args;
  if (!arg.empty()) args.push_back(arg);
  auto& comps = go->components();
  // Indexed, with the size read again each turn: a handler may attach a component, and growing the
  // list would invalidate iterators.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsAlive() || !c->typeInfo()) continue;
    const MethodInfo* m = c->typeInfo()->FindMethod(method);
    if (!m) continue;
    any = true;
    if (m->isSequence()) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartCoroutine(method, arg);
    } else {
      Guarded(c, method.c_str(), [&] { m->call(c, args); });
    }
  }
  return any;
}

void NoReceiver(const GameObject* go, const std::string& method) {
  Log::Error("SendMessage " + method + " has no receiver on \"" + go->GetName() + "\"");
}
}  // namespace

// Messages reach objects active in the hierarchy, and there every component (disabled ones too).
void GameObject::SendMessage(const std::string& method, const Value& arg, bool requireReceiver) {
  // An inactive object delivers nothing, so it counts as having no receiver.
  bool any = activeInHierarchy() && Deliver(this, method, arg);
  if (!any && requireReceiver) NoReceiver(this, method);
}

void GameObject::SendMessageUpwards(const std::string& method, const Value& arg, bool requireReceiver) {
  // The chain is gathered first, so a handler that reparents something cannot change the route.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
  bool any = false;
  // Deliver stands left of || so that it still runs after a receiver was found; swapped, the
  // message would stop there.
  for (auto& go : chain)
    if (go && go->activeInHierarchy()) any = Deliver(go.get(), method, arg) || any;
  if (!any && requireReceiver) NoReceiver(this, method);
}

void GameObject::BroadcastMessage(const std::string& method, const Value& arg, bool requireReceiver) {
  // Inactive objects are gathered too, since activity is tested at delivery: one switched off by
  // an earlier handler is skipped.
  std::vector<Ref<GameObject>> all;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    all.emplace_back(go);
    auto& kids = go->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  bool any = false;
  for (auto& go : all)
    if (go && go->activeInHierarchy()) any = Deliver(go.get(), method, arg) || any;
  if (!any && requireReceiver) NoReceiver(this, method);
}

namespace detail {

Component* AttachNew(GameObject* go, std::unique_ptr<Component> c, std::type_index type, unsigned frameCalls) {
  // Binding first keeps frameCalls; AttachComponent would bind an untyped component with 0.
  ComponentAccess::Bind(c.get(), EnsureType(type, frameCalls));
  return go->AttachComponent(std::move(c));
}

std::vector<GameObject*> AllLoadedObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  auto* impl = CurrentImpl();
  if (!impl) return out;
  auto add = [&](const Scene* s) {
    if (!s || !s->isLoaded()) return;
    for (const auto& go : s->objects())
      if (go->IsAlive() && (includeInactive || go->activeInHierarchy())) out.push_back(go.get());
  };
  for (const auto& s : impl->scenes) add(s.get());
  // Persistent objects come last, so on equal names Find prefers one from an ordinary scene.
  add(impl->persistent.get());
  return out;
}

Scene& OrphanStore() {
  static Scene store("", -1);
  World::Impl::Hide(store);
  return store;
}

}  // namespace detail

GameObject* GameObject::Find(const std::string& nameOrPath) {
  if (nameOrPath.find('/') == std::string::npos) {
    for (GameObject* go : detail::AllLoadedObjects(false))
      if (go->GetName() == nameOrPath) return go;
    return nullptr;
  }
  std::string path = nameOrPath;
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  // "/A/B/C" gives root "A" and rest "B/C"; "/A" leaves the rest empty, and the root itself is the
  // answer.
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  for (GameObject* go : detail::AllLoadedObjects(false)) {
    // Roots may share a name, so the search goes on until one holds the rest of the path.
    if (go->transform()->parent() || go->GetName() != rootName) continue;
    Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
    // An active root can still have an inactive descendant, so the object found is tested as well.
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : detail::AllLoadedObjects(false))
    if (go->tag == tag) return go;
  return nullptr;
}

// Keeps the order FindWithTag searches in; empty when nothing matches.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : detail::AllLoadedObjects(false))
    if (go->tag == tag) out.push_back(go);
  return out;
}

}  // namespace engine
