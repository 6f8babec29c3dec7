#pragma once
// Soldier level 5 of the shipped scene "1" with the weapon of selection `selected` in hand, and
// the player's view and fire as the crosshair gives them.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/player/SmoothMouseLook.h"
#include "support/Briefing.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {

struct LevelFive {
  explicit LevelFive(int selected) {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    engine::PlayerPrefs::SetInt("WeaponSelectedIndex", selected);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(1);
    enemy = engine::GameObject::Find("Level_5")->transform()->Find("Enemies/Enemy 1")->gameObject();
    stats = enemy->GetComponent<CharacterStats>();
    engine::GameObject* pivot = engine::GameObject::Find("SoldierPlayer")->transform()->Find("Look Pivot")->gameObject();
    look = pivot->GetComponent<SmoothMouseLook>();
  }
  // Turns the view at the soldier, `height` above his feet, and lets the look ease onto it.
  void AimAt(float height) {
    const engine::Vector3 d = enemy->transform()->position() + engine::Vector3{0, height, 0} - look->transform()->position();
    constexpr float kDegrees = 57.29578f;
    look->ResetLook(std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees);
    w.StepSeconds(0.4f);
  }
  void PressFire() {
    engine::InputSystem& input = w.world().GetSystem<engine::InputSystem>();
    input.SetButton("Fire", true);
    w.StepFrames(1);
    input.SetButton("Fire", false);
  }

  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  engine::GameObject* enemy = nullptr;
  CharacterStats* stats = nullptr;
  SmoothMouseLook* look = nullptr;
};

}  // namespace game
