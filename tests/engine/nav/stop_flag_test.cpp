// A stopped agent switched off and on again (by its component or its object) is still stopped:
// a new destination does not move it until game code releases it.
#include "NavFixture.h"

namespace nav_test {
namespace {

class NavStopFlag : public NavTest {
 protected:
  void SetUp() override {
    Floor(30);
    Surface();
  }
};

TEST_F(NavStopFlag, SurvivesDisableAndEnable) {
  for (bool deactivateObject : {false, true}) {
    SCOPED_TRACE(deactivateObject ? "object deactivated" : "agent disabled");
    NavMeshAgent* a = Agent(deactivateObject ? "Object" : "Component", {-8, 0, deactivateObject ? 4.0f : -4.0f});
    ASSERT_TRUE(a->isOnNavMesh());
    a->SetIsStopped(true);
    if (deactivateObject) {
      a->gameObject()->SetActive(false);
      a->gameObject()->SetActive(true);
    } else {
      a->SetEnabled(false);
      a->SetEnabled(true);
    }
    ASSERT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->isStopped());

    const Vector3 start = a->transform()->position();
    ASSERT_TRUE(a->SetDestination({8, 0, start.z}));
    w.StepSeconds(1);
    EXPECT_LT(Flat(a->transform()->position(), start), 0.01f) << "held by the flag";
    EXPECT_TRUE(a->hasPath());

    a->SetIsStopped(false);
    w.StepSeconds(1);
    EXPECT_GT(Flat(a->transform()->position(), start), 1) << "released, it walks";
  }
}

}  // namespace
}  // namespace nav_test
