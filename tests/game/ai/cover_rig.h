#pragma once
// Cover markers for the soldier tests: the shipped marker, a trigger on the ignore-raycast layer
// with its spots two levels below it (marker / side / spot), front spots on its back face.
#include <string>
#include <vector>

#include "enemy_ai_rig.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/CoverPosition.h"
#include "game/ai/weaponmanager.h"

namespace soldier_rig {

// Where a placed marker's spots stand; the defaults are the shipped marker's own.
struct MarkerSpec {
  Vector3 position{0, 0, 0};
  float yaw = 0;  // degrees; the marker's front is its forward direction
  std::vector<Vector3> front{{-0.6f, 0, -1}, {0.6f, 0, -1}};
  std::vector<Vector3> back{{-0.6f, 0, 1}, {0.6f, 0, 1}};
};

// The shipped cover marker (cover/CoverMarker), its spots moved or taken out as a level edits its
// copy of the marker.
inline game::CoverPosition* AddMarker(testing_support::TestWorld& w, const MarkerSpec& spec,
                                      const std::string& name = "Cover") {
  GameObject* marker = engine::Instantiate(w.world().LoadPrefab("cover/CoverMarker"), spec.position,
                                           engine::Euler(0, spec.yaw, 0));
  EXPECT_NE(marker, nullptr);
  marker->SetName(name);
  auto* cover = marker->GetComponent<game::CoverPosition>();
  auto edit = [](std::vector<game::CoverBase>& spots, engine::Transform* side, const std::vector<Vector3>& at) {
    while (spots.size() > at.size()) {
      engine::DestroyImmediate(spots.back().positionObject->gameObject());
      spots.pop_back();
    }
    for (size_t i = 0; i < at.size(); ++i) {
      if (i >= spots.size()) {
        GameObject* spot = Obj("Spot " + std::to_string(i)).Layer(2).Build(side);
        spots.push_back({false, spot->transform(), false});
      }
      spots[i].positionObject->SetLocalPosition(at[i]);
    }
  };
  edit(cover->FrontPositions, marker->transform()->Find("FrontPositions"), spec.front);
  edit(cover->BackPositions, marker->transform()->Find("BackPositions"), spec.back);
  engine::Physics::SyncTransforms();
  return cover;
}

// The soldier's editor kit that lets it walk: the weapon holder its stats set-up looks for.
inline void GiveWeapons(EnemyAI& ai) {
  Obj("Weapons").With<game::AI::weaponmanager>().Build(ai.transform());
}

}  // namespace soldier_rig
