#pragma once
// The sniper rig's gun holder. For now only the rifles it holds and which one is in hand; the
// rig's set-up and the rifle switch come with the sniper levels.
#include <vector>

#include "engine/scene/Component.h"
#include "game/sniper/Gun.h"

namespace game {

class GunHanddle : public engine::Behaviour {
 public:
  static engine::Ref<GunHanddle> Instance;

  std::vector<engine::Ref<Gun>> Guns;
  int GunIndex = 0;  // the rifle in hand

  void Awake() override;
};

}  // namespace game
