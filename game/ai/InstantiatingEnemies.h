#pragma once
// The level's reinforcement spawner, with three timed routines: soldiers called by a soldier's
// first sight of the player, soldiers listed by a trigger volume, and soldiers riding off a
// truck. Each run keeps its own copy of the list it was started with, so a second hand-over of
// one kind while a run goes on neither repeats nor drops soldiers: both lists are spawned.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class CollissionEnemyInstantiation;
class TruckEnemyInstantiation;
class KillAllEnemies_EnemiesInstantiatingMission;

class InstantiatingEnemies : public engine::Behaviour {
 public:
  static engine::Ref<InstantiatingEnemies> Instance;

  engine::Ref<engine::GameObject> InstantiateEnemyObj;          // foot soldier template
  engine::Ref<engine::GameObject> InstantiateAirborneEnemyObj;  // paratrooper template
  engine::Ref<engine::GameObject> InstantiateTruckEnemyObj;     // truck rider template
  engine::Ref<EnemyAI> EnemyRef;  // the soldier whose first sight calls reinforcements
  engine::Ref<CollissionEnemyInstantiation> colEnemyInstantiation;
  engine::Ref<TruckEnemyInstantiation> truckEnemyInstantiation;
  engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> enemiesInstantiation;  // not used here
  engine::Ref<engine::GameObject> EnemyObj;  // the soldier being spawned

  void Awake() override;

  // Starters; a failure inside one is ignored.
  void InstantiateEnemiesFunc();
  void ColInstantiateEnemiesFunc();
  void TruckInstantiateEnemiesFunc();
  // Shows the spawned soldier's body mesh (third child of its first child).
  void EnableSoldierMesh();

  // The routines, started by name.
  engine::Sequence Instantiating();
  engine::Sequence ColInstantiating();
  engine::Sequence TruckInstantiating();
};

}  // namespace game
