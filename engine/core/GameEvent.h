#pragma once
// The story of a run, for whoever watches it (the runner prints each as one event line): a
// soldier's death, the player's damage, a level's end, a scene load. Each has a short kind, one
// readable sentence and the plain facts behind it. Without a listener they go nowhere.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using GameEventFields = nlohmann::ordered_json;  // an object of plain values
using GameEventSink = std::function<void(const std::string& kind, const std::string& text, const GameEventFields&)>;

void GameEvent(const std::string& kind, const std::string& text, const GameEventFields& fields = GameEventFields::object());

class GameEvents {
 public:
  // Returns a token for RemoveSink.
  static int AddSink(GameEventSink sink);
  static void RemoveSink(int token);
  // Whether anyone watches: a caller on a frequent path builds its text only then.
  static bool Listening();
};

}  // namespace engine
