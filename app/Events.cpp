/*
 * Builds event objects and writes each as one line, in JSON or as text. The public methods pack
 * their own fields and hand them to Write, which adds the type and the clock last given to
 * SetClock, so the clock has to be moved on before a frame's events are logged. Values that may
 * hold engine floats pass through TidyFloats first.
 */
#include "app/Events.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/EventText.h"

namespace app {

using OJson = nlohmann::ordered_json;

namespace {

// Only a double that is exactly a float is respelled: 0.10000000149011612 prints as the float
// "0.1" and is parsed back as the double 0.1. A double with more precision than a float is
// returned unchanged.
double ShortestFloat(double d) {
  float f = static_cast<float>(d);
  if (!std::isfinite(d) || static_cast<double>(f) != d) return d;
  char buf[64];
  // The last byte is held back for the terminator that strtod needs.
  auto res = std::to_chars(buf, buf + sizeof buf - 1, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace

OJson TidyFloats(const OJson& j) {
  if (j.is_number_float()) return ShortestFloat(j.get<double>());
  if (j.is_array()) {
    OJson a = OJson::array();
    for (const auto& e : j) a.push_back(TidyFloats(e));
    return a;
  }
  if (j.is_object()) {
    // The keys are already unique: append rather than look each one up (a linear search).
    OJson o = OJson::object();
    // The ordered object is a vector of pairs underneath, so appending also keeps the key order.
    auto& entries = o.get_ref<OJson::object_t&>();
    entries.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) entries.emplace_back(it.key(), TidyFloats(it.value()));
    return o;
  }
  return j;
}

// Type, time and frame are set first so that they open the line. A field with one of those names
// would replace the value there.
void EventLog::Write(const char* type, const OJson& fields, bool filtered) {
  if (!out_) return;
  OJson e = OJson::object();
  e["type"] = type;
  // Microseconds are plenty, and keep 1/60 steps from printing 17 digits.
  e["t"] = std::round(t_ * 1e6) / 1e6;
  e["frame"] = frame_;
  for (auto it = fields.begin(); it != fields.end(); ++it) e[it.key()] = it.value();
  if (format_ == EventFormat::Text)
    *out_ << EventText(e, filtered) << '\n';
  else  // log text from game code may hold bytes that are not UTF-8; replace them rather than fail
    *out_ << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing each line lets a reader follow the run live and keeps the events written before a
  // crash.
  out_->flush();
}

void EventLog::Log(const char* level, const std::string& text) { Write("log", OJson{{"level", level}, {"text", text}}); }

void EventLog::Scene(const std::string& name) { Write("scene", OJson{{"name", name}}); }

void EventLog::Pref(const std::string& key, const nlohmann::json& value) {
  OJson f = OJson::object();
  f["key"] = key;
  f["value"] = TidyFloats(OJson(value));
  Write("pref", f);
}

void EventLog::Inspect(const OJson& body, bool filtered) { Write("inspect", TidyFloats(body), filtered); }

void EventLog::Prefs(const nlohmann::json& values) {
  OJson f = OJson::object();
  f["values"] = TidyFloats(OJson(values));
  Write("prefs", f);
}

void EventLog::Game(const std::string& kind, const std::string& text, const OJson& fields) {
  OJson f = OJson::object();
  f["kind"] = kind;
  f["text"] = text;
  // Anything that is not an object becomes an empty one, so "fields" is an object in each game
  // event.
  f["fields"] = TidyFloats(fields.is_object() ? fields : OJson::object());
  Write("game", f);
}

void EventLog::Exit(int code) { Write("exit", OJson{{"code", code}}); }

}  // namespace app
