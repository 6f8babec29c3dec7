#pragma once
// Assets kept one to a JSON file ("<content path><suffix>"): registers the loader of a type and its
// suffix for resource lookups. `read(file, name)` returns the new asset or throws; the error then
// becomes the loader's error, so a bad file names itself and the JSON path.
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {

// The file's JSON object; throws with the file and what is wrong otherwise.
inline nlohmann::json ReadAssetObject(const std::filesystem::path& file) {
  nlohmann::json j;
  std::string error;
  if (!ReadJsonObject(file, j, error)) throw std::runtime_error(error);
  return j;
}

template <class T, class Read>
bool RegisterAssetFile(const std::string& suffix, const std::string& kind, Read read) {
  Assets::RegisterLoader(typeid(T), [suffix, kind, read](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + suffix);
    if (!std::filesystem::is_regular_file(file)) {
      error = "no " + kind + " " + file.string();
      return nullptr;
    }
    try {
      return read(file, std::filesystem::path(path).filename().string()).release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(T), {suffix});
  return true;
}

}  // namespace engine
