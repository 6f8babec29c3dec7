/*
 * Takes a drum from lighting to blast in two sweeps of the same radius. OilDrumOnFire arms the
 * timer and has Burn take the soldiers' health at once; OilDrumExplode, called by the timer, takes
 * no health itself but plays the effects, reports kills the fire left uncounted and passes the
 * blast on to tanks and turrets. Player, sounds, effects and sniper gun are looked up through
 * Instance and may each be absent.
 */
#include "game/weapons/OilDrum.h"

#include "engine/packages/hud_markers/HudMarkers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/PointCollision.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/ProjectileBlast.h"
#include "game/weapons/ShortKill.h"
#include "game/weapons/SoldierHits.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

constexpr float kReach = 5;
// Health of 0 counts as dead, so a soldier at 100 dies at the first lighting; one at 150 is left
// with 50 and falls if the drum is lit again nearby.
constexpr float kBurn = 100;
constexpr float kFuse = 1;
constexpr float kAllyAlertRange = 40;

}  // namespace

void OilDrum::OilDrumOnFire() {
  transform()->GetChild(0)->gameObject()->SetActive(true);
  if (ArrowObj) ArrowObj->SetActive(false);
  // Without the cancel an earlier call would stay pending: lit at 0 s and again at 0.4 s, the drum
  // would go off at 1.0 s instead of 1.4 s.
  CancelInvoke("OilDrumExplode");
  Invoke("OilDrumExplode", kFuse);
  Burn();
}

void OilDrum::Burn() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  CharacterStats* playerStats = player ? player->GetComponent<CharacterStats>() : nullptr;
  for (const auto& ref : engine::Physics::OverlapSphere(transform()->position(), kReach)) {
    engine::Collider* c = ref.get();
    auto* stats = c ? c->GetComponent<CharacterStats>() : nullptr;
    if (!stats) continue;
    engine::GameObject& soldier = *stats->gameObject();
    // The alert comes before the damage and does not depend on it, so soldiers who survive the
    // fire are roused too.
    stats->alert = true;
    stats->alertLevel = 100;
    if (stats->MainObjective) {
      hits::Need(soldier.GetComponentInChildren<PointCollision>(), "objective point of the soldier").BulletHitObjective();
    }
    if (auto* allies = soldier.GetComponent<AlliesBehavior>()) {
      allies->AlertEveryoneInsideRangeTowardsPlayer(kAllyAlertRange, playerStats);
    }
    stats->health -= kBurn;
    if (stats->health <= 0) {
      if (auto* ai = soldier.GetComponent<EnemyAI>()) ShortKill(*stats, *ai, false);
    }
  }
}

void OilDrum::OilDrumExplode() {
  // Guards direct calls as well as the timer, since this method is public and registered by name.
  if (!OnlyOnce) return;
  const engine::Vector3 at = transform()->position();
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->Destroy1Effect();
  // Sniper scenes have neither the first-person player nor its weapon effects: the drum still
  // goes off there.
  if (FPSPlayer* player = FPSPlayer::Instance.get()) player->ExplostionEffect(at);
  if (WeaponEffects* effects = WeaponEffects::Instance.get()) effects->ExplosionEffect(at);

  for (const auto& ref : engine::Physics::OverlapSphere(at, kReach)) {
    engine::Collider* c = ref.get();
    if (!c) continue;
    // The sniper mission counts a soldier the fire killed when the drum goes off; the marker
    // still on shows it was not counted yet.
    if (auto* ai = c->GetComponent<EnemyAI>()) {
      auto* stats = ai->GetComponent<CharacterStats>();
      auto* marker = ai->GetComponentInChildren<engine::hud::HudMarker>();
      if (stats && stats->health <= 0 && marker && marker->enabled()) hits::CountMissionKill(*ai);
    }
    // An object with both components is handled as a tank only.
    if (auto* target = c->GetComponent<DestroyTank>()) {
      target->DestroyedTank();
    } else if (auto* turret = c->GetComponent<Turret>()) {
      turret->AlertForSniper = true;
    }
  }
  // Outside the loop: one count for the drum, however many colliders it reached.
  if (Gun::Instance) CountMountedGunKill();
  engine::Destroy(gameObject());
  OnlyOnce = false;
}

KESTREL_COMPONENT(OilDrum, Behaviour) {
  t.Field("NoSlowMoo", &OilDrum::NoSlowMoo);
  t.Field("OnlyOnce", &OilDrum::OnlyOnce);
  t.Field("ArrowObj", &OilDrum::ArrowObj);
  t.Method("OilDrumOnFire", &OilDrum::OilDrumOnFire);
  // This name must stay equal to the string given to Invoke and CancelInvoke in OilDrumOnFire.
  t.Method("OilDrumExplode", &OilDrum::OilDrumExplode);
}

}  // namespace game
