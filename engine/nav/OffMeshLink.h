#pragma once
// A jump or drop between two points the bake cannot join by walking. The link goes into the mesh
// at bake time from its two transforms' world positions (each end must lie on the mesh, within
// the agent radius); `activated` may be switched at run time and takes effect from the next frame.
// `costOverride` is kept for content: the path cost of a link is that of its area.
#include "engine/scene/Component.h"

namespace engine {

class Transform;

class OffMeshLink : public Behaviour {
 public:
  Ref<Transform> startTransform;
  Ref<Transform> endTransform;
  bool biDirectional = true;
  float costOverride = -1;
  int area = 2;  // "Jump"
  bool activated = true;
};

}  // namespace engine
