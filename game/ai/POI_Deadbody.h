#pragma once
// Dead-body marker; registers itself with its character and waits disabled until the death.
#include "engine/scene/GameObject.h"
#include "game/ai/POI_Base.h"

namespace game {

class CharacterStats;

class POI_Deadbody : public POI_Base {
 public:
  engine::Ref<CharacterStats> owner;

  void Start() override;
};

}  // namespace game
