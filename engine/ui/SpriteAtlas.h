#pragma once
// A sprite atlas: a set of sprites looked up by name. Loaded by content path from
// content/<path>.spriteatlas.json: { "sprites": ["sprites/crosshair", "sprites/fire", ...] }.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas : public Object {
 public:
  std::vector<std::string> spritePaths;

  // The atlas sprite of that name, or null.
  Sprite* GetSprite(const std::string& name) const;
  int spriteCount() const { return static_cast<int>(spritePaths.size()); }
};

}  // namespace engine
