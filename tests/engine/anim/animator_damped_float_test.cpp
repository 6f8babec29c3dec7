// Damped SetFloat: a critically damped approach whose course does not depend on how the time is
// cut into frames, checked against the closed form of the spring started at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

class DampedFloatTest : public ::testing::Test {
 protected:
  DampedFloatTest() {
    w.WriteFile("anim/Legs.controller.json", R"({ "parameters": [ { "name": "Forward", "type": "float" },
      { "name": "Stance", "type": "float", "default": 2 } ], "layers": [ { "states": [ { "name": "Idle" } ] } ] })");
    a = engine::GameObject::Create("Soldier")->AddComponent<Animator>();
    a->controller = engine::Assets::Load<AnimatorController>("anim/Legs");
  }
  testing_support::TestWorld w;
  Animator* a = nullptr;
};

// x(t) for a spring from `from` at rest toward `to`, reaching it over about `smooth` seconds.
float ClosedForm(float from, float to, float smooth, float t) {
  const double omega = 2.0 / smooth;
  return static_cast<float>(to + (from - to) * (1 + omega * t) * std::exp(-omega * t));
}

TEST_F(DampedFloatTest, FollowsTheClosedFormWhateverTheFrameTime) {
  struct Case {
    float dt;
    float damp;
    float to;
  };
  const std::vector<Case> cases = {{1.0f / 60, 0.1f, 1}, {1.0f / 30, 0.1f, 1.5f}, {0.1f, 0.3f, -2}, {0.02f, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt) + ", damp " + std::to_string(c.damp));
    a->SetFloat("Forward", 0);
    float t = 0;
    for (int frame = 1; frame <= 30; ++frame) {
      a->SetFloat("Forward", c.to, c.damp, c.dt);
      t += c.dt;
      const float expected = ClosedForm(0, c.to, c.damp, t);
      ASSERT_NEAR(a->GetFloat("Forward"), expected, 3e-3f * std::fabs(c.to)) << "frame " << frame;
      // Never past the value asked for.
      ASSERT_LE(a->GetFloat("Forward") / c.to, 1.0f + 1e-6f);
    }
  }
}

TEST_F(DampedFloatTest, NoDampTimeSetsAtOnceAndRestsTheValue) {
  a->SetFloat("Forward", 1, 0.1f, 0.05f);
  const float moving = a->GetFloat("Forward");
  EXPECT_GT(moving, 0);
  EXPECT_LT(moving, 1);
  a->SetFloat("Forward", 1, 0, 0.05f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 1);
  a->SetFloat("Forward", 0.25f, -1, 0.05f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.25f);

  // After an outright set the spring starts from rest again: the same first step as from 0.
  a->SetFloat("Forward", 0);
  a->SetFloat("Forward", 1, 0.1f, 0.05f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), moving);

  // A zero (or negative) frame time moves nothing; the hash form is the same parameter.
  const float before = a->GetFloat("Forward");
  a->SetFloat("Forward", 5, 0.1f, 0);
  a->SetFloat("Forward", 5, 0.1f, -0.2f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), before);
  a->SetFloat(Animator::StringToHash("Stance"), 0, 0.2f, 0.1f);
  EXPECT_NEAR(a->GetFloat("Stance"), ClosedForm(2, 0, 0.2f, 0.1f), 3e-3f);

  // A missing parameter is the usual warning and nothing else.
  a->SetFloat("Speed", 1, 0.1f, 0.1f);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
