#include "engine/render/Material.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {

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

std::unique_ptr<Material> ReadMaterialFile(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string(), "", "cannot open the file");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file.string(), "", e.what());
  }
  if (!j.is_object()) throw ContentError(file.string(), "", "expected an object");
  auto material = std::make_unique<Material>(name);
  if (auto c = j.find("colors"); c != j.end()) {
    if (!c->is_object()) throw ContentError(file.string(), "colors", "expected an object of colours");
    for (auto it = c->begin(); it != c->end(); ++it) {
      const auto& v = *it;
      const bool ok = v.is_array() && (v.size() == 3 || v.size() == 4) &&
                      std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); });
      if (!ok) throw ContentError(file.string(), "colors." + it.key(), "expected [r, g, b] or [r, g, b, a]");
      material->SetColor(it.key(), Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                         v.size() == 4 ? v[3].get<float>() : 1.0f});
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
      auto* texture = dynamic_cast<Texture*>(Assets::Load(it->get<std::string>(), typeid(Texture), error));
      if (!texture) throw ContentError(file.string(), at, error);
      material->SetTexture(it.key(), texture);
    }
  }
  return material;
}

const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(Material), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".material.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no material " + file.string();
      return nullptr;
    }
    try {
      return ReadMaterialFile(file, std::filesystem::path(path).filename().string()).release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(Material), {".material.json"});
  return true;
}();

}  // namespace
}  // namespace engine
