// The spline path (points, tangents, lengths, travel) and the follower that rides it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/packages/spline/Spline.h"
#include "engine/packages/spline/SplineFollower.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using engine::spline::Direction;
using engine::spline::Spline;
using engine::spline::SplineFollower;
using testing_support::Obj;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Shared by the tests of the path and, through FollowerTest, of the follower. Each test has its
// own world, and each call to Path adds another object to it.
class SplineTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w;

  // The points are local to the object, so at and yaw show whether results come out in world
  // space. Yaw is applied after the object is built, which means the spline has to follow a
  // transform that changes after its points were set.
  Spline* Path(std::vector<Vector3> points, bool closed = false, Vector3 at = {0, 0, 0}, float yaw = 0) {
    engine::GameObject* obj = Obj("Path").At(at).With<Spline>([&](Spline& s) {
      s.points = points;
      s.closed = closed;
    }).Build();
    obj->transform()->SetEulerAngles({0, yaw, 0});
    return obj->GetComponent<Spline>();
  }
};

// Evenly spaced points on a line make a curve with even speed, so percents are easy to read.
TEST_F(SplineTest, PointsAndTangentsOnOpenAndClosedPaths) {
  struct Row {
    const char* name;
    std::vector<Vector3> points;
    bool closed;
    Vector3 at;
    float yaw;
    double percent;
    Vector3 position;
    Vector3 direction;
  };
  const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
  const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  // In the moved and turned row, the half way point (0, 0, 5) is turned by yaw 90 to (5, 0, 0) and
  // shifted by (3, 1, 0) to (8, 1, 0). On the square each of the four sides takes 0.25, so 1.5
  // wraps to 0.5, the third corner. The tangent at a corner runs from the previous corner to the
  // next: at the start (10, 0, 0) minus (0, 0, 10).
  const Row rows[] = {
      {"open start", line, false, {0, 0, 0}, 0, 0, {0, 0, 0}, {0, 0, 1}},
      {"open quarter", line, false, {0, 0, 0}, 0, 0.25, {0, 0, 2.5f}, {0, 0, 1}},
      {"open end", line, false, {0, 0, 0}, 0, 1, {0, 0, 10}, {0, 0, 1}},
      {"open past the end is the end", line, false, {0, 0, 0}, 0, 1.5, {0, 0, 10}, {0, 0, 1}},
      {"open below the start is the start", line, false, {0, 0, 0}, 0, -0.5, {0, 0, 0}, {0, 0, 1}},
      {"moved and turned object", line, false, {3, 1, 0}, 90, 0.5, {8, 1, 0}, {1, 0, 0}},
      {"closed start", square, true, {0, 0, 0}, 0, 0, {0, 0, 0}, engine::Normalized({10, 0, -10})},
      {"closed quarter is the second point", square, true, {0, 0, 0}, 0, 0.25, {10, 0, 0},
       engine::Normalized({10, 0, 10})},
      {"closed end meets the start", square, true, {0, 0, 0}, 0, 1, {0, 0, 0}, engine::Normalized({10, 0, -10})},
      {"closed wraps past the end", square, true, {0, 0, 0}, 0, 1.5, {10, 0, 10}, engine::Normalized({-10, 0, 10})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Spline* path = Path(row.points, row.closed, row.at, row.yaw);
    const engine::spline::SplineSample s = path->Evaluate(row.percent);
    ExpectNear(s.position, row.position, 0.01f);
    ExpectNear(s.direction, row.direction, 0.01f);
  }
}

TEST_F(SplineTest, CurvePassesThroughEveryControlPointAndBendsSmoothly) {
  const std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 6}, {4, 0, 9}, {9, 2, 9}};
  Spline* path = Path(points, false, {1, 0, 2});
  std::vector<Vector3> samples;
  // The chords between the points add up to about 16.4, so 2000 steps average a little over 0.008
  // each, fine enough for the 0.02 allowed below. Far fewer samples could miss a point the curve
  // does pass through.
  for (int i = 0; i <= 2000; ++i) samples.push_back(path->EvaluatePosition(i / 2000.0));
  // Compared with the world points, since the object stands at (1, 0, 2) and the samples are in
  // world space.
  for (const Vector3& p : path->WorldPoints()) {
    float nearest = 1e9f;
    for (const Vector3& s : samples) nearest = std::min(nearest, engine::Distance(s, p));
    EXPECT_LT(nearest, 0.02f) << p.x << "," << p.y << "," << p.z;
  }
  // No kink: neighbouring tangents never differ by more than a few degrees.
  for (int i = 1; i <= 200; ++i) {
    const Vector3 a = path->Evaluate((i - 1) / 200.0).direction;
    const Vector3 b = path->Evaluate(i / 200.0).direction;
    EXPECT_LT(engine::AngleBetween(a, b), 6.0f) << i;
  }
}

