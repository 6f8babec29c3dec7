#pragma once
// A content bundle: named object templates that arrive after install, a folder of prefab files,
// one NAME.prefab.json per asset (BundleDownload.h fetches and verifies one). Bundles belong to
// the current world and live as long as it does, or until unloaded.
#include <filesystem>
#include <map>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

class AssetBundle : public Object {
 public:
  // The bundle kept in `folder`; null with a logged error when there is no such folder or no
  // current world.
  static AssetBundle* LoadFromFolder(const std::filesystem::path& folder);
  // A downloaded bundle: only the files of `digests` (file name to SHA-256) are assets, and each
  // is checked against its digest again when it is first read.
  static AssetBundle* LoadVerified(const std::filesystem::path& folder, std::map<std::string, std::string> digests);

  // The template of asset `name`, loaded once (a template never gets frame calls; copy it with
  // Instantiate). Null when the bundle holds no such asset, and null with a logged error when the
  // name is not a plain file name or the asset file cannot be read.
  GameObject* LoadAsset(const std::string& name);

  // Forgets the bundle: references to it read null and it gives no more templates. Templates
  // already loaded stay (copies made from them are the scenes' own objects).
  void Unload(bool unloadAllLoadedObjects);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> digests_;
  bool verified_ = false;
};

}  // namespace engine
