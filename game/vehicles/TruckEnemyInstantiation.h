#pragma once
// An enemy troop truck: on its first frame it starts its engine sound and hands its riders to the
// reinforcement spawner, which drops them off the back along `splinePath`.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
namespace spline {
class Spline;
}
}  // namespace engine

namespace game {

class TruckEnemyInstantiation : public engine::Behaviour {
 public:
  struct PointOfInterestEnemy {
    engine::Ref<engine::GameObject> PointOfInterest;
    bool EnemyCanBeAlertingOrSeePlayer = false;
  };
  struct EnemiesInstantiation {
    std::vector<engine::Ref<engine::GameObject>> PositionsOfInstantiation;
    std::vector<PointOfInterestEnemy> PointOfInterest;
    float DelayBetweenInstantation = 0;
    engine::Ref<engine::spline::Spline> splinePath;
    bool HUD_Enable = false;
    engine::Ref<engine::GameObject> SimpleEnemyHUD;  // marker template
    engine::Ref<engine::GameObject> PlayerSpeak;
  };

  EnemiesInstantiation enemiesInstantiation;
  engine::Ref<engine::AudioClip> EngineOfSound;

  void Start() override;
};

}  // namespace game
