#pragma once
// Merges the visible meshes under a tank body into one mesh with one sub-mesh per material, to
// cut draw calls. Only the body named "body.001" is combined, 2 s after its first frame.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class MeshFilter;
}

namespace game {

class TankMeshCombine : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> combinedGameOjects;  // whose meshes went in
  engine::Ref<engine::GameObject> combined;                          // holds the combined mesh
  int vCount = 0;
  bool _canGenerateLightmapUV = false;
  std::string meshName = "Combined_Meshes";
  bool generateLightmapUV = false;
  bool copyTarget = false;
  bool destroyOldColliders = false;
  bool keepStructure = true;

  void Start() override;
  void CombineMeshes();
  std::vector<engine::MeshFilter*> FindEnabledMeshes();
  static int Contains(const std::vector<engine::Ref<engine::Material>>& list, const engine::Material* material);
  void EnableRenderers(bool e);
};

}  // namespace game
