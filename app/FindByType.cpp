/*
 * Walks the loaded objects and collects matching components in walk order.
 */
#include "app/FindByType.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace app {

// The pointers are borrowed from their objects. Components without type information cannot match.
std::vector<engine::Component*> FindComponentsOfType(const std::string& type) {
  std::vector<engine::Component*> found;
  for (engine::GameObject* go : engine::detail::AllLoadedObjects(false))
    for (const auto& c : go->components())
      if (c->IsAlive() && c->typeInfo() && c->typeInfo()->IsA(type) && c->isActiveAndEnabled())
        found.push_back(c.get());
  return found;
}

}  // namespace app
