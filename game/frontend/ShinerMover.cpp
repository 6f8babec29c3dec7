/*
 * Advances a timer each frame, turns it into a 0 to 1 fraction and writes that to the image's
 * material, throwing if the object has no image.
 */
#include "game/frontend/ShinerMover.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace game {

void ShinerMover::Update() {
  // At 25 s, 5 s elapsed gives 0.2. The clamped 1 is drawn for one frame before this test restarts
  // the sweep at 0.
  if (percentComplete < 1) {
    currentZ += engine::Time::deltaTime;
    percentComplete = std::clamp(currentZ / totalZ, 0.0f, 1.0f);
  } else {
    currentZ = 0;
    percentComplete = 0;
  }
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) throw std::runtime_error("ShinerMover: no image");
  image->material()->SetFloat("_ShineLocation", percentComplete);
}

KESTREL_COMPONENT(ShinerMover, Behaviour) {
  t.Field("totalZ", &ShinerMover::totalZ);
  t.Field("currentZ", &ShinerMover::currentZ);
  t.Field("percentComplete", &ShinerMover::percentComplete);
}

}  // namespace game
