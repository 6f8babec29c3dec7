/*
 * Collects a scene's live top-level objects by walking its owned list in creation order, building
 * a new vector on each call.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (go->IsAlive() && !go->transform()->parent()) out.push_back(go.get());
  return out;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

}  // namespace engine
