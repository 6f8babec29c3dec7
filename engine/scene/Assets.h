#pragma once
// Assets (clips, sprites, materials, ...) are Objects loaded by content path through a loader
// registered per C++ type by the subsystem that owns the type:
//
//   engine::Assets::RegisterLoader(typeid(AudioClip), [](const std::string& path, std::string& error)
//       -> engine::Object* { ... });
//
// A field `Ref<AudioClip>` given { "asset": "audio/x" } loads through it. Loaded assets are cached
// per world (one object per type and path) and owned by the cache; a type without a loader is a
// content error.
#include <filesystem>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {

class Assets {
 public:
  // Returns a new object the cache then owns, or null with `error` set.
  using Loader = std::function<Object*(const std::string& contentPath, std::string& error)>;
  static void RegisterLoader(std::type_index type, Loader loader);
  static bool HasLoader(std::type_index type);

  // The cached asset, loading it on first use; null with `error` set when it cannot be loaded.
  static Object* Load(const std::string& contentPath, std::type_index type, std::string& error);
  // As above; logs the error.
  template <class T>
  static T* Load(const std::string& contentPath) {
    std::string error;
    Object* o = Load(contentPath, typeid(T), error);
    if (!o) Log::Error(error);
    return dynamic_cast<T*>(o);
  }

  // The file under the current content root.
  static std::filesystem::path File(const std::string& contentPath);
};

}  // namespace engine
