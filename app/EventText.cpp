/*
 * Formats one event object as a single line of text. EventText writes the clock columns, Details
 * picks the essentials by event type, and Value renders JSON values of any depth. OneLine runs
 * last, over the finished details, so a line break from any field ends up escaped.
 */
#include "app/EventText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

using OJson = nlohmann::ordered_json;

// Floats use the shortest digits that read back to the same double, so 100.0 prints "100"; lists
// and objects recurse, so [1.0, 2.5] prints "[1, 2.5]". Everything else is dumped as JSON, with
// invalid UTF-8 replaced instead of throwing.
std::string Value(const OJson& v) {
  if (v.is_number_float()) {
    // The shortest spelling of a double takes at most 24 characters, so the buffer cannot run out
    // and res.ec needs no check.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v.get<double>());
    return std::string(buf, res.ptr);
  }
  if (v.is_array() || v.is_object()) {
    const bool array = v.is_array();
    std::string out = array ? "[" : "{";
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it != v.begin()) out += ", ";
      // The key is dumped as a JSON string to get its quotes and escapes.
      if (!array) out += OJson(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
      out += Value(*it);
    }
    return out + (array ? "]" : "}");
  }
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The line stays one line whatever the text holds.
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// A position or rotation in a summary, to a thousandth (the JSON lines keep every digit).
std::string Triple(const OJson& v) {
  // Anything but three elements, such as the null that stands in for a missing field, is printed
  // as it is.
  if (!v.is_array() || v.size() != 3) return Value(v);
  auto near = [](const OJson& x) {
    if (!x.is_number()) return Value(x);
    // 1.23456 becomes 1234.56, rounds to 1235 and prints as 1.235.
    return Value(OJson(std::round(x.get<double>() * 1000) / 1000 + 0.0));  // + 0.0: no "-0"
  };
  // Appends, not a chain of +: g++ 12 at -O3 warns falsely about overlapping copies in the chain.
  std::string out = "(";
  out.append(near(v[0])).append(", ").append(near(v[1])).append(", ").append(near(v[2])).append(")");
  return out;
}

std::string InspectText(const OJson& e, bool filtered) {
  const std::string path = e.value("path", "");
  // One branch is an existing object and the other a temporary, so the expression yields a copy,
  // and the reference keeps that copy alive to the end of the function.
  const OJson& components = e.contains("components") ? e.at("components") : OJson::object();
  std::string out;
  if (filtered) {
    for (auto c = components.begin(); c != components.end(); ++c)
      for (auto f = c->begin(); f != c->end(); ++f) {
        if (!out.empty()) out += "; ";
        out += path + "." + c.key() + "." + f.key() + " = " + Value(f.value());
      }
    return out.empty() ? path + ": none of the fields" : out;
  }
  out = path + (e.value("active", false) ? "" : " (inactive)") + " at " + Triple(e.value("position", OJson())) +
        " rotation " + Triple(e.value("rotation", OJson())) + ": ";
  // The summary names the components by key and leaves their fields out.
  std::string names;
  for (auto c = components.begin(); c != components.end(); ++c) names += (names.empty() ? "" : ", ") + c.key();
  return out + (names.empty() ? "no components" : names);
}

std::string Details(const std::string& type, const OJson& e, bool filtered) {
  if (type == "log") return e.value("level", "") + ": " + e.value("text", "");
  if (type == "scene") return e.value("name", "");
  if (type == "game") return e.value("text", "");
  if (type == "pref") {
    // A missing value and a null one both read as "deleted".
    const OJson& v = e.contains("value") ? e.at("value") : OJson();
    return e.value("key", "") + (v.is_null() ? " deleted" : " = " + Value(v));
  }
  if (type == "inspect") return InspectText(e, filtered);
  if (type == "prefs") {
    std::string out;
    const OJson& values = e.contains("values") ? e.at("values") : OJson::object();
    for (auto it = values.begin(); it != values.end(); ++it)
      out += (out.empty() ? "" : ", ") + it.key() + " = " + Value(it.value());
    return out.empty() ? "(none)" : out;
  }
  if (type == "exit") return Value(e.value("code", OJson()));
  return "";
}

}  // namespace

std::string EventText(const OJson& event, bool filtered) {
  const std::string type = event.value("type", "");
  char clock[64];
  // Padding keeps the columns of successive lines aligned; snprintf cuts the prefix at 63
  // characters if a type name is very long.
  std::snprintf(clock, sizeof clock, "%8.3fs #%-6lld %-7s ", event.value("t", 0.0), event.value("frame", 0LL),
                type.c_str());
  return clock + OneLine(Details(type, event, filtered));
}

std::string ValueText(const OJson& value) { return Value(value); }

}  // namespace app
