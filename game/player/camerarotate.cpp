#include "game/player/camerarotate.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void camerarotate::dorecoil(float amount) {
  if (!(amount > 0)) return;
  recoil = std::min(recoil + amount * recoilscale, maxrecoil);
}

// Turns by the change of the kick only, so whatever else aims the camera keeps its say.
void camerarotate::Update() {
  recoil = engine::Mathf::MoveTowards(recoil, 0, returnspeed * engine::Time::deltaTime);
  if (recoil == applied_) return;
  transform()->Rotate(engine::Vector3(-(recoil - applied_), 0, 0));
  applied_ = recoil;
}

KESTREL_COMPONENT(camerarotate, Behaviour) {
  t.Field("recoilscale", &camerarotate::recoilscale);
  t.Field("maxrecoil", &camerarotate::maxrecoil);
  t.Field("returnspeed", &camerarotate::returnspeed);
  t.Field("recoil", &camerarotate::recoil);
  t.Method("dorecoil", &camerarotate::dorecoil);
}

}  // namespace game
