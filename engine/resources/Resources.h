#pragma once
// Resources loaded by path from the content folder: "localization/English" is
// content/localization/English.txt. A missing resource is reported as absent (null), never as a
// crash; a resource that cannot be read is logged as an error and is absent too.
// Loaded resources are kept and handed out again until their file changes.
#include <filesystem>
#include <functional>
#include <memory>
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

  // How files of a type are read: the extensions tried in order, and the reader (which may
  // throw ContentError or std::exception for a damaged file). `name` is the file's base name.
  using Reader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, const std::string& name)>;
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Reader reader);
  // For types kept by another library (sprites): the resource exists when a file with one of the
  // extensions exists, and `fetch` hands out the object for the content path.
  using Fetch = std::function<Object*(const std::string& contentPath)>;
  static void RegisterExternal(std::type_index type, std::vector<std::string> extensions, Fetch fetch);

  // The folder paths are relative to: the running world's content root, else the source content.
  static std::filesystem::path ContentRoot();
  // Drops every loaded resource (their references read null).
  static void UnloadAll();
};

}  // namespace engine
