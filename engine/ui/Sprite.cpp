/*
 * Builds sprites from content paths and registers that loader with the asset cache. A sprite
 * starts out named after its path; an optional JSON descriptor may then replace the name and give
 * a texture. Failures return null with the error text filled in.
 */
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

// "sprites/crosshair" gives "crosshair"; a path without a slash is returned whole.
std::string LastPart(const std::string& contentPath) {
  const auto slash = contentPath.find_last_of('/');
  return slash == std::string::npos ? contentPath : contentPath.substr(slash + 1);
}

bool ReadString(const nlohmann::json& j, const char* key, std::string& out, const std::string& file,
                std::string& error) {
  auto it = j.find(key);
  // A missing key is no error and leaves `out` as it was, so the caller's default stands.
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = file + ": /" + key + ": expected a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// The initialiser runs for its side effect, registering the loader during static initialisation;
// the constant's value carries no meaning.
const bool kSpriteLoader = [] {
  Assets::RegisterLoader(typeid(Sprite), [](const std::string& path, std::string& error) -> Object* {
    return LoadSprite(path, error);
  });
  return true;
}();

}  // namespace

Sprite* LoadSprite(const std::string& contentPath, std::string& error) {
  if (!IsSafeContentPath(contentPath)) {
    error = "sprite \"" + contentPath + "\": a content path is relative and stays inside the content folder";
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>(LastPart(contentPath));
  sprite->path = contentPath;
  const std::filesystem::path file = Assets::File(contentPath + ".sprite.json");
  std::error_code ec;
  // The error_code overload reports a failed check as false instead of throwing, which leaves the
  // sprite with its default name.
  if (std::filesystem::exists(file, ec)) {
    nlohmann::json j;
    if (!ReadJsonObject(file, j, error)) return nullptr;
    std::string name = sprite->GetName();
    if (!ReadString(j, "name", name, file.string(), error)) return nullptr;
    if (!ReadString(j, "texture", sprite->texture, file.string(), error)) return nullptr;
    sprite->SetName(name);
  }
  // Ownership passes to the caller only on success; the error returns above free the sprite.
  return sprite.release();
}

}  // namespace engine
