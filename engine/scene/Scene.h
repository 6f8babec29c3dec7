#pragma once
// Scenes own their objects. Unloading a scene destroys them at once (their Refs read null).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;
  // Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  bool hidden_ = false;  // prefab templates and objects made outside a world: never in a frame
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
