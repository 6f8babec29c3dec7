// The scene set-up and motion helpers: meshes combined into one, sprites taken from an atlas,
// objects parented, placed, switched and dropped on the first frame, moved and turned every frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/packages/touch_controls/TouchButtonSprites.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/story/SceneHelpers.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Exercises the scene helper components by letting a small world run and comparing the resulting
// transforms, meshes, sprites and active flags with expected values. One fixture loads a JSON
// scene whose numeric ids wire the components together; the other starts from an empty scene and
// builds each rig by hand. Hand-made components sit mostly on an object kept inactive until its
// fields are set, because showing it can already run them. Vectors that come out of rotations or
// time steps are compared by distance with a tolerance of 0.001, so rounding does not fail them.
void ExpectClose(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_LT(engine::Distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                           << b.x << ", " << b.y << ", " << b.z << ")";
}

// ---- meshes and sprites, as a scene file wires them ----

constexpr const char* kScene = R"({ "name": "Yard", "objects": [
  { "id": 1, "name": "Wall A", "position": [10, 0, 0], "scale": [2, 1, 1],
    "components": [ { "type": "MeshFilter", "id": 2, "fields": { "mesh": "Cube" } } ] },
  { "id": 3, "name": "Wall B", "position": [0, 0, -4], "rotation": [0, 90, 0],
    "components": [ { "type": "MeshFilter", "id": 4, "fields": { "mesh": "Quad" } } ] },
  { "id": 5, "name": "Walls", "components": [
    { "type": "MeshFilter", "id": 6 }, { "type": "MeshRenderer" },
    { "type": "MeshCombiner", "fields": { "sourceMeshFilters": [ { "ref": 2 }, { "ref": 4 } ],
                                            "targetMeshFilter": { "ref": 6 } } } ] },
  { "id": 7, "name": "Fire Button", "components": [
    { "type": "Image", "fields": { "sprite": { "asset": "sprites/old" } } },
    { "type": "TouchButtonSprites", "fields": { "neutralSprite": { "asset": "sprites/old" },
                                                 "pressedSprite": { "asset": "sprites/old_down" } } },
    { "type": "SpriteFromAtlas", "fields": { "atlas": { "asset": "ui/hud" }, "spriteName": "fire" } } ] },
  { "id": 8, "name": "Grenade Button", "components": [
    { "type": "Image", "fields": { "sprite": { "asset": "sprites/old" } } },
    { "type": "TouchButtonSprites", "fields": { "neutralSprite": { "asset": "sprites/old" },
                                                 "pressedSprite": { "asset": "sprites/old_down" } } },
    { "type": "SpriteFromAtlas", "fields": { "atlas": { "asset": "ui/hud" }, "spriteName": "grenade" } } ] },
  { "id": 9, "name": "Label", "components": [
    { "type": "SpriteFromAtlas", "fields": { "atlas": { "asset": "ui/hud" }, "spriteName": "fire" } } ] },
  { "id": 10, "name": "Leftovers", "components": [ { "type": "CastingARay" }, { "type": "InitializeAnalytics" } ] }
] })";

class SceneSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene has to be written before LoadSceneNow asks for it under the same name.
    w.WriteScene("Yard", kScene);
    // The path ends in fire_icon while the sprite calls itself "fire", so a lookup of "fire" can
    // succeed only by the sprite's own name. Nothing listed here answers to "grenade".
    w.WriteFile("ui/hud.spriteatlas.json", R"({ "sprites": ["sprites/fire_icon", "sprites/pause"] })");
    w.WriteFile("sprites/fire_icon.sprite.json", R"({ "name": "fire" })");
    w.world().LoadSceneNow("Yard");
  }
  testing_support::TestWorld w;
};

