/*
 * Runs a single pass per component: Start launches Fetch, which waits for the download, copies the
 * asset into the scene, unloads the bundle and disposes of the fetch last, because `bundle` is a
 * plain pointer obtained from it.
 */
#include "game/ads_content/BundleWebLoader.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/net/BundleDownload.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace game {

void BundleWebLoader::Start() { StartCoroutine(Fetch()); }

engine::Sequence BundleWebLoader::Fetch() {
  const std::string address = bundleUrl.empty() ? engine::BundleSource::address() : bundleUrl;
  std::shared_ptr<engine::BundleFetch> fetch = engine::BundleFetch::Download(address);
  co_await engine::Until(engine::FetchDone(fetch));
  engine::AssetBundle* bundle = fetch->assetBundle();
  if (!bundle) {
    engine::Debug::LogError("Failed to download AssetBundle!");
  } else {
    // A name the bundle does not hold places nothing and logs nothing.
    if (engine::GameObject* asset = bundle->LoadAsset(assetName)) engine::Instantiate(asset);
    bundle->Unload(false);
  }
  fetch->Dispose();
}

KESTREL_COMPONENT(BundleWebLoader, Behaviour) {
  t.Field("bundleUrl", &BundleWebLoader::bundleUrl);
  t.Field("assetName", &BundleWebLoader::assetName);
}

}  // namespace game
