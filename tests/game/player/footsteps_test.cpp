// Step sounds: the silence rules, the posture and water clips, the ground's tag or the terrain
// texture underfoot choosing the set, and the alphamap cell under a point.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// There is no SetUp: each test calls Build itself, because a terrain, when a test wants one, has
// to stand in the scene before Init runs. After that the usual round is Walking to put the state
// back, a few changed fields, then Sfx to make one step and read what it played.
class FootstepsTest : public ::testing::Test {
 protected:
  // The player body and the camera with the footsteps, wired as the rig wires them; with
  // `terrain`, a terrain stands in the scene before Init.
  void Build(engine::TerrainData* terrain = nullptr, Vector3 terrainCorner = {0, 0, 0}) {
    w_.world().CreateScene("1");
    if (terrain) {
      terrainObj_ = Obj("Terrain").At(terrainCorner).With<engine::Terrain>([terrain](engine::Terrain& t) {
        t.terrainData = terrain;
      }).Build();
    }
    body_ = Obj("FPS Player").Layer(11).With<FPSPlayer>().With<InputControl>().With<FPSRigidBodyWalker>().Build();
    camera_ = Obj("Main Camera").With<CameraControl>().With<Footsteps>().Build();
    camera_->GetComponent<CameraControl>()->playerObj = body_;
    Obj("Level").With<TempGameManager>().Build()->GetComponent<TempGameManager>()->CamObj = camera_;
    steps_ = camera_->GetComponent<Footsteps>();
    player_ = body_->GetComponent<FPSPlayer>();
    input_ = body_->GetComponent<InputControl>();
    walker_ = body_->GetComponent<FPSRigidBodyWalker>();
    w_.StepFrames(2);
    steps_->Init();
    Walking();
  }

  // Walking on open ground, long after the last landing.
  void Walking() {
    // Puts back each field that the table cases change, so many cases can run on one fixture
    // without one leaking into the next. The camera's position is not among them.
    player_->hitPoints = 100;
    steps_->FootStepSound = true;
    input_->moveX = 0;
    input_->moveY = 1;
    walker_->grounded = true;
    // Five seconds back is well past the quiet after a landing, which the cases below place
    // between 0.2 and 0.35 s.
    walker_->landStartTime = engine::Time::time - 5;
    walker_->prone = walker_->climbing = walker_->noClimbingSfx = false;
    walker_->inWater = walker_->holdingBreath = false;
    steps_->onTerrain = false;
    steps_->materialType = "Untagged";
  }

  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    // clips_ owns the clip. When the vector grows it moves the unique_ptrs and not the clips
    // themselves, so references handed out earlier still point at the right clip.
    clips_.push_back(std::make_unique<engine::AudioClip>(name, 0.3f));
    return clips_.back().get();
  }
  // One clip per set, each set at its own volume.
  void GiveEverySetAClip() {
    // Holds pointers into the component, so the loop below can write the list and the volume of
    // each set through one table.
    struct Set {
      Footsteps::Clips* steps;
      float* vol;
      const char* name;
      float volume;
    };
    Footsteps& f = *steps_;
    // The volumes all differ, so a step that took the clip from one set and the volume from
    // another would fail the tests that compare both.
    const Set sets[] = {
        {&f.dirtSteps, &f.dirtStepVol, "dirt", 0.91f},      {&f.stoneSteps, &f.stoneStepVol, "stone", 0.92f},
        {&f.grassSteps, &f.grassStepVol, "grass", 0.93f},   {&f.gravelSteps, &f.gravelStepVol, "gravel", 0.94f},
        {&f.sandSteps, &f.sandStepVol, "sand", 0.95f},      {&f.defaultSteps, &f.defaultStepVol, "default", 0.96f},
        {&f.woodSteps, &f.woodStepVol, "wood", 0.97f},      {&f.metalSteps, &f.metalStepVol, "metal", 0.98f},
        {&f.waterSounds, &f.waterSoundVol, "water", 0.8f},  {&f.climbSounds, &f.climbSoundVol, "climb", 0.7f},
        {&f.proneSteps, &f.proneStepVol, "prone", 0.6f},
    };
    // Each list is replaced by a single clip. Nothing is left to choose within a set, so the
    // clip's name alone tells which set was used.
    for (const auto& s : sets) {
      *s.steps = {Clip(s.name)};
      *s.vol = s.volume;
    }
  }

  // The step the call played: the clip's name and volume, or "" when it played nothing.
  struct Step {
    std::string clip;
    float volume = 0;
  };
  Step Sfx() {
    engine::AudioSource& source = *steps_->aSource;
    // Earlier steps are forgotten first, so an empty lastPlayed means that this very call was
    // silent, not that an old step is being read again.
    source.ClearPlayed();
    steps_->FootstepSfx();
    if (!source.lastPlayed()) return {};
    return {source.lastPlayed()->clip, source.lastPlayed()->volume};
  }

  testing_support::TestWorld w_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  // These stay null until Build fills them, and the fixture never deletes them.
  GameObject* terrainObj_ = nullptr;
  GameObject* body_ = nullptr;
  GameObject* camera_ = nullptr;
  Footsteps* steps_ = nullptr;
  FPSPlayer* player_ = nullptr;
  InputControl* input_ = nullptr;
  FPSRigidBodyWalker* walker_ = nullptr;
};

