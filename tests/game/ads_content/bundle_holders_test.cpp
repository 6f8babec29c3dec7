// The bundle loader and the download-panel holder live on across scene loads: the first of each
// stays, and the copy that the next scene brings removes itself.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "support/TestWorld.h"

namespace game {
namespace {

TEST(BundleHolders, TheFirstOfEachLivesOnAndLaterCopiesRemoveThemselves) {
  testing_support::TestWorld w;
  const char* scene = R"({ "objects": [
      { "id": 1, "name": "Bundle Loader", "components": [ { "type": "AssetBundleSceneLoader" } ] },
      { "id": 2, "name": "Download Panel", "components": [ { "type": "LoadAddressables" } ] } ] })";
  w.WriteScene("MainMenu", scene);
  w.WriteScene("1", R"({ "objects": [] })");

  w.world().LoadSceneNow("MainMenu");
  w.StepFrames(1);
  AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
  LoadAddressables* holder = LoadAddressables::Instance2.get();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(holder, nullptr);

  w.world().LoadSceneNow("1");
  w.StepFrames(1);
  EXPECT_EQ(AssetBundleSceneLoader::Instance.get(), loader) << "kept across the load";
  EXPECT_EQ(LoadAddressables::Instance2.get(), holder);

  w.world().LoadSceneNow("MainMenu");
  w.StepFrames(2);
  EXPECT_EQ(AssetBundleSceneLoader::Instance.get(), loader);
  EXPECT_EQ(LoadAddressables::Instance2.get(), holder);
  EXPECT_EQ(engine::FindObjectsOfType<AssetBundleSceneLoader>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<LoadAddressables>().size(), 1u);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
}  // namespace game
