// Level-of-detail groups: switched on and off as a whole, and a level forced by game code.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/LODGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// A group comes once from scene content and once from code, and its forced level is set by a
// direct call or by a message and then read back. Without a forced level it reads -1. The steps of
// the first test share one component, so each starts from the level the step before it left.
TEST(LODGroupTest, ContentGivesTheLevelsAndForcingPicksOneOrGivesTheChoiceBack) {
  testing_support::TestWorld w;
  w.WriteScene("Lods", R"({ "objects": [ { "id": 1, "name": "Rifle", "components": [
      { "type": "LODGroup", "id": 2, "enabled": false, "fields": { "lodCount": 3 } } ] } ] })");
  w.world().LoadSceneNow("Lods");
  ASSERT_TRUE(w.Errors().empty());
  auto* lod = GameObject::Find("Rifle")->GetComponent<LODGroup>();
  ASSERT_NE(lod, nullptr);
  EXPECT_EQ(lod->lodCount, 3);
  EXPECT_FALSE(lod->enabled());
  EXPECT_EQ(lod->forcedLOD(), -1);

  struct Step {
    int force;
    int forced;
    bool warns;
  };
  // Three levels make 0 to 2 valid. Asking for 3 warns and keeps the 0 of the step before.
  // Negative numbers give the choice back without a warning, and -7 reads back as plain -1.
  const Step steps[] = {{2, 2, false}, {0, 0, false}, {3, 0, true}, {-1, -1, false}, {1, 1, false}, {-7, -1, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.force);
    // Clearing first ties a warning to this step, as the one from forcing 3 would otherwise still
    // be found later.
    w.ClearLogs();
    lod->ForceLOD(s.force);
    EXPECT_EQ(lod->forcedLOD(), s.forced);
    const bool warned = std::any_of(w.logs().begin(), w.logs().end(), [](const testing_support::LogLine& l) {
      return l.level == LogLevel::Warning && l.text.find("no level") != std::string::npos;
    });
    EXPECT_EQ(warned, s.warns);
  }
}

TEST(LODGroupTest, ForcingIsReachableByName) {
  testing_support::TestWorld w;
  w.world().CreateScene("level");
  GameObject* rifle = GameObject::Create("Rifle");
  auto* lod = rifle->AddComponent<LODGroup>();
  lod->lodCount = 2;
  // The method is looked up by its string and gets its level wrapped in a Value, so a rename would
  // break this at run time, not when compiling. With two levels, 1 is the highest one allowed.
  rifle->SendMessage("ForceLOD", Value(1), true);
  EXPECT_EQ(lod->forcedLOD(), 1);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
