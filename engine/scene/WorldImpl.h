#pragma once
// The world's internals, shared by the scene core's sources (not for game code).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/World.h"

namespace engine {

struct Invocation {
  Behaviour* owner = nullptr;  // null: cancelled
  const MethodInfo* info = nullptr;  // its name is the call's name: the registry keeps it
  double due = 0;
  long long frame = 0;  // frame it was scheduled in; never due in that same frame
  double repeat = 0;    // > 0 for InvokeRepeating
};

struct TimedDestroy {
  Ref<Object> target;
  double due = 0;
};

struct PendingLoad {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  AsyncOperation* op = nullptr;  // null for LoadScene
  long long frame = 0;           // frame of the request
  bool unload = false;
};

namespace detail {
// The one store of objects made while no world runs (GameObject::Create without a world).
Scene& OrphanStore();
// The registered type of `type`, registering an unnamed entry for types never described.
const TypeInfo* EnsureType(std::type_index type, unsigned frameCalls);
}  // namespace detail

struct World::Impl {
  explicit Impl(World* w) : self(w) {}

  // One frame-call list (Update, LateUpdate or FixedUpdate): creation order, iterated by index;
  // a removal leaves a hole, an addition during the loop waits until the loop is over.
  struct FrameList {
    int slot = 0;
    std::vector<Component*> items;
    std::vector<Component*> pending;
    bool iterating = false;
    std::size_t holes = 0;

    void Add(Component* c);
    void Remove(Component* c);
    void Compact();
    void EndIteration();
  };


  World* self;
  World* previous = nullptr;

  // ---- content ----
  std::filesystem::path contentRoot;
  bool buildLoaded = false;
  std::vector<std::string> buildList;
  const std::vector<std::string>& BuildList();
  std::filesystem::path SceneFile(const std::string& name) const;
  std::filesystem::path PrefabFile(const std::string& path) const;

  // ---- scenes and objects ----
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> templates;
  std::map<std::string, GameObject*> prefabs;
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> assets;
  int suppressLifecycle = 0;  // > 0 while a loader or Instantiate builds objects

  Scene& Templates();
  Scene& Persistent();
  Scene* ActiveOrNew();
  static bool IsLive(const GameObject* go);
  // Raw hierarchy edits for loaders and Instantiate (no scene moves, no lifecycle calls).
  static void Link(Transform* child, Transform* parent);
  static void Hide(Scene& s) {
    s.hidden_ = true;
    s.loaded_ = false;
  }
  static void SetActiveFlag(GameObject* go, bool active) { go->activeSelf_ = active; }
  GameObject* NewObject(const std::string& name, Scene* scene);
  void MoveToScene(GameObject* root, Scene* scene);

  // ---- lifecycle ----
  FrameList lists[3];
  std::vector<Component*> startQueue;
  std::vector<Component*> startScratch;
  Component* Attach(GameObject* go, std::unique_ptr<Component> c);
  void Activate(const std::vector<GameObject*>& objects);    // became active in the hierarchy
  void Deactivate(const std::vector<GameObject*>& objects);  // became inactive
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void BehaviourEnabledChanged(Behaviour* b);
  void RunStart(Component* c);
  void RunStarts();
  template <int Slot>
  void RunList();
  void RemoveFromWorld(Component* c);

  // ---- destruction ----
  std::vector<Ref<Object>> destroyQueue;
  std::vector<TimedDestroy> timedDestroys;
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::vector<std::unique_ptr<Scene>> deadScenes;
  std::vector<GameObject*> withDeadComponents;
  bool sweepObjects = false;
  void Destroy(Object* o, float delay);
  void DestroyNow(Object* o);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void KillTree(const std::vector<GameObject*>& tree, bool callbacks);
  void UnloadScene(Scene* scene);
  void Sweep();

  // ---- delayed calls ----
  std::vector<Invocation> invokes;
  std::size_t invokeHoles = 0;
  std::string methodKey;  // reused to look a name up, so its storage stays
  void Invoke(Behaviour* b, std::string_view method, float delay, float repeat);
  void CancelInvoke(Behaviour* b, const std::string_view* method);  // null: every name
  bool IsInvoking(const Behaviour* b, const std::string_view* method) const;
  void RunInvokes();

  // ---- sequences ----
  std::vector<CoroutineHandle> routines;  // the runs going on; an ended run leaves a hole
  int routinePasses = 0;
  CoroutineHandle StartRoutine(Behaviour* owner, Sequence::Handle h, const std::string& name, Coroutine* parent);
  void Resume(Coroutine* co);
  void Finish(Coroutine* co, bool natural);
  void Stop(Coroutine* co);
  void StopRoutines(const Behaviour* owner, const std::string* name);
  void RunRoutines(WaitKind phase);
  void CompactRoutines();

  // ---- scene loading ----
  std::vector<PendingLoad> loads;
  std::vector<std::unique_ptr<AsyncOperation>> operations;
  std::map<int, SceneManager::LoadedCallback> loadedCallbacks;
  int nextCallbackToken = 1;
  Scene* LoadScene(const std::string& name, LoadSceneMode mode);
  GameObject* LoadPrefab(const std::string& path, std::string& error);
  // A prefab file named by its own path (a content bundle's asset), cached under `key`.
  GameObject* LoadPrefabFile(const std::filesystem::path& file, const std::string& key, std::string& error);
  bool QueueLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* op);
  void RunLoads();
  void SceneLoaded(Scene* scene, LoadSceneMode mode);
  int BuildIndexOf(const std::string& name);

  // ---- clocks ----
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double sinceLevelLoad = 0;
  long long frame = 0;
  long long fixedStep = 0;
  bool inEndOfFrame = false;
  bool stepping = false;

  void Step(float unscaledDt);
  template <class F>
  void ForSystems(const char* phase, F&& fn);
  void Shutdown();
};

inline World::Impl* CurrentImpl() {
  World* w = World::Current();
  return w ? &w->impl() : nullptr;
}

}  // namespace engine
