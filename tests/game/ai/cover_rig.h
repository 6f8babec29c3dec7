#pragma once
// Cover markers for the soldier tests: a trigger on the ignore-raycast layer with its spots two
// levels below it (marker / side / spot), front spots on the marker's back face by default.
#include <string>
#include <vector>

#include "enemy_ai_rig.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/CoverPosition.h"
#include "game/ai/weaponmanager.h"

namespace soldier_rig {

// The body animator with what fighting from cover and the melee write.
inline const char* kCoverBodyController = R"({
  "parameters": [
    { "name": "Cover", "type": "bool" }, { "name": "Alert", "type": "bool" }, { "name": "DisableIK", "type": "bool" },
    { "name": "MeeleAttack", "type": "bool" }, { "name": "MeleeAway", "type": "bool" }, { "name": "Aim", "type": "bool" },
    { "name": "Reloading", "type": "bool" }, { "name": "InCover", "type": "float" }, { "name": "Forward", "type": "float" },
    { "name": "Stance", "type": "float" }, { "name": "Reload", "type": "trigger" }, { "name": "Shoot", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Idle", "length": 1, "loop": true } ] } ] })";

struct MarkerSpec {
  Vector3 position{0, 0, 0};
  float yaw = 0;  // degrees; the marker's front is its forward direction
  std::vector<Vector3> front{{-0.6f, 0, -1}, {0.6f, 0, -1}};
  std::vector<Vector3> back{{-0.6f, 0, 1}, {0.6f, 0, 1}};
};

inline game::CoverPosition* AddMarker(const MarkerSpec& spec, const std::string& name = "Cover") {
  std::vector<Obj> fronts, backs;
  for (size_t i = 0; i < spec.front.size(); ++i) fronts.push_back(Obj("Front " + std::to_string(i)).Layer(2).At(spec.front[i]));
  for (size_t i = 0; i < spec.back.size(); ++i) backs.push_back(Obj("Back " + std::to_string(i)).Layer(2).At(spec.back[i]));
  GameObject* marker = Obj(name).Layer(2).At(spec.position)
                           .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                             b.size = {2, 1.2f, 0.6f};
                             b.isTrigger = true;
                           })
                           .With<game::CoverPosition>()
                           .Children({Obj("FrontPositions").Layer(2).Children(fronts),
                                      Obj("BackPositions").Layer(2).Children(backs)})
                           .Build();
  marker->transform()->SetRotation(engine::Euler(0, spec.yaw, 0));
  auto* cover = marker->GetComponent<game::CoverPosition>();
  engine::Transform* frontSide = marker->transform()->GetChild(0);
  engine::Transform* backSide = marker->transform()->GetChild(1);
  for (int i = 0; i < frontSide->childCount(); ++i) cover->FrontPositions.push_back({false, frontSide->GetChild(i), false});
  for (int i = 0; i < backSide->childCount(); ++i) cover->BackPositions.push_back({false, backSide->GetChild(i), false});
  engine::Physics::SyncTransforms();
  return cover;
}

// The soldier's editor kit that lets it walk: the weapon holder its stats set-up looks for.
inline void GiveWeapons(EnemyAI& ai) {
  Obj("Weapons").With<game::AI::weaponmanager>().Build(ai.transform());
}

}  // namespace soldier_rig
