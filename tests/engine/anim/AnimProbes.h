#pragma once
// Receivers of animation events and targets of animation curves, shared by the animation tests.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace anim_test {

class AnimEventProbe : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void FootstepSfx() { calls.push_back("FootstepSfx"); }
  void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void Boom() { throw std::runtime_error("handler failed"); }
  int Count(const std::string& call) const;
};

// A second receiver on the same object: events reach every component that has the method.
class AnimEventEcho : public engine::Behaviour {
 public:
  int footsteps = 0;
  int booms = 0;
  void FootstepSfx() { ++footsteps; }
  void Boom() { ++booms; }
};

class AnimCurveProbe : public engine::Behaviour {
 public:
  engine::Vector3 camPosAnim{0, 0, 0};
  float amount = 5;
  std::string label = "x";
};

}  // namespace anim_test
