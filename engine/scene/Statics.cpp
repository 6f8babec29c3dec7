#include "engine/scene/Statics.h"

#include <vector>

#include "engine/scene/Guard.h"

namespace engine {
namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void Statics::Register(void (*reset)()) {
  if (reset) Resets().push_back(reset);
}

void Statics::ResetAll() {
  for (auto* reset : Resets()) Guarded(nullptr, "statics reset", reset);
}

}  // namespace engine
