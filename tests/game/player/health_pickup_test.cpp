// Health kits: healing or the full sound, the health bar, the kit's removal with what is stuck in
// it let go first, the trigger and the use message, and Init's quiet failure without a player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/TempAudioTimer.h"
#include "game/missions/ButtonController.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/HealthPickup.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/FadeOutDecals.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// Builds a small scene with a sound pool, a health bar, a kinematic player and a camera, then uses
// up health kits in it and checks what they leave behind. Kits are made by Kit(), which gives them
// two named clips, and Played() later searches the pool's copies to tell which clip was heard. A
// pickup reaches a kit by a direct call, by the player's body entering the trigger or by a message
// sent up from a child. The pool's copies and the player outlive a single kit, so tests that use
// several kits have to account for state left by the earlier ones.
class HealthPickupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    // With playOnAwake off, activating a copy plays nothing by itself, so a play counted later
    // must have been asked for.
    GameObject* sound = Obj("Pooled Sound").Inactive()
                            .With<engine::AudioSource>([](engine::AudioSource& s) { s.playOnAwake = false; })
                            .With<TempAudioTimer>()
                            .Build();
    sound->GetComponent<TempAudioTimer>()->aSource = sound->GetComponent<engine::AudioSource>();
    pool_ = Obj("Object Pool").At({0, -100, 0}).With<OrnObjectPool>().Build()->GetComponent<OrnObjectPool>();
    // The registry entry is filled in before pool_->Init() is called, and Played() reads the
    // copies of this entry, index 0.
    pool_->objRegistry.resize(1);
    pool_->objRegistry[0].blueprint = sound;
    pool_->objRegistry[0].poolSize = 4;

    GameObject* canvas = Obj("Canvas").With<ButtonController>().Children({Obj("Healthbar").With<engine::Slider>()}).Build();
    bar_ = canvas->transform()->GetChild(0)->gameObject()->GetComponent<engine::Slider>();
    bar_->SetMaxValue(100);
    bar_->SetValue(100);
    canvas->GetComponent<ButtonController>()->HealthbarObj = bar_->gameObject();

    // The body starts well away from the kits, and being kinematic it is not pulled down by
    // gravity. It therefore enters a trigger only when a test moves it.
    body_ = Obj("FPS Player").Layer(11).At({0, 1, -10})
                .With<engine::Rigidbody>([](engine::Rigidbody& rb) { rb.isKinematic = true; })
                .With<engine::CapsuleCollider>()
                .With<FPSPlayer>()
                .Build();
    player_ = body_->GetComponent<FPSPlayer>();
    player_->maximumHitPoints = 100;
    camera_ = Obj("Main Camera").Tag("MainCamera").With<engine::Camera>().With<CameraControl>().Build();
    camera_->GetComponent<CameraControl>()->playerObj = body_;
    FPSPlayer::Instance = player_;
    w_.StepFrames(1);
    pool_->Init();
  }

  // A kit like the prefab's: a solid box and a larger trigger.
  HealthPickup* Kit(const Vector3& at = {3, 0, 4}) {
    GameObject* kit = Obj("Health").Tag("Usable").At(at)
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.5f, 0.3f, 0.4f}; })
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                            // The trigger reaches 0.6 units from the centre in x and z, past the
                            // solid box's 0.25 and 0.2, so a body meets the trigger first.
                            b.size = {1.2f, 1, 1.2f};
                            b.isTrigger = true;
                          })
                          .With<HealthPickup>()
                          .Build();
    auto* pickup = kit->GetComponent<HealthPickup>();
    pickup->pickupSound = Clip("pickup");
    pickup->fullSound = Clip("full");
    // Pushes the new transforms to the physics engine at once, so the colliders are in place
    // before the first physics step.
    engine::Physics::SyncTransforms();
    return pickup;
  }
  // The clip is owned by clips_ and lives until the fixture goes. Growing the vector moves the
  // unique_ptrs but not the clips, so references handed out earlier stay valid.
  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    clips_.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
    return clips_.back().get();
  }
  // The pooled sound players that played the clip.
  std::vector<engine::AudioSource*> Played(const std::string& clip) const {
    // Counts copies, not plays: a copy that played the clip twice still appears once.
    std::vector<engine::AudioSource*> out;
    for (const auto& copy : pool_->objRegistry.at(0).pooledObjs) {
      auto* source = copy->GetComponent<engine::AudioSource>();
      if (source->PlayCount(clip) > 0) out.push_back(source);
    }
    return out;
  }

  // Declared first, so it is destroyed after the other members. The raw pointers below own
  // nothing; they refer to objects in this world.
  testing_support::TestWorld w_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  OrnObjectPool* pool_ = nullptr;
  engine::Slider* bar_ = nullptr;
  GameObject* body_ = nullptr;
  GameObject* camera_ = nullptr;
  FPSPlayer* player_ = nullptr;
};

