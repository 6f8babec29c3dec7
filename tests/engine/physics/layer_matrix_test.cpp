// The layer collision matrix: symmetric pairs, one matrix per world, bad layers refused.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

namespace {

using engine::Physics;

TEST(LayerCollisionMatrix, PairsAreSymmetricAndEachWorldStartsWithEverythingColliding) {
  {
    testing_support::TestWorld w;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 12));
    Physics::IgnoreLayerCollision(8, 12);
    // A layer can also be told to ignore itself; 31 is the highest valid layer.
    Physics::IgnoreLayerCollision(31, 31);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 31));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 11));
    Physics::IgnoreLayerCollision(12, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 12));
    // Left set when the block ends, so the next world would show it if the matrix outlived its own
    // world.
    Physics::IgnoreLayerCollision(0, 1);
  }
  testing_support::TestWorld next;
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
}

TEST(LayerCollisionMatrix, LayersOutsideTheRangeAreAnErrorAndChangeNothing) {
  testing_support::TestWorld w;
  Physics::IgnoreLayerCollision(8, 32);
  Physics::IgnoreLayerCollision(-1, 3);
  EXPECT_TRUE(w.HasError("between 0 and 31"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 32));
  // Scans the whole matrix, since a bad index could land on another pair: 32 wrapped round to 0,
  // say, would mark 8 with 0.
  for (int a = 0; a < Physics::kLayerCount; ++a)
    for (int b = 0; b < Physics::kLayerCount; ++b) ASSERT_FALSE(Physics::GetIgnoreLayerCollision(a, b));
}

}  // namespace
