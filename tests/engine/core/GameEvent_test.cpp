#include "engine/core/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every listener hears each event once, in the order they came; one that leaves while hearing
// an event (as the runner's does at the end of a run) neither breaks the delivery nor hears more.
TEST(GameEvent, ListenersHearEachEventUntilTheyLeave) {
  std::vector<std::string> heard;
  int second = 0;
  const int first = GameEvents::AddSink([&](const std::string& kind, const std::string& text, const GameEventFields& f) {
    heard.push_back(kind + ":" + text + ":" + f.dump());
  });
  second = GameEvents::AddSink([&](const std::string& kind, const std::string&, const GameEventFields&) {
    heard.push_back("second " + kind);
    GameEvents::RemoveSink(second);
  });
  GameEvent("death", "soldier \"A\" died", {{"soldier", "A"}, {"team", 2}});
  GameEvent("scene", "scene \"1\" loaded");
  GameEvent("odd", "fields that are no object", GameEventFields::array({1, 2}));
  GameEvents::RemoveSink(first);
  GameEvent("unheard", "nobody listens");
  EXPECT_EQ(heard, (std::vector<std::string>{"death:soldier \"A\" died:{\"soldier\":\"A\",\"team\":2}", "second death",
                                             "scene:scene \"1\" loaded:{}", "odd:fields that are no object:{}"}));
}

}  // namespace
}  // namespace engine
