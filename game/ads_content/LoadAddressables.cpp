#include "game/ads_content/LoadAddressables.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace game {

engine::Ref<LoadAddressables> LoadAddressables::Instance2;

KESTREL_STATICS(LoadAddressables) { LoadAddressables::Instance2 = nullptr; }

void LoadAddressables::Awake() {
  if (Instance2 && Instance2.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance2 = this;
  engine::DontDestroyOnLoad(gameObject());
}

KESTREL_COMPONENT(LoadAddressables, Behaviour) {}

}  // namespace game
