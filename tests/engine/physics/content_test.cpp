/*
 * Checks that physics content written as JSON becomes working colliders, bodies and materials, and
 * how materials and the layer matrix behave at run time. The content tests write their material,
 * mesh and scene files before loading the scene that refers to them, then read component fields
 * and cast rays to measure the built shapes. The friction tests build objects in code, step the
 * simulation and measure how far things move. The matrix tests use plain worlds, or none.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Assets.h"

namespace physics_test {
namespace {

class PhysicsContent : public PhysicsTest {};

TEST_F(PhysicsContent, SceneFilesBuildBodiesCollidersAndMaterials) {
  // One combine mode is given by name and the other by number: 3 has to come back as Maximum. The
  // scene refers to this file as physics/Ice, without the .material.json ending.
  w.WriteFile("physics/Ice.material.json",
              R"({ "dynamicFriction": 0, "staticFriction": 0, "bounciness": 0.25,
                   "frictionCombine": "Minimum", "bounceCombine": 3 })");
  w.WriteFile("meshes/Step.mesh.json", R"({ "boxes": [ { "center": [0, 0.25, 0], "size": [2, 0.5, 2] } ] })");
  w.WriteScene("Yard", R"({ "objects": [
    { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [50, 1, 50], "material": { "asset": "physics/Ice" } } } ] },
    { "id": 2, "name": "Crate", "layer": 9, "position": [0, 3, 0],
      "components": [
        { "type": "Rigidbody", "fields": { "mass": 4, "drag": 0.5, "angularDrag": 1, "useGravity": false,
                                           "isKinematic": false, "constraints": 112, "interpolation": 1 } },
        { "type": "BoxCollider", "fields": { "center": [0, 0.5, 0], "size": [1, 2, 1], "isTrigger": false } },
        { "type": "CapsuleCollider", "enabled": false, "fields": { "radius": 0.3, "height": 1.5, "direction": 2 } } ] },
    { "id": 3, "name": "Step", "position": [10, 0, 0],
      "components": [ { "type": "MeshCollider", "fields": { "sharedMesh": { "asset": "meshes/Step" }, "convex": true } } ] },
    { "id": 4, "name": "Ball", "position": [20, 1, 0],
      "components": [ { "type": "SphereCollider", "fields": { "radius": 0.75, "center": [0, 1, 0], "isTrigger": true } } ] } ] })");
  w.world().LoadSceneNow("Yard");
  EXPECT_TRUE(w.Errors().empty()) << (w.Errors().empty() ? "" : w.Errors().front());

  auto* ground = GameObject::Find("Ground")->GetComponent<BoxCollider>();
  ASSERT_NE(ground->sharedMaterial.get(), nullptr);
  EXPECT_EQ(ground->sharedMaterial->frictionCombine, PhysicMaterialCombine::Minimum);
  EXPECT_EQ(ground->sharedMaterial->bounceCombine, PhysicMaterialCombine::Maximum);
  EXPECT_FLOAT_EQ(ground->sharedMaterial->bounciness, 0.25f);

  GameObject* crate = GameObject::Find("Crate");
  auto* rb = crate->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 4);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(crate->GetComponent("Collider"), crate->GetComponent<BoxCollider>());
  EXPECT_FALSE(crate->GetComponent<CapsuleCollider>()->enabled());

  RaycastHit hit;
  // The mask 1 << 9 leaves only the crate's layer. No step has run since the load, so the shapes
  // must be ready for queries at once.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, 1 << 9));
  EXPECT_EQ(hit.rigidbody.get(), rb);
  // Top of the box: position 3 + centre 0.5 + half height 1 = 4.5.
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Step");
  // The ground also lies under x = 10, with its top at 0; the mesh box, centre 0.25 plus half of
  // 0.5, is met first at 0.5.
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
  // 1 + centre 1 + radius 0.75 = 2.75. The ball is a trigger, so a cast with default arguments has
  // to count triggers as hits.
  EXPECT_NEAR(hit.point.y, 2.75f, 1e-4f);
}

TEST_F(PhysicsContent, BadAssetsAreReportedAndTheSceneStillLoads) {
  // Errors are per field: the unreadable dynamicFriction is reported and stays at its default of
  // 0.6, the unknown grip is reported, and the valid staticFriction is still taken.
  w.WriteFile("physics/Odd.material.json", R"({ "dynamicFriction": "high", "grip": 2, "staticFriction": 0.2 })");
  w.WriteFile("physics/Broken.material.json", "{ not json");
  // Three vertices allow indices 0 to 2, so the 7 discards the mesh whole and C ends up with a
  // null sharedMesh.
  w.WriteFile("meshes/Holes.mesh.json", R"({ "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 7] })");
  w.WriteScene("Bad", R"({ "objects": [
    { "id": 1, "name": "A", "components": [ { "type": "BoxCollider", "fields": { "material": { "asset": "physics/Odd" } } } ] },
    { "id": 2, "name": "B", "components": [ { "type": "BoxCollider", "fields": { "material": { "asset": "physics/Broken" } } } ] },
    { "id": 3, "name": "C", "components": [ { "type": "MeshCollider", "fields": { "sharedMesh": { "asset": "meshes/Holes" } } } ] },
    { "id": 4, "name": "D", "components": [ { "type": "MeshCollider", "fields": { "sharedMesh": { "asset": "meshes/Missing" } } } ] } ] })");
  w.world().LoadSceneNow("Bad");
  EXPECT_TRUE(w.HasError("/dynamicFriction: bad value"));
  EXPECT_TRUE(w.HasError("/grip: unknown physics material field"));
  EXPECT_TRUE(w.HasError("Broken.material.json: (document): invalid JSON at line 1"));
  EXPECT_TRUE(w.HasError("triangle index 7"));
  EXPECT_TRUE(w.HasError("cannot open the mesh"));
  auto* a = GameObject::Find("A")->GetComponent<BoxCollider>();
  ASSERT_NE(a->sharedMaterial.get(), nullptr);
  EXPECT_FLOAT_EQ(a->sharedMaterial->staticFriction, 0.2f);
  EXPECT_FLOAT_EQ(a->sharedMaterial->dynamicFriction, 0.6f);
  EXPECT_EQ(GameObject::Find("B")->GetComponent<BoxCollider>()->sharedMaterial.get(), nullptr);
  EXPECT_EQ(GameObject::Find("C")->GetComponent<MeshCollider>()->sharedMesh.get(), nullptr);
  Steps(2);  // colliders without a mesh simply have nothing to collide with
  // C and D have no shape, so the hit comes from the boxes of A and B: a bad or absent material
  // must not cost an object its collider.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsContent, FrictionFollowsTheCombineModes) {
  // A crate pushed along the floor: how far it slides depends on the two materials.
  struct Case {
    const char* name;
    float floorFriction;
    PhysicMaterialCombine floorMode;
    float crateFriction;
    PhysicMaterialCombine crateMode;
    bool slidesFar;
  };
  // When the two modes differ, one is picked for the pair: Minimum beats Average, giving min(0, 1)
  // = 0, and Maximum beats Minimum, giving max(0, 1) = 1. The last row averages to (0 + 0.02) / 2
  // = 0.01.
  const Case cases[] = {
      {"both grippy", 1, PhysicMaterialCombine::Average, 1, PhysicMaterialCombine::Average, false},
      {"ice floor, minimum wins", 0, PhysicMaterialCombine::Minimum, 1, PhysicMaterialCombine::Average, true},
      {"ice floor, but the crate's maximum wins", 0, PhysicMaterialCombine::Minimum, 1, PhysicMaterialCombine::Maximum, false},
      {"average of ice and grip", 0, PhysicMaterialCombine::Average, 0.02f, PhysicMaterialCombine::Average, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The colliders refer to these locals and do not copy them, so both objects have to be
    // destroyed before the loop body ends.
    PhysicMaterial floorMat, crateMat;
    floorMat.dynamicFriction = c.floorFriction;
    floorMat.frictionCombine = c.floorMode;
    crateMat.dynamicFriction = c.crateFriction;
    crateMat.frictionCombine = c.crateMode;
    BoxCollider* floor = Floor();
    floor->SetMaterial(&floorMat);
    GameObject* crate = Make("Crate", {0, 0.5f, 0});
    auto* box = crate->AddComponent<BoxCollider>();
    box->SetMaterial(&crateMat);
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    Steps(10);
    rb->velocity = {5, 0, 0};
    Steps(50);
    float x = crate->transform()->position().x;
    // The crate starts at x = 0, so x is the distance slid. With friction 1 it stops after about v
    // * v / 2g = 25 / 19.62 = 1.3, under the limit of 2; at 0.01 or less it hardly slows.
    if (c.slidesFar) EXPECT_GT(x, 4);
    else EXPECT_LT(x, 2);
    DestroyImmediate(crate);
    DestroyImmediate(floor->gameObject());
    Steps(1);
  }
}

TEST_F(PhysicsContent, ChangingAMaterialAtRestTakesEffect) {
  // A capsule standing on a 20 degree slope holds with grip and slides once its grip is gone.
  BoxCollider* slope = Box("Slope", {0, -0.5f, 0}, {100, 1, 100});
  slope->transform()->SetRotation(Euler(0, 0, 20));
  GameObject* walker = Make("Walker", {0, 1.2f, 0});
  auto* capsule = walker->AddComponent<CapsuleCollider>();
  auto* rb = walker->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  PhysicMaterial* own = capsule->material();
  // Holding on 20 degrees takes friction above tan 20 = 0.36. Maximum gives the pair at least 1
  // whatever the slope's own material says; the later switch to Minimum caps it at 0.01.
  own->dynamicFriction = own->staticFriction = 1;
  own->frictionCombine = PhysicMaterialCombine::Maximum;
  Steps(60);
  const Vector3 rest = walker->transform()->position();
  Steps(50);
  EXPECT_LT(glm::length(walker->transform()->position() - rest), 0.02f);
  own->dynamicFriction = own->staticFriction = 0.01f;
  own->frictionCombine = PhysicMaterialCombine::Minimum;
  rb->WakeUp();  // resting this long it fell asleep; the walker's forces keep it awake in play
  Steps(50);
  EXPECT_GT(glm::length(walker->transform()->position() - rest), 1.0f);
}

TEST_F(PhysicsContent, AColliderMaterialIsItsOwnCopy) {
  PhysicMaterial shared("Shared");
  BoxCollider* a = Box("A", {0, 0, 0});
  BoxCollider* b = Box("B", {5, 0, 0});
  a->SetMaterial(&shared);
  b->SetMaterial(&shared);
  // The first call of material() makes the copy and puts it on a alone; b keeps pointing at the
  // shared one, whose friction stays at the default 0.6.
  PhysicMaterial* own = a->material();
  ASSERT_NE(own, &shared);
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(own->GetName(), "Shared (Instance)");
  own->dynamicFriction = 0.01f;
  EXPECT_FLOAT_EQ(shared.dynamicFriction, 0.6f);
  EXPECT_EQ(b->sharedMaterial.get(), &shared);
}

// The matrix is per world; outside any world it is kept for the next set-up.
TEST(PhysicsLayerMatrix, PairsAreSymmetricAndChecked) {
  testing_support::TestWorld w;
  Physics::IgnoreLayerCollision(11, 12);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 11));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 11));
  Physics::IgnoreLayerCollision(12, 11, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 12));
  Physics::IgnoreLayerCollision(8, 32);
  EXPECT_TRUE(w.HasError("between 0 and 31"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 3));
  Physics::IgnoreLayerCollision(3, 3);
  // The first world is still alive and ignores 3 with 3; the new one must start with nothing
  // ignored.
  testing_support::TestWorld fresh;
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
}

TEST(PhysicsLayerMatrix, WithoutAWorldNothingIsHit) {
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Physics::IgnoreLayerCollision(4, 5);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 4));
  // Undone because a setting made outside any world carries over to the next one and would leak
  // into later tests.
  Physics::IgnoreLayerCollision(4, 5, false);
}

}  // namespace
}  // namespace physics_test
