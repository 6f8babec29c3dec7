/*
 * Shows planeObj after a delay, and on request swaps a set of objects for another one.
 */
#include "game/vehicles/EnablePlaneObj.h"

#include "engine/scene/Reflection.h"

namespace game {

// The method is found by name, so the string must match the name registered below.
void EnablePlaneObj::Start() { Invoke("EnablePlaneObjFunc", time); }

void EnablePlaneObj::EnablePlaneObjFunc() { planeObj->SetActive(true); }

// ActiveObj may be unset, but every entry of DeactiveObj must be set.
void EnablePlaneObj::DeactiveObjsFunc() {
  for (const auto& obj : DeactiveObj) obj->SetActive(false);
  if (ActiveObj) ActiveObj->SetActive(true);
}

KESTREL_COMPONENT(EnablePlaneObj, Behaviour) {
  using T = EnablePlaneObj;
  t.Field("planeObj", &T::planeObj);
  t.Field("time", &T::time);
  t.Field("DeactiveObj", &T::DeactiveObj);
  t.Field("ActiveObj", &T::ActiveObj);
  t.Method("EnablePlaneObjFunc", &T::EnablePlaneObjFunc);
  t.Method("DeactiveObjsFunc", &T::DeactiveObjsFunc);
}

}  // namespace game
