#include "engine/scene/Statics.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Guard.h"

namespace engine {
namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

// Every run and every test starts from the same random sequence unless it seeds one. The core
// cannot register this itself: it knows nothing of the statics.
KESTREL_STATICS(Random) { Random::InitState(Random::kDefaultSeed); }

void Statics::Register(void (*reset)()) {
  if (reset) Resets().push_back(reset);
}

void Statics::ResetAll() {
  for (auto* reset : Resets()) Guarded(nullptr, "statics reset", reset);
}

}  // namespace engine
