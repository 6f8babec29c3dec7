/*
 * Pins down the conventions of the vector and quaternion helpers: left-handed axes, angles in
 * degrees, and Euler angles applied in the order Z, X, Y. Rotations are compared by the angle
 * between them, because q and -q turn a vector alike; vectors are compared per component within a
 * tolerance. Many later checks use Euler to build their expected rotation, so the tests that tie
 * Euler to known axes and to AngleAxis are the ground for the rest. Zero-length, parallel and
 * opposite inputs must still give usable results.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol) << "x";
  EXPECT_NEAR(a.y, b.y, tol) << "y";
  EXPECT_NEAR(a.z, b.z, tol) << "z";
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolDegrees = 0.01f) {
  EXPECT_LT(Angle(a, b), tolDegrees) << "a=(" << a.w << "," << a.x << "," << a.y << "," << a.z
                                     << ") b=(" << b.w << "," << b.x << "," << b.y << "," << b.z
                                     << ")";
}

struct AxisCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

TEST(Math, EulerRotatesLikeTheLeftHandedEngine) {
  // Positive pitch turns forward down, and positive yaw turns it right. In the 90, 90, 90 row,
  // right rolls to up, up pitches to forward and forward yaws back to right, so another order
  // would show. In the last row a pitch of 30 gives y = -0.5 and z = cos 30, and the yaw then
  // carries z over to x.
  const AxisCase cases[] = {
      {{0, 90, 0}, Vec3::forward, Vec3::right},
      {{0, -90, 0}, Vec3::forward, Vec3::left},
      {{0, 180, 0}, Vec3::forward, Vec3::back},
      {{90, 0, 0}, Vec3::forward, Vec3::down},
      {{-90, 0, 0}, Vec3::forward, Vec3::up},
      {{0, 0, 90}, Vec3::right, Vec3::up},
      {{0, 0, 90}, Vec3::up, Vec3::left},
      {{90, 0, 0}, Vec3::up, Vec3::forward},
      // Z first, then X, then Y: roll the right axis up, pitch it (no change), yaw it.
      {{90, 90, 90}, Vec3::right, Vec3::right},
      {{30, 90, 0}, Vec3::forward, Vector3{std::cos(glm::radians(30.0f)), -0.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ")");
    ExpectNear(Euler(c.euler) * c.input, c.expected);
  }
}

TEST(Math, EulerComposesZThenXThenY) {
  const Vector3 e{20, 40, 60};
  // In a quaternion product the rightmost factor acts on the vector first, so Z stands last.
  const Quaternion q = AngleAxis(e.y, Vec3::up) * AngleAxis(e.x, Vec3::right) * AngleAxis(e.z, Vec3::forward);
  ExpectSameRotation(Euler(e), q);
}

TEST(Math, EulerAnglesRoundTripAndReadBackIn0To360) {
  // The pitches stay strictly between -90 and 90 degrees, where the three angles can be recovered
  // uniquely up to full turns. Straight up and down have their own test.
  const Vector3 cases[] = {
      {0, 0, 0},       {10, 20, 30},     {-10, -20, -30},  {45, 270, 359},   {89, 10, 20},
      {-89, 200, 100}, {89.9f, 45, 45},  {-45, 0, 180},    {0, 360, 0},      {30, -180, 720},
      {60, 123.4f, -77.7f}, {-0.001f, 0, 0},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(testing::Message() << "(" << e.x << "," << e.y << "," << e.z << ")");
    const Vector3 back = EulerAngles(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // Negative zero would pass the >= 0 check above, so its sign bit is tested separately.
      EXPECT_FALSE(std::signbit(back[i]));
      // Same angle modulo 360.
      float diff = std::fmod(std::fabs(back[i] - e[i]), 360.0f);
      // Takes the shorter way round the circle: 359.99 read back for 0 differs by 0.01, not by
      // 359.99.
      EXPECT_LT(std::min(diff, 360.0f - diff), 0.05f) << "axis " << i;
    }
    ExpectSameRotation(Euler(back), Euler(e), 0.05f);
  }
}

TEST(Math, EulerAnglesAtStraightUpOrDownIsStillTheSameRotation) {
  for (const Vector3 e : {Vector3{90, 30, 20}, Vector3{-90, 10, 50}, Vector3{90, 0, 0}, Vector3{270, 0, 0}}) {
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, so many pairs describe one
    // rotation. The angles may come back different; only the rotation they rebuild is compared.
    const Vector3 back = EulerAngles(Euler(e));
    ExpectSameRotation(Euler(back), Euler(e), 0.1f);
    EXPECT_LT(back.x, 360.0f);
  }
}

TEST(Math, LookRotationPointsZAlongForwardWithYUp) {
  ExpectSameRotation(LookRotation(Vec3::forward), kIdentity);
  ExpectSameRotation(LookRotation(Vec3::right), Euler(0, 90, 0));
  ExpectSameRotation(LookRotation(Vec3::back), Euler(0, 180, 0));
  ExpectSameRotation(LookRotation(Vec3::down), Euler(90, 0, 0));
  // Looking forward with right as the up hint rolls the view by -90, which takes the up axis to
  // the right.
  ExpectSameRotation(LookRotation(Vec3::forward, Vec3::right), Euler(0, 0, -90));

  const Vector3 dirs[] = {{1, 2, 3}, {-4, 0.5f, 1}, {0.3f, -0.9f, -0.2f}};
  for (const auto& d : dirs) {
    // The factor of 7 shows that the length of the direction doesn't matter.
    const Quaternion q = LookRotation(d * 7.0f, Vec3::up);
    ExpectNear(q * Vec3::forward, Normalized(d));
    const Vector3 y = q * Vec3::up;
    EXPECT_GT(y.y, 0.0f);                       // as close to up as it can be
    EXPECT_NEAR(Dot(q * Vec3::right, Vec3::up), 0.0f, 1e-5f);  // no roll
    EXPECT_NEAR(Magnitude(y), 1.0f, 1e-5f);
  }
}

TEST(Math, LookRotationDegenerateInputsGiveValidRotations) {
  ExpectSameRotation(LookRotation(Vec3::zero), kIdentity);
  // These directions are parallel to the up hint, so the roll is undefined. The checks ask for a
  // unit quaternion without NaN that points the right way, and leave the roll open.
  for (const Vector3 f : {Vec3::up, Vec3::down, Vector3{0, 5, 0}}) {
    const Quaternion q = LookRotation(f, Vec3::up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_FALSE(std::isnan(q.w));
    ExpectNear(q * Vec3::forward, Normalized(f));
  }
  const Quaternion q = LookRotation(Vec3::right, Vec3::zero);
  ExpectNear(q * Vec3::forward, Vec3::right);
}

TEST(Math, FromToAndAngleAxis) {
  ExpectNear(FromToRotation(Vec3::forward, Vec3::right) * Vec3::forward, Vec3::right);
  // Neither input has unit length; the rotation depends on their directions alone.
  ExpectNear(FromToRotation(Vector3{1, 1, 0}, Vector3{0, 0, -3}) * Normalized({1, 1, 0}), Vec3::back);
  // Opposite vectors still give a half turn.
  ExpectNear(FromToRotation(Vec3::forward, Vec3::back) * Vec3::forward, Vec3::back);
  ExpectNear(FromToRotation(Vec3::right, Vec3::left) * Vec3::right, Vec3::left);
  // A zero vector has no direction to turn from, and the result is no rotation.
  ExpectSameRotation(FromToRotation(Vec3::zero, Vec3::up), kIdentity);
  ExpectSameRotation(AngleAxis(90, Vector3{0, 3, 0}), Euler(0, 90, 0));
  ExpectSameRotation(AngleAxis(90, Vec3::zero), kIdentity);
}

TEST(Math, SlerpLerpClampAndTakeTheShortWay) {
  const Quaternion a = Euler(0, 10, 0);
  const Quaternion b = Euler(0, 350, 0);
  // 10 and 350 degrees are 20 apart through 0, so halfway is the identity. Going the long way
  // would end at 180.
  ExpectSameRotation(Slerp(a, b, 0.5f), kIdentity);
  ExpectSameRotation(Lerp(a, b, 0.5f), kIdentity);
  // Factors outside 0 to 1 are clamped to the ends; they don't extrapolate.
  ExpectSameRotation(Slerp(a, b, -1.0f), a);
  ExpectSameRotation(Slerp(a, b, 2.0f), b);
  ExpectSameRotation(Lerp(a, b, 5.0f), b);
  ExpectSameRotation(Slerp(kIdentity, Euler(0, 90, 0), 0.25f), Euler(0, 22.5f, 0));
  ExpectSameRotation(Slerp(a, -a, 0.5f), a);  // -a is the same rotation
}

TEST(Math, AngleInverseRotateTowards) {
  EXPECT_NEAR(Angle(kIdentity, Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20.0f, 1e-3f);
  // Compared without a tolerance: equal rotations must give exactly zero, with no rounding
  // residue.
  EXPECT_EQ(Angle(Euler(1, 2, 3), Euler(1, 2, 3)), 0.0f);
  ExpectSameRotation(Euler(10, 20, 30) * Inverse(Euler(10, 20, 30)), kIdentity);
  // The last argument is the largest step in degrees. 30 of the 90 are taken here, while a step of
  // 300 stops at the target instead of passing it.
  ExpectSameRotation(RotateTowards(kIdentity, Euler(0, 90, 0), 30), Euler(0, 30, 0));
  ExpectSameRotation(RotateTowards(kIdentity, Euler(0, 90, 0), 300), Euler(0, 90, 0));
}

TEST(Math, VectorHelpersUseTheEngineThresholds) {
  // The cutoff lies between these two lengths: 0.00001 counts as zero, 0.0001 is still normalized.
  EXPECT_EQ(Normalized(Vector3{0, 0, 0.00001f}), Vec3::zero);
  ExpectNear(Normalized(Vector3{0, 0, 0.0001f}), Vec3::forward);
  ExpectNear(Normalized(Vector3{3, 0, 4}), Vector3{0.6f, 0, 0.8f});
  EXPECT_FLOAT_EQ(Magnitude({3, 4, 0}), 5.0f);
  EXPECT_FLOAT_EQ(SqrMagnitude({3, 4, 0}), 25.0f);
  EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  ExpectNear(Cross(Vec3::up, Vec3::forward), Vec3::right);
  EXPECT_NEAR(AngleBetween(Vec3::forward, Vec3::right), 90.0f, 1e-4f);
  EXPECT_NEAR(AngleBetween(Vec3::forward, Vec3::back), 180.0f, 1e-4f);
  EXPECT_EQ(AngleBetween(Vec3::zero, Vec3::back), 0.0f);
  // The normal has length 5, so the projection must divide by its squared length: the dot product
  // 10 over 25, times 5, removes exactly the y of 2.
  ExpectNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
  // A zero normal defines no plane, and the vector comes back unchanged.
  ExpectNear(ProjectOnPlane({1, 2, 3}, Vec3::zero), {1, 2, 3});
  ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0});
  ExpectNear(LerpVec({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  ExpectNear(LerpVec({0, 0, 0}, {10, 0, 0}, -1), {0, 0, 0});
  // Clamping shortens 10 to 2 but doesn't stretch a vector that is already within the limit.
  ExpectNear(ClampMagnitude({0, 10, 0}, 2), {0, 2, 0});
  ExpectNear(ClampMagnitude({0, 1, 0}, 2), {0, 1, 0});
}

}  // namespace
}  // namespace engine
