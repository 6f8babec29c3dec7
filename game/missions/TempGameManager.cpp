#include "game/missions/TempGameManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ai/EnemiesManager.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TanksManager.h"

namespace game {

engine::Ref<TempGameManager> TempGameManager::Instance;
bool TempGameManager::CutsceneOver = false;

KESTREL_STATICS(TempGameManager) {
  TempGameManager::Instance = nullptr;
  TempGameManager::CutsceneOver = false;
}

void TempGameManager::Awake() {
  Instance = this;
  CutsceneOver = false;
}

void TempGameManager::Start() {}

engine::GameObject* TempGameManager::LevelGroup(int level) const {
  switch (level) {
    case 1: return Level_1.get();
    case 2: return Level_2.get();
    case 3: return Level_3.get();
    case 4: return Level_4.get();
    case 5: return Level_5.get();
    case 6: return Level_6.get();
    case 7: return Level_7.get();
    case 8: return Level_8.get();
    case 9: return Level_9.get();
    case 10: return Level_10.get();
    case 11: return Level_11.get();
    case 12: return Level_12.get();
    case 13: return Level_13.get();
    case 14: return Level_14.get();
    case 15: return Level_15.get();
    case 16: return Level_16.get();
    case 17: return Level_17.get();
    case 18: return Level_18.get();
    case 19: return Level_19.get();
    case 20: return Level_20.get();
    case 21: return Level_21.get();
    case 22: return Level_22.get();
    case 23: return Level_23.get();
    case 24: return Level_24.get();
    case 25: return Level_25.get();
    case 26: return Level_26.get();
    case 27: return Level_27.get();
    case 28: return Level_28.get();
    case 29: return Level_29.get();
    case 30: return Level_30.get();
    case 31: return Level_31.get();
    case 32: return Level_32.get();
    case 33: return Level_33.get();
    case 34: return Level_34.get();
    case 35: return Level_35.get();
    case 36: return Level_36.get();
    default: return nullptr;
  }
}

void TempGameManager::ActivateLevel() {}
void TempGameManager::GunsMaterialPropertyiesChangesAccordingToEnvLightmapping() {}
void TempGameManager::DelayLoad() {}
void TempGameManager::TurnToStatic(engine::GameObject*) {}
void TempGameManager::LoadEnv1() {}
void TempGameManager::TankPosition() {}
void TempGameManager::enemyBudget() {}
void TempGameManager::SoldierBranch() {}
void TempGameManager::SniperBranch() {}
void TempGameManager::TankBranch() {}
void TempGameManager::PlaceBundleObjective(int) {}

KESTREL_RECORD(GunsMaterialPropertyHandler) {
  t.Field("GunName", &GunsMaterialPropertyHandler::GunName);
  t.Field("gunMaterial", &GunsMaterialPropertyHandler::gunMaterial);
  t.Field("brightnessValue_Gun", &GunsMaterialPropertyHandler::brightnessValue_Gun);
  t.Field("brightnessValue_Hand", &GunsMaterialPropertyHandler::brightnessValue_Hand);
  t.Field("brightnessValue_Sleeve", &GunsMaterialPropertyHandler::brightnessValue_Sleeve);
}

KESTREL_COMPONENT(TempGameManager, Behaviour) {
  t.Field("Control", &TempGameManager::Control);
  t.Field("ControlSniper", &TempGameManager::ControlSniper);
  t.Field("WaymarkCanvas", &TempGameManager::WaymarkCanvas);
  t.Field("Level_1", &TempGameManager::Level_1);
  t.Field("Level_2", &TempGameManager::Level_2);
  t.Field("Level_3", &TempGameManager::Level_3);
  t.Field("Level_4", &TempGameManager::Level_4);
  t.Field("Level_5", &TempGameManager::Level_5);
  t.Field("Level_6", &TempGameManager::Level_6);
  t.Field("Level_7", &TempGameManager::Level_7);
  t.Field("Level_8", &TempGameManager::Level_8);
  t.Field("Level_9", &TempGameManager::Level_9);
  t.Field("Level_10", &TempGameManager::Level_10);
  t.Field("Level_11", &TempGameManager::Level_11);
  t.Field("Level_12", &TempGameManager::Level_12);
  t.Field("Level_13", &TempGameManager::Level_13);
  t.Field("Level_14", &TempGameManager::Level_14);
  t.Field("Level_15", &TempGameManager::Level_15);
  t.Field("Level_16", &TempGameManager::Level_16);
  t.Field("Level_17", &TempGameManager::Level_17);
  t.Field("Level_18", &TempGameManager::Level_18);
  t.Field("Level_19", &TempGameManager::Level_19);
  t.Field("Level_20", &TempGameManager::Level_20);
  t.Field("Level_21", &TempGameManager::Level_21);
  t.Field("Level_22", &TempGameManager::Level_22);
  t.Field("Level_23", &TempGameManager::Level_23);
  t.Field("Level_24", &TempGameManager::Level_24);
  t.Field("Level_25", &TempGameManager::Level_25);
  t.Field("Level_26", &TempGameManager::Level_26);
  t.Field("Level_27", &TempGameManager::Level_27);
  t.Field("Level_28", &TempGameManager::Level_28);
  t.Field("Level_29", &TempGameManager::Level_29);
  t.Field("Level_30", &TempGameManager::Level_30);
  t.Field("Level_31", &TempGameManager::Level_31);
  t.Field("Level_32", &TempGameManager::Level_32);
  t.Field("Level_33", &TempGameManager::Level_33);
  t.Field("Level_34", &TempGameManager::Level_34);
  t.Field("Level_35", &TempGameManager::Level_35);
  t.Field("Level_36", &TempGameManager::Level_36);
  t.Field("PlayerControls", &TempGameManager::PlayerControls);
  t.Field("Player_Positions_AcordToLevel", &TempGameManager::Player_Positions_AcordToLevel);
  t.Field("Sniper_Player_Positions_AcordToLevel", &TempGameManager::Sniper_Player_Positions_AcordToLevel);
  t.Field("Skybox_According_To_Level", &TempGameManager::Skybox_According_To_Level);
  t.Field("Env1", &TempGameManager::Env1);
  t.Field("Env2", &TempGameManager::Env2);
  t.Field("Env3", &TempGameManager::Env3);
  t.Field("DirectionLights", &TempGameManager::DirectionLights);
  t.Field("CamObj", &TempGameManager::CamObj);
  t.Field("HUDCanvas", &TempGameManager::HUDCanvas);
  t.Field("enemyMaterial", &TempGameManager::enemyMaterial);
  t.Field("EnemySnowTexture", &TempGameManager::EnemySnowTexture);
  t.Field("EnemyNormalTexture", &TempGameManager::EnemyNormalTexture);
  t.Field("EnemyDesertTexture", &TempGameManager::EnemyDesertTexture);
  t.Field("enemyMaterial2", &TempGameManager::enemyMaterial2);
  t.Field("EnemySnowTexture2", &TempGameManager::EnemySnowTexture2);
  t.Field("EnemyNormalTexture2", &TempGameManager::EnemyNormalTexture2);
  t.Field("EnemyDesertTexture2", &TempGameManager::EnemyDesertTexture2);
  t.Field("JapaneseenemyMaterial", &TempGameManager::JapaneseenemyMaterial);
  t.Field("JapaneseEnemySnowTexture", &TempGameManager::JapaneseEnemySnowTexture);
  t.Field("JapaneseEnemyNormalTexture", &TempGameManager::JapaneseEnemyNormalTexture);
  t.Field("JapaneseEnemyDesertTexture", &TempGameManager::JapaneseEnemyDesertTexture);
  t.Field("JapaneseenemyMaterial2", &TempGameManager::JapaneseenemyMaterial2);
  t.Field("JapaneseEnemySnowTexture2", &TempGameManager::JapaneseEnemySnowTexture2);
  t.Field("JapaneseEnemyNormalTexture2", &TempGameManager::JapaneseEnemyNormalTexture2);
  t.Field("JapaneseEnemyDesertTexture2", &TempGameManager::JapaneseEnemyDesertTexture2);
  t.Field("SleeveTexture", &TempGameManager::SleeveTexture);
  t.Field("SnowTexture", &TempGameManager::SnowTexture);
  t.Field("NormalTexture", &TempGameManager::NormalTexture);
  t.Field("DesertTexture", &TempGameManager::DesertTexture);
  t.Field("TruckMaterial", &TempGameManager::TruckMaterial);
  t.Field("TruckSnowTexture", &TempGameManager::TruckSnowTexture);
  t.Field("TruckNormalTexture", &TempGameManager::TruckNormalTexture);
  t.Field("TruckDesertTexture", &TempGameManager::TruckDesertTexture);
  t.Field("enemiesManager", &TempGameManager::enemiesManager);
  t.Field("WheelDust", &TempGameManager::WheelDust);
  t.Field("loadAddressables", &TempGameManager::loadAddressables);
  t.Field("tanksManagerScript", &TempGameManager::tanksManagerScript);
  t.Field("SnowParticle", &TempGameManager::SnowParticle);
  t.Field("SnowParticle_SlowMoo", &TempGameManager::SnowParticle_SlowMoo);
  t.Field("Krell_CameraRef", &TempGameManager::Krell_CameraRef);
  t.Field("HandMaterial", &TempGameManager::HandMaterial);
  t.Field("SniperGunMaterial", &TempGameManager::SniperGunMaterial);
  t.Field("gunsMaterialPropertyHandler", &TempGameManager::gunsMaterialPropertyHandler);
  t.Field("MainCanvas", &TempGameManager::MainCanvas);
  t.Field("CanvasesObjs", &TempGameManager::CanvasesObjs);
  t.Field("AlertAllEnemies", &TempGameManager::AlertAllEnemies);
  t.Field("Run_Krell_CameraRefCode", &TempGameManager::Run_Krell_CameraRefCode);
  t.Method("ActivateLevel", &TempGameManager::ActivateLevel);
  t.Method("GunsMaterialPropertyiesChangesAccordingToEnvLightmapping", &TempGameManager::GunsMaterialPropertyiesChangesAccordingToEnvLightmapping);
  t.Method("DelayLoad", &TempGameManager::DelayLoad);
  t.Method("TurnToStatic", &TempGameManager::TurnToStatic);
  t.Method("LoadEnv1", &TempGameManager::LoadEnv1);
  t.Method("TankPosition", &TempGameManager::TankPosition);
  t.Method("enemyBudget", &TempGameManager::enemyBudget);
  t.Method("DisableCanvases", &TempGameManager::DisableCanvases);
  t.Method("EnableCanvases", &TempGameManager::EnableCanvases);
  t.Method("_EnableCanvas", &TempGameManager::_EnableCanvas);
  t.Method("UnFreezeEnemy", &TempGameManager::UnFreezeEnemy);
  t.Method("EnemiesNotFreeze_DisableCanvases", &TempGameManager::EnemiesNotFreeze_DisableCanvases);
  t.Method("EnemiesNotFreeze_EnableCanvases", &TempGameManager::EnemiesNotFreeze_EnableCanvases);
  t.Method("EnableCanvas_EnemiesNotFreeze", &TempGameManager::EnableCanvas_EnemiesNotFreeze);
  t.Method("DisableCanvases_ForSlowMooDogAttack", &TempGameManager::DisableCanvases_ForSlowMooDogAttack);
  t.Method("EnableCanvases_ForSlowMooDogAttack", &TempGameManager::EnableCanvases_ForSlowMooDogAttack);
}

}  // namespace game
