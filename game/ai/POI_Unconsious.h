#pragma once
// Unconscious-character marker; registers itself with its character and disables itself.
// Nothing enables it yet.
#include "engine/scene/GameObject.h"
#include "game/ai/POI_Base.h"

namespace game {

class CharacterStats;

class POI_Unconsious : public POI_Base {
 public:
  POI_Unconsious() { poiType = POIType::unconsious; }

  engine::Ref<CharacterStats> owner;

  void Start() override;
};

}  // namespace game
