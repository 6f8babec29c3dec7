/*
 * Drives a second group of per-frame ticks on the player, using references borrowed from the
 * OptimizeCodeForPlayer on the same object. Start copies those references once, and Update then
 * calls Tick on them for as long as the shared static switch RunUpdate is true. The first
 * dispatcher's references therefore have to be filled in before this Start runs, and a later
 * change to them is not picked up here.
 */
#include "game/core/OptimzeCodeForPlayer2.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/player/DragRigidbody.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

bool OptimzeCodeForPlayer2::RunUpdate = true;

KESTREL_STATICS(OptimzeCodeForPlayer2) { OptimzeCodeForPlayer2::RunUpdate = true; }

// One static switch serves all instances, so waking any of them turns the ticks back on, even
// after RunUpdate was cleared.
void OptimzeCodeForPlayer2::Awake() { RunUpdate = true; }

void OptimzeCodeForPlayer2::Start() {
  OptimizeCodeForPlayer* first = GetComponent<OptimizeCodeForPlayer>();
  if (!first) {
    engine::Debug::LogError("OptimzeCodeForPlayer2 on \"" + GetName() + "\" needs an OptimizeCodeForPlayer on the same object");
    return;
  }
  inputControl = first->inputControl;
  fpsPlayer = first->fpsPlayer;
  ironSights = first->ironSights;
  fpsRigidBodyWalker = first->fpsRigidBodyWalker;
  dragRigidbody = first->dragRigidbody;
  painDirectionIndicator = first->painDirectionIndicator;
  gunSway = first->gunSway;
  playerWeapons = first->playerWeapons;
}

void OptimzeCodeForPlayer2::Update() {
  if (!RunUpdate) return;
  // Input ticks before the six components below, so whatever they read from it is already updated
  // for this frame.
  inputControl->Tick();
  fpsPlayer->Tick();
  ironSights->Tick();
  fpsRigidBodyWalker->Tick();
  painDirectionIndicator->Tick();
  playerWeapons->Tick();
  gunSway->Tick();
}

KESTREL_COMPONENT(OptimzeCodeForPlayer2, Behaviour) {
  t.Field("inputControl", &OptimzeCodeForPlayer2::inputControl);
  t.Field("fpsPlayer", &OptimzeCodeForPlayer2::fpsPlayer);
  t.Field("ironSights", &OptimzeCodeForPlayer2::ironSights);
  t.Field("fpsRigidBodyWalker", &OptimzeCodeForPlayer2::fpsRigidBodyWalker);
  t.Field("dragRigidbody", &OptimzeCodeForPlayer2::dragRigidbody);
  t.Field("painDirectionIndicator", &OptimzeCodeForPlayer2::painDirectionIndicator);
  t.Field("gunSway", &OptimzeCodeForPlayer2::gunSway);
  t.Field("playerWeapons", &OptimzeCodeForPlayer2::playerWeapons);
}

}  // namespace game
