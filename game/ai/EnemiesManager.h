#pragma once
// The level's soldier registry and the budgeted scheduler that steps them, with the cinematic
// freeze and resume and the shoot gate of enemy fire.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class EnemyVoiceManager;
namespace Tracerline {
class LineFade;
}

class EnemiesManager : public engine::Behaviour {
 public:
  static engine::Ref<EnemiesManager> Instance;  // set on the first frame
  static engine::Ref<EnemiesManager> instance;  // set on creation and by GetInstance
  static bool EnemyCanShoot;
  static bool RunUpdate;

  std::vector<engine::Ref<EnemyAI>> EnemiesAvailableToChase;
  std::vector<engine::Ref<EnemyAI>> EnemiesOnPatrol;
  std::vector<engine::Ref<EnemyAI>> AllEnemies;
  std::vector<engine::Ref<EnemyAI>> overrideUpdateOrder;
  std::vector<engine::Ref<Tracerline::LineFade>> BulletTrails;
  std::vector<engine::Ref<EnemyAI>> Allies;
  int BulletTrailsBudget = 4;
  int BulletTrailsIndex = 0;
  std::vector<engine::Ref<EnemyAI>> toTick;
  int enemyIndex = 0;
  int enemyBudget = 5;
  bool EnemyFreezesOrNot = false;
  engine::CoroutineHandle steppingRoutine;
  engine::CoroutineHandle batchRoutine;
  engine::Ref<EnemyVoiceManager> enemyVoiceManager;
  bool Paused = false;

  static EnemiesManager* GetInstance();

  void Awake() override;
  void Start() override;

  void FreezeEnemies();
  void UnFreezeEnemies();
  void ClearEnemies();
  void Check_To_Disable_The_Enemy_Voice();
  void RemoveThisTrail(Tracerline::LineFade* linefadeObj);
  void UpdateListOfChaseEnemies();

  engine::Sequence SteppingCycle();
  engine::Sequence BatchStep();
};

}  // namespace game
