/*
 * Publishes the counter through Instance when it wakes; the count itself is static, so reporters
 * can lower it without an object.
 */
#include "game/vehicles/ObjCount.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<ObjCount> ObjCount::Instance;
int ObjCount::objCount = 0;

KESTREL_STATICS(ObjCount) {
  ObjCount::Instance = nullptr;
  ObjCount::objCount = 0;
}

void ObjCount::Awake() { Instance = this; }

void ObjCount::UpdateObjCount() {}

KESTREL_COMPONENT(ObjCount, Behaviour) { t.Method("UpdateObjCount", &ObjCount::UpdateObjCount); }

}  // namespace game
