#pragma once
// Stand-in of the HUD-marker package (compass and minimap markers). One manager per level; the
// level's dispatcher calls its per-frame update in place of an engine frame call.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine::hud {

class HudMarker;

class HudMarkerManager : public Behaviour {
 public:
  static Ref<HudMarkerManager> Instance;
  Ref<Transform> player;  // the transform the compass follows
  float compassHeading = 0;  // yaw of `player` in degrees, 0..360

  void Awake() override;
  void ManualUpdate();
  void Register(HudMarker* marker);
  const std::vector<Ref<HudMarker>>& markers() const { return markers_; }

 private:
  std::vector<Ref<HudMarker>> markers_;
};

// A marker shown for its object on the compass and minimap while enabled.
class HudMarker : public Behaviour {
 public:
  float distance = 0;  // to the manager's player, refreshed each update
  void OnEnable() override;
};

}  // namespace engine::hud
