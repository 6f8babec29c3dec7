#pragma once
// Application-wide settings. Back to the defaults below for every new world (with the other
// statics).
namespace engine {

class Application {
 public:
  // Frames per second the game asks for; -1 is the platform's default. Headless runs keep their
  // own fixed step, so this is state only.
  static int targetFrameRate;
};

}  // namespace engine
