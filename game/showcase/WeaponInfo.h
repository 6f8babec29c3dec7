#pragma once
// The three stat bars of a weapon panel, filled every frame for the weapon being shown from the
// values set per weapon on the panel.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class WeaponInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Bar1, Bar2, Bar3;
  // Array n: the bars of weapon index n - 1, in the order Bar1, Bar2, Bar3.
  std::vector<float> Weapon1Range, Weapon2Range, Weapon3Range, Weapon4Range, Weapon5Range, Weapon6Range,
      Weapon7Range, Weapon8Range, Weapon9Range, Weapon10Range, Weapon11Range, Weapon12Range, Weapon13Range,
      Weapon14Range, Weapon15Range, Weapon16Range;

  void Update() override;

 private:
  const std::vector<float>& Range(int index) const;
};

}  // namespace game
