#pragma once
// Reading JSON content files with errors that name the file and the JSON path.
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The JSON path of a whole document.
inline constexpr const char* kRootPath = "(root)";

// The engine's content reader (size cap, regular files only, depth bound); throws
// engine::ContentError when the file cannot be read or is not valid JSON.
nlohmann::json ReadJsonFile(const std::string& file);

}  // namespace app
