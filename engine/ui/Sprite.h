#pragma once
// A sprite asset. Headless, a sprite is its name (and the texture it came from, when its
// descriptor says); the window that draws it is a later concern.
//
// Loaded by content path: "sprites/crosshair" reads content/sprites/crosshair.sprite.json
// ({ "name": "crosshair", "texture": "textures/hud" }, every key optional); without a descriptor
// the sprite is simply named after the last part of the path. A path is loaded once per world.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

class Sprite : public Object {
 public:
  Sprite() = default;
  explicit Sprite(const std::string& spriteName) { SetName(spriteName); }

  std::string path;     // content path it was loaded from (empty for sprites made in code)
  std::string texture;  // texture named by the descriptor, if any
};

// The sprites of one world, by content path.
class SpriteLibrary : public System {
 public:
  // The current world's library; null without a world.
  static SpriteLibrary* Get();

  // Loads (once) the sprite at a content path under `contentRoot`. A descriptor that cannot be
  // read throws ContentError naming the file; a path that leaves the content folder is refused
  // the same way.
  Sprite* Load(const std::filesystem::path& contentRoot, const std::string& contentPath);
  // Same, under the current world's content root.
  Sprite* Load(const std::string& contentPath);

 private:
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
