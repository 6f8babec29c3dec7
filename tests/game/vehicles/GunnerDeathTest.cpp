// The player's gunner dying in a mounted-gun sequence of the shipped soldier level: controls gone,
// death sound and animations, no longer a target, and the game-over screen after its delay; and
// the vehicle wreck switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/vehicles/gun/CarHealth.h"
#include "game/vehicles/gun/PlayerDead.h"
#include "game/vehicles/gun/PlayerDead1.h"
#include "support/Briefing.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using testing_support::Obj;

// Builds one controller that serves both of the fixture's animators: the body is checked by its
// current state, "Death", and the rider by the bool "Die". It adds no transitions, so setting
// "Die" shows up only as the parameter's value.
std::unique_ptr<engine::AnimatorController> DeathController() {
  auto c = std::make_unique<engine::AnimatorController>();
  engine::AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  for (const char* name : {"Fire", "Death"}) {
    engine::AnimatorState s;
    s.name = name;
    s.nameHash = engine::AnimatorStringToHash(name);
    // The prefix has to match the layer's name, so the full path for the second state is hashed
    // from "Base Layer.Death".
    s.fullPathHash = engine::AnimatorStringToHash(std::string("Base Layer.") + name);
    layer.states.push_back(s);
  }
  c->layers.push_back(layer);
  engine::AnimatorControllerParameter die;
  die.name = "Die";
  die.nameHash = engine::AnimatorStringToHash("Die");
  die.type = engine::AnimatorControllerParameterType::Bool;
  c->parameters.push_back(die);
  return c;
}

class GunnerDeath : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::unique_ptr<engine::AnimatorController> controller = DeathController();
  std::unique_ptr<engine::AudioClip> dieClip = std::make_unique<engine::AudioClip>("Gunner Die", 1.0f);
  GameObject* gunner = nullptr;
  GameObject* panel = nullptr;
  engine::Animator* body = nullptr;   // the gunner's own model: "Death"
  engine::Animator* rider = nullptr;  // the animation control: "Die"
  game::GameOverAndCompleteHandler* handler = nullptr;

  // The mode and level go into the prefs before the scene loads, and the handler is fetched only
  // after the briefing has been skipped and half a second has run.
  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
    handler = game::GameOverAndCompleteHandler::Instance.get();
    // A fatal failure here ends SetUp and keeps the test body from running, so the tests can use
    // the handler and the sound service without null checks.
    ASSERT_TRUE(handler && game::SoundEffectsHelper::Instance);
    // The level's sound service carries no death clip of its own.
    game::SoundEffectsHelper::Instance->PlayerDieSound = dieClip.get();
    panel = Obj("GunnerControls").Build();
    GameObject* model = Obj("GunnerModel").Build();
    body = model->AddComponent<engine::Animator>();
    body->controller = controller.get();
    GameObject* control = Obj("AnimationControl").Build();
    rider = control->AddComponent<engine::Animator>();
    rider->controller = controller.get();
    // The tag and layer start out different from the "Untagged" and 0 that a death must leave,
    // otherwise those checks would pass with no death at all.
    gunner = Obj("Gunner").Tag("Player").Layer(11).With<game::CharacterStats>().Build();
  }

  // A template, because both death components are wired through the same three field names. No
  // frame runs between adding the component and filling its fields.
  template <class Death>
  Death* Wire() {
    auto* d = gunner->AddComponent<Death>();
    d->ControlPanel = panel;
    d->AnimationControl = rider->gameObject();
    d->IfCarMachineGunner = body->gameObject();
    return d;
  }

  // Counts by clip name, so the string must stay equal to the name given to dieClip.
  int DeathSounds() const {
    auto* sounds = game::SoundEffectsHelper::Instance.get();
    return sounds->audioSource->PlayCount("Gunner Die");
  }

  // Holds what both kinds of death have in common; the stats and the delay differ, so each test
  // checks those itself.
  void ExpectDeathShown() {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(DeathSounds(), 1);
    EXPECT_TRUE(rider->GetBool("Die"));
    EXPECT_TRUE(body->GetCurrentAnimatorStateInfo(0).IsName("Death"));
    EXPECT_EQ(gunner->tag, "Untagged") << "emplacements track only the player's tag";
    EXPECT_EQ(gunner->layer, 0);
  }
};

