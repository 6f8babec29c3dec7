// The bundle registry (fetch and register under the address and version, look up, unload) and the
// stand-alone loader that places one named asset of a fresh download, both against the built
// bundle on a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/Engine.h"
#include "engine/net/BundleDownload.h"
#include "game/ads_content/AssetBundleManager.h"
#include "game/ads_content/BundleWebLoader.h"
#include "support/BundleServer.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Runs the bundle registry and the stand-alone loader in an otherwise empty scene. The registry is
// static and hands out its download as a coroutine, so a component is needed to run it: host_ does
// that, and StepUntil steps frames until the result shows. What is registered outlives a test's
// world, so a test that registers a bundle also unloads it.
class BundleRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::BundleSource::SetAddress(server_.address());
    engine::Caching::SetCacheRoot(prefs_.dir() / "bundles");
    engine::Caching::SetFrameWait(20);
    w_.world().CreateScene("MainMenu");
    host_ = engine::GameObject::Create("Host")->AddComponent<BundleWebLoader>();
    // Disabled before a frame is stepped, so it does no loading of its own; coroutines started on
    // it still run.
    host_->SetEnabled(false);  // only a component to run the registry's sequences on
  }
  bool StepUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      w_.StepFrames(1);
    }
    return true;
  }

  testing_support::TestWorld w_;
  testing_support::TempPrefs prefs_;
  testing_support::BundleServer server_{fs::path(KESTREL_BINARY_DIR) / "bundle"};
  BundleWebLoader* host_ = nullptr;
};

TEST_F(BundleRegistryTest, RegistersByAddressAndVersionAndForgetsOnUnload) {
  const std::string url = server_.address();
  EXPECT_EQ(AssetBundleManager::getAssetBundle(url, 3), nullptr);
  host_->StartCoroutine(AssetBundleManager::downloadAssetBundle(url, 3));
  ASSERT_TRUE(StepUntil([&] { return AssetBundleManager::getAssetBundle(url, 3) != nullptr; }));
  // The key is plain concatenation: the address followed by "3" for version 3. Version 4 of the
  // same address is therefore a different entry and reads as null.
  EXPECT_EQ(AssetBundleManager::dictAssetBundleRefs.count(url + "3"), 1u) << "the key is the address and the version";
  EXPECT_EQ(AssetBundleManager::getAssetBundle(url, 4), nullptr);
  engine::AssetBundle* bundle = AssetBundleManager::getAssetBundle(url, 3);
  EXPECT_NE(bundle->LoadAsset("arms@luger"), nullptr);

  // Counted before the repeated call, so any new request would show as a difference.
  const std::size_t requests = server_.requests().size();
  host_->StartCoroutine(AssetBundleManager::downloadAssetBundle(url, 3));
  w_.StepFrames(3);
  EXPECT_EQ(server_.requests().size(), requests) << "a registered key fetches nothing";

  // The Ref notices that the bundle is gone, which a raw pointer cannot, so bundle must not be
  // used after the unload.
  engine::Ref<engine::AssetBundle> kept = bundle;
  AssetBundleManager::Unload(url, 3, false);
  EXPECT_EQ(AssetBundleManager::getAssetBundle(url, 3), nullptr);
  EXPECT_FALSE(kept) << "an unloaded bundle reads as gone";
  AssetBundleManager::Unload(url, 3, false);  // nothing registered: nothing happens
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(BundleRegistryTest, TheStandAloneLoaderPlacesItsAssetOrLogsThatTheDownloadFailed) {
  struct Case {
    const char* asset;
    bool reachable;
    bool placed;
  };
  for (const Case& c : {Case{"arms@sten", true, true}, Case{"arms@sten", false, false}}) {
    SCOPED_TRACE(c.reachable ? "reachable" : "unreachable");
    // An error line left from an earlier case would end the wait below at once.
    w_.ClearLogs();
    engine::BundleSource::SetAddress(c.reachable ? server_.address() : "http://127.0.0.1:9/bundle");
    auto* loader = engine::GameObject::Create("Web Loader")->AddComponent<BundleWebLoader>();
    // Set before the first frame is stepped, so the name is there when the loader starts its work.
    loader->assetName = c.asset;
    // Waits for either outcome; the two checks below then require the expected one and rule out
    // the other.
    ASSERT_TRUE(StepUntil([&] {
      return engine::GameObject::Find("arms@sten(Clone)") != nullptr || w_.HasError("Failed to download AssetBundle!");
    }));
    EXPECT_EQ(engine::GameObject::Find("arms@sten(Clone)") != nullptr, c.placed);
    EXPECT_EQ(w_.HasError("Failed to download AssetBundle!"), !c.placed);
    // Removed at once, or the unreachable case would find the copy of the first case and take it
    // for its own.
    if (engine::GameObject* copy = engine::GameObject::Find("arms@sten(Clone)")) engine::DestroyImmediate(copy);
  }
}

}  // namespace
}  // namespace game
