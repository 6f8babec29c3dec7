/*
 * Passes straight through to the engine's reader, so its exceptions reach the caller.
 */
#include "app/ContentFile.h"

#include "engine/core/ContentFile.h"

namespace app {

nlohmann::json ReadJsonFile(const std::string& file) { return engine::ReadJsonFile(file); }

}  // namespace app
