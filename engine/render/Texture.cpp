/*
 * Reads a texture from its JSON file and registers that reader for the texture type during static
 * initialisation.
 */
#include "engine/render/Texture.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/render/ColorJson.h"
#include "engine/scene/AssetFile.h"

namespace engine {

namespace {

std::unique_ptr<Texture> ReadTextureFile(const std::filesystem::path& file, const std::string& name) {
  const nlohmann::json j = ReadAssetObject(file);
  auto texture = std::make_unique<Texture>(name);
  // Without a color key the texture keeps its white default; a key other than color makes the
  // whole load fail.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "color") throw ContentError(file.string(), it.key(), "unknown key");
    if (!ReadColor(*it, texture->color)) throw ContentError(file.string(), "color", "expected [r, g, b] or [r, g, b, a]");
  }
  return texture;
}

const bool kTextureRegistered = RegisterAssetFile<Texture>(".texture.json", "texture", ReadTextureFile);

}  // namespace
}  // namespace engine
