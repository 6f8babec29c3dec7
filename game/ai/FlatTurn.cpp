/*
 * Turns a transform by a share of the remaining angle per call and reports when it is done.
 */
#include "game/ai/FlatTurn.h"

namespace game {

bool TurnFlatToward(engine::Transform& self, engine::Vector3 point, float t, engine::Quaternion& targetRot) {
  engine::Vector3 flat = point - self.position();
  flat.y = 0;
  // Too short to give LookRotation a direction.
  if (engine::Magnitude(flat) < 0.00001f) return true;
  if (engine::AngleBetween(flat, self.forward()) <= 0.1f) return true;
  targetRot = engine::LookRotation(flat);
  self.SetLocalRotation(engine::Slerp(self.localRotation(), targetRot, t));
  return false;
}

}  // namespace game
