#pragma once
// A loading screen's text in the chosen language: one object per language, one of them shown.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class LoadingTextActiveAccordingToLanguage : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> English, Arabic, Russian, Vietnameze, German, Spanish, Portuguese, French, Turkish,
      Japanese, ChineseSimplified, ChineseTraditional, Italian, Indonesian, Norwien, Thai, Ukranian;

  void Start() override;
};

}  // namespace game
