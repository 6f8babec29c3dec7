/*
 * Moves a flock with the player's distance as the switch, and gives the flock package two rules
 * that depend on the level. The rules are plain functions installed at program start-up, so they
 * apply even where no MoveBirds exists. Movement begins once Start has registered the component
 * with CodeOptimizationManager, whose calls to Tick do the rest.
 */
#include "game/story/MoveBirds.h"

#include "engine/packages/flock/Flock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"

namespace game {
namespace {

// Birds keep quiet while the HUD is hidden, once the opening briefing is over.
bool BirdSoundsAllowed() {
  if (!TempGameManager::CutsceneOver) return true;
  TempGameManager* level = TempGameManager::Instance.get();
  engine::GameObject* canvas = level ? level->MainCanvas.get() : nullptr;
  auto* group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
  // Only an alpha of exactly 0 silences the birds; a missing level, canvas or group leaves them
  // audible.
  return !group || group->alpha() != 0;
}

// Soldier levels with a second environment give scared birds longer to take off.
float BirdScareDelayMax() {
  TempGameManager* level = TempGameManager::Instance.get();
  // The whole && chain is the condition: 1.0 needs soldier mode, a level and its Env2, and
  // anything else gives 0.3.
  return engine::PlayerPrefs::GetInt("SoldierMode") == 1 && level && level->Env2 ? 1.0f : 0.3f;
}

// The value is never read; the constant exists so that its initialiser runs and sets both hooks.
[[maybe_unused]] const bool kBirdRulesSet = [] {
  engine::flock::FlockChildSound::soundsAllowed = &BirdSoundsAllowed;
  engine::flock::LandingSpotController::scareDelayMax = &BirdScareDelayMax;
  return true;
}();

}  // namespace

void MoveBirds::Start() {
  // A later MoveBirds replaces an earlier one here, so one flock at a time is registered.
  if (CodeOptimizationManager* d = CodeOptimizationManager::Instance.get()) d->moveBirds = this;
}

void MoveBirds::Tick() {
  engine::GameObject* flock = Birds.get();
  FPSPlayer* player = FPSPlayer::Instance.get();
  if (!flock || !player) return;  // no soldier-mode player: the flock just waits
  const float d = engine::Distance(player->transform()->position(), flock->transform()->position());
  if (d < 70) {
    engine::Transform* t = flock->transform();
    // With Speed 10 and a 0.02 s frame the flock moves 0.2 units.
    t->SetPosition(t->position() + t->forward() * (static_cast<float>(Speed) * engine::Time::deltaTime));
    return;
  }
  if (auto* controller = flock->GetComponent<engine::flock::FlockController>()) controller->destroyBirds();
}

KESTREL_COMPONENT(MoveBirds, Behaviour) {
  t.Field("Birds", &MoveBirds::Birds);
  t.Field("Speed", &MoveBirds::Speed);
}

}  // namespace game
