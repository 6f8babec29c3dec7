/*
 * Shows one hint at once and then draws again on a repeating timer, but only if the language is
 * English when Start runs; a later language change is not noticed. Draws are independent, so the
 * same hint can come up twice running.
 */
#include "game/frontend/RandomTextAtLoading.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"

namespace game {

namespace loadinghints {
constexpr std::array<const char*, 3> kHints = {
    "Hint : You can change graphic quality from setting.",
    "Hint : You can change difficulty level from setting.",
    "Hint : You can Adjust aimming sensitivity.",
};
}  // namespace loadinghints

void RandomTextAtLoading::Start() {
  if (Localize::currentLanguage == "English") {
    RandomText();
    InvokeRepeating("RandomText", 2.0f, 2.0f);
  } else {
    if (auto* label = GetComponent<engine::Text>()) label->text = " ";
  }
}

void RandomTextAtLoading::RandomText() {
  // The bounds must follow the size of kHints: at() accepts 0 to 2 and throws beyond that.
  const char* hint = loadinghints::kHints.at(static_cast<size_t>(engine::Random::Range(0, 3)));
  if (auto* label = GetComponent<engine::Text>()) label->text = hint;
}

KESTREL_COMPONENT(RandomTextAtLoading, Behaviour) { t.Method("RandomText", &RandomTextAtLoading::RandomText); }

}  // namespace game
