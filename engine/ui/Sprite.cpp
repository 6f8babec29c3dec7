#include "engine/ui/Sprite.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/Assets.h"

namespace engine {
namespace {

// Content paths are relative and stay inside the content folder.
bool SafeContentPath(const std::string& contentPath) {
  if (contentPath.empty()) return false;
  const std::filesystem::path p(contentPath);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::string LastPart(const std::string& contentPath) {
  const auto slash = contentPath.find_last_of('/');
  return slash == std::string::npos ? contentPath : contentPath.substr(slash + 1);
}

bool ReadString(const nlohmann::json& j, const char* key, std::string& out, const std::string& file,
                std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = file + ": /" + key + ": expected a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

const bool kSpriteLoader = [] {
  Assets::RegisterLoader(typeid(Sprite), [](const std::string& path, std::string& error) -> Object* {
    return LoadSprite(path, error);
  });
  return true;
}();

}  // namespace

Sprite* LoadSprite(const std::string& contentPath, std::string& error) {
  if (!SafeContentPath(contentPath)) {
    error = "sprite \"" + contentPath + "\": a content path is relative and stays inside the content folder";
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>(LastPart(contentPath));
  sprite->path = contentPath;
  const std::filesystem::path file = Assets::File(contentPath + ".sprite.json");
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = file.string() + ": a sprite descriptor is a JSON object";
      return nullptr;
    }
    std::string name = sprite->GetName();
    if (!ReadString(j, "name", name, file.string(), error)) return nullptr;
    if (!ReadString(j, "texture", sprite->texture, file.string(), error)) return nullptr;
    sprite->SetName(name);
  }
  return sprite.release();
}

}  // namespace engine
