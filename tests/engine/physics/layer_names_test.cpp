// The game's layer names come from content/layers.json whenever a world's content root is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "support/TestWorld.h"

namespace {

using engine::LayerMask;

void ExpectGameLayers() {
  const std::vector<std::pair<std::string, int>> layers = {
      {"Default", 0}, {"Ignore Raycast", 2}, {"Enemies", 9}, {"Player", 11}, {"NPC", 13},
      {"Soldiers", 15}, {"EnemyTank", 17}, {"MachineGunner", 28}, {"MachineGunnerHitBox", 29}};
  for (const auto& [name, layer] : layers) {
    EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::GetMask({"Player", "Soldiers"}), (1 << 11) | (1 << 15));
}

TEST(LayerNames, TheGameTableIsThereForTheSourceContentAndForRootsWithoutOne) {
  {
    testing_support::TestWorld w;
    ExpectGameLayers();
    EXPECT_TRUE(w.Errors().empty());
    w.WriteScene("Empty", R"({ "objects": [] })");  // a temporary root without a table
    ExpectGameLayers();
  }
  // Between worlds the names are back to the built-in ones.
  EXPECT_EQ(LayerMask::NameToLayer("Soldiers"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}

TEST(LayerNames, ATableOfTheContentRootReplacesTheGameOneAndBadEntriesAreReported) {
  testing_support::TestWorld w;
  w.WriteFile("layers.json", R"({ "layers": {
      "9": "Enemies", "14": "Enemies", "40": "Far", "x": "Letters", "07": "Padded", "12": "", "13": 5,
      "2": "Renamed", "0": "Default", "20": "Crates" } })");
  w.ClearLogs();
  const auto root = w.world().contentRoot();
  w.world().SetContentRoot(root);

  EXPECT_EQ(LayerMask::NameToLayer("Enemies"), 9);  // entries go in layer order: the lower keeps it
  EXPECT_EQ(LayerMask::NameToLayer("Crates"), 20);
  EXPECT_EQ(LayerMask::NameToLayer("Soldiers"), -1);  // the game's table is not mixed in
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::LayerToName(12), "");
  EXPECT_EQ(LayerMask::LayerToName(13), "");
  for (const char* path : {"layers.14", "layers.40", "layers.x", "layers.07", "layers.12", "layers.13", "layers.2"})
    EXPECT_TRUE(w.HasError(std::string("layers.json: ") + path + ":")) << path;
  EXPECT_EQ(w.Errors().size(), 7u);

  // A file that is not a table adds nothing and says why.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {R"({ "layers": [ "Default" ] })", "layers.json: layers:"},
      {R"({ "layer": { "9": "Enemies" } })", "layers.json: layer:"},
      {R"({ "layers": { "9": "Enemies" )", "layers.json"},
  };
  for (const auto& [text, fragment] : broken) {
    SCOPED_TRACE(text);
    w.WriteFile("layers.json", text);
    w.ClearLogs();
    w.world().SetContentRoot(root);
    EXPECT_TRUE(w.HasError(fragment)) << (w.Errors().empty() ? "no error" : w.Errors()[0]);
    EXPECT_EQ(LayerMask::NameToLayer("Crates"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  }
}

}  // namespace
