#pragma once
// Template members of GameObject and Component (included by GameObject.h).
#include <typeindex>

namespace engine {

namespace detail {
// Attaches a new component, binding its registered type (when there is one) and frame calls.
Component* AttachNew(GameObject* go, std::unique_ptr<Component> c, std::type_index type, unsigned frameCalls);
std::vector<GameObject*> AllLoadedObjects(bool includeInactive);
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(detail::AttachNew(this, std::unique_ptr<Component>(new T()), typeid(T), DetectFrameCalls<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->IsAlive() && !c->destroyQueued_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->IsAlive() && !c->destroyQueued_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (GameObject* go : detail::AllLoadedObjects(includeInactive)) {
    for (const auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (!c->IsAlive()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        return t;
      }
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : detail::AllLoadedObjects(includeInactive)) {
    for (const auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (!c->IsAlive()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        out.push_back(t);
      }
    }
  }
  return out;
}

}  // namespace engine
