// Moving platforms and elevators: out at their speed, a rest at the far end, back, a rest at
// the start, and again.
#include <functional>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MovingElevator.h"
#include "game/player/MovingPlatform.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::Vector3;
using testing_support::Obj;

TEST(MovingPlatform, TravelsOutRestsAndComesBackOnItsRoute) {
  struct Sample {
    float at;       // seconds since the start
    float along;    // metres from the start towards the far end
  };
  struct Case {
    const char* name;
    std::function<void(engine::GameObject*)> add;  // 4 m at 2 m/s, resting 1 s
    Vector3 direction;
  };
  const Case cases[] = {
      {"platform",
       [](engine::GameObject* o) {
         auto* p = o->AddComponent<MovingPlatform>();
         p->travel = {0, 0, -4};
         p->speed = 2;
         p->pauseTime = 1;
       },
       {0, 0, -1}},
      {"elevator",
       [](engine::GameObject* o) {
         auto* e = o->AddComponent<MovingElevator>();
         e->height = 4;
         e->speed = 2;
         e->pauseTime = 1;
       },
       {0, 1, 0}},
  };
  const Sample samples[] = {{1, 2}, {2.5f, 4}, {3, 4}, {4, 2}, {5.5f, 0}, {6, 0}, {7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    engine::GameObject* deck = Obj("Deck").At({3, 1, 2}).With<engine::Rigidbody>().With<engine::BoxCollider>().Build();
    c.add(deck);
    auto* body = deck->GetComponent<engine::Rigidbody>();
    w.StepFrames(1);
    EXPECT_TRUE(body->isKinematic);  // moved by hand, never falling
    const float start = engine::Time::time;
    for (const Sample& s : samples) {
      w.StepSeconds(start + s.at - engine::Time::time);
      const Vector3 expected = Vector3{3, 1, 2} + c.direction * s.along;
      EXPECT_LT(engine::Magnitude(deck->transform()->position() - expected), 0.06f) << "at " << s.at;
    }
  }
}

}  // namespace
}  // namespace game
