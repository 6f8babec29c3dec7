#pragma once
// Base of the drawn UI elements (images, texts): a tint and whether it takes pointer hits.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  ~Graphic() override = 0;

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  Ref<Material> sharedMaterial;  // content "material"; may be unset

  // The graphic's own material: a copy of the shared one (or an empty material) made on first
  // use, so keyword and property changes stay on this graphic.
  Material* material();

  // The renderer's own alpha, applied on top of `color` (1 to begin with). CrossFadeAlpha moves it
  // from where it stands to `alpha` over `duration` seconds of game time, or of real time when
  // `ignoreTimeScale`; a duration of 0 or less sets it at once. A new fade replaces the running one.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  float GetAlpha() const;

 private:
  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  float fadeDuration_ = 0;
  float fadeStart_ = 0;
  bool fadeRealtime_ = false;
  std::shared_ptr<Material> ownMaterial_;
};

}  // namespace engine
