// Content bundles kept as folders of prefab files: templates by name, missing and bad names,
// unreadable assets.
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/AssetBundle.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Every test gets its own world and a bundle folder written fresh into temporary content. The
// fixture only holds the bundle and never deletes it, because a bundle lives as long as the world
// it was loaded in.
class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.WriteFile("bundle/arms@ppsh.prefab.json",
                 R"({ "name": "arms@ppsh", "children": [ { "name": "Hands" }, { "name": "Gun" } ] })");
    w_.WriteFile("bundle/broken.prefab.json", R"({ "name": "broken", )");
    // Placed beside the bundle folder, not in it, so "../outside" points at a file that exists. A
    // null result for that name then proves the name was refused, not that nothing was found.
    w_.WriteFile("outside.prefab.json", R"({ "name": "outside" })");
    bundle_ = AssetBundle::LoadFromFolder(w_.UseTempContent() / "bundle");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use bundle_
    // without checking it.
    ASSERT_NE(bundle_, nullptr);
  }

  testing_support::TestWorld w_;
  AssetBundle* bundle_ = nullptr;
};

TEST_F(AssetBundleTest, LoadsANamedTemplateOnceAndCopiesOfItAreLiveObjects) {
  w_.world().CreateScene("1");
  GameObject* model = bundle_->LoadAsset("arms@ppsh");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetName(), "arms@ppsh");
  EXPECT_EQ(model->transform()->childCount(), 2);
  EXPECT_EQ(model->scene(), nullptr) << "a template stays outside every scene";
  // The second load hands back the same object, so anything written to a template would show up
  // for every later caller. Scene objects come from Instantiate.
  EXPECT_EQ(bundle_->LoadAsset("arms@ppsh"), model);

  GameObject* copy = Instantiate(model);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "arms@ppsh(Clone)");
  EXPECT_NE(copy->scene(), nullptr);
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(AssetBundleTest, MissingAndBadNamesGiveNoTemplate) {
  struct Case {
    std::string name;
    bool error;
  };
  // A well-formed name with no file is an ordinary miss and logs nothing. An empty name, a parent
  // step or either kind of slash is an error.
  for (const Case& c : {Case{"arms@sten", false}, Case{"", true}, Case{"..", true}, Case{"../outside", true},
                        Case{"sub/arms@ppsh", true}, Case{"sub\\arms@ppsh", true}}) {
    w_.ClearLogs();
    EXPECT_EQ(bundle_->LoadAsset(c.name), nullptr) << c.name;
    EXPECT_EQ(!w_.Errors().empty(), c.error) << c.name;
  }
}

TEST_F(AssetBundleTest, AnUnreadableAssetIsAnErrorNamingItsFile) {
  EXPECT_EQ(bundle_->LoadAsset("broken"), nullptr);
  EXPECT_TRUE(w_.HasError("broken.prefab.json"));
  EXPECT_NE(bundle_->LoadAsset("arms@ppsh"), nullptr) << "one bad asset leaves the others usable";
}

TEST(AssetBundleFolder, AMissingFolderIsAnError) {
  testing_support::TestWorld w;
  EXPECT_EQ(AssetBundle::LoadFromFolder(w.UseTempContent() / "no-such-bundle"), nullptr);
  EXPECT_TRUE(w.HasError("no-such-bundle"));
}

TEST(AssetBundleFolder, ABundleIsNullOnceItsWorldIsGone) {
  Ref<AssetBundle> kept;
  {
    testing_support::TestWorld w;
    w.WriteFile("bundle/a.prefab.json", R"({ "name": "a" })");
    kept = AssetBundle::LoadFromFolder(w.UseTempContent() / "bundle");
    // Proves the load worked, so the null seen after the block can only come from the world's end.
    ASSERT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace engine
