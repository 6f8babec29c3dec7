#pragma once
// The soldier battlefield on a real walkable mesh: a floor whose mesh is baked from the floor and
// the walls (characters are left out), and soldiers whose movement is set up so they walk.
#include <functional>
#include <string>

#include "enemy_ai_rig.h"
#include "engine/nav/NavMeshSurface.h"

namespace soldier_rig {

class WalkingField : public Battlefield {
 protected:
  // Call before any soldier is made: the mesh is baked when the first agent is placed.
  void AddGround(float size = 40) {
    Obj("Ground").At({0, -0.5f, 0})
        .With<engine::BoxCollider>([size](engine::BoxCollider& b) { b.size = {size, 1, size}; })
        .Build();
    Obj("Walkable").With<engine::NavMeshSurface>([](engine::NavMeshSurface& s) { s.layerMask = 1 << 0; }).Build();
    Sync();
  }

  // A soldier that walks and runs at `speed`; its weapon holder lets its stats set up the legs.
  Soldier AddWalker(SoldierSpec spec, float speed = 3) {
    auto editor = spec.setup;
    spec.setup = [editor, speed](EnemyAI& ai) {
      Obj("Weapons").With<game::AI::weaponmanager>().Build(ai.transform());
      auto* legs = ai.GetComponent<game::UnitControl>();
      legs->walkSpeed = speed;
      legs->runSpeed = speed;
      if (editor) editor(ai);
    };
    return AddSoldier(spec);
  }

  engine::Transform* Marker(const std::string& name, Vector3 at) { return Obj(name).At(at).Build()->transform(); }

  // Steps frames until `done` holds or `seconds` pass; true when it held.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / w.dt());
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static float FlatDistance(const GameObject* obj, Vector3 point) {
    Vector3 d = obj->transform()->position() - point;
    d.y = 0;
    return engine::Magnitude(d);
  }
};

}  // namespace soldier_rig
