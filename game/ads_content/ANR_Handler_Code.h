#pragma once
// Starts the platform's application-not-responding supervisor (Android only) through the bridge to
// the platform's classes.
#include <memory>

#include "engine/packages/platform_bridge/PlatformClass.h"
#include "engine/scene/Component.h"

namespace game {

class ANR_Handler_Code : public engine::Behaviour {
 public:
  enum class ANRSupervisorObservingANRState { Start = 0, Stop = 1 };

  bool isANRSupervisorInitilized = false;
  std::shared_ptr<engine::PlatformClass> ANRSupervisorClass;

  void Start() override;
  void ANRSupervisorObservation(ANRSupervisorObservingANRState state);
};

}  // namespace game
