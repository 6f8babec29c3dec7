#pragma once
// The end-screen advert hook: on each end panel, it starts the handler's advert steps a moment
// after the panel shows, unless the panel was closed again meanwhile.
#include "engine/scene/Component.h"

namespace game {

class OnEnableShowAd : public engine::Behaviour {
 public:
  bool GameComplete = true;  // false on the game-over panel

  void OnEnable() override;
  void ActiveObjOrNot();
};

}  // namespace game