TEST_F(SceneSetUpTest, TheCombinerMergesTheSourcesPlacedInTheWorldAndLeavesThemAsTheyWere) {
  w.StepFrames(1);
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty error list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  const engine::Mesh* cube = engine::PrimitiveMesh("Cube");
  const engine::Mesh* quad = engine::PrimitiveMesh("Quad");
  auto* wallA = GameObject::Find("Wall A");
  auto* wallB = GameObject::Find("Wall B");
  const engine::Mesh* combined = GameObject::Find("Walls")->GetComponent<engine::MeshFilter>()->mesh();
  ASSERT_NE(combined, nullptr);
  // These size checks are ASSERTs because the loops below index the combined arrays by the
  // sources' sizes; a shorter mesh must end the test before that.
  ASSERT_EQ(combined->vertices.size(), cube->vertices.size() + quad->vertices.size());
  ASSERT_EQ(combined->triangles.size(), cube->triangles.size() + quad->triangles.size());
  EXPECT_TRUE(combined->Validate().empty()) << combined->Validate();
  for (size_t v = 0; v < cube->vertices.size(); ++v) {
    // Sources are appended in list order, cube first, and their vertices are stored in world
    // coordinates. With Wall A at x = 10 and scaled by 2 along x, a local point (0.5, 0, 0) must
    // land at (11, 0, 0).
    ExpectClose(combined->vertices[v], wallA->transform()->TransformPoint(cube->vertices[v]), "cube vertex");
  }
  const size_t base = cube->vertices.size();
  for (size_t v = 0; v < quad->vertices.size(); ++v) {
    ExpectClose(combined->vertices[base + v], wallB->transform()->TransformPoint(quad->vertices[v]), "quad vertex");
  }
  for (size_t i = 0; i < quad->triangles.size(); ++i) {
    // Triangle indices of the second source must be shifted past the first one's vertices, or they
    // would pick cube corners. If the cube had 24 vertices, quad index 2 would become 26.
    EXPECT_EQ(combined->triangles[cube->triangles.size() + i], quad->triangles[i] + static_cast<int>(base));
  }
  // Compares pointers: the source must still refer to the very mesh PrimitiveMesh returned, not to
  // a moved copy.
  EXPECT_EQ(wallA->GetComponent<engine::MeshFilter>()->mesh(), cube) << "the sources keep their meshes";
}

TEST_F(SceneSetUpTest, AnAtlasSpriteReplacesTheImageAndTheButtonSpritesOnlyWhenFound) {
  w.StepFrames(1);
  // This also covers the objects that get no checks of their own: Label asks for a sprite but has
  // neither an image nor button sprites to receive it, and Leftovers holds two components without
  // any fields.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  auto* fire = GameObject::Find("Fire Button");
  const engine::Sprite* fireSprite = fire->GetComponent<engine::Image>()->sprite.get();
  ASSERT_NE(fireSprite, nullptr);
  EXPECT_EQ(fireSprite->GetName(), "fire") << "looked up by the sprite's own name";
  auto* fireButton = fire->GetComponent<engine::touch::TouchButtonSprites>();
  EXPECT_EQ(fireButton->neutralSprite.get(), fireSprite);
  // A single atlas sprite serves both button states, so the earlier separate pressed picture is
  // gone.
  EXPECT_EQ(fireButton->pressedSprite.get(), fireSprite);

  auto* grenade = GameObject::Find("Grenade Button");
  // A failed lookup is treated differently by the two receivers: the image loses its old sprite,
  // while the button below keeps both of its own.
  EXPECT_EQ(grenade->GetComponent<engine::Image>()->sprite.get(), nullptr) << "no such sprite: none";
  auto* grenadeButton = grenade->GetComponent<engine::touch::TouchButtonSprites>();
  EXPECT_EQ(grenadeButton->neutralSprite->GetName(), "old") << "the button keeps its sprites";
  EXPECT_EQ(grenadeButton->pressedSprite->GetName(), "old_down");
}

// ---- hand-made rigs, one component each ----

