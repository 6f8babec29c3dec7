/*
 * Update polls the live-plane count each frame; at zero or below, AircraftInstantiateFunc either
 * starts the coroutine for the wave at Index or completes the level. The coroutine spawns the
 * wave's planes and moves Index on when it ends. Here ActiveAircraft is only reset and read.
 */
#include "game/vehicles/AircraftsManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/vehicles/Aircraft.h"

namespace game {

engine::Ref<AircraftsManager> AircraftsManager::Instance;
int AircraftsManager::ActiveAircraft = 0;

KESTREL_STATICS(AircraftsManager) {
  AircraftsManager::Instance = nullptr;
  AircraftsManager::ActiveAircraft = 0;
}

void AircraftsManager::Start() {
  ActiveAircraft = 0;
  // The points are added to the value Counter already holds: from 0, waves of 3 and 4 points show
  // 7.
  for (const InstantiationPositions& wave : instantiationPositions) Counter += static_cast<int>(wave.Pos.size());
  engine::Transform* panel = AircraftNumber->transform()->parent();
  engine::Ref<engine::Transform>(panel)->gameObject()->SetActive(true);
  AircraftNumber->text = std::to_string(Counter);
  Instance = this;
}

void AircraftsManager::Update() {
  if (ActiveAircraft <= 0 && RunUpdate) AircraftInstantiateFunc();
}

void AircraftsManager::AircraftInstantiateFunc() {
  if (Index < static_cast<int>(instantiationPositions.size())) {
    if (!wave_ || wave_->done()) wave_ = StartCoroutine(AircraftInstantiate());
    return;
  }
  // Cleared first, so Update stops calling here and does not complete the level again on the next
  // frame.
  RunUpdate = false;
  GameOverAndCompleteHandler::Instance->GameCompleteFunc();
}

engine::Sequence AircraftsManager::AircraftInstantiate() {
  // The wave is looked up afresh on each pass, so no reference into the vector is used across a
  // wait.
  for (size_t i = 0; i < instantiationPositions.at(Index).Pos.size(); ++i) {
    const InstantiationPositions& wave = instantiationPositions.at(Index);
    const engine::Transform* point = wave.Pos.at(i)->transform();
    engine::GameObject* copy = engine::Instantiate(Aircraft.get(), point->position(), point->rotation());
    engine::Ref<game::Aircraft>(copy->GetComponent<game::Aircraft>())->Speed = wave.Speed;
    co_await engine::Wait(wave.DelayBetweenInstantation);
  }
  // Reached only after the wait that follows the last plane: three points with a delay of 2 spawn
  // at 0, 2 and 4 seconds, and Index rises at 6. A wave with no points gets here at once.
  Index += 1;
}

using Wave = AircraftsManager::InstantiationPositions;

KESTREL_DESCRIBE_NAMED(Wave, "InstantiationPositions", "") {
  t.Field("Pos", &Wave::Pos);
  t.Field("DelayBetweenInstantation", &Wave::DelayBetweenInstantation);
  t.Field("Speed", &Wave::Speed);
}

KESTREL_COMPONENT(AircraftsManager, Behaviour) {
  using T = AircraftsManager;
  t.Field("Aircraft", &T::Aircraft);
  t.Field("AircraftNumber", &T::AircraftNumber);
  t.Field("instantiationPositions", &T::instantiationPositions);
  t.Field("Index", &T::Index);
  t.Field("RunUpdate", &T::RunUpdate);
  t.Field("Counter", &T::Counter);
  t.Method("AircraftInstantiateFunc", &T::AircraftInstantiateFunc);
  t.Method("AircraftInstantiate", &T::AircraftInstantiate);
}

}  // namespace game
