#pragma once
// Hit resolution and impact effects. Only the single instance and the entries the weapons call
// for now; what a hit does to soldiers and surfaces comes later.
// The dispatcher calls and the hit entries are virtual so tests can watch them.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace game {

class WeaponEffects : public engine::Behaviour {
 public:
  static engine::Ref<WeaponEffects> Instance;

  engine::Ref<engine::GameObject> weaponObj;  // this component's own object

  virtual void Init();
  void OnEnable() override;
  // Resolves one hit; true when the resolution ran to its end.
  virtual bool ImpactEffects(engine::Collider* hitcol, engine::Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                             engine::Vector3 rayNormal);
  // Bullet marks are switched off: does nothing.
  virtual void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack);
};

}  // namespace game
