#pragma once
// The sniper's health in sniper levels, and the health of the sniper kit's own targets: the damage
// entries, the pain flash, the revive offer or the game over at zero, and a posed dead body.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}

namespace game {

class PainFade;

class DamageManager : public engine::Behaviour {
 public:
  static engine::Ref<DamageManager> Instance;

  int hp = 100;
  engine::Ref<engine::GameObject> HealthBar;  // HUD object whose slider mirrors hp
  engine::Ref<engine::GameObject> painFadeObj;
  engine::Ref<PainFade> painFadeComponent;
  engine::Color PainColor{1, 1, 1, 1};
  engine::Ref<engine::GameObject> ReviveObj;
  bool isReviving = true;  // out of health opens the revive offer instead of ending the level
  std::vector<engine::Ref<engine::GameObject>> DeactiveObj;
  bool IsPlayer = false;  // the kit's targets award score at death
  int GiveScore = 10;
  std::vector<engine::Ref<engine::GameObject>> deadbody;
  float DeadBodyLifeTime = 60;

  // The last hit.
  engine::Vector3 hitvelocity;
  engine::Ref<engine::GameObject> hitobject;
  float distancedamage = 0;
  int deadsuffix = 0;  // hit kind: body, head, arm, leg, ass

  void Start() override;
  void Update() override;

  virtual void AfterDead(int suffix);
  // Each entry returns true when the object is dead or has just died.
  virtual bool ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance);
  virtual bool ApplyDamage(int damage);  // the sniper's own entry
  virtual bool ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance,
                           int suffix);

  // Out of health: the revive offer while one is open, else the death steps once.
  void Dead(int suffix);
  void GainHealthFunc();
  void CopyTransformsRecurse(engine::Transform* src, engine::GameObject* dst);

 private:
  void LowerBar(int damage);
  void Flash();
  void OfferHealth();
  bool died_ = false;
};

}  // namespace game
