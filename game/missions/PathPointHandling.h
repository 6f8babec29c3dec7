#pragma once
// A route point: reached by the player it opens the next route point, switches scene objects,
// may place the player, change his weapon and alert the soldiers around.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class PathPointHandling : public engine::Behaviour {
 public:
  static engine::Ref<PathPointHandling> Instance;

  engine::Ref<engine::GameObject> NextPoint;
  engine::Ref<engine::GameObject> ThisPointHUD;
  engine::Ref<engine::GameObject> OnEnableShowNextObj;
  bool AlertEnemies = false;
  float AlertingRange = 0;
  std::vector<engine::Ref<engine::GameObject>> EnableObjs;
  bool PlayerRotationEnable = false;
  bool PlayerRotation_ChangeOnStart = false;
  engine::Ref<engine::GameObject> PlayerPos;
  bool PlayerRotation_GetItFrom_PlayerPos = false;
  float PlayerRotationAngle = 0;
  bool PlayerWeaponChange = false;
  int WeaponNumber = 0;
  engine::Ref<engine::GameObject> DisableObj;
  bool DisableObjOnStart = false;
  engine::Ref<engine::GameObject> DisableObj2;
  bool DisableObj2OnStart = false;
  engine::Ref<engine::GameObject> EnableObj;
  bool EnableObjOnStart = false;
  engine::Ref<engine::GameObject> EnablePlayerSpeak;
  bool EnablePlayerSpeakOnStart = false;
  bool PointOnlyFor_PlayerRotationAndPositionChange_AndNextPointActive = false;
  bool OnlyOnce = true;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void AlertEveryoneInsideRangeTowardsPlayer(float range, CharacterStats* player);

 private:
  void EnableList();
};

}  // namespace game
