#pragma once
// Application-wide settings and calls. Back to the defaults below for every new world (with the
// other statics).
#include <string>

namespace engine {

class Application {
 public:
  // Frames per second the game asks for; -1 is the platform's default. Headless runs keep their
  // own fixed step, so this is state only.
  static int targetFrameRate;

  // Asks the application to end: the runner stops after the frame it was asked in.
  static void Quit();
  static bool quitRequested();

  // Opens an address in the device's browser. Nothing is launched here: the address is logged
  // ("Open URL: ...") and kept as the last one opened.
  static void OpenURL(const std::string& url);
  static const std::string& lastOpenedURL();

  // The platform pauses or resumes the application, or it gains or loses focus: every active
  // object of the loaded scenes gets the message "OnApplicationPause" (true when paused) or
  // "OnApplicationFocus" (true when focused).
  static void SetPaused(bool paused);
  static void SetFocus(bool focused);
};

}  // namespace engine
