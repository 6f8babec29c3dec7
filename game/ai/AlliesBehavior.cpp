/*
 * Spreads an alarm from one soldier to others by writing their target, alert values and state
 * directly. AlertAllies covers the whole level, close neighbours and a fixed list; the two range
 * methods search a sphere and also point turrets. AlertAlliesbool switches all three off together,
 * and Init must have supplied the soldier first.
 */
#include "game/ai/AlliesBehavior.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/SoldierContext.h"
#include "game/missions/TempGameManager.h"
#include "game/vehicles/Turret.h"

namespace game {

bool AlliesBehavior::AlertAlliesbool = true;

// The switch is static and so shared by all soldiers; this puts it back to true when statics are
// reset.
KESTREL_STATICS(AlliesBehavior) {
  AlliesBehavior::AlertAlliesbool = true;
}

namespace {

using AIstates = EnemyAI::AIstates;

constexpr float kNeighbourRange = 5;
constexpr int kNeighbourLevel = 10;
constexpr int kFullAlert = 100;

// Lists keep soldiers that have died or gone since; they are never alerted again.
bool Alertable(const EnemyAI* e) {
  const CharacterStats* stats = e ? e->charStats.get() : nullptr;
  return stats && !stats->dead && stats->health > 0;
}

// A neighbour takes up this soldier's target.
void AlertNeighbour(EnemyAI& other, const EnemyAI& self) {
  other.AI_State_HasTarget();
  other.target = self.target;
  other.charStats->alertLevel = kNeighbourLevel;
}

// Stronger than AlertNeighbour: the target is the given player, not this soldier's own, and the
// chase begins at once.
void AlertTowardsPlayer(EnemyAI& other, CharacterStats* player) {
  other.charStats->alert = true;
  other.target = player;
  other.AI_State_Chase();
}

// Looks on the collider's own object, so a hit on a child object without an EnemyAI yields null.
EnemyAI* EnemyOf(const engine::Ref<engine::Collider>& collider) {
  return collider ? collider->gameObject()->GetComponent<EnemyAI>() : nullptr;
}

// Turns a layer number into a query mask: layer 3 becomes 8.
int OwnLayerMask(const engine::GameObject& obj) { return static_cast<int>(1u << obj.layer); }

Turret* TurretOf(const engine::Ref<engine::Collider>& collider) {
  return collider ? collider->gameObject()->GetComponent<Turret>() : nullptr;
}

}  // namespace

void AlliesBehavior::Init(EnemyAI* ai) { enAI_main = ai; }

void AlliesBehavior::AlertAllies() {
  if (!AlertAlliesbool) return;
  EnemyAI& self = *enAI_main;

  TempGameManager* level = TempGameManager::Instance.get();
  // The level-wide alarm sets the player as everyone's target, even for soldiers that already had
  // another.
  if (level && level->AlertAllEnemies) {
    for (const engine::Ref<EnemyAI>& ref : EnemiesManager::Instance->AllEnemies) {
      EnemyAI* e = ref.get();
      if (!e) continue;
      e->charStats->alert = true;
      e->charStats->alertLevel = kFullAlert;
      e->target = soldier::PlayerStats();
    }
  }

  // The list only grows: a soldier found again is listed (and alerted) again.
  engine::QueryBuffer<engine::Ref<engine::Collider>> nearby;
  engine::Physics::OverlapSphereNonAlloc(transform()->position(), kNeighbourRange, nearby.list(), engine::Physics::AllLayers);
  for (const engine::Ref<engine::Collider>& collider : nearby.list()) {
    EnemyAI* e = EnemyOf(collider);
    // AlliesNear belongs to the EnemyAI and outlives this call, so neighbours met earlier are
    // alerted below even if they have since walked away.
    if (e && e != &self && !e->PlayerSoldier) self.AlliesNear.push_back(e);
  }

  const bool enemy = self.IsEnemy();
  const bool hasPoint = static_cast<bool>(self.PointOfInterest);
  for (const engine::Ref<EnemyAI>& ref : self.AlliesNear) {
    EnemyAI* other = ref.get();
    if (!Alertable(other)) continue;
    // A soldier with a point of interest and no cover alerts neighbours in any state; one without
    // a point alerts only those still on patrol, so others keep their present target. Allied
    // soldiers pass neither test.
    if (enemy && !self.charStats->hasCover && hasPoint && self.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies) {
      AlertNeighbour(*other, self);
    } else if (enemy && !hasPoint && other->aiStates == AIstates::patrol) {
      AlertNeighbour(*other, self);
    }
  }

  AlertListedOnce(kFullAlert);
}

// Alerts the hand-picked soldiers wherever they are, once. Those that already have a target keep
// it.
void AlliesBehavior::AlertListedOnce(int level) {
  if (!OnlyOnce) return;
  EnemyAI& self = *enAI_main;
  for (std::size_t i = 0; i < EnemiesYouWantToBeAlerted.size(); ++i) {
    EnemyAI* listed = EnemiesYouWantToBeAlerted[i].get();
    if (Alertable(listed) && !listed->target) {
      listed->target = self.target;
      listed->charStats->alertLevel = level;
      listed->AI_State_Chase();
    }
    // Cleared inside the loop, so an empty list leaves the one chance open for soldiers added
    // later; AlertEveryoneInsideRange closes it either way.
    OnlyOnce = false;
  }
}

void AlliesBehavior::AlertEveryoneInsideRange(float range) {
  if (!AlertAlliesbool) return;
  EnemyAI& self = *enAI_main;
  // An allied soldier's burst alarms nobody around it: its target is an enemy, which neither the
  // enemies nor their turrets must take up. Its listed soldiers still hear it.
  if (self.IsEnemy()) AlertNeighboursInsideRange(range);
  if (!OnlyOnce) return;
  AlertListedOnce(kNeighbourLevel);
  OnlyOnce = false;
}

void AlliesBehavior::AlertNeighboursInsideRange(float range) {
  EnemyAI& self = *enAI_main;
  const bool inCover = self.charStats->hasCover;
  const bool hasPoint = static_cast<bool>(self.PointOfInterest);
  const bool mayAlert = self.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies;
  // Searching the soldier's own layer keeps the query small, but turrets must share that layer to
  // be found.
  const int ownLayer = OwnLayerMask(*gameObject());

  engine::QueryBuffer<engine::Ref<engine::Collider>> nearby;
  engine::Physics::OverlapSphereNonAlloc(transform()->position(), range, nearby.list(), ownLayer);
  for (const engine::Ref<engine::Collider>& collider : nearby.list()) {
    EnemyAI* e = EnemyOf(collider);
    const bool neighbour = e && e != &self && !e->PlayerSoldier;
    // With no cover and no point of interest, only patrolling neighbours take up the target.
    if (neighbour && !inCover && !hasPoint && mayAlert) {
      if (Alertable(e) && e->aiStates == AIstates::patrol) AlertNeighbour(*e, self);
      continue;
    }
    // With a point of interest, cover and the neighbour's state no longer matter.
    if (neighbour && hasPoint && mayAlert) {
      if (Alertable(e)) AlertNeighbour(*e, self);
      continue;
    }
    // Reached by whatever neither case above took. The turret aims at this soldier's target, which
    // must be set by then.
    if (Turret* turret = TurretOf(collider)) turret->target = self.target->transform();
  }
}

// Like AlertNeighboursInsideRange, but soldiers are sent after the given player. On a sniper level
// it searches every layer instead of the soldier's own.
void AlliesBehavior::AlertEveryoneInsideRangeTowardsPlayer(float range, CharacterStats* player) {
  if (!AlertAlliesbool) return;
  const bool sniperMode = soldier::SniperLevel();
  const int mask = sniperMode ? engine::Physics::AllLayers : OwnLayerMask(*gameObject());

  engine::QueryBuffer<engine::Ref<engine::Collider>> nearby;
  engine::Physics::OverlapSphereNonAlloc(transform()->position(), range, nearby.list(), mask);
  for (const engine::Ref<engine::Collider>& collider : nearby.list()) {
    EnemyAI* e = EnemyOf(collider);
    EnemyAI* self = enAI_main.get();
    if (e && self && !self->charStats->hasCover && !self->PointOfInterest &&
        self->PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies && !e->PlayerSoldier) {
      // Soldiers already alert or chasing are left alone, so repeated shots don't reset their
      // target.
      if (Alertable(e) && e->aiStates != AIstates::chase && !e->charStats->alert) AlertTowardsPlayer(*e, player);
      continue;
    }
    if (e && enAI_main->PointOfInterest && enAI_main->PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies &&
        !e->PlayerSoldier) {
      // With a point of interest, soldiers already alert are sent after the player again as well.
      if (Alertable(e)) AlertTowardsPlayer(*e, player);
      continue;
    }
    if (Turret* turret = TurretOf(collider)) {
      // On a sniper level turrets turn to the player directly, so this soldier needs no target of
      // its own there.
      turret->target = sniperMode ? FPSPlayer::Instance->transform() : enAI_main->target->transform();
    }
  }
}

KESTREL_COMPONENT(AlliesBehavior, Behaviour) {
  t.Field("enAI_main", &AlliesBehavior::enAI_main);
  t.Field("EnemiesYouWantToBeAlerted", &AlliesBehavior::EnemiesYouWantToBeAlerted);
  t.Field("OnlyOnce", &AlliesBehavior::OnlyOnce);
  t.Method("AlertAllies", &AlliesBehavior::AlertAllies);
}

}  // namespace game
