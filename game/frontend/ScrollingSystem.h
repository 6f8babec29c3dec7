#pragma once
// A drag carousel of world-space slides: drag inside the band, let go to fling, the slides slow
// down and the one nearest the centre snaps to x = 0; slides shrink and fade away from the centre.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ScrollingSystem : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> SlideBlueprints;
  float FocusedSlideScale = 1;
  float UnfocusedSlideScale = 0.5f;
  float Damping = 1;
  float SnapTime = 1;
  float AlphaOutOrder = 1;
  float offset = 0;
  int length = 0;
  std::vector<engine::Ref<engine::GameObject>> Slides;
  engine::Vector2 originalScale{0, 0};
  engine::Ref<engine::GameObject> ToBeSnapSlide;
  std::vector<engine::Vector2> originalPosArrangement;
  std::vector<engine::Vector2> originalSclArrangement;
  engine::Vector2 mousePosition{0, 0};
  engine::Vector2 initialMousePosition{0, 0};
  bool inBwy = false;
  bool isDrawerGrabbed = false;
  engine::Vector2 screenSize{0, 0};
  float speed = 0;
  float timeTakenToDrag = 0;
  float TEMPspeed = 0;
  bool TEMPsimulateInertia = false;
  bool TEMPisSnap = false;
  float retardation = 0;
  float displacement = 0;

  void Awake() override;
  void Update() override;

 private:
  void SnapStep(float dt);
  bool snapLands_ = false;  // the snap slide reaches the centre in this frame's move
};

}  // namespace game
