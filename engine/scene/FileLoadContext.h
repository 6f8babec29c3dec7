#pragma once
// A load context for one content file: assets through the asset cache, errors naming the file.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldIO.h"

namespace engine {

class FileLoadContext : public LoadContext {
 public:
  explicit FileLoadContext(std::string file) : file_(std::move(file)) {}

  Object* LoadAsset(const std::string& contentPath, std::type_index type, const std::string& path) override {
    std::string error;
    Object* o = Assets::Load(contentPath, type, error);
    if (!o) Error(path, error);
    return o;
  }
  void Error(const std::string& path, const std::string& message) override {
    Log::Error(file_ + ": " + path + ": " + message);
  }

 protected:
  std::string file_;
};

}  // namespace engine