TEST_F(FootstepsTest, InitFindsThePlayerAddsAFlatSourceToTheBodyAndKeepsTheTerrain) {
  engine::TerrainData data("Field");
  data.size = {30, 2, 30};
  data.Resize(2, 2, 2, 2);
  // The corner has a different value on each axis, one of them negative, so a swapped or dropped
  // axis in terrainPos would show.
  Build(&data, {-5, 1, 7});
  EXPECT_EQ(Footsteps::Instance.get(), steps_);
  EXPECT_EQ(steps_->playerObj.get(), body_);
  EXPECT_EQ(steps_->FPSPlayerComponent.get(), player_);
  EXPECT_EQ(steps_->FPSWalkerComponent.get(), walker_);
  EXPECT_EQ(steps_->InputComponent.get(), input_);
  ASSERT_TRUE(steps_->aSource);
  EXPECT_EQ(steps_->aSource->gameObject(), body_);
  EXPECT_FLOAT_EQ(steps_->aSource->spatialBlend, 0);
  EXPECT_FALSE(steps_->aSource->playOnAwake);
  EXPECT_FALSE(steps_->aSource->isPlaying());
  EXPECT_EQ(steps_->terrain.get(), terrainObj_->GetComponent<engine::Terrain>());
  EXPECT_EQ(steps_->terrainData.get(), &data);
  EXPECT_EQ(steps_->terrainPos, Vector3(-5, 1, 7));

  // A cinematic turned the steps off; the next level start turns them on again.
  steps_->FootStepSound = false;
  // Init runs a second time on the same component here, so it has to bear repeated calls and must
  // set the switch again each time.
  steps_->Init();
  EXPECT_TRUE(steps_->FootStepSound);
}

