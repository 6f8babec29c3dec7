#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(const std::string& name = "GameObject");
  ~GameObject() override;

  // Creates an object in the active scene (or in no scene when no world runs).
  static GameObject* Create(const std::string& name = "GameObject");

  Transform* transform() const { return transform_; }
  std::string tag = "Untagged";
  int layer = 0;
  // Marked as not moving (level geometry); state only, nothing reads it yet. Scene key "static".
  bool isStatic = false;
  // The scene that holds the object; null for prefab templates and objects outside any world.
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Components, in the order they were added (the transform is the first). A component removed
  // by DestroyImmediate stays in this list, dead, until the end of the frame.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* AddComponent();
  Component* AddComponent(const std::string& typeName);  // by registered name; null if unknown
  template <class T>
  T* GetComponent() const;
  Component* GetComponent(const std::string& typeName) const;  // by registered name (or a base's)
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Messages by name reach every component that has a described method of that name.
  void SendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = false);
  void SendMessageUpwards(const std::string& method, const Value& arg = {}, bool requireReceiver = false);
  void BroadcastMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = false);

  // Lookups over every loaded scene (active objects only, as the original engine).
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  // Adds a component created elsewhere (the registry's factory); takes ownership.
  Component* AttachComponent(std::unique_ptr<Component> component);

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  void SetHierarchyActive(bool wasActive);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  bool dying_ = false;
};

// ---- lookups over every loaded scene ----
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/scene/GameObject.inl"
