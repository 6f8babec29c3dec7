#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code dereferences a reference whose target is gone (or was never set).
// The callback guard catches it, logs it and goes on, as the original engine did.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Bad content (scene files, prefabs, scripts): names the file and the JSON path.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, const std::string& message)
      : std::runtime_error(file + ": " + path + ": " + message), file(std::move(file)), path(std::move(path)) {}
  std::string file;
  std::string path;
};

}  // namespace engine
