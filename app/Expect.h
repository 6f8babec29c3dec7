#pragma once
// The expect step: reads one field (through the reflection the inspect step uses) or the active
// state of one object and compares it with the step. A failure is one error line naming the step,
// what was expected and what was found.
#include "app/Script.h"

namespace engine {
class World;
}

namespace app {

// True when the expectation holds; otherwise writes the error line.
bool CheckExpect(engine::World& world, const Step& step);

}  // namespace app
