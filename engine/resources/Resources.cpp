/*
 * Looks up resources by type and path. Load first checks that a file exists under one of the
 * type's registered extensions and then lets Assets::Load read it, so a missing file gives a
 * silent null while a failed read is logged.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// A function-local static is built on first use, so static initialisers in other source files can
// register extensions in whatever order they run.
std::map<std::type_index, std::vector<std::string>>& Extensions() {
  static std::map<std::type_index, std::vector<std::string>> table;
  return table;
}

Object* ReadText(const std::string& contentPath, std::string& error) {
  const std::filesystem::path file = Assets::File(contentPath + ".txt");
  std::string text;
  try {
    text = ReadContentFile(file);
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
  auto* asset = new TextAsset();
  asset->text = std::move(text);
  if (asset->text.rfind("\xEF\xBB\xBF", 0) == 0) asset->text.erase(0, 3);
  asset->SetName(std::filesystem::path(contentPath).filename().string());
  return asset;
}

const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(TextAsset), &ReadText);
  Resources::RegisterExtensions(typeid(TextAsset), {".txt"});
  // A sprite resource needs a descriptor or a picture (the asset loader of sprites itself
  // makes one for any path).
  Resources::RegisterExtensions(typeid(Sprite), {".sprite.json", ".png"});
  return true;
}();

}  // namespace

void Resources::RegisterExtensions(std::type_index type, std::vector<std::string> extensions) {
  // A second registration for a type replaces its earlier list.
  Extensions()[type] = std::move(extensions);
}

Object* Resources::Load(const std::string& path, std::type_index type) {
  auto it = Extensions().find(type);
  if (it == Extensions().end() || path.empty()) return nullptr;
  bool exists = false;
  for (const std::string& ext : it->second) {
    std::error_code ec;
    // The error_code overload does not throw; a failed check counts as no file, and the next
    // extension is tried.
    if (std::filesystem::is_regular_file(Assets::File(path + ext), ec)) {
      exists = true;
      break;
    }
  }
  if (!exists) return nullptr;
  std::string error;
  Object* o = Assets::Load(path, type, error);
  if (!o) Log::Error("Resource '" + path + "' cannot be read: " + error);
  return o;
}

}  // namespace engine
