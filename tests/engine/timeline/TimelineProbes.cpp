/*
 * Writes timeline JSON as content, loads it, and sets up a director with a signal probe on the
 * same object. Asset() runs first, its result goes into Director(), and Listen() may then count
 * that director's events. The registration at the end lets timeline and scene JSON reach the
 * probe's methods by name.
 */
#include "TimelineProbes.h"

#include <algorithm>

#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"

namespace timeline_test {

int SignalProbe::CountOf(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

engine::TimelineAsset* TimelineFixture::Asset(const std::string& name, const std::string& json) {
  w.WriteFile("timelines/" + name + ".timeline.json", json);
  return engine::Assets::Load<engine::TimelineAsset>("timelines/" + name);
}

engine::PlayableDirector* TimelineFixture::Director(engine::TimelineAsset* asset, engine::DirectorWrapMode wrap) {
  engine::GameObject* go = engine::GameObject::Create("Cutscene");
  auto* d = go->AddComponent<engine::PlayableDirector>();
  d->playOnAwake = false;
  d->extrapolationMode = wrap;
  d->playableAsset = asset;
  // Each call replaces the fixture's probe, so a test that makes several directors sees only the
  // newest one's calls through it.
  probe = go->AddComponent<SignalProbe>();
  probe->director = d;
  return d;
}

void TimelineFixture::Listen(engine::PlayableDirector* d) {
  // Both counters add up over all directors listened to, so a looping test resets them itself.
  d->played.AddListener([this](engine::PlayableDirector*) { ++playedEvents; });
  d->stopped.AddListener([this](engine::PlayableDirector*) { ++stoppedEvents; });
}

}  // namespace timeline_test

using timeline_test::SignalProbe;

KESTREL_COMPONENT(SignalProbe, Behaviour) {
  t.Field("director", &SignalProbe::director);
  t.Method("Boom", &SignalProbe::Boom);
  t.Method("Say", &SignalProbe::Say);
  t.Method("Count", &SignalProbe::Count);
  t.Method("JumpTo", &SignalProbe::JumpTo);
  t.Method("Ended", &SignalProbe::Ended);
  t.Method("Started", &SignalProbe::Started);
}
