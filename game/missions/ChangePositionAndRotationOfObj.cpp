/*
 * Applies a level's placement settings once in Start, hiding the listed objects before it places
 * the other two through a shared helper.
 */
#include "game/missions/ChangePositionAndRotationOfObj.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

// The engine's equality of positions: closer than this to (0, 0, 0) counts as zero.
bool IsZero(const engine::Vector3& v) { return engine::SqrMagnitude(v) < 9.9999994e-11f; }

// Position and rotation are tested separately: (0, 2, 0) with a zero rotation moves the object and
// keeps its turn. Since zero means unchanged, this cannot send an object to its exact local
// origin.
void Place(const engine::Ref<engine::GameObject>& obj, const engine::Vector3& position, const engine::Vector3& rotation) {
  if (!obj) return;
  engine::Transform& t = *obj->transform();
  if (!IsZero(position)) t.SetLocalPosition(position);
  if (!IsZero(rotation)) t.SetLocalEulerAngles(rotation);
}

}  // namespace

void ChangePositionAndRotationOfObj::Start() {
  for (const auto& obj : DisableObj)
    if (obj) obj->SetActive(false);
  // If both references name the same object, the second set wins wherever it is not zero.
  Place(Obj, PositionOfObj, RotationOfObj);
  Place(Obj2, PositionOfObj2, RotationOfObj2);
}

KESTREL_COMPONENT(ChangePositionAndRotationOfObj, Behaviour) {
  t.Field("DisableObj", &ChangePositionAndRotationOfObj::DisableObj);
  t.Field("Obj", &ChangePositionAndRotationOfObj::Obj);
  t.Field("PositionOfObj", &ChangePositionAndRotationOfObj::PositionOfObj);
  t.Field("RotationOfObj", &ChangePositionAndRotationOfObj::RotationOfObj);
  t.Field("Obj2", &ChangePositionAndRotationOfObj::Obj2);
  t.Field("PositionOfObj2", &ChangePositionAndRotationOfObj::PositionOfObj2);
  t.Field("RotationOfObj2", &ChangePositionAndRotationOfObj::RotationOfObj2);
}

}  // namespace game
