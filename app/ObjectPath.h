#pragma once
// Script paths of object names from a root ("Canvas/HUD/Fire"). Unlike GameObject::Find they
// also reach inactive objects, so a script can inspect an offer before it opens.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// Null when no object has that path. Roots are searched scene by scene, in load order.
engine::GameObject* FindByPath(engine::World& world, const std::string& path);

// The names from the object's root down to it, joined by "/".
std::string PathOf(const engine::GameObject& go);

}  // namespace app
