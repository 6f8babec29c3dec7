/*
 * Announces a truck to the enemy spawner: on Start it plays the engine clip, hands itself to the
 * InstantiatingEnemies singleton and calls that singleton's truck function. The records with
 * positions, delays and paths are only held and registered here, for others to read.
 */
#include "game/vehicles/TruckEnemyInstantiation.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/spline/Spline.h"
#include "engine/scene/Reflection.h"
#include "game/ai/InstantiatingEnemies.h"

namespace game {

using Truck = TruckEnemyInstantiation;

void TruckEnemyInstantiation::Start() {
  // The truck needs an audio source on its own object, since the lines below use it
  // unconditionally.
  engine::AudioSource& source = *engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
  source.clip = EngineOfSound;
  source.volume = 0.7f;
  // With looping off the clip sounds once for each truck.
  source.loop = false;
  source.Play();
  // Has to precede the call below, which takes no argument: this field is how the spawner is told
  // which truck is meant. The singleton must already exist when the truck starts.
  InstantiatingEnemies::Instance->truckEnemyInstantiation = this;
  InstantiatingEnemies::Instance->TruckInstantiateEnemiesFunc();
}

using TruckPoint = TruckEnemyInstantiation::PointOfInterestEnemy;
using TruckRecord = TruckEnemyInstantiation::EnemiesInstantiation;

KESTREL_DESCRIBE_NAMED(TruckPoint, "TruckEnemyInstantiation.PointOfInterestEnemy", "") {
  t.Field("PointOfInterest", &TruckPoint::PointOfInterest);
  t.Field("EnemyCanBeAlertingOrSeePlayer", &TruckPoint::EnemyCanBeAlertingOrSeePlayer);
}

KESTREL_DESCRIBE_NAMED(TruckRecord, "TruckEnemyInstantiation.EnemiesInstantiation", "") {
  t.Field("PositionsOfInstantiation", &TruckRecord::PositionsOfInstantiation);
  t.Field("PointOfInterest", &TruckRecord::PointOfInterest);
  t.Field("DelayBetweenInstantation", &TruckRecord::DelayBetweenInstantation);
  t.Field("splinePath", &TruckRecord::splinePath);
  t.Field("HUD_Enable", &TruckRecord::HUD_Enable);
  t.Field("SimpleEnemyHUD", &TruckRecord::SimpleEnemyHUD);
  t.Field("PlayerSpeak", &TruckRecord::PlayerSpeak);
}

KESTREL_COMPONENT(TruckEnemyInstantiation, Behaviour) {
  t.Field("enemiesInstantiation", &Truck::enemiesInstantiation);
  t.Field("EngineOfSound", &Truck::EngineOfSound);
}

}  // namespace game
