/*
 * Merges the enabled meshes under this object into a single mesh on a new holder object, with one
 * submesh per distinct material. CombineMeshes first gathers filters through FindEnabledMeshes,
 * sorts their submeshes into groups by material with the help of Contains, and then combines
 * twice: within each material, and across materials. The source objects are remembered in
 * combinedGameOjects, so EnableRenderers can switch their renderers off, or on again later.
 */
#include "game/vehicles/TankMeshCombine.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr int kMaxVertices = 65536;

std::string TextOf(const engine::GameObject* go) { return go->GetName() + " (GameObject)"; }

}  // namespace

void TankMeshCombine::Start() {
  // Only the object with this exact name combines by itself, after a delay of 2; on others
  // CombineMeshes has to be called.
  if (gameObject()->GetName() == "body.001") Invoke("CombineMeshes", 2);
}

std::vector<engine::MeshFilter*> TankMeshCombine::FindEnabledMeshes() {
  std::vector<engine::MeshFilter*> found;
  for (engine::MeshFilter* f : gameObject()->GetComponentsInChildren<engine::MeshFilter>()) {
    auto* renderer = f->gameObject()->GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->enabled()) found.push_back(f);
  }
  return found;
}

// Compares by pointer, so two materials with equal settings still count as different. A null
// material matches an earlier null entry. Returns -1 when nothing matches.
int TankMeshCombine::Contains(const std::vector<engine::Ref<engine::Material>>& list, const engine::Material* material) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == material) return static_cast<int>(i);
  return -1;
}

void TankMeshCombine::EnableRenderers(bool e) {
  for (auto& obj : combinedGameOjects) {
    if (!obj) break;
    if (auto* renderer = obj->GetComponent<engine::Renderer>()) renderer->SetEnabled(e);
  }
}

void TankMeshCombine::CombineMeshes() {
  engine::GameObject* holder = engine::GameObject::Create("_Combined Mesh [" + gameObject()->GetName() + "]");
  auto* holderFilter = holder->AddComponent<engine::MeshFilter>();
  holder->AddComponent<engine::MeshRenderer>();

  // The list must be taken before the loop, which switches renderers off and would make later
  // filters look disabled. The holder has no parent yet, so its own empty filter is not picked up.
  const std::vector<engine::MeshFilter*> filters = FindEnabledMeshes();
  std::vector<engine::Ref<engine::Material>> materials;
  std::vector<std::vector<engine::CombineInstance>> groups;
  combinedGameOjects.assign(filters.size(), nullptr);
  // Each enabled mesh goes in once: a nested one is met again under every ancestor's filter, and
  // one whose renderer is off stays out.
  std::vector<const engine::MeshFilter*> taken;
  for (size_t i = 0; i < filters.size(); ++i) {
    engine::MeshFilter* f = filters[i];
    combinedGameOjects.at(i) = f->gameObject();
    auto* fRenderer = f->gameObject()->GetComponent<engine::MeshRenderer>();
    for (engine::MeshFilter* g : f->gameObject()->GetComponentsInChildren<engine::MeshFilter>()) {
      fRenderer->SetEnabled(false);
      if (!f->mesh()) {
        engine::Debug::LogWarning("Meshfold : " + TextOf(g->gameObject()) +
                                  " [Mesh Filter] has no [Mesh], mesh will not be included in combine..");
        // Ends the walk below this filter only. Nested filters that were enabled have their own
        // turn in the outer loop, so their meshes are still collected.
        break;
      }
      if (std::find(filters.begin(), filters.end(), g) == filters.end()) continue;
      if (std::find(taken.begin(), taken.end(), g) != taken.end()) continue;
      taken.push_back(g);
      if (!g->mesh()) continue;
      auto* renderer = g->gameObject()->GetComponent<engine::MeshRenderer>();
      for (int k = 0; k < g->mesh()->subMeshCount(); ++k) {
        if (!renderer) {
          engine::Debug::LogWarning("Meshfold : " + TextOf(g->gameObject()) +
                                    "has a [Mesh Filter] but no [Mesh Renderer], mesh will not be included in combine.");
          break;
        }
        if (k >= static_cast<int>(renderer->sharedMaterials.size())) continue;  // no material, not drawn
        const engine::Material* material = renderer->sharedMaterials.at(static_cast<size_t>(k)).get();
        int n = Contains(materials, material);
        if (n < 0) {
          materials.emplace_back(renderer->sharedMaterials.at(static_cast<size_t>(k)));
          n = static_cast<int>(materials.size()) - 1;
        }
        // Adds a group for each submesh, not for each material, which keeps groups at least as
        // long as materials and index n valid. Three submeshes sharing two materials leave three
        // groups, the last one empty; the loop over materials never reads it.
        groups.emplace_back();
        // The matrix bakes vertices into world space, which is why the second combine below can
        // use the identity.
        groups.at(static_cast<size_t>(n))
            .push_back({g->mesh(), renderer->transform()->localToWorldMatrix(), k});
      }
    }
  }

  std::vector<std::unique_ptr<engine::Mesh>> parts;
  std::vector<engine::CombineInstance> finals;
  for (size_t n = 0; n < materials.size(); ++n) {
    // Gives one mesh per material, in the order of materials. The second combine keeps these as
    // separate submeshes, so submesh n is drawn with materials[n].
    parts.push_back(engine::CombineMeshes(groups.at(n), true, true));
    finals.push_back({parts.back().get(), engine::Matrix4x4{1.0f}, 0});
  }
  std::shared_ptr<engine::Mesh> mesh = engine::CombineMeshes(finals, false, false);
  // The entries in finals hold raw pointers into parts, so this may only happen after the second
  // combine.
  parts.clear();  // the per-material meshes go at once
  holderFilter->SetMesh(mesh);

  engine::Renderer* renderer = holder->GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  renderer->sharedMaterials = materials;

  combined = holder;
  EnableRenderers(false);
  holder->transform()->SetParent(transform());

  vCount = static_cast<int>(mesh->vertices.size());
  // Exactly 65536 vertices still passes. Going over only logs a warning and clears the lightmap
  // flag; the combined mesh stays in use.
  if (vCount > kMaxVertices) {
    engine::Debug::LogWarning("Vertex Count: " + std::to_string(vCount) +
                              "- Vertex Count too high, please divide mesh combine into more groups. Max 65536 for each mesh");
    _canGenerateLightmapUV = false;
  } else {
    _canGenerateLightmapUV = true;
  }
}

KESTREL_COMPONENT(TankMeshCombine, Behaviour) {
  using C = TankMeshCombine;
  t.Field("combinedGameOjects", &C::combinedGameOjects);
  t.Field("combined", &C::combined);
  t.Field("vCount", &C::vCount);
  t.Field("_canGenerateLightmapUV", &C::_canGenerateLightmapUV);
  t.Field("meshName", &C::meshName);
  t.Field("generateLightmapUV", &C::generateLightmapUV);
  t.Field("copyTarget", &C::copyTarget);
  t.Field("destroyOldColliders", &C::destroyOldColliders);
  t.Field("keepStructure", &C::keepStructure);
  t.Method("CombineMeshes", &C::CombineMeshes);
  t.Method("EnableRenderers", &C::EnableRenderers);
}

}  // namespace game
