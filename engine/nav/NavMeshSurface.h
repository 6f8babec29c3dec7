#pragma once
// The bake settings of a scene's walkable mesh. A loaded scene with a surface gets the world's
// mesh baked from its static geometry before the first frame (see NavSystem); the mesh is baked
// again when a scene with a surface loads or unloads, or a surface is switched on or off.
#include "engine/scene/Component.h"

namespace engine {

class NavMeshSurface : public Behaviour {
 public:
  int layerMask = ~(1 << 2);  // collider layers that count as geometry
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;  // step height
  float agentSlope = 45;    // degrees
  float cellSize = 0;       // 0: a third of agentRadius
  float cellHeight = 0;     // 0: half the cell size
  float minRegionArea = 2;  // square metres; smaller islands are dropped

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
