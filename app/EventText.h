#pragma once
// Event lines for people: one short line each, time, frame, kind and the essentials.
//   "   2.500s #150    inspect FPS Player.FPSPlayer.hitPoints = 75"
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// `event` is a whole event as the JSON lines carry it (type, t, frame, ...). An inspect with
// `filtered` prints its fields as `path.Type.field = value`; without, a summary of the object.
std::string EventText(const nlohmann::ordered_json& event, bool filtered);

// A value as a person reads it: JSON (strings quoted), numbers in their shortest spelling (100,
// not 100.0), lists and objects spaced for reading.
std::string ValueText(const nlohmann::ordered_json& value);

}  // namespace app
