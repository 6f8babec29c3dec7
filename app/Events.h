#pragma once
// Event lines: one JSON object a line, each with "type", "t" (unscaled seconds) and "frame";
// or, for people, one short line of text each.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

enum class EventFormat { Json, Text };

class EventLog {
 public:
  // A null stream drops every event.
  explicit EventLog(std::ostream* out, EventFormat format = EventFormat::Json) : out_(out), format_(format) {}

  void SetClock(double t, long long frame) {
    t_ = t;
    frame_ = frame;
  }
  double t() const { return t_; }
  long long frame() const { return frame_; }

  void Log(const char* level, const std::string& text);
  void Scene(const std::string& name);
  void Pref(const std::string& key, const nlohmann::json& value);
  // `body` holds the fields after type, t and frame (path, active, position, ...); `filtered`
  // when it holds only the fields a filter named.
  void Inspect(const nlohmann::ordered_json& body, bool filtered = false);
  void Prefs(const nlohmann::json& values);
  // A step of the run's story: what kind, one sentence for people and the facts behind it.
  void Game(const std::string& kind, const std::string& text, const nlohmann::ordered_json& fields);
  void Exit(int code);

 private:
  void Write(const char* type, const nlohmann::ordered_json& fields, bool filtered = false);
  std::ostream* out_;
  EventFormat format_;
  double t_ = 0;
  long long frame_ = 0;
};

// Floats of the engine come out as doubles; give each its shortest float spelling (0.1, not
// 0.10000000149011612) so event lines stay readable. Other numbers are left as they are.
nlohmann::ordered_json TidyFloats(const nlohmann::ordered_json& j);

}  // namespace app
