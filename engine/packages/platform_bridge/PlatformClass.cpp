/*
 * Checks class and operation names against short fixed lists and appends accepted calls to one
 * list that all instances share. A rejected name throws before anything is recorded.
 */
#include "engine/packages/platform_bridge/PlatformClass.h"

#include "engine/device/Device.h"
#include "engine/scene/Statics.h"

namespace engine {
namespace {
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

KESTREL_STATICS(PlatformClass) { Calls().clear(); }

PlatformClass::PlatformClass(const std::string& name) : name_(name) {
  // The platform is tested first, so off Android even a known name throws.
  if (Device::platform() != RuntimePlatform::Android) throw PlatformError("no platform classes on this platform");
  if (name != kSupervisor && name != kProcessExecuter) throw PlatformError("no platform class " + name);
}

void PlatformClass::CallStatic(const std::string& method) const {
  if (method != "create" && method != "start" && method != "stop")
    throw PlatformError(name_ + " has no static operation " + method);
  Calls().push_back(name_ + "." + method);
}

const std::vector<std::string>& PlatformClass::calls() { return Calls(); }

}  // namespace engine
