#pragma once
// The kill-all mission of sniper levels and some soldier levels. Only the flags and counters the
// soldiers and the hit resolution read for now; its waves come later.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class KillAllEnemies_EnemiesInstantiatingMission : public engine::Behaviour {
 public:
  // One wave; only its spawn points for now (their number is the wave's size).
  struct EnemiesInstantiation {
    std::vector<engine::Ref<engine::GameObject>> PositionsOfInstantiation;
  };

  static engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> Instance;

  std::vector<EnemiesInstantiation> enemiesInstantiation;
  bool Loop = false;  // endless waves: start again from the first after the last
  engine::Ref<engine::GameObject> EnemiesCounter;  // its first child's text shows the enemies left
  int HowManyEnemies = 0;
  bool NormalSniperLevel = false;
  bool PlayerDamagelevel = false;
  bool MeeleAttacklevel = false;
  bool GoingToAttackPlayer = false;
  engine::Ref<engine::GameObject> TargetOtherThenPlayer;
  std::vector<engine::Ref<engine::GameObject>> PlayerSpeakObj_HeadShoot;
  bool OnlyOnceHeadShootVoiceOver = true;

  void Awake() override;
  // The first time only: shows the first head-shot speech object.
  void HeadShootVoiceOver();
};

}  // namespace game
