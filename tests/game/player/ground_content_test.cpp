// The shipped ground content: the soldier rig's footsteps on the meadow terrain prefab, the
// health kit prefab healing the rig's player, and a climbing edge switching its trigger on.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Slider.h"
#include "game/missions/ButtonController.h"
#include "game/player/EdgeClimbTriggerActivate.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/HealthPickup.h"
#include "game/player/InputControl.h"
#include "../weapons/placed_rig.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// Runs shipped prefabs and a climbing edge in a simulated world and checks their effect through
// the components' own fields. The first test puts the meadow and the soldier rig in one scene,
// confirms that the footsteps component has found that terrain, then moves it to three spots and
// reads back which clip it played. The same player is then healed by a kit through the PickUpItem
// message. The second test builds a disabled trigger and an edge in code and lets a falling body
// enter the edge.
TEST(GroundContent, TheRigsStepsFollowTheMeadowsTexturesAndItsKitHeals) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;  // the source tree's content
  w.world().CreateScene("1");
  GameObject* meadow = engine::Instantiate(w.world().LoadPrefab("world/Terrain"), Vector3{-20, 0, -20}, engine::kIdentity);
  ASSERT_NE(PlaceRigRoot(w), nullptr);
  w.StepFrames(3);
  // gtest evaluates the text after << only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();

  Footsteps* steps = Footsteps::Instance.get();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->terrain->gameObject(), meadow);
  EXPECT_EQ(steps->terrainPos, Vector3(-20, 0, -20));
  for (const auto* land : {&steps->dirtLand, &steps->metalLand, &steps->woodLand, &steps->waterLand, &steps->stoneLand})
    EXPECT_TRUE(*land);
  EXPECT_EQ(steps->dirtSteps.size(), 2u);
  ASSERT_TRUE(steps->dirtSteps[0]);

  // The ground the rig stands on is the terrain's collider.
  engine::RaycastHit hit;
  // The ray starts at height 20 and may travel 40 units down, to height -20. Mask 1 has only bit 0
  // set, so colliders outside layer 0 cannot be the hit.
  ASSERT_TRUE(engine::Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 40, 1));
  EXPECT_EQ(hit.collider->gameObject(), meadow);
  EXPECT_EQ(hit.collider.get(), meadow->GetComponent<engine::TerrainCollider>());

  // The meadow's textures: dirt along the path across its middle, grass beside it, stone in a corner.
  struct Case {
    const char* where;
    Vector3 at;
    const char* clip;
  };
  // The terrain's corner lies at (-20, -20), so in x and z these points are (20, 20), (10, 5) and
  // (37, 37) units in from it.
  const Case cases[] = {
      {"on the path", {0, 2, 0}, "dirt_step_"},
      {"in the grass", {-10, 2, -15}, "grass_step_"},
      {"in the stony corner", {17, 2, 17}, "stone_step_"},
  };
  auto* player = GameObject::Find("FPS Player");
  auto* walker = player->GetComponent<FPSRigidBodyWalker>();
  auto* input = player->GetComponent<InputControl>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    steps->transform()->SetPosition(c.at);
    // No frame runs inside this loop, so the walker's state has to be written by hand before each
    // direct call to FootstepSfx.
    walker->grounded = true;
    walker->prone = walker->climbing = walker->inWater = false;
    walker->landStartTime = engine::Time::time - 1;
    input->moveY = 1;
    steps->onTerrain = true;
    // Without this, a case that played nothing could pass on the clip left by the case before it.
    steps->aSource->ClearPlayed();
    steps->FootstepSfx();
    ASSERT_NE(steps->aSource->lastPlayed(), nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the clip's name stays free.
    EXPECT_EQ(steps->aSource->lastPlayed()->clip.rfind(c.clip, 0), 0u) << steps->aSource->lastPlayed()->clip;
  }

  // The kit prefab, Init'ed as the level does, heals the rig's player when used.
  engine::Ref<GameObject> kitObj(engine::Instantiate(w.world().LoadPrefab("pickups/Health"), Vector3{5, 1, 5}, engine::kIdentity));
  auto* kit = kitObj->GetComponent<HealthPickup>();
  kit->Init();
  auto* fps = player->GetComponent<FPSPlayer>();
  EXPECT_EQ(kit->FPSPlayerComponent.get(), fps);
  EXPECT_TRUE(kit->pickupSound);
  EXPECT_TRUE(kit->fullSound);
  EXPECT_EQ(kitObj->tag, "Usable");
  fps->hitPoints = 40;
  kitObj->SendMessage("PickUpItem", engine::Value(player), true);
  // The kit's healing amount is taken from the prefab: 40 + 25 = 65.
  EXPECT_FLOAT_EQ(fps->hitPoints, 65);
  w.StepFrames(1);
  EXPECT_FALSE(static_cast<bool>(kitObj));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST(GroundContent, AnythingEnteringAClimbingEdgeSwitchesItsTriggerOn) {
  testing_support::TestWorld w(0.02f);
  w.world().CreateScene("1");
  GameObject* ladder = Obj("Ladder Top").At({0, 3, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) {
    b.isTrigger = true;
  }).Build();
  auto* climb = ladder->GetComponent<engine::BoxCollider>();
  // The collider must start disabled, or the final check would pass without the edge doing
  // anything.
  climb->SetEnabled(false);
  GameObject* edge = Obj("Edge").With<engine::BoxCollider>([](engine::BoxCollider& b) {
    b.isTrigger = true;
    b.size = {2, 1, 2};
  }).With<EdgeClimbTriggerActivate>().Build();
  edge->GetComponent<EdgeClimbTriggerActivate>()->triggerToActivate = climb;

  // Six units to the side, this body falls past the edge without touching its box, which reaches 1
  // unit from its centre in x.
  Obj("Passer-by").At({6, 1, 0}).With<engine::SphereCollider>().With<engine::Rigidbody>().Build();
  w.StepSeconds(0.5f);
  EXPECT_FALSE(climb->enabled()) << "nothing entered yet";

  Obj("Crate").At({0, 2, 0}).With<engine::SphereCollider>([](engine::SphereCollider& s) { s.radius = 0.2f; })
      .With<engine::Rigidbody>().Build();
  // The crate's underside starts at 1.8 and the edge's top is at 0.5, so it falls 1.3 units, about
  // half a second under ordinary gravity.
  w.StepSeconds(1);
  EXPECT_TRUE(climb->enabled());
}

}  // namespace
}  // namespace game
