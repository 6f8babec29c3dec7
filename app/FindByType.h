#pragma once
// Script steps that address components by their type instead of a path.
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace app {

// The active components (enabled, on an active object) of a registered type or a type derived
// from it, in the engine's find-object-of-type order: scenes in load order, then the kept-on-load
// objects; objects in creation order; components in order.
std::vector<engine::Component*> FindComponentsOfType(const std::string& type);

}  // namespace app
