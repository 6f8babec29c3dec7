/*
 * Casts a short ray forward each frame and, at the first soldier it meets, parents one hidden
 * blood copy to that soldier and leaves it in the static BloodParticle to be shown later. OnlyOnce
 * then closes the search, even when the Blood setting is off or no bullet offers an effect.
 */
#include "game/sniper/RaycastFromBullet.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/sniper/BulletSlowMoo.h"

namespace game {

engine::Ref<engine::GameObject> RaycastFromBullet::BloodParticle;

KESTREL_STATICS(RaycastFromBullet) {
  RaycastFromBullet::BloodParticle = nullptr;
}

void RaycastFromBullet::Start() { BloodParticle = nullptr; }

void RaycastFromBullet::Update() {
  const engine::Transform& self = *transform();
  hit = {};
  if (!engine::Physics::Raycast(self.position(), self.forward(), hit, Range)) return;
  engine::Transform* struck = hit.transform.get();
  if (!struck || !OnlyOnce) return;
  if (!struck->GetComponent<EnemyAI>() && !struck->GetComponent<HitAtBodyPart>()) return;
  BulletSlowMoo* bullet = BulletSlowMoo::Instance.get();
  if (engine::PlayerPrefs::GetInt("Blood") != 0 && bullet && bullet->Blood) {
    engine::GameObject* copy = engine::Instantiate(bullet->Blood.get(), hit.point, engine::Quaternion{1, 0, 0, 0});
    BloodParticle = copy;
    copy->SetActive(false);
    const engine::Vector3 at = struck->position();
    // Takes the soldier's x and z but the copy's own height, so the copy faces the soldier's axis
    // and stays level.
    copy->transform()->LookAt(engine::Vector3{at.x, copy->transform()->position().y, at.z});
    copy->transform()->SetParent(struck);
  }
  OnlyOnce = false;
}

KESTREL_COMPONENT(RaycastFromBullet, Behaviour) {
  t.Field("Range", &RaycastFromBullet::Range);
  t.Field("OnlyOnce", &RaycastFromBullet::OnlyOnce);
}

}  // namespace game