TEST_F(FootstepsTest, SilenceRulesAndTheQuietAfterLanding) {
  Build();
  GiveEverySetAClip();
  steps_->materialType = "Wood";
  // The function runs after Walking has put the state back, so a case names just what differs from
  // walking. Being a function, it also reads engine::Time::time at the moment of the call, which
  // the landing cases need.
  struct Case {
    const char* name;
    std::function<void()> set;
    bool sounds;
  };
  // The pairs close in on the limits: exactly 1 hit point is silent while 1.5 sounds, and 0.2 s
  // after landing is silent while 0.35 s is not. Sideways input counts with a negative sign too.
  // Climbing lifts the need for footing but not the need for input.
  const Case cases[] = {
      {"walking", [] {}, true},
      {"sideways only", [&] { input_->moveY = 0, input_->moveX = -1; }, true},
      {"stick released", [&] { input_->moveY = 0; }, false},
      {"cinematic switch off", [&] { steps_->FootStepSound = false; }, false},
      {"dying at 1 hit point", [&] { player_->hitPoints = 1; }, false},
      {"barely alive", [&] { player_->hitPoints = 1.5f; }, true},
      {"in the air", [&] { walker_->grounded = false; }, false},
      {"landed 0.2 s ago", [&] { walker_->landStartTime = engine::Time::time - 0.2f; }, false},
      {"landed 0.35 s ago", [&] { walker_->landStartTime = engine::Time::time - 0.35f; }, true},
      {"stick released while climbing", [&] { walker_->climbing = true, input_->moveY = 0; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walking();
    // Walking has just set the tag to "Untagged", which would play the default clip and fail the
    // cases that expect wood.
    steps_->materialType = "Wood";
    c.set();
    const Step s = Sfx();
    EXPECT_EQ(s.clip, c.sounds ? "wood" : "");
  }
}

TEST_F(FootstepsTest, PronenessClimbingAndWaterComeBeforeTheGroundAndNeedNoFooting) {
  Build();
  GiveEverySetAClip();
  struct Case {
    const char* name;
    bool prone, climbing, noClimbingSfx, inWater, holdingBreath;
    const char* clip;
    float volume;
  };
  // Cases with two or three flags raised fix the order: prone wins over climbing and water, and
  // climbing wins over water. Holding breath halves the water volume, 0.8 to 0.4.
  const Case cases[] = {
      {"prone over everything", true, true, false, true, false, "prone", 0.6f},
      {"climbing over water", false, true, false, true, false, "climb", 0.7f},
      {"a silent climb", false, true, true, false, false, "", 0},
      {"wading", false, false, false, true, false, "water", 0.8f},
      {"under water, holding breath", false, false, false, true, true, "water", 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walking();
    walker_->grounded = false;  // none of these needs the ground, nor the quiet after landing
    walker_->landStartTime = engine::Time::time;
    walker_->prone = c.prone;
    walker_->climbing = c.climbing;
    walker_->noClimbingSfx = c.noClimbingSfx;
    walker_->inWater = c.inWater;
    walker_->holdingBreath = c.holdingBreath;
    const Step s = Sfx();
    EXPECT_EQ(s.clip, c.clip);
    // An empty string starts with its terminating zero, so this skips the volume check for the
    // case that plays nothing.
    if (*c.clip) {
      EXPECT_FLOAT_EQ(s.volume, c.volume);
    }
  }
}

TEST_F(FootstepsTest, TheGroundsTagChoosesTheSetOffTheTerrain) {
  Build();  // no terrain in this scene, so even a walker that says "on the terrain" reads the tag
  GiveEverySetAClip();
  struct Case {
    const char* tag;
    bool onTerrain;
    const char* clip;
    float volume;
  };
  // The tag is compared with its capitals, so "metal" falls back to the default set. A "Water" tag
  // does too: the water clips come from the walker's inWater flag, not from the ground. The last
  // case claims to be on the terrain and still gets the tag's set.
  const Case cases[] = {
      {"Sand", false, "sand", 0.95f},    {"Grass", false, "grass", 0.93f},    {"Wood", false, "wood", 0.97f},
      {"Metal", false, "metal", 0.98f},  {"Stone", false, "stone", 0.92f},    {"Dirt", false, "dirt", 0.91f},
      {"Gravel", false, "gravel", 0.94f}, {"Water", false, "default", 0.96f}, {"metal", false, "default", 0.96f},
      {"Untagged", false, "default", 0.96f}, {"", false, "default", 0.96f},   {"Metal", true, "metal", 0.98f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Walking();
    steps_->materialType = c.tag;
    steps_->onTerrain = c.onTerrain;
    const Step s = Sfx();
    EXPECT_EQ(s.clip, c.clip);
    EXPECT_FLOAT_EQ(s.volume, c.volume);
  }
}

TEST_F(FootstepsTest, TheStrongestTextureChoosesTheFirstSetListingIt) {
  // Eight cells in a row across x, cell k mostly texture k.
  engine::TerrainData data("Strip");
  data.size = {8, 1, 1};
  // The last three arguments are the cells across x, the cells across y and the number of
  // textures. Eight cells over 8 m make each cell 1 m wide.
  data.Resize(2, 8, 1, 8);
  for (int k = 0; k < 8; ++k) {
    // Seven weights of 0.05 and one of 0.65 add up to 1, with texture k clearly the strongest in
    // its cell.
    std::vector<float> weights(8, 0.05f);
    weights[static_cast<size_t>(k)] = 0.65f;
    data.SetAlphamap(k, 0, weights);
  }
  Build(&data, {100, 0, 50});
  GiveEverySetAClip();
  Footsteps& f = *steps_;
  f.dirtTerrainIndex1 = 0;
  f.stoneTerrainIndex1 = 1;
  f.grassTerrainIndex1 = 2;
  f.gravelTerrainIndex1 = 3, f.gravelTerrainIndex2 = 5;
  f.sandTerrainIndex1 = 4, f.sandTerrainIndex2 = 1, f.sandTerrainIndex3 = 6;  // 1 is stone's: stone comes first
  // Texture 5 reaches gravel through its second slot and 6 reaches sand through its third. Texture
  // 1 is listed by stone and by sand and gives stone. Texture 7 is given to no set, so it ends at
  // the default.
  const char* expected[] = {"dirt", "stone", "grass", "gravel", "sand", "gravel", "sand", "default"};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(testing::Message() << "texture " << k);
    Walking();
    steps_->onTerrain = true;
    steps_->materialType = "Metal";  // the tag does not count on the terrain
    // It is the camera that moves, while the body stays where it was built. The terrain's corner
    // is at x 100, z 50, so 100.5 + k is the middle of cell k; for k = 3 that is x 103.5.
    camera_->transform()->SetPosition({100.5f + k, 1.7f, 50.5f});
    const Step s = Sfx();
    EXPECT_EQ(steps_->terrainIndex, k);
    EXPECT_EQ(s.clip, expected[k]);
  }
  // Off the terrain the tag counts again.
  Walking();
  // The camera still stands over cell 7, whose texture would give the default clip, so hearing
  // metal proves that the tag was read.
  steps_->materialType = "Metal";
  EXPECT_EQ(Sfx().clip, "metal");
}

TEST_F(FootstepsTest, AnEmptySetRepeatsTheLastStepButEmptyPostureListsStaySilent) {
  Build();
  GiveEverySetAClip();
  steps_->materialType = "Dirt";
  ASSERT_EQ(Sfx().clip, "dirt");
  steps_->woodSteps.clear();
  // This is a volume no other set has. Hearing 0.91 below shows that the repeated step keeps the
  // dirt volume along with the dirt clip.
  steps_->woodStepVol = 0.1f;
  steps_->materialType = "Wood";
  const Step again = Sfx();
  EXPECT_EQ(again.clip, "dirt");
  EXPECT_FLOAT_EQ(again.volume, 0.91f);

  // The source still holds the dirt clip from before, so silence here means that an empty posture
  // list does not repeat the last step as an empty ground set does.
  for (Footsteps::Clips* list : {&steps_->proneSteps, &steps_->climbSounds, &steps_->waterSounds}) list->clear();
  walker_->prone = true;
  EXPECT_EQ(Sfx().clip, "");
  walker_->prone = false;
  walker_->climbing = true;
  EXPECT_EQ(Sfx().clip, "");
  walker_->climbing = false;
  walker_->inWater = true;
  EXPECT_EQ(Sfx().clip, "");
  // A new step replaces the one still sounding.
  walker_->inWater = false;
  // Called directly, because Sfx would clear the record between the two steps. The last Sfx
  // cleared it and played nothing, so the count of 2 covers just these calls. The tag is still
  // "Wood" with an empty set, hence dirt again.
  steps_->FootstepSfx();
  steps_->FootstepSfx();
  EXPECT_EQ(steps_->aSource->PlayCount("dirt"), 2);
  EXPECT_TRUE(steps_->aSource->isPlaying());
}

TEST_F(FootstepsTest, TexturesAtAPointReadTheCellUnderItClampedToTheMap) {
  // 8 x 4 m at (10, 0, 20), 4 x 2 cells: cell (x, y) weighs x / 4 and y / 2.
  engine::TerrainData data("Cells");
  data.size = {8, 3, 4};
  data.Resize(3, 4, 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) data.SetAlphamap(x, y, {x / 4.0f, y / 2.0f});
  Build(&data, {10, 0, 20});
  struct Case {
    const char* name;
    float x, z;
    int cellX, cellY;
  };
  // Each cell is 2 x 2 m. At x 11.99 the offset is 1.99, and 1.99 / 2 rounds down to cell 0; at 12
  // it is exactly 1. The far corner, 8 / 2 = 4, is one past the last cell and is held at 3.
  const Case cases[] = {
      {"the near corner", 10, 20, 0, 0},
      {"just short of the second cell", 11.99f, 21.99f, 0, 0},
      {"the second cell's corner", 12, 22, 1, 1},
      {"inside the last cell", 17.9f, 23.9f, 3, 1},
      {"the far corner", 18, 24, 3, 1},
      {"off the near sides", 9, 19, 0, 0},
      {"far off the far sides", 40, 31, 3, 1},
      {"across, off the far z side", 15, 24.5f, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> mix = steps_->GetTexturesAtPoint({c.x, 5, c.z});
    // An assertion that stops the test, since the two reads below would run past the end of a
    // shorter result.
    ASSERT_EQ(mix.size(), 2u);
    EXPECT_FLOAT_EQ(mix[0], c.cellX / 4.0f);
    EXPECT_FLOAT_EQ(mix[1], c.cellY / 2.0f);
  }
  // The strongest weight wins; a tie keeps the lower texture.
  EXPECT_EQ(steps_->GetTerrainTextureIndex({10.5f, 0, 22.5f}), 1);  // 0 against 0.5
  // An offset of 7 m in x and 0.5 m in z is cell (3, 0), which weighs 0.75 and 0.
  EXPECT_EQ(steps_->GetTerrainTextureIndex({17, 0, 20.5f}), 0);     // 0.75 against 0
  EXPECT_EQ(steps_->GetTerrainTextureIndex({15, 0, 23}), 0);        // 0.5 against 0.5
  // Cell (0, 0) has no weight at all and still answers 0, so a caller cannot tell an unpainted
  // cell from one painted with texture 0.
  EXPECT_EQ(steps_->GetTerrainTextureIndex({10.5f, 0, 20.5f}), 0);  // nothing painted
}

}  // namespace
}  // namespace game
