#pragma once
// A label that only English shows (its text is English only).
#include "engine/scene/Component.h"

namespace game {

class EnglishLanguageSelectedOrNot : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
