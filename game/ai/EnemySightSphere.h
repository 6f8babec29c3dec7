#pragma once
// A soldier's senses: the hostile characters inside its trigger sphere, and the target picked
// among those inside its view cone.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class CharacterStats;

class EnemySightSphere : public engine::Behaviour {
 public:
  engine::Ref<EnemyAI> enAI;
  engine::Ref<CharacterStats> charStats;
  std::vector<engine::Ref<CharacterStats>> trackingTargets;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void Init();
  void Tick();
  void RemoveFromPlayerSoldier(engine::GameObject* other);

 private:
  CharacterStats* Select(engine::Collider* other, bool entering) const;
  void PickInViewCone();
};

}  // namespace game