// The cases share one world, player and pool, so each pass sets its own health and maximum and
// ends by clearing up. The cap shows at 90 + 25 = 115, which is held to 100. The bar gets a
// rounded value while the hit points keep their fraction: 62.5 + 20 leaves 82.5 hit points and a
// bar at 82.
TEST_F(HealthPickupTest, HealsOrSoundsFullAndTheBarShowsTheRoundedHealth) {
  struct Case {
    const char* name;
    float health, maximum, heal;
    bool removeOnUse;
    float after, bar;
    const char* sound;
    bool stays;
  };
  const Case cases[] = {
      {"25 at 60 of 100", 60, 100, 25, true, 85, 85, "pickup", false},
      {"full health", 100, 100, 25, true, 100, 100, "full", true},
      {"a kit that stays", 60, 100, 25, false, 85, 85, "pickup", true},
      {"tops up to the cap", 90, 100, 25, true, 100, 100, "pickup", false},
      {"a half rounds down to even", 62.5f, 100, 20, true, 82.5f, 82, "pickup", false},
      {"a half rounds up to even", 63.5f, 100, 20, true, 83.5f, 84, "pickup", false},
      // Healing never goes past 100, so a larger maximum still counts 100 as full.
      {"full health under a larger maximum", 100, 200, 25, true, 100, 100, "full", true},
      {"hurt under a larger maximum", 50, 200, 25, true, 75, 75, "pickup", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HealthPickup* kit = Kit();
    kit->healthToAdd = c.heal;
    kit->removeOnUse = c.removeOnUse;
    kit->Init();
    player_->hitPoints = c.health;
    player_->maximumHitPoints = c.maximum;
    // Zeroed so that the expected value must come from this pickup. The full-health cases expect
    // 100 as well, so the bar is written even when nothing is healed.
    bar_->SetValue(0);
    engine::Ref<GameObject> kitObj(kit->gameObject());  // a handle that sees the destruction
    kit->PickUpItem(body_);
    EXPECT_FLOAT_EQ(player_->hitPoints, c.after);
    EXPECT_FLOAT_EQ(bar_->value(), c.bar);
    const auto played = Played(c.sound);
    ASSERT_EQ(played.size(), 1u);
    // The sound comes from a pooled copy placed where the kit stood, so it does not depend on the
    // kit surviving.
    EXPECT_EQ(played[0]->transform()->position(), Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(played[0]->volume, 0.75f);
    EXPECT_FLOAT_EQ(played[0]->spatialBlend, 1);
    EXPECT_FLOAT_EQ(played[0]->minDistance, 1);
    EXPECT_FLOAT_EQ(played[0]->maxDistance, 500);
    EXPECT_TRUE(Played(std::string(c.sound) == "full" ? "pickup" : "full").empty());
    // Removal is checked a frame after the pickup, because destruction is not immediate.
    w_.StepFrames(1);
    EXPECT_EQ(static_cast<bool>(kitObj), c.stays);
    // A kit that stays would otherwise share its spot with the next case's kit.
    if (static_cast<bool>(kitObj)) engine::DestroyImmediate(kitObj.get());
    w_.StepSeconds(1);  // the sound players go back to the pool
    // The copies are reused and their play counts persist, so a leftover count would spoil the
    // next case's check for exactly one player of the clip.
    for (const auto& copy : pool_->objRegistry.at(0).pooledObjs) copy->GetComponent<engine::AudioSource>()->ClearPlayed();
  }
}

// Covers both routes to a pickup, with the player's health as the counter: two kits at their
// default amount take it from 50 to 75 and then to 100. The crate comes first, while the kit is
// still there to react wrongly.
TEST_F(HealthPickupTest, ThePlayerWalkingInOrUsingItPicksItUpAndNothingElseDoes) {
  HealthPickup* kit = Kit({0, 0, 0});
  kit->Init();
  player_->hitPoints = 50;
  // A crate dropping through the trigger is no player.
  Obj("Crate").At({0, 0.5f, 0}).With<engine::Rigidbody>().With<engine::SphereCollider>().Build();
  w_.StepFrames(5);
  EXPECT_FLOAT_EQ(player_->hitPoints, 50);
  EXPECT_TRUE(engine::Alive(kit->gameObject()));

  // The kit ignores the player's capsule, so the player walks into its trigger, not against it.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(kit->GetComponent<engine::Collider>(),
                                                  body_->GetComponent<engine::CapsuleCollider>()));
  engine::Ref<GameObject> kitObj(kit->gameObject());  // a handle that sees the destruction
  // MovePosition moves a kinematic body during the physics step, so frames have to run before the
  // trigger can report it.
  body_->GetComponent<engine::Rigidbody>()->MovePosition({0, 0.9f, 0});
  w_.StepFrames(3);
  EXPECT_FLOAT_EQ(player_->hitPoints, 75);
  EXPECT_FALSE(static_cast<bool>(kitObj));

  // The use ray sends its message up from the collider it hit.
  HealthPickup* used = Kit({8, 0, 0});
  GameObject* handle = Obj("Handle").With<engine::BoxCollider>().Build(used->transform());
  // The handle has no pickup component of its own; the message has to climb to its parent, the
  // kit.
  handle->GetComponent<engine::BoxCollider>()->SendMessageUpwards("PickUpItem", engine::Value(body_), true);
  EXPECT_FLOAT_EQ(player_->hitPoints, 100);
  // Init was not called on this second kit, so the player must have been found without that call.
  EXPECT_EQ(used->FPSPlayerComponent.get(), player_);
}

