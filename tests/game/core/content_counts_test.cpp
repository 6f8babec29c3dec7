// Counts that come from content and size an allocation stop at a limit with an error line,
// instead of allocating until memory runs out.
#include <gtest/gtest.h>

#include "engine/packages/flock/Flock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/OrnObjectPool.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

// Loads a scene whose pool and flock each ask for a billion objects, and checks that both stop at
// 1000 and report the number they were given. The pool's first entry drops from 1000000000 to
// 1000, both in poolSize and in the objects made. The second entry still gets its 2, so the limit
// holds per entry and one bad entry does not stop the next.
TEST(ContentCounts, PoolSizesAndFlockAmountsAreBounded) {
  testing_support::TestWorld w;
  w.WritePrefab("Shell", R"({ "name": "Shell", "active": false })");
  w.WriteScene("Counts", R"({ "objects": [
    { "name": "Pool", "components": [ { "type": "OrnObjectPool", "fields": { "objRegistry": [
        { "blueprint": { "prefab": "Shell" }, "poolSize": 1000000000 },
        { "blueprint": { "prefab": "Shell" }, "poolSize": 2 } ] } } ] },
    { "name": "Flock", "components": [ { "type": "FlockController",
        "fields": { "childPrefab": { "prefab": "Shell" }, "childAmount": 1000000000 } } ] } ] })");
  ASSERT_NE(w.world().LoadSceneNow("Counts"), nullptr);
  auto* pool = GameObject::Find("Pool")->GetComponent<game::OrnObjectPool>();
  // Called by hand, since the scene holds no dispatcher object that would do it.
  pool->Init();
  w.StepFrames(1);
  EXPECT_TRUE(w.HasError("OrnObjectPool: objRegistry[0].poolSize 1000000000 is above the limit of 1000"));
  EXPECT_EQ(pool->objRegistry[0].pooledObjs.size(), 1000u);
  EXPECT_EQ(pool->objRegistry[0].poolSize, 1000);
  EXPECT_EQ(pool->objRegistry[1].pooledObjs.size(), 2u);
  EXPECT_TRUE(w.HasError("FlockController on \"Flock\": childAmount 1000000000 is above the limit of 1000"));
  EXPECT_EQ(GameObject::Find("Flock")->GetComponent<engine::flock::FlockController>()->birds().size(), 1000u);
}

}  // namespace
