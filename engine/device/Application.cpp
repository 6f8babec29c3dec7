/*
 * Records what the game asks of its host, a quit, an address or a frame rate, for others to read;
 * the statics reset clears all three.
 */
#include "engine/device/Application.h"

#include "engine/core/Log.h"
#include "engine/scene/Statics.h"

namespace engine {

int Application::targetFrameRate = -1;

namespace {
bool quit_requested = false;
std::string last_url;
}  // namespace

void Application::Quit() {
  // Repeated requests are logged once until the reset.
  if (!quit_requested) Log::Info("Application quit requested");
  quit_requested = true;
}

bool Application::quitRequested() { return quit_requested; }

void Application::OpenURL(const std::string& url) {
  last_url = url;
  Log::Info("Open URL: " + url);
}

const std::string& Application::lastOpenedURL() { return last_url; }

KESTREL_STATICS(Application) {
  Application::targetFrameRate = -1;
  quit_requested = false;
  last_url.clear();
}

}  // namespace engine
