/*
 * Start invokes SettingQuality by name with no delay, so the string and the registered name must
 * stay the same.
 */
#include "game/core/AdjustingEverythingAccordingToSystemSetting.h"

#include "engine/scene/Reflection.h"

namespace game {

void AdjustingEverythingAccordingToSystemSetting::Start() { Invoke("SettingQuality", 0); }

KESTREL_COMPONENT(AdjustingEverythingAccordingToSystemSetting, Behaviour) {
  t.Method("SettingQuality", &AdjustingEverythingAccordingToSystemSetting::SettingQuality);
}

}  // namespace game
