#pragma once
// A trigger volume that, when the player walks in, alerts listed soldiers, removes enemies the
// fight has left behind and hands its spawn list to the reinforcement spawner. It can also hand
// the list over on its first frame or after a delay, and fires once.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;

class CollissionEnemyInstantiation : public engine::Behaviour {
 public:
  struct PointOfInterestEnemy {
    engine::Ref<engine::GameObject> PointOfInterest;
    bool EnemyCanBeAlertingOrSeePlayer = false;
  };
  // Per-slot arrays are indexed by the slot of PositionsOfInstantiation; an empty array is not
  // used for any slot.
  struct EnemiesInstantiation2 {
    bool InstantiateEnemy = false;
    std::vector<bool> SlowMooEnable;
    std::vector<bool> GunInteriorSlowMoo;
    std::vector<bool> CanCrouch;
    std::vector<engine::Ref<engine::GameObject>> PositionsOfInstantiation;
    std::vector<PointOfInterestEnemy> PointOfInterest;
    std::vector<engine::Ref<engine::GameObject>> AirborneEnemy;  // landing points: paratrooper slots
    std::vector<bool> FullyAutomaticRifle;
    std::vector<bool> MeleeAttackOnStart;
    std::vector<bool> MeeleAttackWhenReload;
    float DelayBetweenInstantation = 0;
    engine::Ref<engine::GameObject> Truck_with_Enemies;
    float ParatroperSpeed = 0;  // 0 keeps the template's
  };

  // A spawned soldier got the gun-interior slow-motion shot; later spawns inherit it until the
  // weapon that plays that shot clears it.
  static bool GunInteriorSlowMooIsOnPriority;

  EnemiesInstantiation2 enemiesInstantiation;
  bool OnlyOnce = true;
  bool OnStartInstantiation = false;
  bool DelayInstantiation = false;
  float DelayTime = 1;
  bool DisableFarAwayEnemies = false;
  bool DisableAllActiveEnemies = false;
  engine::Ref<engine::GameObject> DeactiveOtherCollissionEnemyInstantiation;
  std::vector<engine::Ref<EnemyAI>> AlertAllies;
  engine::Ref<engine::GameObject> EnableObj;
  engine::Ref<engine::GameObject> EnableObj2;
  engine::Ref<engine::GameObject> DisableObj;
  engine::Ref<EnemyAI> EnemyObj;  // the soldier the despawn loops examine

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void DelayInstantiationFunc();
  // The dog forgets a removed soldier (only while a dog exists).
  void RemoveFromDogSigth(engine::GameObject* obj);

 private:
  void HandOver();
  void Despawn(EnemyAI* enemy);
};

}  // namespace game
