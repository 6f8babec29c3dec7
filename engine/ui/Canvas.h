#pragma once
// The root of a UI tree; disabling it hides everything below.
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Behaviour {};

}  // namespace engine
