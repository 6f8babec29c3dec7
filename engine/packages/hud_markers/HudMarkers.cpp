/*
 * Keeps the compass heading and the distance of each registered marker current. A marker registers
 * itself in OnEnable through the static Instance, which the manager sets in Awake, so the manager
 * has to awake first; ManualUpdate then refreshes the values from the player's transform.
 */
#include "engine/packages/hud_markers/HudMarkers.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace engine::hud {

Ref<HudMarkerManager> HudMarkerManager::Instance;
KESTREL_STATICS(HudMarkerManager) { HudMarkerManager::Instance = nullptr; }

void HudMarkerManager::Awake() { Instance = this; }

void HudMarkerManager::ManualUpdate() {
  if (!player) return;
  compassHeading = player->eulerAngles().y;
  const Vector3 from = player->position();
  // Dead references go first because the loop below dereferences each marker.
  markers_.erase(std::remove_if(markers_.begin(), markers_.end(), [](const Ref<HudMarker>& m) { return !m; }),
                 markers_.end());
  for (auto& m : markers_) m->distance = Distance(from, m->transform()->position());
}

void HudMarkerManager::Register(HudMarker* marker) {
  // A marker that is enabled again is already listed and must not get a second entry.
  for (auto& m : markers_)
    if (m.get() == marker) return;
  markers_.push_back(marker);
}

void HudMarker::OnEnable() {
  if (HudMarkerManager::Instance) HudMarkerManager::Instance->Register(this);
}

KESTREL_COMPONENT(HudMarkerManager, Behaviour) { t.Field("player", &HudMarkerManager::player); }
KESTREL_COMPONENT(HudMarker, Behaviour) {}

}  // namespace engine::hud
