#include "engine/net/AssetBundle.h"

#include <memory>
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
  bundle->folder_ = std::filesystem::absolute(folder, ec).lexically_normal();
  bundle->SetName(bundle->folder_.filename().string());
  AssetBundle* raw = bundle.get();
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
    if (Sha256::HexOfFile(folder_ / fileName) != it->second) {
      Log::Error("AssetBundle " + GetName() + ": " + fileName + " no longer matches its SHA-256; not used");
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
