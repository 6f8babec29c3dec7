#include "engine/net/AssetBundle.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/net/Sha256.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldImpl.h"

namespace engine {
namespace {

// Owns the bundles opened in a world.
class AssetBundles : public System {
 public:
  std::vector<std::unique_ptr<AssetBundle>> loaded;
};

// Asset names come from game code and downloaded content: never let one leave the folder.
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// A downloaded asset is data: shapes, renderers and colliders, no behaviour and no content prefab
// pulled in by name. Empty when the object tree keeps to that, else what breaks it.
std::string NotDataOnly(const nlohmann::json& object, int depth = 0) {
  static const std::set<std::string> kTypes = {"MeshFilter", "MeshRenderer", "BoxCollider", "SphereCollider",
                                               "CapsuleCollider"};
  if (depth > 32) return "objects nest too deep";
  if (!object.is_object()) return "an object is not a JSON object";
  if (object.contains("prefab")) return "it places a prefab";
  if (const auto it = object.find("components"); it != object.end()) {
    if (!it->is_array()) return "components are not a list";
    for (const auto& c : *it) {
      const std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
      if (!kTypes.count(type)) return "component \"" + type + "\" is not allowed in a downloaded asset";
    }
  }
  if (const auto it = object.find("children"); it != object.end()) {
    if (!it->is_array()) return "children are not a list";
    for (const auto& child : *it)
      if (std::string why = NotDataOnly(child, depth + 1); !why.empty()) return why;
  }
  return "";
}

}  // namespace

AssetBundle* AssetBundle::LoadFromFolder(const std::filesystem::path& folder) {
  World* world = World::Current();
  if (!world) {
    Log::Error("AssetBundle: no world to load the bundle " + folder.string() + " into");
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Log::Error("AssetBundle: no bundle folder " + folder.string());
    return nullptr;
  }
  auto bundle = std::make_unique<AssetBundle>();
  // Absolute, so later loads don't depend on the working directory; normalised, so "a/../b" and
  // "b" yield the same cache key in LoadAsset.
  bundle->folder_ = std::filesystem::absolute(folder, ec).lexically_normal();
  bundle->SetName(bundle->folder_.filename().string());
  AssetBundle* raw = bundle.get();
  // The raw pointer stays valid as the vector grows, since only the unique_ptr moves. Opening one
  // folder twice adds two bundles.
  world->GetSystem<AssetBundles>().loaded.push_back(std::move(bundle));
  return raw;
}

AssetBundle* AssetBundle::LoadVerified(const std::filesystem::path& folder,
                                       std::map<std::string, std::string> digests) {
  AssetBundle* bundle = LoadFromFolder(folder);
  if (bundle) {
    bundle->digests_ = std::move(digests);
    bundle->verified_ = true;
  }
  return bundle;
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) { MarkDead(); }

GameObject* AssetBundle::LoadAsset(const std::string& name) {
  if (!IsAlive()) return nullptr;
  if (!PlainName(name)) {
    Log::Error("AssetBundle " + GetName() + ": \"" + name + "\" is not an asset name");
    return nullptr;
  }
  const std::string fileName = name + ".prefab.json";
  std::string key = "bundle:" + (folder_ / fileName).string();
  if (verified_) {
    auto it = digests_.find(fileName);
    if (it == digests_.end()) return nullptr;
    // The file was verified when the bundle arrived; it is read again here, so check it again.
    std::ifstream in(folder_ / fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || Sha256::Hex(text.str()) != it->second) {
      Log::Error("AssetBundle " + GetName() + ": " + fileName + " no longer matches its SHA-256; not used");
      return nullptr;
    }
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (const std::string why = doc.is_discarded() ? "it is not JSON" : NotDataOnly(doc); !why.empty()) {
      Log::Error("AssetBundle " + GetName() + ": " + fileName + " is refused: " + why);
      return nullptr;
    }
    key += "#" + it->second;  // a new download of the folder is a new template
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder_ / fileName, ec)) return nullptr;
  World* world = World::Current();
  if (!world) return nullptr;
  try {
    // Cached beside the content's own prefabs, under a key no content path can take.
    std::string error;
    const std::filesystem::path file = folder_ / fileName;
    GameObject* model = world->impl().LoadPrefabFile(file, key, error);
    if (!model) Log::Error("AssetBundle " + GetName() + ": " + error);
    return model;
  } catch (const ContentError& e) {
    Log::Error(std::string("AssetBundle ") + GetName() + ": " + e.what());
    return nullptr;
  }
}

}  // namespace engine
