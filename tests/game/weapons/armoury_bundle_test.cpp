// The downloaded arm models: placed into their slots when the content bundle is present, skipped
// row by row when an asset is missing, and left out entirely without the bundle, its holders or the
// downloaded flag.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/AssetBundle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "support/TempPrefs.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using testing_armoury::ArmouryRig;
using testing_armoury::BuildArmoury;

// One expected placement: the asset, the weapon slot it belongs in, and the local offset and
// uniform scale it must have there.
struct Row {
  std::string asset;
  int slot;
  Vector3 position;
  float scale;
  // Index, from 0, of the model's child whose mesh must carry the sleeve material.
  int sleeveChild;
};

// As the level expects them.
const std::vector<Row> kRows = {
    {"arms@trenchgun", 8, {0.071f, -0.162f, -0.01f}, 1, 2},
    {"arms@sten", 11, {0.0859f, -0.1611f, 0.0103f}, 1, 2},
    {"arms@ppsh", 9, {0.0878f, -0.2074f, -0.0367f}, 0.7f, 2},
    {"arms@stg44", 10, {0.0841f, -0.206f, -0.0003f}, 0.7f, 2},
    {"arms@bar", 12, {0.068f, -0.1681f, 0.145f}, 1, 3},
    {"arms@fg43", 13, {0.081604f, -0.1847f, 0.1849976f}, 1, 3},
    {"arms@mg43", 14, {0.083f, -0.1793f, 0.048f}, 1, 2},
    {"arms@dualcolts", 2, {0.027f, -0.1456f, 0.1179f}, 0.7f, 2},
    {"arms@luger", 3, {0, 0, 0}, 1, 4},
};

// An arm model whose five children each hold a plain object and a renderer (the sleeve sits at
// child 1 of one of them), authored off the origin so the placement shows.
std::string ModelJson(const std::string& name, int children = 5) {
  std::string kids;
  for (int i = 0; i < children; ++i) {
    if (i) kids += ",";
    // Every part has the bone as child 0 and the mesh as child 1, which is where the placement
    // test looks for the renderer.
    kids += R"({ "name": "Part )" + std::to_string(i) +
            R"(", "children": [ { "name": "Bone" }, { "name": "Mesh", "components": [ { "type": "MeshRenderer" } ] } ] })";
  }
  // Rotation, scale and the inactive flag are also unlike what the tests expect, so a placement
  // that left one of them alone would be noticed.
  return R"({ "name": ")" + name + R"(", "position": [5, 5, 5], "rotation": [0, 90, 0], "scale": [2, 2, 2], "active": false, "children": [ )" +
         kids + " ] }";
}

class ArmouryBundle : public ::testing::Test {
 protected:
  void SetUp() override { w_.world().CreateScene("1"); }

  // Writes the bundle folder with every model except those in `missing`.
  engine::AssetBundle* WriteBundle(const std::set<std::string>& missing = {}) {
    // The files have to be on disk before the folder is loaded as a bundle. A test that wants its
    // own version of a model names it in the missing set and writes the file itself.
    for (const Row& row : kRows)
      if (!missing.count(row.asset)) w_.WriteFile("bundle/" + row.asset + ".prefab.json", ModelJson(row.asset));
    return engine::AssetBundle::LoadFromFolder(w_.UseTempContent() / "bundle");
  }

  // Either holder can be left out, and the bundle may be null. Tests call this before Start, since
  // the holders must be in the scene when the armoury's Init looks for them.
  void MakeHolders(bool holder, bool loader, engine::AssetBundle* bundle) {
    if (holder) testing_support::Obj("Download Panel").With<LoadAddressables>().Build();
    if (loader)
      testing_support::Obj("Bundle Loader")
          .With<AssetBundleSceneLoader>([bundle](AssetBundleSceneLoader& l) { l.bundle = bundle; })
          .Build();
  }

  // Builds the armoury and runs its start. The sleeve material has to be on the manager before
  // Init, which hands it to the models; the fixture owns it, as the manager is given only a raw
  // pointer.
  void Start() {
    r_ = BuildArmoury();
    sleeve_ = std::make_unique<engine::Material>();
    r_.manager->SleeveTexture = sleeve_.get();
    w_.StepFrames(1);
    // Stored index 1 is the choice that leads to slot 4 in hand, which tests use as proof that
    // Init ran to its end.
    PlayerPrefs::SetInt("WeaponSelectedIndex", 1);
    r_.armoury->Init();
  }

  // The copy placed under the slot, or null.
  GameObject* Placed(const Row& row) const {
    // The copy is found by the suffix that instantiating adds to the asset's name.
    engine::Transform* t = r_.slots.at(row.slot)->transform()->Find(row.asset + "(Clone)");
    return t ? t->gameObject() : nullptr;
  }

  // Members are built in this order and destroyed in reverse, so the in-memory preferences are
  // there before the world and outlast it.
  testing_support::MemoryPrefs prefs_;
  testing_support::TestWorld w_;
  ArmouryRig r_;
  std::unique_ptr<engine::Material> sleeve_;
};

