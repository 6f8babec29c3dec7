#pragma once
// What the level tests do to a shipped level as the player would: a bullet on a soldier or target
// through the weapon's own hit path, and a look at the end screens.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/weapons/WeaponEffects.h"

namespace testing_support {

// The head's hit box of the shipped soldiers.
inline constexpr const char* kSoldierHead = "Rig/Armature/Hips/Spine/Chest/UpperChest/Neck/Head";

// One player bullet on the collider of `target` (or of its child at `part`), as the weapon's hit
// hands it on.
inline void PlayerBulletOn(engine::GameObject& target, const char* part = nullptr) {
  engine::Transform* at = part ? target.transform()->Find(part) : target.transform();
  ASSERT_NE(at, nullptr) << part;
  auto* col = at->gameObject()->GetComponent<engine::Collider>();
  ASSERT_NE(col, nullptr);
  ASSERT_TRUE(game::WeaponEffects::Instance);
  game::WeaponEffects::Instance->ImpactEffects(col, col->transform()->position(), false, false, {0, 0, -1});
}

// The level's complete screen is up.
inline bool LevelComplete() {
  game::GameOverAndCompleteHandler* handler = game::GameOverAndCompleteHandler::Instance.get();
  return handler && handler->GameComplete && handler->GameComplete->activeInHierarchy();
}

// The level's game-over screen is up.
inline bool LevelLost() {
  game::GameOverAndCompleteHandler* handler = game::GameOverAndCompleteHandler::Instance.get();
  return handler && handler->GameOver && handler->GameOver->activeInHierarchy();
}

}  // namespace testing_support
