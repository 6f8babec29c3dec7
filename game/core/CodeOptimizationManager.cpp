/*
 * Drives the level's world objects from one set of engine callbacks: Awake and Start initialise
 * them, and Update ticks them in a fixed order. Start also makes this object the flock host, after
 * which birds, sounds and landing spots add themselves to its lists until the flock is destroyed.
 * Pickups are initialised one second after Start. Most lists go through TickEach, which skips null
 * entries.
 */
#include "game/core/CodeOptimizationManager.h"

#include "engine/packages/hud_markers/HudMarkers.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/missions/PointCollision.h"
#include "game/player/HealthPickup.h"
#include "game/player/vRotateObject.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/story/AudioWithDelay.h"
#include "game/story/CameraBillboard.h"
#include "game/story/CameraPositioningAccordingToDialogue.h"
#include "game/story/DialogueHandling.h"
#include "game/story/MoveBirds.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/PlaneTranslateForward.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/ShellEjection.h"

namespace game {

engine::Ref<CodeOptimizationManager> CodeOptimizationManager::Instance;

KESTREL_STATICS(CodeOptimizationManager) { CodeOptimizationManager::Instance = nullptr; }

namespace {

// Ticks keep the list's own shape: the count is read again before every element, so an entry
// that removes itself shortens the loop. Destroyed entries stay listed but are never ticked.
template <class T, class Guard, class Call>
void TickEach(std::vector<engine::Ref<T>>& list, Guard guard, Call call) {
  // The index keeps working when a call adds to the list and the vector reallocates, which would
  // break an iterator. If A removes itself from A, B, C, then B slides to 0 while the loop goes on
  // to 1, so C is next and B waits for the following frame.
  for (size_t i = 0; i < list.size(); ++i) {
    T* entry = list[i].get();
    if (entry && guard(entry)) call(entry);
  }
}

// Taking const void* lets this one function serve as the guard for lists of different types.
bool Always(const void*) { return true; }

template <class T>
bool ObjectActive(const T* entry) {
  // Reads the state of the whole hierarchy, so an object under an inactive parent is skipped too.
  return entry->gameObject()->activeInHierarchy();
}

}  // namespace

void CodeOptimizationManager::Awake() {
  // Runs ahead of dialogueHandling's Init, which waits for Start.
  if (dialogueHandling) dialogueHandling->awakeInit();
}

void CodeOptimizationManager::Start() {
  // Set in Start rather than Awake, so code that runs in another object's Awake still finds the
  // instance null.
  Instance = this;
  engine::flock::FlockHost::Set(this, this);
  if (cameraPositioningAccordingToDialogue) cameraPositioningAccordingToDialogue->Init();
  if (dialogueHandling) dialogueHandling->Init();
  if (bulletTimerController) bulletTimerController->Init();
  TickEach(cameraBillboardObjs, Always, [](CameraBillboard* b) { b->Init(); });
  // Looked up by name, so the string must match the method registered at the end.
  Invoke("AmmoPickUpStartFuncAndHealthPickUp", 1.0f);
}

// The Ref is taken by value because the sequence outlives the call: its frame keeps its own copy
// across the wait, where a reference to the caller's argument could dangle.
engine::Sequence CodeOptimizationManager::LateCall(engine::Ref<engine::GameObject> Plane, float seconds) {
  co_await engine::Wait(seconds);
  Plane->SetActive(true);
}

void CodeOptimizationManager::AmmoPickUpStartFuncAndHealthPickUp() {
  // An empty slot here is a fault of the scene: it ends this call, as it always did.
  for (size_t i = 0; i < ammoPickupObjs.size(); ++i) ammoPickupObjs.at(i)->Init();
  // Reached only when the ammo loop has finished; a fault there leaves the health pickups without
  // their Init.
  for (size_t i = 0; i < healthPickupObjs.size(); ++i) healthPickupObjs.at(i)->Init();
}

void CodeOptimizationManager::Update() {
  // The singletons are tested again in each frame, since they may appear later than this object or
  // go away before it.
  if (PointCollision::Instance) PointCollision::Instance->Tick();
  if (bulletTimerController) bulletTimerController->Tick();
  TickEach(cameraBillboardObjs, Always, [](CameraBillboard* b) { b->Tick(); });
  TickEach(BulletObjs, Always, [](BulletSlowMoo* b) { b->Tick(); });
  TickEach(BlastAudioObjs, Always, [](AudioWithDelay* a) { a->Tick(); });
  TickEach(shellEjectionObjs, Always, [](ShellEjection* s) { s->Tick(); });
  // Planes and fans stand still while their objects are inactive; the lists above are ticked
  // whether active or not.
  TickEach(planeTranslateForward, ObjectActive<PlaneTranslateForward>, [](PlaneTranslateForward* p) { p->Tick(); });
  TickEach(PlaneFanRotation, ObjectActive<vRotateObject>, [](vRotateObject* r) { r->Tick(); });
  if (engine::hud::HudMarkerManager::Instance) engine::hud::HudMarkerManager::Instance->ManualUpdate();
  // The driver gates the whole group: without it, listed birds, sounds and landing spots are not
  // ticked, and neither is moveBirds. If the flock is destroyed during these calls, the lists
  // become empty and the loops end by themselves.
  if (flockDriver) {
    flockDriver->ManualUpdate();
    TickEach(flockBirds, Always, [](engine::flock::FlockChild* b) { b->ManualUpdate(); });
    TickEach(flockBirdSounds, Always, [](engine::flock::FlockChildSound* s) { s->ManualUpdate(); });
    if (moveBirds) moveBirds->Tick();
    TickEach(flockLandings, Always, [](engine::flock::LandingSpot* l) { l->ManualUpdate(); });
  }
  if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->Tick();
}

// No check for duplicates here or in the two methods below: a component that reported twice would
// be ticked twice a frame.
void CodeOptimizationManager::FlockBirdStarted(engine::flock::FlockChild* bird) { flockBirds.push_back(bird); }

void CodeOptimizationManager::FlockBirdSoundStarted(engine::flock::FlockChildSound* sound) {
  flockBirdSounds.push_back(sound);
}

void CodeOptimizationManager::FlockLandingStarted(engine::flock::LandingSpot* spot) { flockLandings.push_back(spot); }

// The controller passed in is not compared with flockDriver: whichever one reports, all three
// lists are emptied. Clearing the driver then turns off the flock part of Update.
void CodeOptimizationManager::FlockBirdsDestroyed(engine::flock::FlockController*) {
  flockBirds.clear();
  flockBirdSounds.clear();
  flockLandings.clear();
  flockDriver = nullptr;
}

KESTREL_COMPONENT(CodeOptimizationManager, Behaviour) {
  t.Field("bulletTimerController", &CodeOptimizationManager::bulletTimerController);
  t.Field("BulletObjs", &CodeOptimizationManager::BulletObjs);
  t.Field("BlastAudioObjs", &CodeOptimizationManager::BlastAudioObjs);
  t.Field("cameraBillboardObjs", &CodeOptimizationManager::cameraBillboardObjs);
  t.Field("ammoPickupObjs", &CodeOptimizationManager::ammoPickupObjs);
  t.Field("healthPickupObjs", &CodeOptimizationManager::healthPickupObjs);
  t.Field("shellEjectionObjs", &CodeOptimizationManager::shellEjectionObjs);
  t.Field("cameraPositioningAccordingToDialogue", &CodeOptimizationManager::cameraPositioningAccordingToDialogue);
  t.Field("dialogueHandling", &CodeOptimizationManager::dialogueHandling);
  t.Field("planeTranslateForward", &CodeOptimizationManager::planeTranslateForward);
  t.Field("PlaneFanRotation", &CodeOptimizationManager::PlaneFanRotation);
  t.Field("flockDriver", &CodeOptimizationManager::flockDriver);
  t.Field("flockBirds", &CodeOptimizationManager::flockBirds);
  t.Field("moveBirds", &CodeOptimizationManager::moveBirds);
  t.Field("flockBirdSounds", &CodeOptimizationManager::flockBirdSounds);
  t.Field("flockLandings", &CodeOptimizationManager::flockLandings);
  t.Field("TreeObj", &CodeOptimizationManager::TreeObj);
  t.Field("TankSnowEnv", &CodeOptimizationManager::TankSnowEnv);
  t.Field("DestroyTreeA", &CodeOptimizationManager::DestroyTreeA);
  t.Field("DestroyTreeB", &CodeOptimizationManager::DestroyTreeB);
  t.Field("DestroyTreeC", &CodeOptimizationManager::DestroyTreeC);
  t.Field("DestroyTreeD", &CodeOptimizationManager::DestroyTreeD);
  t.Method("LateCall", &CodeOptimizationManager::LateCall);
  // Start's one-second Invoke depends on this entry.
  t.Method("AmmoPickUpStartFuncAndHealthPickUp", &CodeOptimizationManager::AmmoPickUpStartFuncAndHealthPickUp);
}

}  // namespace game
