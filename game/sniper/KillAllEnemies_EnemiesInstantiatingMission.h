#pragma once
// The kill-all mission of sniper levels and some soldier levels: sets up the mission clock and
// fail bar by the protected target's name, spawns the enemies wave by wave, and ends the level
// (or starts over) once the last wave is cleared. Killers count HowManyEnemies down.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace game {

class KillAllEnemies_EnemiesInstantiatingMission : public engine::Behaviour {
 public:
  struct EnemyType {
    std::string type;  // "Airborne" makes a paratrooper
    engine::Ref<engine::GameObject> airborneLandingPoint;
  };
  struct PointOfInterestEnemy {
    engine::Ref<engine::GameObject> PointOfInterest;
    bool EnemyCanBeAlertingOrSeePlayer = false;
  };
  // One wave. The per-point arrays are indexed like PositionsOfInstantiation, whose size is the
  // wave's size.
  struct EnemiesInstantiation {
    std::vector<EnemyType> enemyType;
    std::vector<bool> SlowMooEnable;  // one per spawn point
    std::vector<bool> GunInteriorSlowMoo;
    std::vector<bool> CanCrouch;
    engine::Ref<engine::GameObject> PlayerSpeakOnInstantiation;
    std::vector<engine::Ref<engine::GameObject>> PlayerSpeakOnEnemyKill;
    std::vector<engine::Ref<engine::GameObject>> WayPoint;  // patrol routes; children are the waypoints
    std::vector<engine::Ref<engine::GameObject>> PositionsOfInstantiation;
    std::vector<PointOfInterestEnemy> PointOfInterest;
    float DelayBetweenInstantation = 0;
    std::vector<engine::Ref<engine::GameObject>> Planes;
    engine::Ref<engine::GameObject> Truck_with_Enemies;
  };

  static engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> Instance;

  std::vector<EnemiesInstantiation> enemiesInstantiation;
  std::vector<engine::Ref<engine::GameObject>> InstantiateEnemyObj;  // templates, used in rotation
  engine::Ref<engine::GameObject> AirborneEnemyObj;
  engine::Ref<engine::GameObject> EnemyObj;  // the enemy just spawned
  int Index = 0;                             // the wave to spawn next
  int counter = 0;                           // template rotation
  int IndexCounter = 0;                      // next line of PlayerSpeakObj
  std::vector<engine::Ref<engine::GameObject>> DisablingScenenodes;
  std::vector<engine::Ref<engine::GameObject>> EnablingScenenodes;
  engine::Ref<engine::GameObject> ifMachineGunner;
  bool Loop = false;  // endless waves: start again from the first after the last
  engine::Ref<engine::GameObject> TargetOtherThenPlayer;
  engine::Ref<engine::GameObject> Timer;  // carries the TimerClass
  engine::Ref<engine::GameObject> Timer_End_PlayerSpeak;
  engine::Ref<engine::GameObject> BarGameOverAndComplete;
  engine::Ref<engine::GameObject> SimpleEnemyHUD;
  bool NormalSniperLevel = false;
  bool PlayerDamagelevel = false;
  bool MeeleAttacklevel = false;
  bool GoingToAttackPlayer = false;
  bool ActiveSniperHealth = false;
  bool DoNotCompleteAfterKillingAllEnemiesInSniperModeOfDestroyingTarget = true;
  bool Alert = true;
  engine::Ref<engine::GameObject> DirectionLight;
  engine::Vector3 DirectionLightPos;
  engine::Vector3 DirectionLightRot;
  engine::Ref<engine::GameObject> EnemiesCounter;  // its first child's text shows the enemies left
  int HowManyEnemies = 0;
  float ParatroperSpeed = 0;
  std::vector<engine::Ref<engine::GameObject>> PlayerSpeakObj;
  std::vector<engine::Ref<engine::GameObject>> PlayerSpeakObj_HeadShoot;
  engine::Ref<engine::GameObject> Final_PlayerSpeak;
  bool OnlyOnceHeadShootVoiceOver = true;
  bool EnemyFireVolumeDecrease = false;
  float EnemyFireVolume = 0;
  bool AirborneEnemy = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartInstantiation();  // delayed call by name
  void KillAllEnemiesInstantiateFunc();
  engine::Sequence KillAllEnemiesInstantiating();
  void GameComplete();  // delayed call by name
  // The first time only: shows the first head-shot speech object.
  void HeadShootVoiceOver();

 private:
  void SetUpTimer();
  void Spawn(const EnemiesInstantiation& wave, std::size_t i, bool timed);
  void Target(const EnemiesInstantiation& wave, std::size_t i, bool timed);
  bool waveRunning = false;
};

}  // namespace game
