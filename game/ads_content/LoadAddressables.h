#pragma once
// The download-panel holder. It lives on across scene loads: the first one stays, later copies
// remove themselves. The panels' download flow comes later; the menu already reaches these names.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class LoadAddressables : public engine::Behaviour {
 public:
  static engine::Ref<LoadAddressables> Instance2;

  engine::Ref<engine::GameObject> DownloadLevels_Panel;              // the level download prompt
  engine::Ref<engine::GameObject> PrimaryWeapon_SelectButtonScript;  // carries the primary showcase

  void Awake() override;

  // Places the downloaded weapon models in the showcase; nothing is downloaded yet.
  void LoadDownloadedWeaponsAndGuns();
};

}  // namespace game
