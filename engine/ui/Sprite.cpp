#include "engine/ui/Sprite.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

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

std::string ReadString(const nlohmann::json& j, const char* key, const std::string& fallback,
                       const std::string& file) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_string()) throw ContentError(file, std::string("/") + key, "expected a string");
  return it->get<std::string>();
}

}  // namespace

SpriteLibrary* SpriteLibrary::Get() {
  World* w = World::Current();
  return w ? &w->GetSystem<SpriteLibrary>() : nullptr;
}

Sprite* SpriteLibrary::Load(const std::string& contentPath) {
  World* w = World::Current();
  return Load(w ? w->contentRoot() : std::filesystem::path{}, contentPath);
}

Sprite* SpriteLibrary::Load(const std::filesystem::path& contentRoot, const std::string& contentPath) {
  if (auto it = sprites_.find(contentPath); it != sprites_.end()) return it->second.get();
  if (!SafeContentPath(contentPath)) {
    throw ContentError(contentPath, "", "a sprite path must be relative and stay inside the content folder");
  }

  auto sprite = std::make_unique<Sprite>(LastPart(contentPath));
  sprite->path = contentPath;
  const std::filesystem::path file = contentRoot / (contentPath + ".sprite.json");
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file);
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(file.string(), "", e.what());
    }
    if (!j.is_object()) throw ContentError(file.string(), "", "a sprite descriptor is a JSON object");
    sprite->SetName(ReadString(j, "name", sprite->GetName(), file.string()));
    sprite->texture = ReadString(j, "texture", "", file.string());
  }
  Sprite* out = sprite.get();
  sprites_.emplace(contentPath, std::move(sprite));
  return out;
}

}  // namespace engine
