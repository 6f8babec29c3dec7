#pragma once
// The body of an "inspect" event: path, active, world position, Euler rotation and every
// described field of every component, or with a field filter only the fields it names.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Script.h"

namespace engine {
class GameObject;
}

namespace app {

// A second component of one type is "Type[1]", a third "Type[2]", ...; a filter entry names the
// type without the number and takes the field of each of them. Components without a filtered
// field are left out.
nlohmann::ordered_json InspectObject(const engine::GameObject& go, const std::string& path,
                                     const std::vector<FieldFilter>& fields = {});

}  // namespace app
