#include "engine/device/Application.h"

#include "engine/scene/Statics.h"

namespace engine {

int Application::targetFrameRate = -1;

KESTREL_STATICS(Application) { Application::targetFrameRate = -1; }

}  // namespace engine
