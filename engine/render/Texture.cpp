/*
 * Reads a texture's JSON object into a new Texture and registers that reader for the type. Absent
 * keys keep the Texture's defaults; an unknown key or bad value throws, which the registered
 * loader turns into its error text.
 */
#include "engine/render/Texture.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/render/ColorJson.h"
#include "engine/scene/AssetFile.h"

namespace engine {

namespace {

// `name` is the last part of the content path: "textures/enemy_snow" gives "enemy_snow".
std::unique_ptr<Texture> ReadTextureFile(const std::filesystem::path& file, const std::string& name) {
  const nlohmann::json j = ReadAssetObject(file);
  auto texture = std::make_unique<Texture>(name);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "color") {
      if (!ReadColor(*it, texture->color)) throw ContentError(file.string(), "color", "expected [r, g, b] or [r, g, b, a]");
    } else if (it.key() == "width" || it.key() == "height") {
      // The type test must come first: get<int>() would cut 64.5 to 64, and on a string would
      // throw an error naming neither file nor key.
      if (!it->is_number_integer() || it->get<int>() < 1)
        throw ContentError(file.string(), it.key(), "expected a whole number of pixels, 1 or more");
      (it.key() == "width" ? texture->width : texture->height) = it->get<int>();
    } else if (it.key() == "shape") {
      const std::string shape = it->is_string() ? it->get<std::string>() : "";
      if (shape == "fill") texture->shape = TextureShape::Fill;
      else if (shape == "cross") texture->shape = TextureShape::Cross;
      else if (shape == "scope") texture->shape = TextureShape::Scope;
      else throw ContentError(file.string(), "shape", "expected \"fill\", \"cross\" or \"scope\"");
    } else {
      throw ContentError(file.string(), it.key(), "unknown key");
    }
  }
  return texture;
}

// Initialising this constant is what performs the registration.
const bool kTextureRegistered = RegisterAssetFile<Texture>(".texture.json", "texture", ReadTextureFile);

}  // namespace
}  // namespace engine
