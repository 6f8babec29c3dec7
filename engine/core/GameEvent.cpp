/*
 * Keeps one list of listeners for the whole process and calls them in the order they were added.
 */
#include "engine/core/GameEvent.h"

#include <map>

namespace engine {
namespace {

struct SinkList {
  std::map<int, GameEventSink> sinks;
  int next = 1;
};
// Built on first use, so a sink can be added even during static initialisation.
SinkList& Sinks() {
  static SinkList s;
  return s;
}

}  // namespace

void GameEvent(const std::string& kind, const std::string& text, const GameEventFields& fields) {
  if (Sinks().sinks.empty()) return;
  // Copy: a sink may remove itself while we iterate.
  auto sinks = Sinks().sinks;
  // Fields that are no JSON object, null for instance, reach the sinks as an empty object.
  const GameEventFields& facts = fields.is_object() ? fields : GameEventFields::object();
  for (auto& [token, sink] : sinks) sink(kind, text, facts);
}

int GameEvents::AddSink(GameEventSink sink) {
  auto& s = Sinks();
  const int token = s.next++;
  s.sinks[token] = std::move(sink);
  return token;
}

void GameEvents::RemoveSink(int token) { Sinks().sinks.erase(token); }

bool GameEvents::Listening() { return !Sinks().sinks.empty(); }

}  // namespace engine
