// Readers of the audio assets:
//   content/<path>.clip.json   { "length": 0.8 }                       (the name is the file's)
//   content/<path>.mixer.json  { "groups": [...], "parameters": { "MusicVol": 0 } }
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

// Every asset in these loaders goes through the shared content reader, so size, depth and number
// limits hold before the checks below look at the tree.
nlohmann::json ReadJson(const std::filesystem::path& file) { return ReadJsonFile(file); }

// The JSON holds no name, so the caller passes the one taken from the asset path. Keys other than
// "length" are ignored.
std::unique_ptr<Object> ReadClipFile(const std::filesystem::path& file, const std::string& name) {
  const nlohmann::json j = ReadJson(file);
  if (!j.is_object()) throw ContentError(file.string(), "(root)", "expected an object");
  auto it = j.find("length");
  // The number test comes before get, which would throw the library's own type error on a string.
  // Zero is accepted, a negative length is not.
  if (it == j.end() || !it->is_number() || it->get<double>() < 0)
    throw ContentError(file.string(), "length", "expected a length in seconds (0 or more)");
  return std::make_unique<AudioClip>(name, it->get<float>());
}

std::unique_ptr<Object> ReadMixerFile(const std::filesystem::path& file) {
  const nlohmann::json j = ReadJson(file);
  // find on an array merely reports the key as absent, so without this test a root array would
  // load as an empty mixer.
  if (!j.is_object()) throw ContentError(file.string(), "(root)", "expected an object");
  auto mixer = std::make_unique<AudioMixer>();
  // Both keys are optional: an empty object gives a mixer without groups or parameters.
  if (auto g = j.find("groups"); g != j.end()) {
    if (!g->is_array()) throw ContentError(file.string(), "groups", "expected an array of names");
    // Counted by index so that an error can name the entry, for example "groups[1]" for ["Master",
    // 5].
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

// Loaders of the asset registry: a content error becomes the load's error, never a crash.
template <class F>
Object* Guard(F&& read, std::string& error) {
  try {
    // Ownership leaves the unique_ptr here and passes to the caller as a raw pointer; after an
    // exception nothing is left to release.
    return read().release();
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// The constant exists for its initialiser: running the lambda registers the loaders and extensions
// during static initialisation.
const bool kRegistered = [] {
  Assets::RegisterLoader(typeid(AudioClip), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".clip.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no audio clip " + file.string();
      return nullptr;
    }
    // The name comes from the asset path, not the file: "audio/shot" gives "shot", whereas the
    // file is "shot.clip.json".
    return Guard([&] { return ReadClipFile(file, std::filesystem::path(path).filename().string()); }, error);
  });
  Assets::RegisterLoader(typeid(AudioMixer), [](const std::string& path, std::string& error) -> Object* {
    const auto file = Assets::File(path + ".mixer.json");
    if (!std::filesystem::is_regular_file(file)) {
      error = "no audio mixer " + file.string();
      return nullptr;
    }
    return Guard([&] { return ReadMixerFile(file); }, error);
  });
  Resources::RegisterExtensions(typeid(AudioClip), {".clip.json"});
  Resources::RegisterExtensions(typeid(AudioMixer), {".mixer.json"});
  return true;
}();

}  // namespace
}  // namespace engine
