/*
 * Starts two platform classes when the component starts, a process executer and then the
 * supervisor through ANRSupervisorObservation, which keeps the supervisor object for later start
 * and stop calls. An exception from the first does not keep the second from being tried.
 */
#include "game/ads_content/ANR_Handler_Code.h"

#include "engine/device/Device.h"
#include "engine/scene/Reflection.h"

namespace game {

void ANR_Handler_Code::Start() {
  if (engine::Device::platform() == engine::RuntimePlatform::Android) {
    try {
      engine::PlatformClass executer(engine::PlatformClass::kProcessExecuter);
      executer.CallStatic("create");
      executer.CallStatic("start");
    } catch (const std::exception&) {
    }
  }
  ANRSupervisorObservation(ANRSupervisorObservingANRState::Start);
}

void ANR_Handler_Code::ANRSupervisorObservation(ANRSupervisorObservingANRState state) {
  try {
    if (!isANRSupervisorInitilized && engine::Device::platform() == engine::RuntimePlatform::Android) {
      ANRSupervisorClass = std::make_shared<engine::PlatformClass>(engine::PlatformClass::kSupervisor);
      ANRSupervisorClass->CallStatic("create");
      // Set after create has returned, so if the class or the call throws, the flag stays false
      // and the next call tries again.
      isANRSupervisorInitilized = true;
    }
    if (isANRSupervisorInitilized)
      ANRSupervisorClass->CallStatic(state == ANRSupervisorObservingANRState::Start ? "start" : "stop");
  } catch (const std::exception&) {
  }
}

KESTREL_COMPONENT(ANR_Handler_Code, Behaviour) {
  t.Field("isANRSupervisorInitilized", &ANR_Handler_Code::isANRSupervisorInitilized);
}

}  // namespace game
