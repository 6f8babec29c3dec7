/*
 * Keeps fetched bundles in one static map and hands them out by address and version. A coroutine
 * fills the map, lookups lend a raw pointer while the entry holds the reference, and unloading
 * removes the entry so that the same key can be fetched again. Lookup, download and unload build
 * their key through one helper, so they agree on an entry.
 */
#include "game/ads_content/AssetBundleManager.h"

#include "engine/core/Debug.h"
#include "engine/net/BundleDownload.h"
#include "engine/scene/Statics.h"

namespace game {

std::map<std::string, AssetBundleManager::AssetBundleRef> AssetBundleManager::dictAssetBundleRefs;

KESTREL_STATICS(AssetBundleManager) { AssetBundleManager::dictAssetBundleRefs.clear(); }

namespace {
std::string RegistryKey(const std::string& url, int version) { return url + std::to_string(version); }
}  // namespace

engine::AssetBundle* AssetBundleManager::getAssetBundle(const std::string& url, int version) {
  auto it = dictAssetBundleRefs.find(RegistryKey(url, version));
  return it == dictAssetBundleRefs.end() ? nullptr : it->second.assetBundle.get();
}

// `url` is taken by value because the routine is still running after the caller's own string may
// be gone.
engine::Sequence AssetBundleManager::downloadAssetBundle(std::string url, int version) {
  const std::string key = RegistryKey(url, version);
  if (dictAssetBundleRefs.count(key)) {
    co_await engine::NextFrame();
    co_return;
  }
  co_await engine::Until(std::function<bool()>(&engine::Caching::ready));
  std::shared_ptr<engine::BundleFetch> fetch = engine::BundleFetch::LoadFromCacheOrDownload(url, version);
  co_await engine::Until(engine::FetchDone(fetch));
  // A failed fetch is logged and leaves no entry, so a later call tries again.
  if (!fetch->error().empty()) {
    engine::Debug::LogError("WWW download:" + fetch->error());
  } else {
    dictAssetBundleRefs[key] = AssetBundleRef{fetch->assetBundle(), version, url};
  }
  fetch->Dispose();
}

void AssetBundleManager::Unload(const std::string& url, int version, bool allObjects) {
  auto it = dictAssetBundleRefs.find(RegistryKey(url, version));
  if (it == dictAssetBundleRefs.end()) return;
  if (it->second.assetBundle) it->second.assetBundle->Unload(allObjects);
  it->second.assetBundle = nullptr;
  dictAssetBundleRefs.erase(it);
}

}  // namespace game
