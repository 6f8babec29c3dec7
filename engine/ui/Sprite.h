#pragma once
// A sprite asset. Headless, a sprite is its name (and the texture it came from, when its
// descriptor says); the window that draws it is a later concern.
//
// Loaded by content path through the asset cache: engine::Assets::Load<Sprite>("sprites/crosshair")
// or a field { "asset": "sprites/crosshair" } reads content/sprites/crosshair.sprite.json
// ({ "name": "crosshair", "texture": "textures/hud" }, every key optional); without a descriptor
// the sprite is simply named after the last part of the path.
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class Sprite : public Object {
 public:
  Sprite() = default;
  explicit Sprite(const std::string& spriteName) { SetName(spriteName); }

  std::string path;     // content path it was loaded from (empty for sprites made in code)
  std::string texture;  // texture named by the descriptor, if any
};

// Makes the sprite of a content path (the loader the asset cache calls); null with `error` set
// when the descriptor cannot be read or the path leaves the content folder.
Sprite* LoadSprite(const std::string& contentPath, std::string& error);

}  // namespace engine