// A flag set from the start: game over 0.5 s after the first frame, one death sound, no more stats.
TEST_F(GunnerDeath, TheWatchedFlagLosesTheLevelHalfASecondLater) {
  auto* death = Wire<game::PlayerDead>();
  death->Dead = true;
  w.StepFrames(1);
  ExpectDeathShown();
  EXPECT_EQ(gunner->GetComponent<game::CharacterStats>(), nullptr);
  // The two steps bracket the 0.5 s delay: no end screen at about 0.4 s, shown by about 0.6 s.
  w.StepSeconds(0.4f);
  EXPECT_FALSE(handler->EndScreenShown());
  w.StepSeconds(0.2f);
  EXPECT_TRUE(handler->EndScreenShown());
  w.StepSeconds(2);
  EXPECT_EQ(DeathSounds(), 1) << "the death runs once while the flag stays set";
}

TEST_F(GunnerDeath, TheSceneCalledDeathKeepsTheStatsAndLosesTheLevelAfterPointEightSeconds) {
  auto* death = Wire<game::PlayerDead1>();
  // This frame runs before any death is asked for, so the component has registered itself as
  // Instance when Died() is called.
  w.StepFrames(1);
  EXPECT_EQ(game::PlayerDead1::Instance.get(), death);
  death->Died();
  w.StepFrames(1);
  ExpectDeathShown();
  EXPECT_NE(gunner->GetComponent<game::CharacterStats>(), nullptr);
  // Brackets the 0.8 s delay in the same way, at about 0.6 s and 0.9 s.
  w.StepSeconds(0.6f);
  EXPECT_FALSE(handler->EndScreenShown());
  w.StepSeconds(0.3f);
  EXPECT_TRUE(handler->EndScreenShown());
}

TEST_F(GunnerDeath, AnUnsetFlagLeavesTheGunnerInPlay) {
  Wire<game::PlayerDead>();
  // Four times the flagged death's 0.5 s delay, so a death that started by itself would have
  // reached the end screen by now.
  w.StepSeconds(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(gunner->tag, "Player");
  EXPECT_NE(gunner->GetComponent<game::CharacterStats>(), nullptr);
  EXPECT_FALSE(handler->EndScreenShown());
}

TEST(VehicleWreck, TheWreckSwitchHidesTheVehicleAndLeavesAnUprightExplosion) {
  testing_support::TestWorld w;
  w.world().CreateScene("road");
  GameObject* blast = Obj("Blast").Inactive().Build();
  GameObject* car = Obj("Jeep").At({3, 0, 7}).Children({Obj("Body"), Obj("Wheels"), Obj("Driver")}).Build();
  // The quarter turn makes the last check meaningful: a blast that copied the car's rotation would
  // be 90 degrees off identity.
  car->transform()->SetRotation(engine::Euler(0, 90, 0));
  auto* wreck = car->AddComponent<game::CarHealth>();
  // Driver is left out to show that only listed parts are switched off, and the null entry must be
  // passed over without stopping the switch.
  wreck->DeactiveObj = {car->transform()->Find("Body")->gameObject(), car->transform()->Find("Wheels")->gameObject(),
                        nullptr};
  wreck->explosion = blast;
  wreck->DeactiveCarObj();
  EXPECT_FALSE(car->transform()->Find("Body")->gameObject()->activeSelf());
  EXPECT_FALSE(car->transform()->Find("Wheels")->gameObject()->activeSelf());
  EXPECT_TRUE(car->transform()->Find("Driver")->gameObject()->activeSelf());
  GameObject* copy = nullptr;
  // The search includes inactive objects because the template is inactive, and the "(Clone)"
  // suffix tells the spawned copy from the template itself.
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
    if (t->gameObject()->GetName() == "Blast(Clone)") copy = t->gameObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_LT(engine::Distance(copy->transform()->position(), engine::Vector3{3, 0, 7}), 1e-4f);
  EXPECT_LT(engine::Angle(copy->transform()->rotation(), engine::kIdentity), 1e-3f);
}

}  // namespace
