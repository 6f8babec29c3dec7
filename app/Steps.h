#pragma once
// Applies script steps to the running world. A step that cannot be applied (no such object,
// component or method) is an error line in the log; the run goes on.
#include "app/Events.h"
#include "app/Script.h"

namespace engine {
class World;
namespace display {
class Display;
}
}  // namespace engine

namespace app {

class StepPlayer {
 public:
  StepPlayer(engine::World& world, EventLog& events) : world_(world), events_(events) {}
  void Apply(const Step& step);
  // Where screenshot steps come from; without one they are error lines.
  void SetDisplay(const engine::display::Display* display) { display_ = display; }
  // Expect steps that failed so far.
  int failedExpectations() const { return failedExpectations_; }
  // A check the loop made itself (a scene that never came) failed.
  void CountFailure() { ++failedExpectations_; }

 private:
  void Call(const Step& step);
  void Aim(const Step& step);
  void Click(const Step& step);
  void Set(const Step& step);
  void Inspect(const Step& step);
  void SetPrefs(const Step& step);
  void Screenshot(const Step& step);
  engine::World& world_;
  EventLog& events_;
  const engine::display::Display* display_ = nullptr;
  int failedExpectations_ = 0;
};

}  // namespace app
