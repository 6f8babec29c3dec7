/*
 * Queues scene loads and unloads on the current world and carries them out in later frames. The
 * public load and unload calls only check the request and append it to the world's `loads`, so the
 * set of scenes is unchanged when they return. RunLoads empties that queue and does the work, and
 * for an asynchronous request it also advances and completes the AsyncOperation. The queries read
 * the current world directly and give an empty result when there is none.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/WorldImpl.h"

namespace engine {
namespace {
World::Impl* Need(const char* what) {
  World::Impl* impl = CurrentImpl();
  if (!impl) Log::Error(std::string("SceneManager.") + what + ": no world is running");
  return impl;
}

void Complete(AsyncOperation* op) {
  if (!op) return;
  // The fields are set before the callback runs, so it sees a finished operation.
  op->progress = 1;
  op->isDone = true;
  if (op->completed) Guarded(nullptr, "AsyncOperation.completed", [op] { op->completed(op); });
}
}  // namespace

// Checks only that the file exists; its content is first read when RunLoads loads the scene. `op`
// is null for a synchronous request.
bool World::Impl::QueueLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* op) {
  std::error_code ec;
  auto file = SceneFile(name);
  if (name.empty() || !std::filesystem::exists(file, ec)) {
    Log::Error("SceneManager: scene \"" + name + "\" cannot be loaded: no file " + file.lexically_normal().string());
    return false;
  }
  loads.push_back({name, mode, op, frame, false});
  return true;
}

// Loads finish at the start of a later frame; an asynchronous one reports progress first
// (0.3, 0.6, 0.9) and finishes the frame after, unless its activation is held.
void World::Impl::RunLoads() {
  if (loads.empty()) return;
  std::vector<PendingLoad> batch;
  // Taken out of `loads` first, because loading a scene runs code that may queue further requests.
  // Those land in the emptied queue, and at the end the ones still waiting go back in front of
  // them.
  batch.swap(loads);
  std::vector<PendingLoad> waiting;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    PendingLoad p = batch[i];
    long long elapsed = frame - p.frame;
    if (elapsed < 1) {
      waiting.push_back(p);
      continue;
    }
    if (p.unload) {
      // Looked up again by name, since the scene may have gone since the request; the operation
      // completes either way.
      if (Scene* s = SceneManager::GetSceneByName(p.name)) UnloadScene(s);
      Complete(p.op);
      continue;
    }
    if (!p.op) {
      LoadScene(p.name, p.mode);
      continue;
    }
    // Queued in frame 10, a load shows 0.3, 0.6 and 0.9 in frames 11 to 13 and finishes in frame
    // 14. If activation is held, min keeps progress at 0.9 until it is allowed.
    p.op->progress = std::min(0.9f, 0.3f * static_cast<float>(elapsed));
    if (elapsed >= 4 && p.op->allowSceneActivation) {
      LoadScene(p.name, p.mode);
      Complete(p.op);
    } else {
      waiting.push_back(p);
    }
  }
  loads.insert(loads.begin(), waiting.begin(), waiting.end());
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (auto* impl = Need("LoadScene")) impl->QueueLoad(name, mode, nullptr);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string name = SceneNameAtBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("SceneManager.LoadScene: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(name, mode);
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto* impl = Need("LoadSceneAsync");
  if (!impl) return nullptr;
  impl->operations.push_back(std::make_unique<AsyncOperation>());
  // The world owns the operation through a unique_ptr, so the pointer stays valid when
  // `operations` grows.
  AsyncOperation* op = impl->operations.back().get();
  // A scene that cannot load gives an operation that is over at once, with nothing loaded.
  if (!impl->QueueLoad(name, mode, op)) op->isDone = true;
  return op;
}

AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = SceneNameAtBuildIndex(buildIndex);
  if (name.empty()) Log::Error("SceneManager.LoadSceneAsync: no scene at build index " + std::to_string(buildIndex));
  // With a bad index the empty name is refused by QueueLoad, so while a world is running the
  // caller gets a finished operation and not null.
  return LoadSceneAsync(name, mode);
}

AsyncOperation* SceneManager::UnloadSceneAsync(const std::string& name) {
  auto* impl = Need("UnloadSceneAsync");
  if (!impl) return nullptr;
  impl->operations.push_back(std::make_unique<AsyncOperation>());
  AsyncOperation* op = impl->operations.back().get();
  if (!GetSceneByName(name)) {
    Log::Error("SceneManager.UnloadSceneAsync: no loaded scene \"" + name + "\"");
    op->isDone = true;
    return op;
  }
  impl->loads.push_back({name, LoadSceneMode::Additive, op, impl->frame, true});
  return op;
}

Scene* SceneManager::GetActiveScene() {
  auto* impl = CurrentImpl();
  return impl ? impl->active : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  auto* impl = CurrentImpl();
  if (!impl || !scene || !scene->isLoaded()) return false;
  // Accepts only a scene in the current world's list, so one from another world is refused.
  for (auto& s : impl->scenes)
    if (s.get() == scene) {
      impl->active = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  auto* impl = CurrentImpl();
  if (!impl) return nullptr;
  for (auto& s : impl->scenes)
    if (s->isLoaded() && s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() {
  auto* impl = CurrentImpl();
  return impl ? static_cast<int>(impl->scenes.size()) : 0;
}

int SceneManager::sceneCountInBuildSettings() {
  auto* impl = CurrentImpl();
  return impl ? static_cast<int>(impl->BuildList().size()) : 0;
}

std::string SceneManager::SceneNameAtBuildIndex(int index) {
  auto* impl = CurrentImpl();
  if (!impl) return {};
  const auto& list = impl->BuildList();
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(index)];
}

int SceneManager::AddSceneLoaded(LoadedCallback cb) {
  auto* impl = Need("AddSceneLoaded");
  if (!impl) return 0;
  int token = impl->nextCallbackToken++;
  impl->loadedCallbacks[token] = std::move(cb);
  return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
  if (auto* impl = CurrentImpl()) impl->loadedCallbacks.erase(token);
}

}  // namespace engine
