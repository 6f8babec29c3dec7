#pragma once
// Dead-body marker; registers itself with its character and waits disabled until the death.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class POI_Deadbody : public engine::Behaviour {
 public:
  engine::Ref<CharacterStats> owner;

  void Start() override;
};

}  // namespace game
