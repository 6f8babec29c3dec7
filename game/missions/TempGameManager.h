#pragma once
// The level-scene manager: on creation it turns the generic level scene into the stored mode and
// level (groups, player rig, environment, skins, sky, bundle objective, brightness), and it holds
// the references the rest of the level reaches through `Instance`. The HUD freezes live in
// TempGameManagerFreeze.cpp.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/missions/GunsMaterialPropertyHandler.h"

namespace game {

class EnemiesManager;
class KrellCamera;
class LoadAddressables;
class TanksManager;

class TempGameManager : public engine::Behaviour {
 public:
  static engine::Ref<TempGameManager> Instance;
  static bool CutsceneOver;  // the level-start dialogue has ended

  engine::Ref<engine::GameObject> Control;        // soldier rig root with both player dispatchers
  engine::Ref<engine::GameObject> ControlSniper;  // sniper rig root
  engine::Ref<engine::GameObject> WaymarkCanvas;  // may be unset
  engine::Ref<engine::GameObject> Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8,
      Level_9, Level_10, Level_11, Level_12, Level_13, Level_14, Level_15, Level_16, Level_17, Level_18,
      Level_19, Level_20, Level_21, Level_22, Level_23, Level_24, Level_25, Level_26, Level_27, Level_28,
      Level_29, Level_30, Level_31, Level_32, Level_33, Level_34, Level_35, Level_36;
  std::vector<engine::Ref<engine::GameObject>> PlayerControls;
  std::vector<engine::Vector3> Player_Positions_AcordToLevel;
  std::vector<engine::Vector3> Sniper_Player_Positions_AcordToLevel;
  std::vector<engine::Ref<engine::Material>> Skybox_According_To_Level;
  engine::Ref<engine::GameObject> Env1, Env2, Env3;
  std::vector<engine::Ref<engine::GameObject>> DirectionLights;
  engine::Ref<engine::GameObject> CamObj;     // the player camera; its parent is the look pivot
  engine::Ref<engine::GameObject> HUDCanvas;  // the in-level HUD canvas

  engine::Ref<engine::Material> enemyMaterial;
  engine::Ref<engine::Texture> EnemySnowTexture, EnemyNormalTexture, EnemyDesertTexture;
  engine::Ref<engine::Material> enemyMaterial2;
  engine::Ref<engine::Texture> EnemySnowTexture2, EnemyNormalTexture2, EnemyDesertTexture2;
  engine::Ref<engine::Material> JapaneseenemyMaterial;
  engine::Ref<engine::Texture> JapaneseEnemySnowTexture, JapaneseEnemyNormalTexture, JapaneseEnemyDesertTexture;
  engine::Ref<engine::Material> JapaneseenemyMaterial2;
  engine::Ref<engine::Texture> JapaneseEnemySnowTexture2, JapaneseEnemyNormalTexture2,
      JapaneseEnemyDesertTexture2;
  engine::Ref<engine::Material> SleeveTexture;  // the first-person sleeve material
  engine::Ref<engine::Texture> SnowTexture, NormalTexture, DesertTexture;
  engine::Ref<engine::Material> TruckMaterial;
  engine::Ref<engine::Texture> TruckSnowTexture, TruckNormalTexture, TruckDesertTexture;

  engine::Ref<EnemiesManager> enemiesManager;
  bool WheelDust = false;
  engine::Ref<LoadAddressables> loadAddressables;
  engine::Ref<TanksManager> tanksManagerScript;
  engine::Ref<engine::GameObject> SnowParticle, SnowParticle_SlowMoo;
  engine::Ref<KrellCamera> Krell_CameraRef;
  engine::Ref<engine::Material> HandMaterial, SniperGunMaterial;
  std::vector<GunsMaterialPropertyHandler> gunsMaterialPropertyHandler;
  engine::Ref<engine::GameObject> MainCanvas;  // its canvas group's alpha tells whether the HUD shows
  std::vector<engine::Ref<engine::GameObject>> CanvasesObjs;
  bool AlertAllEnemies = false;
  bool Run_Krell_CameraRefCode = false;

  void Awake() override;  // the level set-up
  void Start() override;  // enemies may shoot

  void ActivateLevel();
  void GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
  void DelayLoad();
  void TurnToStatic(engine::GameObject* obj);
  void LoadEnv1();
  void TankPosition();
  void enemyBudget();

  // The HUD freezes around cinematics and slow-motion sequences, and their restores.
  virtual void DisableCanvases();
  virtual void EnableCanvases();
  virtual void _EnableCanvas();
  virtual void UnFreezeEnemy();
  virtual void EnemiesNotFreeze_DisableCanvases();
  virtual void EnemiesNotFreeze_EnableCanvases();
  virtual void EnableCanvas_EnemiesNotFreeze();
  virtual void DisableCanvases_ForSlowMooDogAttack();
  virtual void EnableCanvases_ForSlowMooDogAttack();

  // The level group of a level number (1-36); null outside that range or when unset.
  engine::GameObject* LevelGroup(int level) const;

 private:
  // Freezes counted by what they take: the HUD, the enemies' fire, the enemies' movement. A
  // restore's delayed half gives back only what no freeze has taken again since its first half.
  struct FreezeMarks {
    int hud = 0, fire = 0, move = 0;
  };
  FreezeMarks freezes_;
  FreezeMarks fullRestore_, quietRestore_;

  void SoldierBranch();
  void SniperBranch();
  void TankBranch();
  void PlaceBundleObjective(int level);
};

}  // namespace game
