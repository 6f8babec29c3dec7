#include "engine/render/Screen.h"

#include "engine/scene/Statics.h"

namespace engine {

int Screen::width = 1920;
int Screen::height = 1080;

KESTREL_STATICS(Screen) {
  Screen::width = 1920;
  Screen::height = 1080;
}

}  // namespace engine
