#pragma once
// Small look-and-sound helpers that level and menu scenes put on their objects: a fade from black,
// a sliding arrow hint, a scrolling texture, distance culling of combined meshes around the
// player and a frame-time sampler. Each runs on the engine's own frame calls.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Renderer;
}  // namespace engine

namespace game {

// Fades its image from black each time it is enabled, then hides its own object.
class CameraFade : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fadeImage;
  float fadeDuration = 1.5f;

  void OnEnable() override;
  engine::Sequence FadeFromBlack();
};

// Five arrows in a row that slide one by one into the last and fan out again, step by step.
class ArrowHandling : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Arrows;
  float FrameWait = 0;
  bool InLoop = false;

  void Start() override;
  engine::Sequence ArrowAnimation();
};

// Scrolls the main texture of a renderer's material diagonally.
class SideScrolling : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> bgRend;
  float bgSpeed = 0;

  void Update() override;
};

// Draws the combined meshes only within 90 units of the player; those under "Static" stay as set.
class LackFixer : public engine::Behaviour {
 public:
  static engine::Ref<LackFixer> Instance;

  std::vector<engine::Ref<engine::GameObject>> CombineObjs;
  engine::Ref<engine::GameObject> Player;
  bool RunLackFixer = false;
  bool DestroyObj = false;

  void Awake() override;
  void Update() override;
};

// Records the first frame times of a run, then removes its object.
class AverageFrameRateInCurrentDevice : public engine::Behaviour {
 public:
  int FrameLength = 200;
  std::vector<float> frameDeltaTimeArray;
  int lastFrameIndex = 0;
  float total = 0;

  void Awake() override;
  void Update() override;
  float CalculateFPS();
};

}  // namespace game
