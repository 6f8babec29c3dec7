/*
 * Gives physics tests a fresh world and short builders for boxes, spheres, dynamic balls and a
 * floor. The builders go through Make for the object, add a collider, write its shape and then
 * sync, so queries work before any step has run. Tests then advance time with Steps, which runs
 * whole frames of the world w.
 */
#pragma once
// Small scenes for the physics tests: one fixed step of 0.02 s per frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace physics_test {

using namespace engine;

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : w(0.02f) {}

  // The parent is set before the position, so position is a world position even for a child. In
  // the other order the parent's offset would be added to it.
  GameObject* Make(const std::string& name, const Vector3& position, int layer = 0, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetPosition(position);
    return go;
  }
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1}, int layer = 0) {
    auto* c = Make(name, position, layer)->AddComponent<BoxCollider>();
    c->size = size;
    // The size is written after the collider was added, so a sync is needed for queries to see it
    // at once.
    Physics::SyncTransforms();
    return c;
  }
  SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius = 0.5f, int layer = 0) {
    auto* c = Make(name, position, layer)->AddComponent<SphereCollider>();
    c->radius = radius;
    Physics::SyncTransforms();
    return c;
  }
  // A dynamic sphere body.
  Rigidbody* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject* go = Make(name, position);
    go->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = go->AddComponent<Rigidbody>();
    Physics::SyncTransforms();
    return rb;
  }
  // A wide static floor whose top is at y = 0.
  BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

  void Steps(int n) { w.StepFrames(n); }

  testing_support::TestWorld w;
};

}  // namespace physics_test
