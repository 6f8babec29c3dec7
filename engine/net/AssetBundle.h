#pragma once
// A content bundle: named object templates that arrive after install. For now a bundle is a
// folder of prefab files, one NAME.prefab.json per asset; the download and its cache come later.
// Bundles belong to the current world and live as long as it does.
#include <filesystem>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

class AssetBundle : public Object {
 public:
  // The bundle kept in `folder`; null with a logged error when there is no such folder or no
  // current world.
  static AssetBundle* LoadFromFolder(const std::filesystem::path& folder);

  // The template of asset `name`, loaded once (a template never gets frame calls; copy it with
  // Instantiate). Null when the bundle holds no such asset, and null with a logged error when the
  // name is not a plain file name or the asset file cannot be read.
  GameObject* LoadAsset(const std::string& name);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