TEST_F(SplineTest, LengthAndTravelByDistance) {
  Spline* line = Path({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  Spline* loop = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  EXPECT_NEAR(line->CalculateLength(), 10, 1e-3);
  // From 0.2 to 0.7 is half of a straight path of 10 with even speed, so 5.
  EXPECT_NEAR(line->CalculateLength(0.2, 0.7), 5, 1e-3);
  const float loopLength = loop->CalculateLength();
  // The curve swings out past each edge between the corners it passes through.
  EXPECT_NEAR(loopLength, 42.04f, 0.02f);
  // A start greater than the end means the stretch runs through the join on a closed path: 0.1
  // before it and 0.1 after it, a fifth of the loop.
  EXPECT_NEAR(loop->CalculateLength(0.9, 0.1), 0.2 * loopLength, 1e-2);

  struct Row {
    const char* name;
    Spline* path;
    double from;
    float distance;
    Direction direction;
    double percent;
  };
  // On the line, 3 out of 10 is 0.3, so 0.2 goes forward to 0.5, and 0.9 would reach 1.2 but stops
  // at 1. The loop wraps instead: 0.9 plus a fifth of its length passes 1 and ends at 0.1.
  const Row rows[] = {
      {"forward", line, 0.2, 3, Direction::Forward, 0.5},
      {"backward", line, 0.5, 3, Direction::Backward, 0.2},
      {"stops at the end", line, 0.9, 3, Direction::Forward, 1},
      {"stops at the start", line, 0.2, 3, Direction::Backward, 0},
      {"loop wraps forward", loop, 0.9, 0.2f * loopLength, Direction::Forward, 0.1},
      {"loop wraps backward", loop, 0.1, 0.2f * loopLength, Direction::Backward, 0.9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(row.path->Travel(row.from, row.distance, row.direction), row.percent, 1e-4);
  }
  // A travelled distance is the distance along the curve.
  const double there = line->Travel(0, 7.5f);
  // Joins the two halves of the interface: the percent returned by Travel, given to
  // EvaluatePosition, must land at the distance asked for.
  ExpectNear(line->EvaluatePosition(there), {0, 0, 7.5f});
}

TEST_F(SplineTest, PathFollowsItsObjectWhenItMoves) {
  Spline* path = Path({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  ExpectNear(path->EvaluatePosition(0.5), {0, 0, 5});
  // Nothing tells the spline about the move, so the next query itself must take the new transform
  // into account.
  path->transform()->SetPosition({0, 0, 20});
  ExpectNear(path->EvaluatePosition(0.5), {0, 0, 25});
  path->transform()->SetLocalScale({2, 2, 2});
  // Length is measured in world space: doubling the scale doubles the 10 to 20. A follower's speed
  // therefore stays in world units on a scaled path.
  EXPECT_NEAR(path->CalculateLength(), 20, 1e-3);
}

TEST_F(SplineTest, TooFewPointsAreAContentErrorNotACrash) {
  struct Row {
    const char* name;
    std::vector<Vector3> points;
    bool closed;
  };
  // An open path needs two points and a closed one three, and every coordinate must be a number.
  // Each row breaks one of these rules.
  const Row rows[] = {{"no point", {}, false},
                      {"one point", {{1, 2, 3}}, false},
                      {"closed with two", {{0, 0, 0}, {0, 0, 4}}, true},
                      {"not a number", {{0, 0, 0}, {0, NAN, 4}}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row's object has the same name, so an error left from the row before would satisfy the
    // check below.
    w.ClearLogs();
    Spline* path = Path(row.points, row.closed, {5, 0, 0});
    EXPECT_FALSE(path->IsValid());
    EXPECT_FLOAT_EQ(path->CalculateLength(), 0);
    EXPECT_TRUE(w.HasError("Spline on \"Path\"")) << row.name;
    // With no length to travel, the starting percent comes back unchanged, so a caller that stores
    // the result does not jump.
    EXPECT_DOUBLE_EQ(path->Travel(0.3, 5), 0.3);
    const Vector3 p = path->EvaluatePosition(0.5);
    // The fallback position is left open, but it has to be finite even in the row holding NAN;
    // otherwise the bad value would spread into the transform of whatever rides the path.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

TEST_F(SplineTest, PathFromSceneContent) {
  w.WriteScene("Road", R"({ "objects": [ { "id": 1, "name": "Road", "position": [0, 0, 2], "components": [
      { "type": "Spline", "fields": { "points": [[0, 0, 0], [0, 0, 3], [0, 0, 6]], "closed": false } } ] } ] })");
  w.world().LoadSceneNow("Road");
  w.StepFrames(1);
  auto* path = engine::GameObject::Find("Road")->GetComponent<Spline>();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(w.Errors().empty());
  // The object stands at z = 2 and the last point is at 6, so the end of the path is at 8.
  ExpectNear(path->EvaluatePosition(1), {0, 0, 8});

  w.WriteScene("DeadEnd", R"({ "objects": [ { "id": 1, "name": "Stub", "components": [
      { "type": "Spline", "fields": { "points": [[0, 0, 0]] } } ] } ] })");
  w.world().LoadSceneNow("DeadEnd");
  w.StepFrames(1);
  // The error must come from loading and one frame alone, since nothing has asked this path for a
  // point or a length. No errors were logged before this scene, so it cannot be an older one.
  EXPECT_TRUE(w.HasError("Spline on \"Stub\""));
}

