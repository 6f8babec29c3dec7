/*
 * Checks terrain from its height and texture grids up to the physics that stands on it. Some tests
 * fill a TerrainData in code and let the fixture put it on an object, where the Terrain and the
 * TerrainCollider share it; rays, casts and a falling ball are then compared with heights worked
 * out by hand. Others write JSON files and scenes into the test world and load them, which covers
 * asset names, the choice of the active terrain and the errors for bad files. Heights go in as
 * fractions of the vertical size and are read back in metres.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "support/TestWorld.h"

namespace terrain_test {
namespace {

using namespace engine;

// 10 x 10 m, up to 4 m high; 5 x 5 height samples and 4 x 2 texture cells of 3 layers.
std::unique_ptr<TerrainData> Ramp() {
  // The data belongs to the caller; the components are merely given its address.
  auto d = std::make_unique<TerrainData>("Ramp");
  d->size = {10, 4, 10};
  // Five samples over 10 m stand 2.5 m apart, and with a height of 4 m the fractions 0, 0.25, 0.5,
  // 0.75 and 1 give 0 to 4 m.
  d->Resize(5, 4, 2, 3);
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) d->SetHeight(x, z, x / 4.0f);  // rises 4 m along x
  return d;
}

class TerrainTest : public ::testing::Test {
 protected:
  // A frame of 0.02 s holds one fixed physics step.
  TerrainTest() : w(0.02f) {}

  // The position is the low x and z corner of the ground, not its centre: a 10 m terrain placed at
  // x = 5 reaches from 5 to 15.
  GameObject* Place(TerrainData& data, const Vector3& corner, bool withCollider = true) {
    GameObject* go = GameObject::Create("Ground");
    go->transform()->SetPosition(corner);
    go->AddComponent<Terrain>()->terrainData = &data;
    // The collider gets the same data as the Terrain, so the sampled surface and the one that rays
    // hit come from one grid.
    if (withCollider) go->AddComponent<TerrainCollider>()->terrainData = &data;
    // Most queries here run before a frame is stepped, so the new placement has to be handed to
    // physics now.
    Physics::SyncTransforms();
    return go;
  }

  testing_support::TestWorld w;
};

TEST_F(TerrainTest, RaysDownMeetTheSlopeAtItsInterpolatedHeight) {
  auto ramp = Ramp();
  TerrainData& data = *ramp;
  GameObject* ground = Place(data, {5, 1, -3});
  struct Case {
    // Fractions of the terrain's width and depth, from 0 to 1, not metres.
    float u, v;
  };
  const Case cases[] = {{0.1f, 0.5f}, {0.37f, 0.2f}, {0.5f, 0.5f}, {0.83f, 0.9f}, {0.99f, 0.01f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u << " v " << c.v);
    // Turns the fractions into world coordinates from the corner (5, 1, -3): u 0.1 and v 0.5 give
    // x = 6 and z = 2.
    const Vector3 above(5 + c.u * 10, 20, -3 + c.v * 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit, 50));
    // Interpolated heights count from the terrain's base, so the corner's y of 1 is added. At u =
    // 0.1 that is 1 + 0.4 = 1.4.
    const float expected = 1 + data.GetInterpolatedHeight(c.u, c.v);
    EXPECT_NEAR(expected, 1 + 4 * c.u, 1e-4f);
    EXPECT_NEAR(hit.point.y, expected, 1e-3f);
    // SampleHeight leaves out the object's own height too, hence the same + 1.
    EXPECT_NEAR(ground->GetComponent<Terrain>()->SampleHeight(above) + 1, expected, 1e-4f);
    EXPECT_EQ(hit.collider->gameObject(), ground);
    // The slope rises 4 m over 10 m along x: its normal leans back towards -x.
    EXPECT_NEAR(hit.normal.x, -4 / std::sqrt(116.0f), 1e-3f);
    // The ramp is level along z. The whole normal is (-4, 10, 0) / sqrt(116), about (-0.371,
    // 0.928, 0).
    EXPECT_NEAR(hit.normal.z, 0, 1e-3f);
  }
  // The ground covers x from 5 to 15 and z from -3 to 7, so 4.5 misses it on x and the 7.5 of the
  // next ray misses it on z.
  EXPECT_FALSE(Physics::Raycast({4.5f, 20, 0}, {0, -1, 0}, 50)) << "just off the low edge";
  EXPECT_FALSE(Physics::Raycast({10, 20, 7.5f}, {0, -1, 0}, 50)) << "just past the far edge";
  // From the side, a level ray meets the rising ground where it reaches the ray's height.
  RaycastHit side;
  ASSERT_TRUE(Physics::Raycast({5.5f, 2.6f, 2}, {1, 0, 0}, side, 20));
  // The ray flies at 2.6, which is 1.6 above the base. The ramp gains 0.4 m per metre and so
  // reaches that 4 m from its edge: x = 5 + 4 = 9.
  EXPECT_NEAR(side.point.x, 9, 1e-3f);
}

TEST_F(TerrainTest, ABallDroppedOnAPlateauComesToRestOnIt) {
  TerrainData data("Mound");
  data.size = {8, 2, 8};
  // Five samples over 8 m are 2 m apart. Raising the inner three by three leaves the border
  // samples at 0, so the sides slope down to the edge.
  data.Resize(5, 1, 1, 1);
  for (int z = 1; z <= 3; ++z)
    for (int x = 1; x <= 3; ++x) data.SetHeight(x, z, 0.5f);  // a 4 x 4 m table 1 m high
  // This corner puts the middle of the table at the origin, right under the ball.
  GameObject* ground = Place(data, {-4, 0, -4});
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 3, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* body = ball->AddComponent<Rigidbody>();
  w.StepSeconds(3);
  // The table top at 1 m plus the radius of 0.25.
  EXPECT_NEAR(ball->transform()->position().y, 1.25f, 0.02f);
  EXPECT_NEAR(ball->transform()->position().x, 0, 0.05f);
  // Height alone could match in passing; a speed near zero shows that the ball has settled.
  EXPECT_LT(glm::length(body->velocity), 0.05f);
  // Casts and overlaps meet it too.
  RaycastHit hit;
  // At 2.5 the cast is past the flat top, which ends at 2, and comes down on the sloping side.
  ASSERT_TRUE(Physics::SphereCast({2.5f, 3, 2.5f}, 0.2f, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider->gameObject(), ground);
  // Near the low corner, far from the ball, so the single overlap is the ground.
  EXPECT_EQ(Physics::OverlapSphere({-3.5f, 0.1f, -3.5f}, 0.3f).size(), 1u);
  EXPECT_NEAR(ground->GetComponent<TerrainCollider>()->ClosestPoint({0, 5, 0}).y, 1, 1e-3f);
}

TEST_F(TerrainTest, AlphamapBlocksReadCellsToTheEdgesAndRefuseToReachOutside) {
  auto ramp = Ramp();
  TerrainData& data = *ramp;
  // Cell (x, y) carries x / 10 on layer 1 and y / 10 on layer 2; layer 0 takes the rest.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) data.SetAlphamap(x, y, {1 - x / 10.0f - y / 10.0f, x / 10.0f, y / 10.0f});
  struct Corner {
    int x, y;
  };
  for (const Corner c : {Corner{0, 0}, Corner{3, 0}, Corner{0, 1}, Corner{3, 1}}) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << ", " << c.y);
    const AlphamapBlock one = data.GetAlphamaps(c.x, c.y, 1, 1);
    ASSERT_EQ(one.layers, 3);
    EXPECT_FLOAT_EQ(one.at(0, 0, 1), c.x / 10.0f);
    EXPECT_FLOAT_EQ(one.at(0, 0, 2), c.y / 10.0f);
  }
  // The arguments are the first cell x and y, then width and height. The block counts from its own
  // corner: at(1, 0, 1) is cell (2, 1) on layer 1, so 0.2, and at(0, 1, 0) is cell (3, 0) on layer
  // 0, so 1 - 0.3 = 0.7.
  const AlphamapBlock block = data.GetAlphamaps(2, 0, 2, 2);  // rows along z, then cells across x
  EXPECT_FLOAT_EQ(block.at(1, 0, 1), 0.2f);
  EXPECT_FLOAT_EQ(block.at(1, 1, 1), 0.3f);
  EXPECT_FLOAT_EQ(block.at(1, 1, 2), 0.1f);
  EXPECT_FLOAT_EQ(block.at(0, 1, 0), 0.7f);
  // With 4 x 2 cells the valid indices are 0 to 3 and 0 to 1; each of these lies one step outside
  // on one axis.
  for (const Corner c : {Corner{4, 0}, Corner{0, 2}, Corner{-1, 0}, Corner{3, -1}}) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << ", " << c.y);
    EXPECT_THROW(data.GetAlphamaps(c.x, c.y, 1, 1), std::out_of_range);
  }
  // The start is valid but the width is not: cells 3 and 4 are asked for and 4 does not exist. The
  // block is refused whole, not clipped.
  EXPECT_THROW(data.GetAlphamaps(3, 0, 2, 1), std::out_of_range);
}

TEST_F(TerrainTest, ContentNamesTheAssetAndTheActiveTerrainIsTheFirstEnabledOne) {
  // The asset name used in the scene is this path without its .terrain.json ending. The rows of
  // heights run along z, so this ground rises from 0 to 5 m along z.
  w.WriteFile("terrain/Field.terrain.json", R"({ "size": [20, 5, 10], "heightmapResolution": 2,
      "heights": [[0, 0], [1, 1]], "alphamapWidth": 2, "alphamapHeight": 1, "layers": ["dirt", "grass"],
      "alphamaps": [[[1, 0], [0.25, 0.75]]] })");
  w.WriteScene("Valley", R"({ "objects": [
    { "id": 1, "name": "Off", "components": [ { "type": "Terrain", "enabled": false,
        "fields": { "terrainData": { "asset": "terrain/Field" } } } ] },
    { "id": 2, "name": "Field", "position": [-10, 0, 0], "components": [
        { "type": "Terrain", "fields": { "terrainData": { "asset": "terrain/Field" } } },
        { "type": "TerrainCollider", "fields": { "terrainData": { "asset": "terrain/Field" } } } ] } ] })");
  w.world().LoadSceneNow("Valley");
  // Bad content is reported as an error, so look here first: the lookups below would fail less
  // clearly.
  ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();
  Terrain* active = Terrain::activeTerrain();
  ASSERT_NE(active, nullptr);
  // Off comes first in the scene but its Terrain is disabled, so it doesn't count.
  EXPECT_EQ(active->gameObject()->GetName(), "Field");
  EXPECT_EQ(active->GetPosition(), Vector3(-10, 0, 0));
  const TerrainData& data = *active->terrainData;
  EXPECT_EQ(data.alphamapLayers, 2);
  EXPECT_EQ(data.layerNames.at(1), "grass");
  EXPECT_FLOAT_EQ(data.GetAlphamaps(1, 0, 1, 1).at(0, 0, 1), 0.75f);
  // The file's fraction 1 times the vertical size of 5 reads back as 5 m.
  EXPECT_FLOAT_EQ(data.GetHeight(0, 1), 5);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit, 20));
  // z = 5 is halfway along the 10 m depth, so the height is half of 5.
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

  active->SetEnabled(false);
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  // The list follows enabling, object activation and destruction.
  Terrain* off = engine::GameObject::Find("Off")->GetComponent<Terrain>();
  off->SetEnabled(true);
  // Field was disabled just before, so Off is now the one enabled terrain; when Field is enabled
  // again it must queue behind it.
  EXPECT_EQ(Terrain::activeTerrain(), off);
  active->SetEnabled(true);
  EXPECT_EQ(Terrain::activeTerrain(), off) << "the first enabled stays first";
  // Turning off the object counts like disabling the component, so the turn passes to Field.
  off->gameObject()->SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), active);
  engine::Destroy(active->gameObject());
  // Destroy takes effect with the frame. Off's object is still inactive, so no active terrain
  // remains.
  w.StepFrames(1);
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST_F(TerrainTest, BadTerrainFilesNameTheFileAndThePath) {
  // Valid settings without braces or layers, so each case that uses them adds just the part it
  // wants to get wrong.
  const std::string good = R"("size": [10, 2, 10], "heightmapResolution": 2, "alphamapWidth": 1, "alphamapHeight": 1)";
  struct Case {
    const char* name;
    std::string json;
    // A piece of the expected message, mostly the path to the bad value: heights[1][1] is the
    // second sample of the second row.
    const char* error;
  };
  const Case cases[] = {
      {"NotJson", "{ size", "NotJson.terrain.json"},
      {"NoSize", R"({ "heightmapResolution": 2, "alphamapWidth": 1, "alphamapHeight": 1, "layers": ["a"] })", ": size: expected"},
      {"FlatSize", R"({ "size": [10, 0, 10], "heightmapResolution": 2, "alphamapWidth": 1, "alphamapHeight": 1, "layers": ["a"] })",
       ": size[1]: expected a number above 0"},
      {"NoLayers", "{ " + good + " }", ": layers: expected 1 to 32"},
      {"HugeGrid", R"({ "size": [1, 1, 1], "heightmapResolution": 100000, "alphamapWidth": 1, "alphamapHeight": 1, "layers": ["a"] })",
       ": heightmapResolution: expected a whole number"},
      {"ShortRow", "{ " + good + R"(, "layers": ["a"], "heights": [[0, 0], [0]] })", ": heights[1]: expected 2 heights"},
      {"HighPoint", "{ " + good + R"(, "layers": ["a"], "heights": [[0, 0], [0, 1.5]] })", ": heights[1][1]: expected a number from 0 to 1"},
      {"ThinCell", "{ " + good + R"(, "layers": ["a", "b"], "alphamaps": [[[1]]] })", ": alphamaps[0][0]: expected 2 weights"},
      {"Missing", "", "no terrain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty text means that no file is written, which makes the last case a load of an asset
    // that isn't there.
    if (!c.json.empty()) w.WriteFile(std::string("terrain/") + c.name + ".terrain.json", c.json);
    std::string error;
    // A failed load returns null and puts the reason in error. The type is passed as well as the
    // name, as the asset is asked for as a TerrainData.
    EXPECT_EQ(Assets::Load(std::string("terrain/") + c.name, typeid(TerrainData), error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (!c.json.empty()) {
      EXPECT_NE(error.find(std::string(c.name) + ".terrain.json"), std::string::npos) << error;
    }
  }
  // In a scene the terrain stays without data and the ground without a shape: no crash.
  w.WriteScene("Broken", R"({ "objects": [ { "id": 1, "name": "Field", "components": [
      { "type": "Terrain", "fields": { "terrainData": { "asset": "terrain/ShortRow" } } },
      { "type": "TerrainCollider", "fields": { "terrainData": { "asset": "terrain/ShortRow" } } } ] } ] })");
  w.world().LoadSceneNow("Broken");
  EXPECT_TRUE(w.HasError("heights[1]"));
  // The component is still enabled and so still the active terrain, just with null data; callers
  // have to expect that.
  EXPECT_EQ(Terrain::activeTerrain()->terrainData.get(), nullptr);
  // Without data the sampled height is 0.
  EXPECT_FLOAT_EQ(Terrain::activeTerrain()->SampleHeight({0, 0, 0}), 0);
  w.StepFrames(2);
  // The ray would cross the ground's area if a shape had been made; after two frames there is
  // still nothing to hit.
  EXPECT_FALSE(Physics::Raycast({5, 5, 5}, {0, -1, 0}, 10));
}

}  // namespace
}  // namespace terrain_test
