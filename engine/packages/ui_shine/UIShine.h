#pragma once
// The UI shine effect: a band of light that sweeps across a graphic, `duration` seconds a sweep,
// again after `interval` seconds while `loop` is set. `location` (0..1) is where the band stands.
#include "engine/scene/Component.h"

namespace engine {

class UIShine : public Behaviour {
 public:
  float duration = 1;
  float interval = 2;
  bool loop = true;
  bool playOnEnable = true;

  float location() const { return location_; }
  void Play();
  void Stop();

  void OnEnable() override;
  void Update() override;

 private:
  float location_ = 0;
  float clock_ = 0;
  bool playing_ = false;
};

}  // namespace engine
