// Trees and props in the tank's way: swap trees hidden and replaced by a falling copy (by name in
// the snow set), loose props given a body, the falling copy's push and its one falling sound, the
// animated tree's fall away from the tank, and the ground-impact sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TreeCollission.h"
#include "game/vehicles/TreeFallOnGroundSoundImpact.h"
#include "game/vehicles/TreeHandlingScript.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TankTrees : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  engine::AudioSource* sfx = nullptr;

  void SetUp() override {
    w.world().CreateScene("TankMode");
    GameObject* sounds = GameObject::Create("SoundEffects");
    sfx = sounds->AddComponent<engine::AudioSource>();
    auto* helper = sounds->AddComponent<game::SoundEffectsHelper>();
    helper->audioSource = sfx;
    clips.push_back(std::make_unique<engine::AudioClip>("TreeFall", 1.0f));
    helper->TreeFallSound = clips.back().get();
    clips.push_back(std::make_unique<engine::AudioClip>("Impact", 1.0f));
    helper->ImpactSound = clips.back().get();
  }

  int Played(const std::string& clip) const {
    int n = 0;
    for (const auto& p : sfx->played()) n += p.clip == clip;
    return n;
  }

  static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }

  // The player's hull (layer 16) gliding along `velocity` without gravity.
  GameObject* Hull(const Vector3& at, const Vector3& velocity) {
    GameObject* hull = Box("Player Tank", at, {2, 1, 2}, 16);
    auto* body = hull->AddComponent<engine::Rigidbody>();
    body->mass = 2000;
    body->useGravity = false;
    body->velocity = velocity;
    hull->AddComponent<game::PainDirectionIndicator>();
    GameObject* com = GameObject::Create("COM");
    com->transform()->SetParent(hull->transform(), false);
    hull->AddComponent<game::TankController>()->COM = com->transform();
    return hull;
  }

  void OrbitCameraFacing(float yaw) {
    GameObject* cam = GameObject::Create("Main Camera");
    GameObject* rig = GameObject::Create("Tank Camera Rig");
    rig->transform()->SetRotation(engine::Euler(0, yaw, 0));
    rig->SetActive(false);
    rig->AddComponent<game::KrellCamera>()->CameraObj = cam;
    rig->SetActive(true);
  }
};

struct SwapCase {
  bool snow;
  const char* parentName;
  bool trigger;
  const char* copy;  // name of the falling copy; empty: none
};

class SwapTrees : public TankTrees, public ::testing::WithParamInterface<SwapCase> {};

