// Readers of the audio assets:
//   content/<path>.clip.json   { "length": 0.8 }                       (the name is the file's)
//   content/<path>.mixer.json  { "groups": [...], "parameters": { "MusicVol": 0 } }
#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string(), "", "cannot open the file");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file.string(), "", e.what());
  }
}

std::unique_ptr<Object> ReadClip(const std::filesystem::path& file, const std::string& name) {
  const nlohmann::json j = ReadJson(file);
  if (!j.is_object()) throw ContentError(file.string(), "", "expected an object");
  auto it = j.find("length");
  if (it == j.end() || !it->is_number() || it->get<double>() < 0)
    throw ContentError(file.string(), "length", "expected a length in seconds (0 or more)");
  return std::make_unique<AudioClip>(name, it->get<float>());
}

std::unique_ptr<Object> ReadMixer(const std::filesystem::path& file, const std::string&) {
  const nlohmann::json j = ReadJson(file);
  if (!j.is_object()) throw ContentError(file.string(), "", "expected an object");
  auto mixer = std::make_unique<AudioMixer>();
  if (auto g = j.find("groups"); g != j.end()) {
    if (!g->is_array()) throw ContentError(file.string(), "groups", "expected an array of names");
    for (size_t i = 0; i < g->size(); ++i) {
      if (!(*g)[i].is_string())
        throw ContentError(file.string(), "groups[" + std::to_string(i) + "]", "expected a name");
      mixer->AddGroup((*g)[i].get<std::string>());
    }
  }
  if (auto p = j.find("parameters"); p != j.end()) {
    if (!p->is_object()) throw ContentError(file.string(), "parameters", "expected an object of numbers");
    for (auto it = p->begin(); it != p->end(); ++it) {
      if (!it->is_number()) throw ContentError(file.string(), "parameters." + it.key(), "expected a number");
      mixer->ExposeParameter(it.key(), it->get<float>());
    }
  }
  return mixer;
}

const bool kRegistered = [] {
  Resources::RegisterLoader(typeid(AudioClip), {".clip.json"}, &ReadClip);
  Resources::RegisterLoader(typeid(AudioMixer), {".mixer.json"}, &ReadMixer);
  return true;
}();

}  // namespace
}  // namespace engine
