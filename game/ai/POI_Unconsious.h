#pragma once
// Unconscious-character marker; registers itself with its character and disables itself.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class POI_Unconsious : public engine::Behaviour {
 public:
  engine::Ref<CharacterStats> owner;

  void Start() override;
};

}  // namespace game
