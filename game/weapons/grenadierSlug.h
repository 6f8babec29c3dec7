#pragma once
// The grenade launcher's slug: one push up and forward on its first frame, one blast on the
// first contact. The player caught in its blast takes the full falloff; the struck soldiers'
// allies are called twice.
#include "game/weapons/ProjectileBlast.h"

namespace game {

class grenadierSlug : public ProjectileBlast {
 public:
  grenadierSlug();

  void Start() override;
};

}  // namespace game
