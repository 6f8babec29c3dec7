/*
 * Swaps the sprite after a short delay, and keeps rescheduling itself until Localize has marked
 * its language as set.
 */
#include "game/core/LocalizeImage.h"

#include "engine/device/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "game/core/Localize.h"

namespace game {

KESTREL_COMPONENT(LocalizeImage, Behaviour) {
  t.Field("localizationKey", &LocalizeImage::localizationKey);
  t.Method("_updateLocale", &LocalizeImage::_updateLocale);
  t.Method("Refresh", &LocalizeImage::Refresh);
}

void LocalizeImage::Start() {
  image = GetComponent<engine::Image>();
  Refresh();
}

void LocalizeImage::Refresh() {
  // Without an Image component nothing is scheduled, which also means _updateLocale can use image
  // directly when it comes from here.
  if (image) Invoke("_updateLocale", 0.1f);
}

void LocalizeImage::_updateLocale() {
  // Wait until the first label has loaded the language.
  if (!Localize::CurrentLanguageHasBeenSet()) {
    Refresh();
    return;
  }
  // Built from the stored language number, not from the table in use, so there is no switch to
  // English; if no sprite is found, the picture stays.
  const std::string path =
      "localization/UI/" + engine::SystemLanguageName(Localize::PlayerLanguage()) + "/" + localizationKey;
  if (auto* sprite = engine::Resources::Load<engine::Sprite>(path)) image->sprite = sprite;
}

void LocalizeImage::SetCurrentLanguage() {
  for (LocalizeImage* img : engine::FindObjectsOfType<LocalizeImage>()) img->Refresh();
}

}  // namespace game
