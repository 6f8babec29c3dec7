// Settings written at run time reach the physics at the next step, whoever writes them (game code,
// the reflected field reader a script's set step uses, an animation curve), and a world where
// nothing changed takes no pose or setting again. On the shipped prop prefabs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/CurveBinding.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/FieldKind.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace physics_test {
namespace {

using namespace engine;

// What a set step gives the field reader: no references, errors fail the test.
class PlainValues : public LoadContext {
 public:
  Object* ResolveRef(long long, const std::string&) override { return nullptr; }
  GameObject* LoadPrefab(const std::string&, const std::string&) override { return nullptr; }
  Object* LoadAsset(const std::string&, std::type_index, const std::string&) override { return nullptr; }
  void Error(const std::string& path, const std::string& message) override { ADD_FAILURE() << path << ": " << message; }
};

void SetField(Component* c, const std::string& name, const nlohmann::json& value) {
  const FieldInfo* f = c->typeInfo()->FindField(name);
  ASSERT_NE(f, nullptr) << name;
  PlainValues ctx;
  f->read(static_cast<void*>(c), value, ctx, "fields." + name);
}

void Curve(GameObject* root, const std::string& component, const std::string& property, float v) {
  BoundProperty p;
  std::string error;
  ASSERT_TRUE(p.Bind(root, "\n" + component + "\n" + property, error)) << error;
  p.Write(&v);
}

class SettingsReachPhysics : public ::testing::Test {
 public:  // the table's writers reach in
  testing_support::TestWorld w;
  GameObject* crate = nullptr;  // a static box
  GameObject* apple = nullptr;  // a body with a sphere
  BoxCollider* box = nullptr;
  Rigidbody* body = nullptr;
  SphereCollider* sphere = nullptr;

  void SetUp() override {
    w.world().CreateScene("level");
    crate = Instantiate(w.world().LoadPrefab("props/Breakable"));
    apple = Instantiate(w.world().LoadPrefab("props/Apple"));
    ASSERT_TRUE(crate && apple);
    apple->transform()->SetPosition({5, 3, 0});
    box = crate->GetComponent<BoxCollider>();
    body = apple->GetComponent<Rigidbody>();
    sphere = apple->GetComponent<SphereCollider>();
    ASSERT_TRUE(box && body && sphere);
    Settle();
  }
  // A few frames, at least one fixed step among them.
  void Settle() { w.StepSeconds(0.05f); }
  // Exactly one physics step, so the counts are that step's.
  void OneStep() { PhysicsWorld::Current()->FixedStep(0.02f); }
  detail::PhysicsStats Stats() { return PhysicsWorld::Current()->impl().stats; }
};

TEST_F(SettingsReachPhysics, EachWriterIsSeenAtTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(SettingsReachPhysics&)> write;
    std::function<bool(SettingsReachPhysics&)> applied;
  };
  const Case cases[] = {
      {"game code: box size", [](auto& t) { t.box->size = {2, 2, 2}; },
       [](auto& t) { return t.box->physics()->desc.size == Vector3(2, 2, 2) && t.box->bounds().size().x > 1.9f; }},
      {"game code: trigger flag", [](auto& t) { t.box->isTrigger = true; },
       [](auto& t) { return t.box->physics()->trigger && t.box->physics()->info.trigger; }},
      {"game code: layer", [](auto& t) { t.crate->layer = 2; }, [](auto& t) { return t.box->physics()->info.layer == 2; }},
      {"game code: kinematic", [](auto& t) { t.body->isKinematic = true; }, [](auto& t) { return t.body->physics()->kinematic; }},
      {"set step: box size", [](auto& t) { SetField(t.box, "size", {3, 1, 1}); },
       [](auto& t) { return t.box->bounds().size().x > 2.9f; }},
      {"set step: trigger flag", [](auto& t) { SetField(t.sphere, "isTrigger", true); },
       [](auto& t) { return t.sphere->physics()->info.trigger; }},
      {"set step: mass", [](auto& t) { SetField(t.body, "mass", 4.0); }, [](auto& t) { return t.body->physics()->mass == 4; }},
      {"curve: box size", [](auto& t) { Curve(t.crate, "BoxCollider", "size.y", 5); },
       [](auto& t) { return t.box->bounds().size().y > 4.9f; }},
      {"curve: sphere radius", [](auto& t) { Curve(t.apple, "SphereCollider", "radius", 1); },
       [](auto& t) { return t.sphere->bounds().size().x > 1.9f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.applied(*this)) << "already so before the write";
    c.write(*this);
    Settle();
    EXPECT_TRUE(c.applied(*this));
  }
}

TEST_F(SettingsReachPhysics, AWorldWhereNothingChangedTakesNothingAgain) {
  // The apple floats (no gravity on the prefab) and the crate stands: a few steps bring both to rest.
  body->Sleep();
  Settle();
  OneStep();
  EXPECT_EQ(Stats().poses, 0u);
  EXPECT_EQ(Stats().fields, 0u);
  // Moved: the crate's pose alone is taken, once.
  crate->transform()->SetPosition({0, 0, 4});
  OneStep();
  EXPECT_EQ(Stats().poses, 1u);
  EXPECT_EQ(Stats().fields, 0u);
  OneStep();
  EXPECT_EQ(Stats().poses, 0u);
  // A setting changed: that collider alone is applied again.
  box->center = {0, 1, 0};
  OneStep();
  EXPECT_EQ(Stats().fields, 1u);
  OneStep();
  EXPECT_EQ(Stats().fields, 0u);
}

}  // namespace
}  // namespace physics_test
