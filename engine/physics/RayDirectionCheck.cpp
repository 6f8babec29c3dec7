/*
 * Checks that a direction is finite before normalising it, and re-arms the warning on success, so
 * an unbroken run of bad directions logs one line.
 */
#include "engine/physics/RayDirectionCheck.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool RayDirectionCheck::Usable(const Vector3& direction) {
  const bool finite = std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
  if (finite && Normalized(direction) != Vector3(0)) {
    warned_ = false;
    return true;
  }
  if (!warned_) Log::Warning(caller_ + ": no look direction");
  warned_ = true;
  return false;
}

}  // namespace engine