class FollowerTest : public SplineTest {
 protected:
  Spline* ramp = nullptr;  // 10 m from the origin up to (6, 8, 0)

  // Two legs of 3-4-5 triangles make a straight ramp of length 10, so a speed of 1 covers 0.1 of
  // the path each second.
  void SetUp() override { ramp = Path({{0, 0, 0}, {3, 4, 0}, {6, 8, 0}}); }

  // The path is assigned before setup runs, because setup may call SetPercent, which places the
  // rider on it at once. All of this precedes the first frame, so Start sees the finished
  // settings.
  SplineFollower* Rider(Vector3 at, std::function<void(SplineFollower&)> setup) {
    engine::GameObject* obj = Obj("Rider").At(at).Build();
    auto* f = obj->AddComponent<SplineFollower>();
    f->spline = ramp;
    setup(*f);
    return f;
  }
};

TEST_F(FollowerTest, FollowsOnlyTheChosenAxesAtItsSpeed) {
  struct Row {
    const char* name;
    bool x, y, z;
    Vector3 expected;  // after 1 s at 2 m/s from percent 0
  };
  // At 2 m/s for one second the rider covers 0.2 of the ramp, the point (1.2, 1.6, 0). An axis
  // that is not followed keeps the rider's own start value, so without the vertical y stays 7.
  const Row rows[] = {
      {"every axis", true, true, true, {1.2f, 1.6f, 0}},
      {"no vertical", true, false, true, {1.2f, 7, 0}},
      {"vertical only", false, true, false, {-4, 1.6f, 3}},
      {"none", false, false, false, {-4, 7, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SplineFollower* f = Rider({-4, 7, 3}, [&](SplineFollower& s) {
      s.followSpeed = 2;
      s.SetPositionFollow(row.x, row.y, row.z);
      s.SetRotationFollow(false, false, false);
    });
    w.StepSeconds(1);
    const int frames = static_cast<int>(std::lround(1 / w.dt()));
    // Allows one frame's travel either way, as a fraction of the 10 m ramp, so the check does not
    // depend on whether the first frame already moves.
    EXPECT_NEAR(f->result.percent, 0.2, 2.0 / 10 / frames + 1e-4);
    ExpectNear(f->transform()->position(), row.expected, 0.05f);
    // The result holds the true point on the path whatever axes are followed; the mask applies
    // only when the transform is written.
    ExpectNear(f->result.position, {1.2f, 1.6f, 0}, 0.05f);
    // Riders from finished rows stay in the world, so each is switched off before the next one
    // starts.
    f->gameObject()->SetActive(false);
  }
}

TEST_F(FollowerTest, TurnsAlongThePathOnlyOnChosenRotationAxes) {
  // The ramp climbs at 53.13 degrees towards +x: yaw 90, pitch -53.13.
  struct Row {
    const char* name;
    bool x, y;
    Vector3 euler;
  };
  // The rider begins at yaw 30, and an axis that is not followed must keep that value. Euler
  // angles are read back within 0 to 360, so the upward pitch of -53.13 shows as 306.87.
  const Row rows[] = {{"no rotation", false, false, {0, 30, 0}},
                      {"yaw only", false, true, {0, 90, 0}},
                      {"yaw and pitch", true, true, {360 - 53.13f, 90, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SplineFollower* f = Rider({0, 0, 0}, [&](SplineFollower& s) {
      s.transform()->SetEulerAngles({0, 30, 0});
      // The axes are chosen before SetPercent because that call turns the rider immediately; the
      // check below runs without any frame in between.
      s.SetRotationFollow(row.x, row.y, false);
      s.SetPercent(0.5);
    });
    ExpectNear(f->transform()->eulerAngles(), row.euler, 0.1f);
    f->gameObject()->SetActive(false);
  }
}

TEST_F(FollowerTest, StartsAtItsPercentRidesBackwardAndStops) {
  // Placed by Start at startPercent when no one placed it.
  SplineFollower* f = Rider({0, 0, 0}, [](SplineFollower& s) {
    s.startPercent = 0.8;
    s.direction = Direction::Backward;
    s.followSpeed = 3;
  });
  w.StepFrames(1);
  // Below 0.8 after a single frame, so Start places the rider and the ride begins within that same
  // frame.
  EXPECT_LT(f->result.percent, 0.8);
  // Riding backward also reverses the reported direction, so a rider that turns along the path
  // faces the way it moves.
  ExpectNear(f->result.direction, engine::Normalized({-6, -8, 0}), 0.01f);
  w.StepSeconds(1);
  // One second at 3 m/s takes 0.3 off 0.8. The tolerance covers the frame already ridden above.
  EXPECT_NEAR(f->result.percent, 0.5, 0.01);
  f->follow = false;
  const Vector3 stopped = f->transform()->position();
  w.StepSeconds(1);
  ExpectNear(f->transform()->position(), stopped, 1e-5f);
  EXPECT_NEAR(f->result.percent, 0.5, 0.01);
  // Without a path it stays put.
  f->follow = true;
  // The path is taken away while following is on again, so it is the missing path that holds the
  // rider here and not the follow switch.
  f->spline = nullptr;
  w.StepFrames(3);
  ExpectNear(f->transform()->position(), stopped, 1e-5f);
}

TEST_F(FollowerTest, SetPercentPlacesAtOnceEvenOnAnInactiveObject) {
  engine::GameObject* obj = Obj("Rider").At({9, 9, 9}).Inactive().Build();
  auto* f = obj->AddComponent<SplineFollower>();
  f->spline = ramp;
  // Start has not run on an inactive object, so SetPercent has to work without it. It also counts
  // as a placement, which keeps Start from applying startPercent later.
  f->SetPercent(0.5);
  ExpectNear(obj->transform()->position(), {3, 4, 0});
  w.StepSeconds(1);  // inactive: no ride
  ExpectNear(obj->transform()->position(), {3, 4, 0});
  obj->SetActive(true);
  w.StepFrames(1);
  EXPECT_GT(f->result.percent, 0.5);  // its own Start does not move it back
}

}  // namespace
