#pragma once
// A bullet-mark decal stuck on an object. Only scene data places them (no shot makes marks);
// before the object it sits on goes, the mark is handed back under the object pool.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class FadeOutDecals : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> parentObj;           // the mark's pooled object
  engine::Ref<engine::Transform> parentObjTransform;   // its transform, moved back under the pool
};

}  // namespace game
