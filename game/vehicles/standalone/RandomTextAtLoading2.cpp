/*
 * A repeating call draws a number and writes the matching hint into the Text on the same object,
 * or leaves it alone.
 */
#include "game/vehicles/standalone/RandomTextAtLoading2.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

// The first draw comes without delay.
void RandomTextAtLoading2::Start() { InvokeRepeating("RandomText", 0, 2); }

void RandomTextAtLoading2::RandomText() {
  const char* hint = nullptr;
  // Draws 3 and 4 keep the line as it is.
  switch (engine::Random::Range(0, 5)) {
    case 0: hint = "Hint : Use Map for finding Enemies Tanks."; break;
    case 1: hint = "Hint : Use Aim View for precise target."; break;
    case 2: hint = "Hint : Eliminate all Enemies Tanks."; break;
    default: return;
  }
  engine::Text& label = *engine::Ref<engine::Text>(GetComponent<engine::Text>());
  label.text = hint;
}

// InvokeRepeating finds the method by this name.
KESTREL_COMPONENT(RandomTextAtLoading2, Behaviour) { t.Method("RandomText", &RandomTextAtLoading2::RandomText); }

}  // namespace game
