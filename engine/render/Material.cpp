/*
 * Reads materials from JSON files and answers property lookups with a fallback for missing names.
 * The reader fills a new material section by section, colours, then floats, then textures, each of
 * them optional, and throws a ContentError naming the file and key at the first bad entry.
 */
#include "engine/render/Material.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/render/ColorJson.h"
#include "engine/scene/AssetFile.h"

namespace engine {

// Looks up with find, so reading a missing colour adds no entry and HasProperty stays false for
// it.
Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

Texture* Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second.get();
}

namespace {

// The unique_ptr frees a half-filled material when an entry throws, so the caller gets a complete
// material or an exception.
std::unique_ptr<Material> ReadMaterialFile(const std::filesystem::path& file, const std::string& name) {
  const nlohmann::json j = ReadAssetObject(file);
  auto material = std::make_unique<Material>(name);
  if (auto c = j.find("colors"); c != j.end()) {
    if (!c->is_object()) throw ContentError(file.string(), "colors", "expected an object of colours");
    for (auto it = c->begin(); it != c->end(); ++it) {
      Color color;
      if (!ReadColor(*it, color)) throw ContentError(file.string(), "colors." + it.key(), "expected [r, g, b] or [r, g, b, a]");
      material->SetColor(it.key(), color);
    }
  }
  if (auto f = j.find("floats"); f != j.end()) {
    if (!f->is_object()) throw ContentError(file.string(), "floats", "expected an object of numbers");
    for (auto it = f->begin(); it != f->end(); ++it) {
      if (!it->is_number()) throw ContentError(file.string(), "floats." + it.key(), "expected a number");
      material->SetFloat(it.key(), it->get<float>());
    }
  }
  if (auto t = j.find("textures"); t != j.end()) {
    if (!t->is_object()) throw ContentError(file.string(), "textures", "expected an object of texture paths");
    for (auto it = t->begin(); it != t->end(); ++it) {
      const std::string at = "textures." + it.key();
      if (!it->is_string()) throw ContentError(file.string(), at, "expected a texture path");
      std::string error;
      // A dynamic_cast of null is null, so a failed load and an asset of another type both end in
      // the throw below.
      auto* texture = dynamic_cast<Texture*>(Assets::Load(it->get<std::string>(), typeid(Texture), error));
      if (!texture) throw ContentError(file.string(), at, error);
      material->SetTexture(it.key(), texture);
    }
  }
  return material;
}

// Initialising this constant is what performs the registration; nothing else here refers to the
// reader.
const bool kRegistered = RegisterAssetFile<Material>(".material.json", "material", ReadMaterialFile);

}  // namespace
}  // namespace engine
