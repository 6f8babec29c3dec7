/*
 * Both endings follow the same path: mute the listener, hide the listed objects, then open a panel
 * under its parent. Completing a level also records it under a key that CharacterSelection checks
 * for unlocking tanks. When a panel's opening animation finishes, OverPanel or CompletePanel swaps
 * the backdrop image for the content.
 */
#include "game/vehicles/standalone/GameOverAndCompleteHandler2.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace game {

engine::Ref<GameOverAndCompleteHandler2> GameOverAndCompleteHandler2::Instance;

KESTREL_STATICS(GameOverAndCompleteHandler2) { GameOverAndCompleteHandler2::Instance = nullptr; }

namespace standalone_panels {

// A panel opens together with its parent.
void Open(const engine::Ref<engine::GameObject>& panel) {
  engine::GameObject& p = *panel;
  engine::Transform* parent = p.transform()->parent();
  // The check comes before either object is activated, so a panel without a parent stays closed
  // and the error names it.
  if (!parent) throw engine::MissingReference("GameOverAndCompleteHandler2: panel '" + p.GetName() + "' has no parent");
  // An active panel under an inactive parent would still not be seen.
  parent->gameObject()->SetActive(true);
  p.SetActive(true);
}

// The end of a panel's opening: its backdrop image goes and its content (child 1) shows.
void EndOpening(const engine::Ref<engine::GameObject>& panel) {
  engine::GameObject& p = *panel;
  // Only the Image component is destroyed; the panel object stays, and a panel without an image is
  // accepted.
  if (auto* image = p.GetComponent<engine::Image>()) engine::Destroy(image);
  p.transform()->GetChild(1)->gameObject()->SetActive(true);
}

}  // namespace standalone_panels

void GameOverAndCompleteHandler2::Start() { Instance = this; }

void GameOverAndCompleteHandler2::GameOverFunc() {
  // The listener's volume is global, and nothing in this class raises it again.
  engine::AudioListener::volume = 0;
  // Hiding comes before opening, so a listed object that is also the panel's parent ends up
  // active.
  DisableObj();
  standalone_panels::Open(GameOver);
}

void GameOverAndCompleteHandler2::GameCompleteFunc() {
  engine::AudioListener::volume = 0;
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  // Level 2 writes Level2Completed, which unlocks tank 1 in CharacterSelection. Outside 1 to 10
  // nothing is stored, yet the panel still opens.
  if (level >= 1 && level <= 10) engine::PlayerPrefs::SetInt("Level" + std::to_string(level) + "Completed", 1);
  DisableObj();
  standalone_panels::Open(GameComplete);
}

void GameOverAndCompleteHandler2::DisableObj() {
  // Empty entries in the list are skipped.
  for (auto& node : ScenenodesWhichYouWantTo_Disable)
    if (node) node->SetActive(false);
}

void GameOverAndCompleteHandler2::OverPanel() { standalone_panels::EndOpening(GameOver); }

void GameOverAndCompleteHandler2::CompletePanel() { standalone_panels::EndOpening(GameComplete); }

KESTREL_COMPONENT(GameOverAndCompleteHandler2, Behaviour) {
  t.Field("GameOver", &GameOverAndCompleteHandler2::GameOver);
  t.Field("GameComplete", &GameOverAndCompleteHandler2::GameComplete);
  t.Field("RateUsPanel", &GameOverAndCompleteHandler2::RateUsPanel);
  t.Field("ScenenodesWhichYouWantTo_Disable", &GameOverAndCompleteHandler2::ScenenodesWhichYouWantTo_Disable);
  t.Method("GameOverFunc", &GameOverAndCompleteHandler2::GameOverFunc);
  t.Method("GameCompleteFunc", &GameOverAndCompleteHandler2::GameCompleteFunc);
  t.Method("DisableObj", &GameOverAndCompleteHandler2::DisableObj);
  // The animations reach these two methods by name, so a rename must be carried over to them.
  t.Method("OverPanel", &GameOverAndCompleteHandler2::OverPanel);
  t.Method("CompletePanel", &GameOverAndCompleteHandler2::CompletePanel);
}

}  // namespace game
