#pragma once
// A small registry of fetched bundles, keyed by address and version.
#include <map>
#include <string>

#include "engine/net/AssetBundle.h"
#include "engine/scene/Sequence.h"

namespace game {

class AssetBundleManager {
 public:
  struct AssetBundleRef {
    engine::Ref<engine::AssetBundle> assetBundle;
    int version = 0;
    std::string url;
  };

  // Key: the address immediately followed by the version's digits.
  static std::map<std::string, AssetBundleRef> dictAssetBundleRefs;

  static engine::AssetBundle* getAssetBundle(const std::string& url, int version);
  // Fetches and registers the bundle (unstarted: the caller starts it on one of its components).
  static engine::Sequence downloadAssetBundle(std::string url, int version);
  static void Unload(const std::string& url, int version, bool allObjects);
};

}  // namespace game