class HelperRig : public ::testing::Test {
 protected:
  void SetUp() override { w.world().CreateScene("level"); }
  // An object that gets its first frame only once it is wired and shown.
  GameObject* Held(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    // Deactivating before any component is added holds back their enable and first-frame work
    // until the test calls SetActive(true), by which time the fields are wired.
    go->SetActive(false);
    return go;
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

TEST_F(HelperRig, GunRestShowsTheHudAndOneObjectAndHidesTheOthers) {
  GameObject* hud = GameObject::Create("HUD");
  auto* group = hud->AddComponent<engine::CanvasGroup>();
  // Every starting state here is the opposite of the expected one: the HUD is transparent, the gun
  // hidden, and A and B are left shown as created. No check can pass unless the component acted.
  group->SetAlpha(0);
  GameObject* gun = GameObject::Create("Gun");
  gun->SetActive(false);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* go = Held("Gun Rest");
  auto* rest = go->AddComponent<GunRestAnimation>();
  rest->CanvasObj = hud;
  rest->EnableObj = gun;
  rest->DisableObjs = {a, b};
  go->SetActive(true);
  w.StepFrames(1);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(gun->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(HelperRig, MakeChildPutsThreeObjectsUnderTheParentWhereTheyStand) {
  GameObject* parent = GameObject::Create("Truck");
  parent->transform()->SetPosition({5, 0, 5});
  // The parent is moved and turned so that keeping local instead of world coordinates would show
  // up. Crate 0 at (0, 2, 3) would then end at (8, 2, 5), because a 90 degree yaw turns its local
  // z of 3 into world x.
  parent->transform()->SetEulerAngles({0, 90, 0});
  std::vector<GameObject*> kids;
  for (int k = 0; k < 3; ++k) {
    kids.push_back(GameObject::Create("Crate " + std::to_string(k)));
    kids.back()->transform()->SetPosition({1.0f * k, 2, 3});
  }
  GameObject* go = Held("Make Child");
  auto* make = go->AddComponent<MakeChild>();
  make->Child = kids[0]->transform();
  make->Child2 = kids[1]->transform();
  make->Child3 = kids[2]->transform();
  make->Parent = parent->transform();
  go->SetActive(true);
  w.StepFrames(1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(kids[k]->transform()->parent(), parent->transform());
    ExpectClose(kids[k]->transform()->position(), {1.0f * k, 2, 3}, "kept in the world");
  }
}

TEST_F(HelperRig, MoveForwardSetsOffFromItsStartEachTimeItIsEnabledAndGoesToTheOriginWhenDisabled) {
  GameObject* go = Held("Plane");
  go->transform()->SetEulerAngles({0, 90, 0});  // forward is +x
  auto* move = go->AddComponent<MoveForward>();
  move->StartingPos = {0, 50, -20};
  // The second run proves that the start is applied on each enabling. It begins from the origin,
  // where disabling left the plane, so a start set only once would fail.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    go->SetActive(true);
    // No frame is stepped before this check: enabling must place the object at once, or it would
    // be seen elsewhere first.
    ExpectClose(go->transform()->position(), {0, 50, -20}, "at its start");
    w.StepSeconds(1);
    // One second at 10 units a second along +x takes x from 0 to 10, while height 50 and z = -20
    // stay as they were.
    ExpectClose(go->transform()->position(), {10, 50, -20}, "10 a second along its forward");
    go->SetActive(false);
    ExpectClose(go->transform()->position(), {0, 0, 0}, "parked at the origin");
  }
  go->SetActive(true);
  move->DeativeObj();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(HelperRig, PositionScenenodePlacesItsObjectAndMarksItStaticAgain) {
  GameObject* parent = GameObject::Create("Holder");
  // The offset parent separates local from world placement: local (1, 2, 3) is world (101, 2, 3),
  // so the checks below hold only if the component writes local values.
  parent->transform()->SetPosition({100, 0, 0});
  GameObject* obj = GameObject::Create("Gate");
  obj->transform()->SetParent(parent->transform(), false);
  // The static flag and the renderer are checked only after the placing is done, so the component
  // may switch them while it works as long as both are on again at the end.
  obj->isStatic = true;
  auto* renderer = obj->AddComponent<engine::MeshRenderer>();
  GameObject* go = Held("Placer");
  auto* place = go->AddComponent<PositionScenenode>();
  place->Obj = obj;
  place->Position = {1, 2, 3};
  place->Rotation = {0, 45, 0};
  place->Scale = {2, 2, 2};
  go->SetActive(true);
  w.StepFrames(1);
  // Position and scale must match exactly, while the angles get the tolerance, which leaves room
  // for rounding in the rotation.
  EXPECT_EQ(obj->transform()->localPosition(), (Vector3{1, 2, 3}));
  ExpectClose(obj->transform()->localEulerAngles(), {0, 45, 0}, "local angles");
  EXPECT_EQ(obj->transform()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(obj->isStatic);
  EXPECT_TRUE(renderer->enabled());

  GameObject* idle = Held("Idle Placer");
  // Obj stays unset here, and the component has to pass over its first frame without logging an
  // error.
  idle->AddComponent<PositionScenenode>();
  idle->SetActive(true);
  w.StepFrames(1);
  EXPECT_TRUE(w.Errors().empty()) << "without an object it does nothing";
}

TEST_F(HelperRig, TheTurnTowardsATargetIsAFullLookAt) {
  GameObject* target = GameObject::Create("Balloon");
  target->transform()->SetPosition({0, 10, 10});
  GameObject* go = GameObject::Create("Gunner");
  go->AddComponent<RotateTowardsOtherScenenodeOnlyOnYAxis>()->target = target;
  w.StepFrames(1);
  // The target is as high as it is far, so the expected direction is about (0, 0.707, 0.707). A
  // turn around the vertical axis alone would give (0, 0, 1).
  ExpectClose(go->transform()->forward(), engine::Normalized(Vector3{0, 10, 10}), "looks up at it as well");
  target->transform()->SetPosition({-5, 0, 0});
  w.StepFrames(1);
  // One frame is enough to face the new position, so the turn is immediate and repeated, not eased
  // or done once.
  ExpectClose(go->transform()->forward(), {-1, 0, 0}, "follows it");
}

TEST_F(HelperRig, TheSecondWeaponFollowsTheComponentsEnabledState) {
  GameObject* pistol = GameObject::Create("Pistol");
  pistol->SetActive(false);
  GameObject* go = Held("Weapons");
  auto* second = go->AddComponent<SecondWeaponActive>();
  second->SecondWeapon = pistol;
  go->SetActive(true);
  // None of these checks steps a frame, so the weapon must be switched inside the SetActive and
  // SetEnabled calls themselves.
  EXPECT_TRUE(pistol->activeSelf());
  second->SetEnabled(false);
  EXPECT_FALSE(pistol->activeSelf());
  second->SetEnabled(true);
  EXPECT_TRUE(pistol->activeSelf());
  // Hiding the whole object leaves the component's own enabled flag on, yet it must hide the
  // weapon just as disabling the component does.
  go->SetActive(false);
  EXPECT_FALSE(pistol->activeSelf());
}

TEST_F(HelperRig, DropObjDropsTheObjectOfTheSoldiersSideWithAPushAlongItsOwnUp) {
  struct Case {
    const char* name;
    int noGermanSoldier;
    bool secondDrops;
  };
  // The preference picks the crate: 0 drops DropObject and 1 drops DropObject2.
  const Case cases[] = {{"German soldiers", 0, false}, {"no German soldiers", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the dropper is shown, because its choice is made once it starts running.
    engine::PlayerPrefs::SetInt("NoGermanSoldier", c.noGermanSoldier);
    // The second pass adds objects with the same names beside those of the first, so the checks
    // below go through pointers and not through Find.
    GameObject* plane = GameObject::Create("Plane");
    plane->transform()->SetEulerAngles({0, 0, 90});  // its up is the world's -x
    GameObject* crates[2];
    for (int k = 0; k < 2; ++k) {
      crates[k] = GameObject::Create("Crate " + std::to_string(k));
      crates[k]->transform()->SetParent(plane->transform(), false);
      // Under the plane's 90 degree roll this local point lies at world (1, 0, 0), so the crate
      // starts at x = 1 and is pushed towards smaller x.
      crates[k]->transform()->SetLocalPosition({0, -1, 0});
      auto* body = crates[k]->AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      // Without gravity the push is the only thing that moves the crate, which is why its height
      // can be expected to stay the same.
      body->useGravity = false;
      body->mass = 2;
    }
    GameObject* go = Held("Dropper");
    go->transform()->SetParent(plane->transform(), false);
    auto* drop = go->AddComponent<DropObj>();
    drop->DropObject = crates[0];
    drop->DropObject2 = crates[1];
    drop->thrust = 10;
    // Read before the dropper is shown, since dropping detaches the crate and moves it.
    const Vector3 before = crates[c.secondDrops ? 1 : 0]->transform()->position();
    go->SetActive(true);
    w.StepFrames(2);
    GameObject* dropped = crates[c.secondDrops ? 1 : 0];
    GameObject* kept = crates[c.secondDrops ? 0 : 1];
    EXPECT_EQ(dropped->transform()->parent(), nullptr) << "detached to the scene root";
    // At 5 units a second the crate clears this 0.05 margin after 0.01 s of motion.
    EXPECT_LT(dropped->transform()->position().x, before.x - 0.05f) << "pushed along the dropper's up";
    EXPECT_NEAR(dropped->transform()->position().y, before.y, 1e-3f);
    EXPECT_FALSE(dropped->GetComponent<engine::Rigidbody>()->isKinematic);
    // A thrust of 10 on a mass of 2 gives a speed of 5, directed along the dropper's up, which it
    // inherits from the plane as -x. Treating the thrust as a lasting force would give another
    // speed.
    ExpectClose(dropped->GetComponent<engine::Rigidbody>()->velocity, {-5, 0, 0}, "impulse / mass");
    EXPECT_EQ(kept->transform()->parent(), plane->transform());
    EXPECT_TRUE(kept->GetComponent<engine::Rigidbody>()->isKinematic);
  }
}

}  // namespace
}  // namespace game
