#pragma once
// Soldier-to-soldier alarms.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class CharacterStats;

class AlliesBehavior : public engine::Behaviour {
 public:
  static bool AlertAlliesbool;  // master switch of soldier-to-soldier alarms

  engine::Ref<EnemyAI> enAI_main;

  void Init(EnemyAI* ai);
  void AlertAllies();
  // Virtual so tests can count the alarms.
  virtual void AlertEveryoneInsideRange(float range);
  virtual void AlertEveryoneInsideRangeTowardsPlayer(float range, CharacterStats* player);
};

}  // namespace game
