#include "game/frontend/ModeSelectionAccordingToLevelComplete.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Sprite.h"

namespace game {

engine::Ref<ModeSelectionAccordingToLevelComplete> ModeSelectionAccordingToLevelComplete::Instance;

KESTREL_STATICS(ModeSelectionAccordingToLevelComplete) { ModeSelectionAccordingToLevelComplete::Instance = nullptr; }

KESTREL_RECORD(SoldierModeActive) { t.Field("OtherModeActive_AtLevels", &SoldierModeActive::OtherModeActive_AtLevels); }
KESTREL_RECORD(SniperModeActive) { t.Field("OtherModeActive_AtLevels", &SniperModeActive::OtherModeActive_AtLevels); }
KESTREL_RECORD(TankModeActive) { t.Field("OtherModeActive_AtLevels", &TankModeActive::OtherModeActive_AtLevels); }

// Bodies come with the mode carousel.
void ModeSelectionAccordingToLevelComplete::Awake() { Instance = this; }
void ModeSelectionAccordingToLevelComplete::Soldier_ModeActive() {}
void ModeSelectionAccordingToLevelComplete::Sniper_ModeActive() {}
void ModeSelectionAccordingToLevelComplete::Tank_ModeActive() {}
void ModeSelectionAccordingToLevelComplete::ActiveAllModesAndDeactiveHand() {}
void ModeSelectionAccordingToLevelComplete::DeactiveGameCompletePanel() {}

KESTREL_COMPONENT(ModeSelectionAccordingToLevelComplete, Behaviour) {
  t.Field("SelectButton", &ModeSelectionAccordingToLevelComplete::SelectButton);
  t.Field("CenterButton", &ModeSelectionAccordingToLevelComplete::CenterButton);
  t.Field("LeftButton", &ModeSelectionAccordingToLevelComplete::LeftButton);
  t.Field("RightButton", &ModeSelectionAccordingToLevelComplete::RightButton);
  t.Field("SoldierModeImg", &ModeSelectionAccordingToLevelComplete::SoldierModeImg);
  t.Field("SniperModeImg", &ModeSelectionAccordingToLevelComplete::SniperModeImg);
  t.Field("TankModeImg", &ModeSelectionAccordingToLevelComplete::TankModeImg);
  t.Field("Solider_ModeImgesAndText", &ModeSelectionAccordingToLevelComplete::Solider_ModeImgesAndText);
  t.Field("Sniper_ModeImgesAndText", &ModeSelectionAccordingToLevelComplete::Sniper_ModeImgesAndText);
  t.Field("Tank_ModeImgesAndText", &ModeSelectionAccordingToLevelComplete::Tank_ModeImgesAndText);
  t.Field("FullImg_Soldier", &ModeSelectionAccordingToLevelComplete::FullImg_Soldier);
  t.Field("FullImg_Sniper", &ModeSelectionAccordingToLevelComplete::FullImg_Sniper);
  t.Field("FullImg_Tank", &ModeSelectionAccordingToLevelComplete::FullImg_Tank);
  t.Field("Burning_FullImg_Soldier", &ModeSelectionAccordingToLevelComplete::Burning_FullImg_Soldier);
  t.Field("Burning_FullImg_Sniper", &ModeSelectionAccordingToLevelComplete::Burning_FullImg_Sniper);
  t.Field("Burning_FullImg_Tank", &ModeSelectionAccordingToLevelComplete::Burning_FullImg_Tank);
  t.Field("Default_FullImg_Soldier", &ModeSelectionAccordingToLevelComplete::Default_FullImg_Soldier);
  t.Field("Default_FullImg_Sniper", &ModeSelectionAccordingToLevelComplete::Default_FullImg_Sniper);
  t.Field("Default_FullImg_Tank", &ModeSelectionAccordingToLevelComplete::Default_FullImg_Tank);
  t.Field("GameCompletePanel", &ModeSelectionAccordingToLevelComplete::GameCompletePanel);
  t.Field("DeactiveOtherModes", &ModeSelectionAccordingToLevelComplete::DeactiveOtherModes);
  t.Field("ActiveModeModule", &ModeSelectionAccordingToLevelComplete::ActiveModeModule);
  t.Field("soldierModeActive", &ModeSelectionAccordingToLevelComplete::soldierModeActive);
  t.Field("sniperModeActive", &ModeSelectionAccordingToLevelComplete::sniperModeActive);
  t.Field("tankModeActive", &ModeSelectionAccordingToLevelComplete::tankModeActive);
  t.Method("Soldier_ModeActive", &ModeSelectionAccordingToLevelComplete::Soldier_ModeActive);
  t.Method("Sniper_ModeActive", &ModeSelectionAccordingToLevelComplete::Sniper_ModeActive);
  t.Method("Tank_ModeActive", &ModeSelectionAccordingToLevelComplete::Tank_ModeActive);
  t.Method("ActiveAllModesAndDeactiveHand", &ModeSelectionAccordingToLevelComplete::ActiveAllModesAndDeactiveHand);
  t.Method("DeactiveGameCompletePanel", &ModeSelectionAccordingToLevelComplete::DeactiveGameCompletePanel);
}

}  // namespace game
