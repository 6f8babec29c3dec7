#pragma once
// Scenes by name and by build index (content/build.json), synchronous, asynchronous and additive.
// A load completes at the start of a later frame (step 1 of the frame loop).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress = 0;                 // 0..0.9 while loading, 1 when done
  bool isDone = false;
  bool allowSceneActivation = true;   // false holds the load at progress 0.9
  std::function<void(AsyncOperation*)> completed;
};

class SceneManager {
 public:
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation* LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation* LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation* UnloadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  static int sceneCountInBuildSettings();
  static std::string SceneNameAtBuildIndex(int index);  // empty when out of range

  // Called after a scene finished loading (after the Awake and OnEnable calls of its objects).
  using LoadedCallback = std::function<void(Scene*, LoadSceneMode)>;
  static int AddSceneLoaded(LoadedCallback cb);
  static void RemoveSceneLoaded(int token);
};

}  // namespace engine
