#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Reader reader;
  Resources::Fetch fetch;
};

struct Cached {
  std::unique_ptr<Object> object;
  std::filesystem::file_time_type mtime;
  std::uintmax_t size = 0;
};

struct State {
  std::map<std::type_index, LoaderEntry> loaders;
  std::map<std::pair<std::type_index, std::string>, Cached> cache;
};

State& S() {
  static State s;
  return s;
}

std::unique_ptr<Object> ReadText(const std::filesystem::path& file, const std::string&) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  auto asset = std::make_unique<TextAsset>();
  asset->text = ss.str();
  if (asset->text.rfind("\xEF\xBB\xBF", 0) == 0) asset->text.erase(0, 3);
  return asset;
}

const bool kLoaders = [] {
  Resources::RegisterLoader(typeid(TextAsset), {".txt"}, &ReadText);
  // A sprite resource needs a descriptor or a picture; the sprite library keeps the object.
  Resources::RegisterExternal(typeid(Sprite), {".sprite.json", ".png"}, [](const std::string& contentPath) -> Object* {
    SpriteLibrary* library = SpriteLibrary::Get();
    return library ? library->Load(Resources::ContentRoot(), contentPath) : nullptr;
  });
  return true;
}();

}  // namespace

KESTREL_STATICS(Resources) { Resources::UnloadAll(); }

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Reader reader) {
  S().loaders[type] = LoaderEntry{std::move(extensions), std::move(reader), nullptr};
}

void Resources::RegisterExternal(std::type_index type, std::vector<std::string> extensions, Fetch fetch) {
  S().loaders[type] = LoaderEntry{std::move(extensions), nullptr, std::move(fetch)};
}

std::filesystem::path Resources::ContentRoot() {
  if (World* w = World::Current()) {
    if (!w->contentRoot().empty()) return w->contentRoot();
  }
  return KESTREL_CONTENT_DIR;
}

void Resources::UnloadAll() { S().cache.clear(); }

Object* Resources::Load(const std::string& path, std::type_index type) {
  auto& s = S();
  auto lit = s.loaders.find(type);
  if (lit == s.loaders.end() || path.empty()) return nullptr;
  const std::filesystem::path root = ContentRoot();
  for (const std::string& ext : lit->second.extensions) {
    std::filesystem::path file = root / (path + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (lit->second.fetch) {
      try {
        return lit->second.fetch(path);
      } catch (const std::exception& e) {
        Log::Error("Resource '" + path + "' (" + file.string() + ") cannot be read: " + e.what());
        return nullptr;
      }
    }
    const auto mtime = std::filesystem::last_write_time(file, ec);
    const auto size = std::filesystem::file_size(file, ec);
    const auto key = std::make_pair(type, file.string());
    auto cit = s.cache.find(key);
    if (cit != s.cache.end() && cit->second.object && cit->second.mtime == mtime && cit->second.size == size) {
      return cit->second.object.get();
    }
    std::unique_ptr<Object> loaded;
    try {
      loaded = lit->second.reader(file, std::filesystem::path(path).filename().string());
    } catch (const std::exception& e) {
      Log::Error("Resource '" + path + "' (" + file.string() + ") cannot be read: " + e.what());
      return nullptr;
    }
    if (!loaded) return nullptr;
    loaded->SetName(std::filesystem::path(path).filename().string());
    Cached& c = s.cache[key];
    c.object = std::move(loaded);
    c.mtime = mtime;
    c.size = size;
    return c.object.get();
  }
  return nullptr;
}

}  // namespace engine
