/*
 * Works out a graphic's fading alpha on demand, creates its own material on first request and
 * registers its content fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace engine {

Graphic::~Graphic() = default;

namespace {
float Clock(bool realtime) { return realtime ? Time::realtimeSinceStartup : Time::time; }
}  // namespace

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Must come before the fields below change, since GetAlpha reads them. A fade from 1 to 0
  // replaced halfway starts the new one at 0.5.
  fadeFrom_ = GetAlpha();
  fadeTo_ = alpha;
  fadeDuration_ = duration;
  fadeRealtime_ = ignoreTimeScale;
  fadeStart_ = Clock(ignoreTimeScale);
}

// Worked out when read, so a fading graphic costs nothing per frame.
float Graphic::GetAlpha() const {
  // Also keeps the division below from a zero duration; written negated so that NaN ends here too.
  if (!(fadeDuration_ > 0)) return fadeTo_;
  const float elapsed = Clock(fadeRealtime_) - fadeStart_;
  if (elapsed >= fadeDuration_) return fadeTo_;
  // Fading from 1 to 0 over 2 seconds gives 0.75 after 0.5 seconds.
  return Mathf::LerpUnclamped(fadeFrom_, fadeTo_, elapsed / fadeDuration_);
}

Material* Graphic::material() {
  // The copy is made once, so later changes to sharedMaterial do not reach it.
  if (!ownMaterial_) {
    ownMaterial_ = std::make_shared<Material>(sharedMaterial ? sharedMaterial->GetName() + " (Instance)" : "Default UI Material");
    if (sharedMaterial) ownMaterial_->CopyPropertiesFrom(*sharedMaterial);
  }
  return ownMaterial_.get();
}

KESTREL_COMPONENT(Graphic, Behaviour) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Field("material", &Graphic::sharedMaterial);
}

}  // namespace engine
