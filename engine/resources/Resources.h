#pragma once
// Resources loaded by path from the content folder: "localization/English" is
// content/localization/English.txt. A missing resource is reported as absent (null), never as a
// crash; a resource that cannot be read is logged as an error and is absent too. Loaded
// resources are the engine's assets: one object per type and path, kept by the world.
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// A text resource (UTF-8; a leading byte-order mark is dropped).
class TextAsset : public Object {
 public:
  std::string text;
};

class Resources {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    return dynamic_cast<T*>(Load(path, typeid(T)));
  }
  static Object* Load(const std::string& path, std::type_index type);

  // The file extensions under which a resource of a type may be stored, tried in order.
  static void RegisterExtensions(std::type_index type, std::vector<std::string> extensions);
};

}  // namespace engine
