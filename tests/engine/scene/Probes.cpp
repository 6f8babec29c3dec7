/*
 * Holds the shared event list and registers the probe components with their fields and methods.
 * Recorder's calls append to the list through Rec, and tests read it back whole or filtered by a
 * fragment. The sequences log between their waits, so the list shows how far each one has run.
 */
#include "Probes.h"

namespace scene_test {

std::vector<std::string>& Events() {
  // Created on the first call and then shared by all probes, so events last from one test to the
  // next unless a caller clears them.
  static std::vector<std::string> events;
  return events;
}

std::vector<std::string> EventsWith(const std::string& fragment) {
  std::vector<std::string> out;
  for (const auto& e : Events())
    if (e.find(fragment) != std::string::npos) out.push_back(e);
  return out;
}

engine::Sequence Recorder::Steps() {
  Rec("Step1");
  co_await engine::NextFrame();
  Rec("Step2");
  co_await engine::Wait(1.0f);
  Rec("Step3");
}

engine::Sequence Recorder::Counted(int times) {
  for (int i = 0; i < times; ++i) {
    Rec("Tick:" + std::to_string(i));
    co_await engine::NextFrame();
  }
}

// The member undescribed is left out, so it is unknown to the registry.
KESTREL_COMPONENT(Recorder, Behaviour) {
  t.Field("hits", &Recorder::hits);
  t.Field("speed", &Recorder::speed);
  t.Field("label", &Recorder::label);
  t.Field("target", &Recorder::target);
  t.Field("buddy", &Recorder::buddy);
  t.Field("points", &Recorder::points);
  t.Method("Ping", &Recorder::Ping);
  t.Method("Say", &Recorder::Say);
  t.Method("Boom", &Recorder::Boom);
  t.Method("Steps", &Recorder::Steps);
  t.Method("Counted", &Recorder::Counted);
}
// The body is empty because this type adds no fields of its own.
KESTREL_COMPONENT(Ticker, Recorder) {}
KESTREL_COMPONENT(UpdateOnly, Recorder) {}

KESTREL_RECORD(Slot) {
  t.Field("count", &Slot::count);
  t.Field("holder", &Slot::holder);
}
KESTREL_COMPONENT(WithRecord, Behaviour) {
  t.Field("slot", &WithRecord::slot);
  t.Field("slots", &WithRecord::slots);
  t.Field("offset", &WithRecord::offset);
  t.Field("turn", &WithRecord::turn);
  t.Field("tint", &WithRecord::tint);
  t.Field("flag", &WithRecord::flag);
  t.Field("precise", &WithRecord::precise);
  t.Field("unlocked", &WithRecord::unlocked);
}

}  // namespace scene_test
