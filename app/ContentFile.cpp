#include "app/ContentFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Errors.h"

namespace app {

nlohmann::json ReadJsonFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::ContentError(file, kRootPath, "cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message starts with its own tag; keep the part after it.
    std::string what = e.what();
    if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    throw engine::ContentError(file, kRootPath, "invalid JSON: " + what);
  }
}

}  // namespace app
