#pragma once
// Receivers of timeline signals and director events for the timeline tests, and a fixture that
// writes timelines and plays them on 1/8 s frames (every time below is exact).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "support/TestWorld.h"

namespace timeline_test {

// Records each call with the director's time at that moment.
class SignalProbe : public engine::Behaviour {
 public:
  engine::Ref<engine::PlayableDirector> director;
  std::vector<std::string> calls;
  std::vector<double> at;

  void Boom() { Record("Boom"); }
  void Say(std::string text) { Record("Say:" + text); }
  void Count(int n) { Record("Count:" + std::to_string(n)); }
  // Jumps the director from inside a signal, as a scene's rewind hook does.
  void JumpTo(float seconds) {
    Record("JumpTo");
    director->SetTime(seconds);
  }
  void Ended(engine::PlayableDirector*) { Record("Ended"); }
  void Started(engine::PlayableDirector*) { Record("Started"); }

  int CountOf(const std::string& call) const;

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    at.push_back(director ? director->time() : -1);
  }
};

class TimelineFixture {
 public:
  static constexpr float kDt = 0.125f;
  TimelineFixture() : w(kDt) {}

  // Writes content/timelines/NAME.timeline.json and loads it.
  engine::TimelineAsset* Asset(const std::string& name, const std::string& json);
  // A director (not playing on awake) with a probe on the same object.
  engine::PlayableDirector* Director(engine::TimelineAsset* asset,
                                     engine::DirectorWrapMode wrap = engine::DirectorWrapMode::Hold);
  // Counts the director's events (kept here: the fixture outlives the world's last stop).
  void Listen(engine::PlayableDirector* d);
  SignalProbe* probe = nullptr;
  int playedEvents = 0;
  int stoppedEvents = 0;
  testing_support::TestWorld w;
};

}  // namespace timeline_test
