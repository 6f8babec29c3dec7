#pragma once
// Soldier-to-soldier alarms, and the turrets a soldier's alarm aims.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class CharacterStats;

class AlliesBehavior : public engine::Behaviour {
 public:
  static bool AlertAlliesbool;  // master switch of soldier-to-soldier alarms

  engine::Ref<EnemyAI> enAI_main;
  std::vector<engine::Ref<EnemyAI>> EnemiesYouWantToBeAlerted;  // alerted once, by the first alarm
  bool OnlyOnce = true;

  void Init(EnemyAI* ai);
  // When the soldier opens fire: the neighbours within 5 m, the listed soldiers, and in levels
  // that alert everyone, every enemy.
  void AlertAllies();
  // Virtual so tests can count the alarms.
  virtual void AlertEveryoneInsideRange(float range);
  virtual void AlertEveryoneInsideRangeTowardsPlayer(float range, CharacterStats* player);

 private:
  // The listed soldiers without a target take this soldier's target and chase it, once.
  void AlertListedOnce(int level);
  // The enemy caller's part of AlertEveryoneInsideRange: its neighbours and the turrets in range.
  void AlertNeighboursInsideRange(float range);
};

}  // namespace game
