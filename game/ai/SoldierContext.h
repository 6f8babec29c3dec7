#pragma once
// Small questions every soldier step asks about the level it is in.
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/CharacterStats.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"

namespace game::soldier {

// A sniper rifle in the scene means a sniper level.
inline bool SniperLevel() { return static_cast<bool>(Gun::Instance); }

// The shots read the stored mode instead of the rifle.
inline bool SniperModePref() { return engine::PlayerPrefs::GetInt("SniperMode") == 1; }

// The player's character record; null without a player.
inline CharacterStats* PlayerStats() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  return player ? player->GetComponent<CharacterStats>() : nullptr;
}

// The hostage of a hostage mission, when the kill-all mission names one.
inline CharacterStats* HostageStats() {
  auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
  if (!mission) return nullptr;
  engine::GameObject* other = mission->TargetOtherThenPlayer.get();
  if (!other || other->GetName() != "Hostage") return nullptr;
  return other->GetComponent<CharacterStats>();
}

}  // namespace game::soldier
