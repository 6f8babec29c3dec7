#pragma once
// Gathers the bake input of a world: the static geometry of every loaded scene under its
// surfaces' settings, in world space, and the off-mesh links. Colliders of characters (objects
// with a NavMeshAgent on them or above them) are left out.
#include <unordered_set>
#include <vector>

#include "engine/nav/NavBuild.h"
#include "engine/scene/Object.h"

namespace engine {

class NavMeshSurface;
class OffMeshLink;
class Scene;
class World;

struct NavGathered {
  NavBuildInput input;
  std::vector<Ref<OffMeshLink>> links;       // in the order of input.links
  std::unordered_set<const Scene*> scenes;   // scenes that gave geometry or links
};

// `surfaces`: the live, enabled surfaces (the first one's settings apply); none gives an empty input.
NavGathered GatherNavInput(World& world, const std::vector<NavMeshSurface*>& surfaces);

}  // namespace engine
