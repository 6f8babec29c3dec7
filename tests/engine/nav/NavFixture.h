#pragma once
// Small walkable levels for the navigation tests: boxes as floors and walls (top faces at the
// given heights), a surface, and agents. Frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace nav_test {

using namespace engine;

class NavTest : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(position);
    return go;
  }
  // A box whose top face is at `top`, centred on (x, z).
  BoxCollider* Block(const std::string& name, float x, float z, const Vector3& size, float top = 0, int layer = 0) {
    auto* c = Make(name, {x, top - size.y / 2, z}, layer)->AddComponent<BoxCollider>();
    c->size = size;
    return c;
  }
  BoxCollider* Floor(float size = 20) { return Block("Floor", 0, 0, {size, 1, size}); }
  NavMeshSurface* Surface() { return Make("Surface", {0, 0, 0})->AddComponent<NavMeshSurface>(); }
  NavMeshAgent* Agent(const std::string& name, const Vector3& position,
                      const std::function<void(NavMeshAgent&)>& init = {}) {
    GameObject* go = Make(name, position);
    go->SetActive(false);  // fields first, placement on activation
    auto* a = go->AddComponent<NavMeshAgent>();
    if (init) init(*a);
    go->SetActive(true);
    return a;
  }
  NavSystem& nav() { return w.world().GetSystem<NavSystem>(); }
  int Warnings(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : w.logs())
      if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }
  static float Length(const NavMeshPath& p) {
    float l = 0;
    for (std::size_t i = 1; i < p.corners().size(); ++i) l += glm::length(p.corners()[i] - p.corners()[i - 1]);
    return l;
  }
  // Steps until `done` holds or `seconds` pass; true when it held.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      w.StepFrames(1);
    }
    return done();
  }

  testing_support::TestWorld w;
};

}  // namespace nav_test
