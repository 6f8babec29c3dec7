/*
 * Loads an atlas as a list of sprite paths and finds sprites in it by name. Loading checks the
 * paths but opens no sprite; GetSprite later loads them one at a time through the asset cache.
 */
#include "engine/ui/SpriteAtlas.h"

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

// The sprites are loaded on lookup, outside the cache's own load of the atlas.
SpriteAtlas* LoadAtlas(const std::string& contentPath, std::string& error) {
  if (!IsSafeContentPath(contentPath)) {
    error = "sprite atlas \"" + contentPath + "\": a content path is relative and stays inside the content folder";
    return nullptr;
  }
  const std::filesystem::path file = Assets::File(contentPath + ".spriteatlas.json");
  nlohmann::json j;
  // Unlike a sprite's, an atlas's descriptor is required: without a readable one the load fails.
  if (!ReadJsonObject(file, j, error)) return nullptr;
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->SetName(contentPath);
  // A descriptor without "sprites" gives an empty atlas.
  if (auto it = j.find("sprites"); it != j.end()) {
    if (!it->is_array()) {
      error = file.string() + ": /sprites: expected a list of sprite paths";
      return nullptr;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& entry = (*it)[i];
      // One bad entry rejects the whole atlas, and the error names its zero-based position: a
      // number in third place is reported at /sprites/2.
      if (!entry.is_string() || !IsSafeContentPath(entry.get<std::string>())) {
        error = file.string() + ": /sprites/" + std::to_string(i) + ": expected a content path";
        return nullptr;
      }
      atlas->spritePaths.push_back(entry.get<std::string>());
    }
  }
  return atlas.release();
}

const bool kAtlasLoader = [] {
  Assets::RegisterLoader(typeid(SpriteAtlas), [](const std::string& path, std::string& error) -> Object* {
    return LoadAtlas(path, error);
  });
  return true;
}();

}  // namespace

// Compares the sprite's own name, which its descriptor may set, so the path alone cannot decide
// and sprites are loaded in list order until one matches. Those that fail to load are passed over,
// and the first of two equal names wins.
Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
  for (const std::string& path : spritePaths) {
    Sprite* sprite = Assets::Load<Sprite>(path);
    if (sprite && sprite->GetName() == name) return sprite;
  }
  return nullptr;
}

}  // namespace engine