// A layer-17 tree touched by the hull hides its parent and puts a falling copy in the trunk's place
// for 30 s: the level's tree template, or in the snow set the template of the parent's name (none
// for another name). Only the contact path in the snow set hangs the copy under the parent's parent
// at the parent's scale.
TEST_P(SwapTrees, HiddenAndReplacedByAFallingCopy) {
  const SwapCase& c = GetParam();
  auto* level = GameObject::Create("Level Dispatcher")->AddComponent<game::CodeOptimizationManager>();
  level->TankSnowEnv = c.snow;
  auto templ = [](const char* name) { return GameObject::Create(name); };
  level->TreeObj = templ("FallingTree");
  level->DestroyTreeA = templ("FallingA");
  level->DestroyTreeB = templ("FallingB");
  level->DestroyTreeC = templ("FallingC");
  level->DestroyTreeD = templ("FallingD");
  for (auto* t : {level->TreeObj.get(), level->DestroyTreeA.get(), level->DestroyTreeB.get(), level->DestroyTreeC.get(),
                  level->DestroyTreeD.get()})
    t->transform()->SetPosition({0, -100, 0});

  GameObject* forest = GameObject::Create("Forest");
  GameObject* tree = GameObject::Create(c.parentName);
  tree->transform()->SetParent(forest->transform(), false);
  tree->transform()->SetLocalPosition({0, 0, 5});
  tree->transform()->SetLocalScale({2, 2, 2});
  GameObject* trunk = Box("Trunk", {0, 0, 5}, {0.5f, 1, 0.5f}, 17);
  trunk->transform()->SetParent(tree->transform(), true);
  trunk->transform()->SetRotation(engine::Euler(0, 30, 0));
  trunk->GetComponent<engine::BoxCollider>()->isTrigger = c.trigger;
  const Vector3 trunkAt = trunk->transform()->position();
  Hull({0, 0, 0}, {0, 0, 6});
  engine::Physics::SyncTransforms();

  w.StepSeconds(1);
  EXPECT_FALSE(tree->activeSelf());
  GameObject* copy = c.copy[0] ? GameObject::Find(std::string(c.copy) + "(Clone)") : nullptr;
  if (!c.copy[0]) {
    for (const char* n : {"FallingTree", "FallingA", "FallingB", "FallingC", "FallingD"})
      EXPECT_EQ(GameObject::Find(std::string(n) + "(Clone)"), nullptr) << n;
    return;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(glm::length(copy->transform()->position() - trunkAt), 0, 1e-4f);
  EXPECT_GT(std::fabs(glm::dot(copy->transform()->rotation(), engine::Euler(0, 30, 0))), 0.9999f);
  const bool hung = c.snow && !c.trigger;
  EXPECT_EQ(copy->transform()->parent(), hung ? forest->transform() : nullptr);
  EXPECT_EQ(copy->transform()->localScale(), hung ? Vector3(2, 2, 2) : Vector3(1, 1, 1));
  engine::Ref<GameObject> kept = copy;
  w.StepSeconds(28);  // the hit came within the first second
  EXPECT_TRUE(kept);
  w.StepSeconds(2);
  EXPECT_FALSE(kept) << "gone 30 s after the hit";
}

INSTANTIATE_TEST_SUITE_P(
    Trees, SwapTrees,
    ::testing::Values(SwapCase{true, "Tree_A Variant(Strewpaint Clone)", false, "FallingA"},
                      SwapCase{true, "Tree_B Variant(Strewpaint Clone)", true, "FallingB"},
                      SwapCase{true, "Tree_C Variant(Strewpaint Clone)", false, "FallingC"},
                      SwapCase{true, "Tree_D Variant(Strewpaint Clone)", true, "FallingD"},
                      SwapCase{true, "Pine", false, ""}, SwapCase{true, "Pine", true, ""},
                      SwapCase{false, "Pine", false, "FallingTree"},
                      SwapCase{false, "Tree_A Variant(Strewpaint Clone)", true, "FallingTree"}));

// A loose prop on layer 10 gets a body of mass 5 when the hull runs into it, one that has a body
// keeps it. Without the level's dispatcher a swap tree is only hidden.
TEST_F(TankTrees, LoosePropsGetABodyAndTreesHideWithoutTheDispatcher) {
  GameObject* crate = Box("Crate", {-3, 0, 4}, {1, 1, 1}, 10);
  GameObject* barrel = Box("Barrel", {3, 0, 4}, {1, 1, 1}, 10);
  barrel->AddComponent<engine::Rigidbody>()->mass = 50;
  GameObject* tree = GameObject::Create("Pine");
  Box("Trunk", {0, 0, 8}, {0.5f, 1, 0.5f}, 17)->transform()->SetParent(tree->transform(), true);
  GameObject* hull = Hull({0, 0, 0}, {0, 0, 6});
  hull->GetComponent<engine::BoxCollider>()->size = {8, 1, 2};
  engine::Physics::SyncTransforms();
  w.StepSeconds(2);
  ASSERT_NE(crate->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(crate->GetComponent<engine::Rigidbody>()->mass, 5);
  EXPECT_FLOAT_EQ(barrel->GetComponent<engine::Rigidbody>()->mass, 50);
  EXPECT_FALSE(tree->activeSelf());
  EXPECT_FALSE(w.HasError("CodeOptimizationManager"));
}

// The falling copy is pushed along the tank camera's right axis, high up so it tips, and plays its
// falling sound once however often it is pushed again by other trees; it goes after 15 s.
TEST_F(TankTrees, FallingCopyIsPushedSidewaysFromTheCameraAndSoundsOnce) {
  OrbitCameraFacing(90);  // right is -z
  GameObject* copy = Box("FallingTree(Clone)", {0, 0, 0}, {0.5f, 4, 0.5f}, 17);
  auto* body = copy->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  copy->AddComponent<game::TreeHandlingScript>()->Force = 200;
  GameObject* next = Box("Next Tree", {0, 0, -3}, {0.5f, 4, 0.5f}, 17);
  next->GetComponent<engine::BoxCollider>()->isTrigger = true;
  engine::Physics::SyncTransforms();
  engine::Ref<GameObject> kept = copy;

  w.StepFrames(3);
  EXPECT_LT(body->velocity.z, -0.5f);
  EXPECT_NEAR(body->velocity.x, 0, 1e-3f);
  EXPECT_GT(glm::length(body->angularVelocity), 0.1f) << "pushed high up, it tips";
  EXPECT_EQ(Played("TreeFall"), 1);
  const float speed = glm::length(body->velocity);
  w.StepSeconds(3);
  EXPECT_GT(glm::length(body->velocity), speed + 0.5f) << "pushed again by the next tree";
  EXPECT_EQ(Played("TreeFall"), 1);
  w.StepSeconds(10.5f);
  EXPECT_TRUE(kept);
  w.StepSeconds(1.5f);
  EXPECT_FALSE(kept) << "gone 15 s after its first frame";
}

struct FallCase {
  float tankZ;           // where the tank comes from along the tree's forward axis
  const char* state;     // the state the tree's animator plays; empty: none
};

class AnimatedTrees : public TankTrees, public ::testing::WithParamInterface<FallCase> {};

// The tank knocks an animated tree away from itself: "TreeFall1" when it comes from behind,
// "TreeFall2" from in front, no fall exactly side-on; either way the blocking collider goes, the
// body is let go, the sounds play once and the tree is removed after 16 s.
TEST_P(AnimatedTrees, FallsAwayFromTheTank) {
  const FallCase& c = GetParam();
  w.WriteFile("anim/Tree.controller.json", R"({ "parameters": [],
    "layers": [ { "name": "Base Layer", "defaultState": "Stand", "states": [
      { "name": "Stand", "length": 1, "loop": true }, { "name": "TreeFall1", "length": 2 },
      { "name": "TreeFall2", "length": 2 } ] } ] })");
  GameObject* tree = Box("Oak", {0, 0, 0}, {1, 3, 1});
  tree->AddComponent<engine::Rigidbody>()->isKinematic = true;
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(tree->transform(), false);
  auto* animator = model->AddComponent<engine::Animator>();
  animator->controller = engine::Assets::Load<engine::AnimatorController>("anim/Tree");
  animator->SetEnabled(false);
  GameObject* sound = GameObject::Create("Fall Sound");
  sound->SetActive(false);
  auto* falls = tree->AddComponent<game::TreeCollission>();
  falls->TreeFallingSoundEffect_Collider = sound;
  engine::Ref<GameObject> kept = tree;
  // Side-on the tank comes along x; otherwise along z toward the tree.
  const bool sideOn = c.tankZ == 0;
  Hull(sideOn ? Vector3{-4, 0, 0} : Vector3{0, 0, c.tankZ}, sideOn ? Vector3{6, 0, 0} : Vector3{0, 0, -c.tankZ * 1.5f});
  engine::Physics::SyncTransforms();

  w.StepSeconds(1);
  EXPECT_EQ(tree->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_FALSE(tree->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(sound->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state[0] ? c.state : "Stand")) << c.state;
  EXPECT_EQ(Played("Impact"), 1);
  EXPECT_EQ(Played("TreeFall"), 1);
  w.StepSeconds(14.5f);
  EXPECT_TRUE(kept);
  w.StepSeconds(1);
  EXPECT_FALSE(kept);
}

INSTANTIATE_TEST_SUITE_P(Sides, AnimatedTrees,
                         ::testing::Values(FallCase{-4, "TreeFall1"}, FallCase{4, "TreeFall2"}, FallCase{0, ""}));

// A falling tree's trigger sounds when it meets the ground (layer 0) or the tank (16), not others.
TEST_F(TankTrees, GroundImpactSoundOnTheGroundOrTheTank) {
  struct Case {
    int layer;
    int sounds;
  };
  const Case cases[] = {{0, 1}, {16, 1}, {9, 0}};
  float x = 0;
  int total = 0;
  for (const Case& c : cases) {
    Box("Below", {x, -1, 0}, {2, 1, 2}, c.layer);
    GameObject* top = GameObject::Create("Crown");
    top->transform()->SetPosition({x, 1, 0});
    top->AddComponent<engine::SphereCollider>()->isTrigger = true;
    top->AddComponent<engine::Rigidbody>();
    top->AddComponent<game::TreeFallOnGroundSoundImpact>();
    engine::Physics::SyncTransforms();
    w.StepSeconds(1.5f);
    total += c.sounds;
    EXPECT_EQ(Played("TreeFall"), total) << "layer " << c.layer;
    x += 10;
  }
}

}  // namespace
