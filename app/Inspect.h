#pragma once
// The body of an "inspect" event: path, active, world position, Euler rotation and every
// described field of every component.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace app {

nlohmann::ordered_json InspectObject(const engine::GameObject& go, const std::string& path);

}  // namespace app
