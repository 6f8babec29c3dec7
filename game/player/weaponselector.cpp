#include "game/player/weaponselector.h"

#include "engine/scene/Reflection.h"

namespace game {

// Applied only on a change, so other code may still switch single weapons in between.
void weaponselector::Update() {
  const int want = hideweapons ? 0 : 1;
  if (want == shown_) return;
  shown_ = want;
  for (const auto& weapon : weapons)
    if (engine::GameObject* go = weapon.get()) go->SetActive(!hideweapons);
}

KESTREL_COMPONENT(weaponselector, Behaviour) {
  t.Field("weapons", &weaponselector::weapons);
  t.Field("hideweapons", &weaponselector::hideweapons);
}

}  // namespace game
