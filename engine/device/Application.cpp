/*
 * Keeps the frame rate, the quit flag and the last opened address as process-wide state that the
 * statics reset restores, and turns a pause or focus change into a message broadcast from the root
 * objects of the current world.
 */
#include "engine/device/Application.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace engine {

int Application::targetFrameRate = -1;

namespace {
bool quit_requested = false;
std::string last_url;
}  // namespace

void Application::Quit() {
  if (!quit_requested) Log::Info("Application quit requested");
  quit_requested = true;
}

bool Application::quitRequested() { return quit_requested; }

void Application::OpenURL(const std::string& url) {
  last_url = url;
  Log::Info("Open URL: " + url);
}

const std::string& Application::lastOpenedURL() { return last_url; }

namespace {
void Tell(const char* message, bool value) {
  World* w = World::Current();
  if (!w) return;
  // Roots are collected before any message goes out, because a handler may change the scenes being
  // walked; the check in the last loop skips a root that is gone by its turn.
  std::vector<Ref<GameObject>> roots;
  for (const auto& scene : w->scenes())
    if (scene && scene->isLoaded())
      for (GameObject* root : scene->GetRootGameObjects()) roots.emplace_back(root);
  if (Scene* kept = w->dontDestroyOnLoadScene())
    for (GameObject* root : kept->GetRootGameObjects()) roots.emplace_back(root);
  for (auto& root : roots)
    if (root) root->BroadcastMessage(message, Value(value));
}
}  // namespace

void Application::SetPaused(bool paused) { Tell("OnApplicationPause", paused); }
void Application::SetFocus(bool focused) { Tell("OnApplicationFocus", focused); }

KESTREL_STATICS(Application) {
  Application::targetFrameRate = -1;
  quit_requested = false;
  last_url.clear();
}

}  // namespace engine
