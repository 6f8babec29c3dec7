#pragma once
// The running engine: loaded scenes, the frame lists, the scheduler of delayed calls and
// sequences, and the frame loop. One world is current at a time (the runner's, or a test's).
//
// One frame (Step):
//   1. a pending scene load completes: Awake of every new object, then OnEnable;
//   2. Start for components that are enabled on active objects and have not had one;
//   3. zero or more fixed steps: FixedUpdate, then the systems' physics step and contact callbacks;
//   4. the systems' input phase;
//   5. Update; then due delayed calls; then sequences whose waits are over;
//   6. the systems' after-update phase (animators, timelines, tweens, ad pump, audio state);
//   7. LateUpdate; then end-of-frame waits; then the systems' end-of-frame phase (preferences
//      commit); then destruction of what was destroyed this frame.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Sequence.h"

namespace engine {

// Where an engine system steps among the systems at each point of the frame above (fixed step,
// input, after Update, end of frame, scene unload). The points themselves keep their order; the
// phase orders the systems within each one, whatever order they were created in:
//   Input        the frame's input state (touches, keys, axes, the touch controls)
//   Scripts      services that carry on what the Update calls asked for (agents on the walkable mesh)
//   Animation    animators and clip players, with their events
//   IK           passes that bend the animated poses
//   Timelines    directors, which may override the animated poses
//   Physics      the physics step and its contact and trigger callbacks
//   LateScripts  what follows the game's frame: the preferences commit, bundle downloads
//   Rendering    state read by drawing and hearing: particles, trails, audio playback
// Systems of one phase step in the order they were created.
enum class SystemPhase : int { Input, Scripts, Animation, IK, Timelines, Physics, LateScripts, Rendering };

// An engine service that takes part in the frame (physics, input, animation, audio, prefs...).
class System {
 public:
  virtual ~System() = default;
  // Asked once, when the world takes the system in.
  virtual SystemPhase phase() const { return SystemPhase::Scripts; }
  virtual void FixedStep(float /*dt*/) {}   // after FixedUpdate calls, once per fixed step
  virtual void InputPhase() {}
  virtual void AfterUpdate() {}
  virtual void EndOfFrame() {}
  virtual void OnSceneUnloaded(Scene*) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  // Distinct for every world made in this program run (a fresh run for rate-limited logs).
  std::uint64_t serial() const { return serial_; }

  // Steps one frame of `unscaledDt` seconds.
  void Step(float unscaledDt);
  void StepFrames(int frames, float unscaledDt);
  void StepSeconds(float seconds, float unscaledDt);

  // Content root (scenes, prefabs, assets) and the build list read from content/build.json.
  void SetContentRoot(const std::filesystem::path& root);
  const std::filesystem::path& contentRoot() const;
  // Engine services that read content of their own whenever a world's content root is set,
  // including the one a world starts with (the layer names).
  using ContentRootHook = void (*)(const std::filesystem::path& root);
  static void AddContentRootHook(ContentRootHook hook);

  // Scenes.
  Scene* activeScene() const;
  Scene* CreateScene(const std::string& name, int buildIndex = -1);  // an empty loaded scene, made active when first
  // Loads a scene file now (no frame needed). Throws ContentError when the file is unreadable.
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  const std::vector<std::unique_ptr<Scene>>& scenes() const;
  Scene* dontDestroyOnLoadScene();
  // The template of content/prefabs/PATH.prefab.json, loaded once and kept outside every scene
  // (it never gets frame calls); null with a logged error when the file is missing.
  // Throws ContentError when the file is not valid JSON.
  GameObject* LoadPrefab(const std::string& contentPath);

  // Systems; a system is created on first use and lives as long as the world. Found through a
  // slot per system type, so a look-up costs the same however many systems there are.
  template <class S>
  S& GetSystem() {
    static_assert(std::is_base_of_v<System, S>, "GetSystem takes engine systems only");
    const std::size_t slot = SystemSlot<S>();
    if (slot < systemSlots_.size() && systemSlots_[slot]) return *static_cast<S*>(systemSlots_[slot]);
    return static_cast<S&>(AddSystem(slot, std::make_unique<S>()));
  }

  // Internal hooks used by GameObject, Component, Behaviour, SceneManager and the loaders.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  // Each system type gets its slot index the first time any world asks for it.
  static std::size_t NewSystemSlot();
  template <class S>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
  }
  System& AddSystem(std::size_t slot, std::unique_ptr<System> system);

  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<System>> systems_;  // by phase, then creation
  std::vector<System*> systemSlots_;              // by slot; null for types this world lacks
  // The positions of the passes over systems_ under way (nested when a pass unloads a scene), so
  // a system created during a pass neither repeats one already stepped nor is stepped twice.
  struct SystemCursor {
    std::size_t index;
    SystemCursor* outer;
  };
  SystemCursor* cursors_ = nullptr;
  std::uint64_t serial_ = 0;
  friend struct Impl;
};

// ---- object creation and destruction ----
// Deep copy of an object tree with its components; the copy's name ends in "(Clone)" and every
// Ref inside the copy that pointed into the original tree points into the copy.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* componentOfOriginal, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
  GameObject* copy = Instantiate(componentOfOriginal->gameObject(), position, rotation, parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
// Takes effect at the end of the frame, or after `delay` seconds of scaled time.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Object* object);

}  // namespace engine
