#include "engine/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

std::unique_ptr<Texture> ReadTextureFile(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string(), "", "cannot open the file");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file.string(), "", e.what());
  }
  if (!j.is_object()) throw ContentError(file.string(), "", "expected an object");
  auto texture = std::make_unique<Texture>(name);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "color") throw ContentError(file.string(), it.key(), "unknown key");
    const auto& v = *it;
    const bool ok = v.is_array() && (v.size() == 3 || v.size() == 4) &&
                    std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); });
    if (!ok) throw ContentError(file.string(), "color", "expected [r, g, b] or [r, g, b, a]");
    texture->color = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                           v.size() == 4 ? v[3].get<float>() : 1.0f};
  }
  return texture;
}

const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(Texture), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".texture.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no texture " + file.string();
      return nullptr;
    }
    try {
      return ReadTextureFile(file, std::filesystem::path(path).filename().string()).release();
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  });
  Resources::RegisterExtensions(typeid(Texture), {".texture.json"});
  return true;
}();

}  // namespace
}  // namespace engine
