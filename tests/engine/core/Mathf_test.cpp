/*
 * Checks the float helpers of Mathf and the free SmoothDamp functions for vectors. Most tests run
 * small tables of inputs and expected results, exact where the result is representable and with a
 * tolerance where rounding may creep in. The damping tests instead feed each result and the
 * velocity back into the next call, because the velocity argument is the state that carries motion
 * from frame to frame. The last test needs a stepped world, since the short overloads take their
 * time step from Time::deltaTime.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/scene/Time.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Two inputs catch rounding done as floor(x + 0.5). In float, 0.49999997 + 0.5 rounds up to 1, and
// 8388609 + 0.5 is a tie that goes to 8388610, so both would come out one too high.
TEST(Mathf, RoundingSendsHalvesToEven) {
  const struct {
    float in;
    int out;
  } cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {2.4f, 2},   {2.6f, 3},   {-2.6f, -3}, {99.5f, 100}, {100.5f, 100},
               {0.49999997f, 0}, {8388609.0f, 8388609}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
  // No undefined conversions on bad input.
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // Converting a float outside the int range is undefined in C++, so large values and infinities
  // are expected to stop at the nearest int limit.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), INT_MIN);
  EXPECT_TRUE(std::isnan(Mathf::Round(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Mathf, AnglesWrapTheShortWay) {
  // The delta lies within half a turn: 0 to 190 is -170, and 0 to -181 is 179. An exact half turn
  // counts as positive from either side, so 0 to 180 and 180 to 0 both give 180.
  const struct {
    float current, target, delta;
  } cases[] = {{0, 90, 90},   {90, 0, -90},  {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
               {180, 0, 180}, {0, 540, 180}, {0, 190, -170}, {720, 10, 10},  {-30, 30, 60},
               {0, -181, 179}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << "->" << c.target;
  }
  // The result is the start plus a share of the short delta and is not wrapped: 350 + 0.5 * 20 is
  // 360, not 0. From 0 to 270 the delta is -90, so halfway is -45.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0, 270, 0.5f), -45, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The step of 50 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
  // not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
}

TEST(Mathf, ScalarHelpers) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 10), 0);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
  // Equal ends would divide by zero, so the expected answer is 0.
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  // A plain fmod would keep the sign and give -1; the result must lie in 0 to 360.
  EXPECT_NEAR(Mathf::Repeat(-1, 360), 359, 1e-4f);
  EXPECT_NEAR(Mathf::Repeat(725, 360), 5, 1e-4f);
  // The value climbs to 2 and comes back, with a period of 4: 3 is one past the peak and gives 1,
  // and 5 wraps to 1.
  EXPECT_NEAR(Mathf::PingPong(3, 2), 1, 1e-5f);
  EXPECT_NEAR(Mathf::PingPong(5, 2), 1, 1e-5f);
  EXPECT_NEAR(Mathf::PingPong(1.5f, 2), 1.5f, 1e-5f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // A tolerance that only scales with the operands would shrink to nothing around zero, so a small
  // absolute one is needed too.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
  EXPECT_EQ(Mathf::Max({3.0f, 7.0f, -1.0f}), 7.0f);
  EXPECT_EQ(Mathf::Min({3, 7, -1}), -1);
  // The positive counterpart, 2147483648, does not fit an int, so the input comes back unchanged.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);  // no overflow
  EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  // The cases include a frame five times the smooth time (0.5 against 0.1), a smooth time of zero,
  // and a gap of only 0.001.
  const struct {
    float from, to, smoothTime, dt;
  } cases[] = {{0, 10, 0.3f, 1.0f / 60}, {10, -5, 0.1f, 0.5f}, {0, 1, 0.0f, 1.0f / 30}, {3, 3.001f, 1.0f, 0.02f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " smooth " << c.smoothTime << " dt " << c.dt);
    float x = c.from, v = 0;
    // Multiplying by dir lets one pair of checks serve both directions; for 10 to -5 it flips the
    // signs.
    const float dir = c.to > c.from ? 1.0f : -1.0f;
    float last = x;
    for (int i = 0; i < 2000; ++i) {
      x = Mathf::SmoothDamp(x, c.to, v, c.smoothTime, Mathf::Infinity, c.dt);
      ASSERT_GE((x - last) * dir, 0.0f) << "step " << i;       // never turns back
      ASSERT_LE((x - c.to) * dir, 0.0f) << "step " << i;       // never passes the target
      last = x;
    }
    EXPECT_NEAR(x, c.to, 1e-3f);
  }
}

TEST(Mathf, SmoothDampLimitsSpeedAndSurvivesAZeroFrame) {
  float x = 0, v = 0;
  for (int i = 0; i < 60; ++i) x = Mathf::SmoothDamp(x, 100, v, 0.5f, 2.0f, 1.0f / 60);
  EXPECT_LE(x, 2.0f * 1.01f);  // at most maxSpeed for one second
  EXPECT_GT(x, 1.0f);

  // A paused frame at the target must not poison the velocity.
  float y = 5, vy = 0;
  // A velocity found by dividing the change by the time step would be 0/0 here. NaN would then
  // stay in vy, so the next call with a real time step is checked as well.
  y = Mathf::SmoothDamp(y, 5, vy, 0.2f, Mathf::Infinity, 0.0f);
  EXPECT_EQ(y, 5.0f);
  EXPECT_FALSE(std::isnan(vy));
  y = Mathf::SmoothDamp(y, 6, vy, 0.2f, Mathf::Infinity, 0.1f);
  EXPECT_FALSE(std::isnan(y));
  EXPECT_GT(y, 5.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
  float a = 350, v = 0;
  for (int i = 0; i < 600; ++i) {
    const float next = Mathf::SmoothDampAngle(a, 10, v, 0.2f, Mathf::Infinity, 1.0f / 60);
    ASSERT_GE(next, a);
    // The angle is not wrapped on the way: from 350 the short way to 10 ends at 350 + 20 = 370.
    ASSERT_LE(next, 370.0f);
    a = next;
  }
  EXPECT_NEAR(a, 370.0f, 1e-2f);
}

TEST(Mathf, VectorSmoothDampConvergesAndLimitsByLength) {
  const Vector3 target{3, -4, 12};
  Vector3 p{0, 0, 0}, v{0, 0, 0};
  for (int i = 0; i < 600; ++i) {
    p = SmoothDamp(p, target, v, 0.25f, Mathf::Infinity, 1.0f / 60);
    // Measures progress along the target direction, whose full length is 13 (9 + 16 + 144 = 169).
    ASSERT_LE(Dot(p - Vector3{0, 0, 0}, Normalized(target)), Magnitude(target) + 1e-4f);
  }
  EXPECT_LT(Distance(p, target), 1e-3f);

  Vector3 q{0, 0, 0}, w{0, 0, 0};
  // The limit applies to the length of the motion. Limiting each axis to 2 would allow about 2.83
  // along this diagonal.
  for (int i = 0; i < 60; ++i) q = SmoothDamp(q, Vector3{100, 100, 0}, w, 0.5f, 2.0f, 1.0f / 60);
  EXPECT_LE(Magnitude(q), 2.0f * 1.01f);
  EXPECT_NEAR(q.x, q.y, 1e-4f);  // the direction is kept

  Vector2 a{0, 0}, av{0, 0};
  for (int i = 0; i < 600; ++i) a = SmoothDamp(a, Vector2{1, -1}, av, 0.1f, Mathf::Infinity, 1.0f / 60);
  EXPECT_NEAR(a.x, 1.0f, 1e-3f);
  EXPECT_NEAR(a.y, -1.0f, 1e-3f);
}

TEST(Mathf, SmoothDampDefaultsToTheFrameTime) {
  testing_support::TestWorld w(1.0f / 30);
  w.StepFrames(1);
  float v1 = 0, v2 = 0;
  EXPECT_EQ(Mathf::SmoothDamp(0, 10, v1, 0.3f), Mathf::SmoothDamp(0, 10, v2, 0.3f, Mathf::Infinity, Time::deltaTime));
  // Shows that the two results did not agree merely because the frame time was zero.
  EXPECT_GT(v1, 0.0f);
  Vector3 pv{0, 0, 0};
  EXPECT_GT(SmoothDamp(Vector3{0, 0, 0}, Vector3{1, 0, 0}, pv, 0.3f).x, 0.0f);

  // Paused: the frame time is zero and nothing moves.
  w.SetTimeScale(0);
  w.StepFrames(1);
  float v3 = 0;
  EXPECT_EQ(Mathf::SmoothDamp(0, 10, v3, 0.3f), 0.0f);
  EXPECT_EQ(Mathf::SmoothDampAngle(350, 10, v3, 0.3f), 350.0f);
}

}  // namespace
}  // namespace engine