TEST_F(ArmouryBundle, PlacesEachModelInItsSlotWithItsOffsetScaleAndSleeve) {
  PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
  // The downloaded flag, both holders and a loaded bundle are all set before Start; the last test
  // takes them away one at a time.
  MakeHolders(true, true, WriteBundle());
  Start();

  for (const Row& row : kRows) {
    SCOPED_TRACE(row.asset);
    GameObject* model = Placed(row);
    ASSERT_NE(model, nullptr);
    engine::Transform* t = model->transform();
    EXPECT_NEAR(glm::distance(t->localPosition(), row.position), 0, 1e-6f);
    // A quaternion and its negative are the same rotation, so the absolute dot product with the
    // identity must be 1. The authored turn of 90 degrees would give about 0.71.
    EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), engine::Quaternion{1, 0, 0, 0})), 1, 1e-6f);
    EXPECT_NEAR(glm::distance(t->localScale(), Vector3(row.scale)), 0, 1e-6f);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(r_.Slot(row.slot)->weaponMesh.get(), model);
    for (int child = 0; child < 5; ++child) {
      auto* renderer = t->GetChild(child)->GetChild(1)->gameObject()->GetComponent<engine::Renderer>();
      // The equality is checked for all five children, so the sleeve on a wrong child fails as
      // well as a sleeve missing from the right one.
      EXPECT_EQ(renderer->sharedMaterial() == sleeve_.get(), child == row.sleeveChild) << "child " << child;
    }
  }
  EXPECT_EQ(r_.armoury->currentWeapon, 4) << "the rest of the start runs after the models";
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(ArmouryBundle, AMissingAssetSkipsOnlyItsRow) {
  PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
  // One asset is missing near the start of the list and one at its end, so the rows after the
  // first gap show that the work goes on.
  MakeHolders(true, true, WriteBundle({"arms@sten", "arms@luger"}));
  Start();

  for (const Row& row : kRows) {
    const bool missing = row.asset == "arms@sten" || row.asset == "arms@luger";
    EXPECT_EQ(Placed(row) == nullptr, missing) << row.asset;
    EXPECT_EQ(r_.Slot(row.slot)->weaponMesh == nullptr, missing) << row.asset;
  }
}

TEST_F(ArmouryBundle, AModelWithoutTheExpectedSleeveIsStillUsed) {
  PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
  // This model has children 0 and 1 only, while its row puts the sleeve on child 4. The normal
  // file is left out of the bundle call below so that it does not overwrite this one.
  w_.WriteFile("bundle/arms@luger.prefab.json", ModelJson("arms@luger", 2));
  MakeHolders(true, true, WriteBundle({"arms@luger"}));
  Start();

  const Row& luger = kRows.back();
  ASSERT_NE(Placed(luger), nullptr);
  EXPECT_EQ(r_.Slot(3)->weaponMesh.get(), Placed(luger));
  EXPECT_NE(Placed(kRows.front()), nullptr);
  EXPECT_EQ(r_.armoury->currentWeapon, 4) << "a strange model does not stop the level start";
}

TEST_F(ArmouryBundle, WithoutTheBundleOrItsHoldersOrTheFlagTheScenesOwnMeshesStay) {
  struct Case {
    const char* what;
    bool holder, loader, bundle;
    int downloaded;
  };
  // Each case takes away exactly one of the four conditions and keeps the other three, so the
  // result can be put down to that one.
  for (const Case& c : {Case{"no holder", false, true, true, 1}, Case{"no loader", true, false, true, 1},
                        Case{"never downloaded", true, true, true, 0}, Case{"no bundle loaded", true, true, false, 1}}) {
    SCOPED_TRACE(c.what);
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    w.world().CreateScene("1");
    // A single model is enough: this one belongs in slot 9, the slot checked at the end.
    w.WriteFile("bundle/arms@ppsh.prefab.json", ModelJson("arms@ppsh"));
    // The bundle is loaded in all cases. The one without a bundle differs just in the loader's
    // null pointer, not in what is on disk.
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFolder(w.UseTempContent() / "bundle");
    if (c.holder) testing_support::Obj("Download Panel").With<LoadAddressables>().Build();
    if (c.loader)
      testing_support::Obj("Bundle Loader")
          .With<AssetBundleSceneLoader>([&](AssetBundleSceneLoader& l) { l.bundle = c.bundle ? bundle : nullptr; })
          .Build();
    PlayerPrefs::SetInt("AssetBundleDownloaded", c.downloaded);
    ArmouryRig r = BuildArmoury();
    w.StepFrames(1);
    r.armoury->Init();
    EXPECT_EQ(r.slots[9]->transform()->childCount(), 0);
    EXPECT_FALSE(r.Slot(9)->weaponMesh);
  }
}

}  // namespace
}  // namespace game
