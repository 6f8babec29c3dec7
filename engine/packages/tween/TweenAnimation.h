#pragma once
// The tweening package's tween component: one tween of its own object (a move of the anchored
// position or local position, a scale, or a fade of the canvas group's alpha) from `from` to `to`
// over `duration` seconds of game time after `delay`, eased. Several may sit on one object.
// Tweens step after the frame's Update calls, delayed calls and sequences, with the animators.
//
//   { "type": "TweenAnimation", "fields": { "kind": 2, "from": [0, 0, 0], "to": [1, 1, 1],
//       "duration": 0.3, "delay": 0, "ease": 3, "autoPlay": true, "loops": 1 } }   (enums by number)
//
// Rewind puts the target back at the tween's start and stops it; Play runs it from where it
// stands (a rewound or new tween from its start); Restart is Rewind then Play (the delay runs
// again). A finished tween stays at its end until rewound. Play takes a new or rewound tween's
// start pose at once (the delay shows `from`); Pause keeps the pose and Play resumes from there.
// The delay runs before the first loop only. A fade needs a CanvasGroup and an anchored move a
// RectTransform on the object; without one the tween runs its clock and moves nothing.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TweenKind { AnchorPos = 0, LocalMove = 1, Scale = 2, Fade = 3 };
enum class TweenEase { Linear = 0, OutQuad = 1, InOutQuad = 2, OutBack = 3 };

class TweenAnimation : public Behaviour {
 public:
  // Editor fields.
  TweenKind kind = TweenKind::Scale;
  Vector3 from{0, 0, 0};  // a fade reads from.x and to.x
  Vector3 to{1, 1, 1};
  float duration = 1;
  float delay = 0;
  TweenEase ease = TweenEase::OutQuad;
  bool autoPlay = true;  // plays on the first frame
  int loops = 1;         // -1 for ever (restarting each time)
  std::string id;        // a label game code may look tweens up by

  void Play();
  void Pause();
  void Rewind();
  void Restart();
  void Complete();  // jumps to the end

  bool isPlaying() const { return playing_; }
  bool isComplete() const { return complete_; }
  float elapsed() const { return elapsed_; }

  void Start() override;
  void OnEnable() override;

  // Engine: one step of `dt` scaled seconds, after the frame's Update calls.
  void Advance(float dt);

  // The ease curve at t in 0..1 (OutBack overshoots past 1 on the way).
  static float Eased(TweenEase ease, float t);

 private:
  friend class TweenSystem;
  void Apply(float t);
  bool tracked_ = false;
  float elapsed_ = 0;  // seconds since the start, the delay included
  int loopsDone_ = 0;
  bool playing_ = false;
  bool complete_ = false;
};

}  // namespace engine
