#pragma once
// What a point of interest is: the markers other soldiers look for derive from this.
#include "engine/scene/Component.h"

namespace game {

class POI_Base : public engine::Behaviour {
 public:
  enum class POIType { deadbody = 0, unconsious = 1, other = 2 };

  POIType poiType = POIType::deadbody;
};

}  // namespace game