// Destroying an object also destroys its children, so whatever is stuck in the kit has to be moved
// elsewhere before the kit goes. The decal hangs below a mark that is the kit's child, while the
// arrow is a direct child.
TEST_F(HealthPickupTest, AUsedKitLetsGoOfItsDecalsAndArrowsBeforeItGoes) {
  HealthPickup* kit = Kit();
  kit->Init();
  GameObject* mark = Obj("Bullet Mark").Build(kit->transform());
  GameObject* decal = Obj("Decal").With<FadeOutDecals>().Build(mark->transform());
  decal->GetComponent<FadeOutDecals>()->parentObj = mark;
  decal->GetComponent<FadeOutDecals>()->parentObjTransform = mark->transform();
  GameObject* arrow = Obj("Arrow").Inactive()
                          .With<engine::Rigidbody>([](engine::Rigidbody& rb) { rb.isKinematic = true; })
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; })
                          .With<ArrowObject>()
                          .Build(kit->transform());
  // The player must be hurt here; at full health the kit would stay and nothing would be let go.
  player_->hitPoints = 40;
  engine::Ref<GameObject> kitObj(kit->gameObject());  // a handle that sees the destruction
  kit->PickUpItem(body_);
  w_.StepFrames(1);
  ASSERT_FALSE(static_cast<bool>(kitObj));
  ASSERT_TRUE(engine::Alive(mark));
  EXPECT_EQ(mark->transform()->parent(), pool_->transform());
  EXPECT_FALSE(mark->activeSelf());
  // activeSelf reads the object's own flag, so the decal can be active itself while its inactive
  // parent keeps it from showing.
  EXPECT_TRUE(decal->activeSelf());
  ASSERT_TRUE(engine::Alive(arrow));
  EXPECT_EQ(arrow->transform()->parent(), nullptr);
  // The arrow went in kinematic and as a trigger. With both switched off it is moved by physics
  // again and collides as a solid body.
  EXPECT_FALSE(arrow->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(arrow->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_EQ(arrow->tag, "Usable");
  EXPECT_TRUE(arrow->GetComponent<ArrowObject>()->falling);
}

TEST_F(HealthPickupTest, InitWithoutASoldierPlayerFailsQuietly) {
  // The static instance and the camera's playerObj are the fixture's two references to the player.
  // Both are taken away, though the body itself stays in the scene.
  FPSPlayer::Instance = nullptr;
  engine::DestroyImmediate(camera_);
  HealthPickup* kit = Kit();
  // Cleared after the kit is built, so that an error found below can only come from Init.
  w_.ClearLogs();
  kit->Init();
  // Init fills in the kit's own transform even though it finds no player.
  EXPECT_EQ(kit->myTransform.get(), kit->transform());
  EXPECT_FALSE(kit->FPSPlayerComponent);
  EXPECT_TRUE(w_.Errors().empty());
  // With no player found, the kit must not have been paired with the capsule that is still in the
  // scene.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(kit->GetComponent<engine::Collider>(),
                                                   body_->GetComponent<engine::CapsuleCollider>()));
}

}  // namespace
}  // namespace game
