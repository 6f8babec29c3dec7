#pragma once
// A localized picture: the sprite "localization/UI/<language>/<key>" on the UI image of its object.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class LocalizeImage : public engine::Behaviour {
 public:
  std::string localizationKey;
  engine::Ref<engine::Image> image;

  void Start() override;
  void Refresh();
  void _updateLocale();
  // Refreshes every image of the scene.
  static void SetCurrentLanguage();
};

}  // namespace game
