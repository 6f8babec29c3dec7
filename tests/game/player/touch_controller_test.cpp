/*
 * Drives the touch controller as a player would, by axes and buttons over stepped frames, and in
 * places writes its fields directly to reach a state at once, then reads speed, shape, sounds,
 * health and pose back. The fixture makes the world and then the rig anew for each test. Settle
 * comes first where a test needs firm ground. Several tests set regen to 0, so that the frames in
 * between do not add to the health they compare.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "game/player/controllerladder.h"
#include "touch_controller_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using touch_rig::StaticBox;
using touch_rig::TouchRig;

class TouchControllerTest : public ::testing::Test {
 protected:
  // Stands on the floor past the first jump's wait.
  void Settle() {
    w.StepSeconds(1.5f);
    // A failed ASSERT here ends Settle and not the test that called it.
    ASSERT_TRUE(rig.character->isGrounded());
  }
  // One frame down and one up, so the controller sees a single press and the next call counts as a
  // new one.
  void Press(const char* button) {
    rig.In().SetButton(button, true);
    w.StepFrames(1);
    rig.In().SetButton(button, false);
    w.StepFrames(1);
  }
  int HurtPlays() const { return rig.HurtPlays(); }

  // Has to be declared before rig, whose constructor needs a current world.
  testing_support::TestWorld w;
  TouchRig rig;
};

TEST_F(TouchControllerTest, FirstFrameSetsSpeedCameraAndHidesThePainImage) {
  EXPECT_EQ(rig.pc->speed, 0);
  w.StepFrames(1);
  EXPECT_EQ(rig.pc->speed, rig.pc->normalspeed);
  EXPECT_EQ(rig.pc->cameranextposition, rig.pc->camerahighposition);
  ASSERT_TRUE(rig.pc->reference);
  EXPECT_NE(rig.pc->reference->gameObject(), rig.root);
  EXPECT_EQ(rig.pc->controller.get(), rig.character);
  EXPECT_EQ(rig.pc->rotatescript.get(), rig.rotate);
  EXPECT_EQ(rig.pc->inventory.get(), rig.weapons);
  EXPECT_TRUE(rig.pc->weaponanimator);
  EXPECT_TRUE(rig.pc->headanimator);
  EXPECT_EQ(rig.health->text, "100");
  EXPECT_EQ(rig.pain->GetAlpha(), 0);  // set at once, not faded
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(TouchControllerTest, WalksWhereTheCameraLooks) {
  Settle();
  rig.camera->transform()->SetRotation(engine::Euler(0, 90, 0));
  rig.In().SetAxis("Vertical", 1);
  w.StepSeconds(1);
  // The body turned with the view, and it walked along +x at the normal speed.
  EXPECT_NEAR(rig.root->transform()->eulerAngles().y, 90, 0.01f);
  // The camera hangs under the body, so turning the body by 90 would carry it to 180 unless its
  // own rotation is put back.
  EXPECT_NEAR(rig.camera->transform()->eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(rig.Feet().x, 4, 0.2f);
  EXPECT_NEAR(rig.Feet().z, 0, 0.01f);
  EXPECT_NEAR(glm::length(rig.character->velocity()), rig.pc->normalspeed, 0.01f);
  EXPECT_TRUE(rig.steps->isPlaying());
  EXPECT_EQ(rig.steps->clip.get(), rig.pc->walkloop.get());
  // Standing still pauses the steps.
  rig.In().SetAxis("Vertical", 0);
  w.StepFrames(3);
  EXPECT_TRUE(rig.steps->isPaused());
}

TEST_F(TouchControllerTest, RunsOnlyWhenMovingForwardFasterThanHalfAUnit) {
  struct Case {
    const char* name;
    float h, v;
    bool run;
    bool running;
    float speed;
  };
  const Case cases[] = {
      {"forward with run", 0, 1, true, true, 8},
      {"forward", 0, 1, false, false, 4},
      {"strafe with run", 1, 0, true, false, 4},
      {"back with run", 0, -1, true, false, 4},
  };
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.In().SetAxis("Horizontal", c.h);
    rig.In().SetAxis("Vertical", c.v);
    rig.In().SetButton("Fire2", c.run);
    w.StepSeconds(0.5f);
    EXPECT_EQ(rig.pc->running, c.running);
    EXPECT_EQ(rig.pc->speed, c.speed);
    EXPECT_NEAR(glm::length(rig.character->velocity()), c.speed, 0.05f);
    EXPECT_EQ(rig.steps->clip.get(), (c.running ? rig.pc->runloop : rig.pc->walkloop).get());
    rig.In().SetAxis("Horizontal", 0);
    rig.In().SetAxis("Vertical", 0);
    rig.In().SetButton("Fire2", false);
    w.StepSeconds(0.2f);
  }
}

TEST_F(TouchControllerTest, CrouchLowersShapeSpeedAndCamera) {
  Settle();
  rig.In().SetAxis("Vertical", 1);  // the crouch loop takes over from the walk loop
  w.StepSeconds(0.3f);
  rig.In().SetAxis("Vertical", 0);
  Press("Crouch");
  EXPECT_TRUE(rig.pc->crouching);
  w.StepSeconds(2);
  EXPECT_EQ(rig.character->height, rig.pc->crouchHeight);
  EXPECT_EQ(rig.character->center, Vector3(0, 0.5f, 0));
  EXPECT_NEAR(rig.camera->transform()->localPosition().y, rig.pc->cameralowposition, 0.01f);
  EXPECT_FALSE(rig.pc->canrun);
  EXPECT_FALSE(rig.pc->canclimb);
  rig.In().SetAxis("Vertical", 1);
  rig.In().SetButton("Fire2", true);
  w.StepSeconds(0.5f);
  EXPECT_FALSE(rig.pc->running);
  EXPECT_EQ(rig.pc->speed, rig.pc->crouchspeed);
  EXPECT_EQ(rig.steps->clip.get(), rig.pc->crouchloop.get());

  // Under something within 2.2 it cannot stand up.
  rig.In().SetAxis("Vertical", 0);
  // The shelf's underside is 2.0 - 0.1 = 1.9 above the feet, inside the 2.2, so the second press
  // must leave the player crouched.
  StaticBox("Shelf", rig.Feet() + Vector3(0, 2.0f, 0), {3, 0.2f, 3});
  Press("Crouch");
  EXPECT_TRUE(rig.pc->crouching);
}

TEST_F(TouchControllerTest, JumpWhileCrouchedStandsUpOnlyWithHeadRoom) {
  struct Case {
    const char* name;
    bool ceiling;
    bool crouchingAfter;
  };
  const Case cases[] = {{"open sky", false, false}, {"under a ceiling", true, true}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.root->transform()->SetPosition({x, 0.2f, 0});
    rig.pc->crouching = false;
    Settle();
    Press("Crouch");
    ASSERT_TRUE(rig.pc->crouching);
    w.StepSeconds(1.6f);  // past the wait of the last landing
    // Placed after the crouch, with its underside at 1.9 - 0.1 = 1.8: over the crouched player and
    // below the head room that standing up takes.
    if (c.ceiling) StaticBox("Ceiling", {x, 1.9f, 0}, {3, 0.2f, 3});
    const float before = rig.Feet().y;
    rig.In().SetButton("Jump", true);
    w.StepFrames(1);
    rig.In().SetButton("Jump", false);
    EXPECT_EQ(rig.pc->crouching, c.crouchingAfter);
    // The jump itself happens either way.
    EXPECT_GT(rig.Feet().y, before);
    EXPECT_FALSE(rig.character->isGrounded());
    // Read right after the jump's frame, while Time::time is still the time the next jump was
    // reckoned from.
    EXPECT_NEAR(rig.pc->nextjump, engine::Time::time + rig.pc->jumpinterval, 1e-4f);
    w.StepSeconds(1);
    x += 10;
  }
}

TEST_F(TouchControllerTest, FallDamageOnlyAfterMoreThanTheThreshold) {
  struct Case {
    float airBefore;  // air time before the landing frame
    float damage;
  };
  const float dt = 0.125f;  // exact in binary, so air time adds up exactly
  // The landing frame adds dt before the damage is worked out, so the first row comes to exactly 2
  // s, which is not more than the threshold, and costs nothing. The second comes to 2.5 s and
  // costs 2.5 * 10 * 2 = 50, leaving 950.
  const Case cases[] = {{2 - dt, 0}, {2.5f - dt, 2.5f * 10 * 2}};
  w.SetDeltaTime(dt);
  rig.pc->regen = 0;
  rig.pc->falldamage = 10;
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airBefore);
    rig.pc->hitpoints = 1000;
    // Lifted just clear of the floor, falling, as if after a long fall.
    rig.character->Move({0, 0.05f, 0});
    // These set up the last moment of a fall: prevGrounded at false makes the next contact a
    // landing, airTime is the fall so far, and a speed of -1 over 0.125 s covers more than the
    // 0.05 of lift, so contact comes within the one frame.
    rig.pc->prevGrounded = false;
    rig.pc->airTime = c.airBefore;
    rig.pc->moveDirection.y = -1;
    w.StepFrames(1);
    ASSERT_TRUE(rig.character->isGrounded());
    EXPECT_EQ(rig.pc->airTime, c.airBefore + dt);
    EXPECT_EQ(rig.pc->hitpoints, 1000 - c.damage);
    w.StepFrames(2);
  }
}

TEST_F(TouchControllerTest, ALongFallHurtsByItsAirTime) {
  rig.pc->regen = 0;
  rig.pc->falldamage = 10;
  Settle();
  rig.voice->ClearPlayed();
  rig.root->transform()->SetPosition({0, 50, 0});
  // isGrounded still tells of the old place until a frame has run; without this one the loop would
  // end before the fall began.
  w.StepFrames(1);
  float air = 0;
  // The bound of 600 frames, ten seconds, ends the loop if no landing comes. airTime keeps its
  // value through the landing frame, so the last reading is the whole fall.
  for (int i = 0; i < 600 && !rig.character->isGrounded(); ++i) {
    w.StepFrames(1);
    air = rig.pc->airTime;
  }
  ASSERT_TRUE(rig.character->isGrounded());
  EXPECT_GT(air, 2.0f);
  EXPECT_NEAR(rig.pc->hitpoints, 1000 - air * 10 * 2, 0.01f);
  EXPECT_EQ(rig.voice->PlayCount(rig.pc->landclip->GetName()), 1);
}

TEST_F(TouchControllerTest, HurtSoundSkippedWhileFootstepsPlayHealthStillDrops) {
  struct Case {
    const char* name;
    bool walking;
    int hurtPlays;
  };
  const Case cases[] = {{"walking", true, 0}, {"standing", false, 1}};
  rig.pc->regen = 0;
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.In().SetAxis("Vertical", c.walking ? 1.0f : 0.0f);
    w.StepSeconds(0.3f);
    ASSERT_EQ(rig.steps->isPlaying(), c.walking);
    rig.voice->ClearPlayed();
    const float before = rig.pc->hitpoints;
    rig.pc->Damage(90);
    EXPECT_EQ(HurtPlays(), c.hurtPlays);
    EXPECT_EQ(rig.pc->hitpoints, before - 90);
    // The camera kicks either way (the message is sent before the sound test).
    EXPECT_GT(rig.recoil->recoil, 0);
  }
}

TEST_F(TouchControllerTest, HurtSoundPlayedIsSwappedToTheFront) {
  engine::Random::InitState(7);
  Settle();
  std::string last;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // A copy, since Damage reorders the list.
    const std::vector<engine::Ref<engine::AudioClip>> before = rig.pc->hurtsounds;
    rig.pc->Damage(1);
    const engine::PlayedSound* played = rig.voice->lastPlayed();
    ASSERT_NE(played, nullptr);
    EXPECT_NE(played->clip, last);  // never the same clip twice running
    EXPECT_NE(played->clip, before[0]->GetName());
    EXPECT_GE(played->pitch, 0.9f);
    EXPECT_LE(played->pitch, 1.0f);
    // The clip played is now at the front, the front one where it was.
    EXPECT_EQ(rig.pc->hurtsounds[0]->GetName(), played->clip);
    const auto at = std::find_if(before.begin(), before.end(), [&](const auto& c) { return c->GetName() == played->clip; });
    // With A B C D and C played, the list becomes C B A D. The front is left out of the draw, so
    // the clip just played cannot come next.
    EXPECT_EQ(rig.pc->hurtsounds[static_cast<size_t>(at - before.begin())].get(), before[0].get());
    last = played->clip;
    w.StepSeconds(0.7f);  // let the one-shot end
  }
}

TEST_F(TouchControllerTest, FewerThanTwoHurtSoundsStillHurt) {
  struct Case {
    int clips;
    int plays;
  };
  const Case cases[] = {{0, 0}, {1, 1}};
  Settle();
  // A copy to refill from, as the loop cuts the controller's own list down. With one clip left
  // that clip plays, though it is at the front.
  const auto all = rig.pc->hurtsounds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    rig.pc->hurtsounds.assign(all.begin(), all.begin() + c.clips);
    rig.voice->ClearPlayed();
    const float before = rig.pc->hitpoints;
    rig.pc->Damage(50);
    EXPECT_EQ(HurtPlays(), c.plays);
    EXPECT_EQ(rig.pc->hitpoints, before - 50);
  }
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(TouchControllerTest, PainAlphaScalesBy1000WhateverTheMaximum) {
  struct Case {
    float maxhitpoints;
    float hitpoints;
    float alpha;
  };
  // The alpha is (1000 - hitpoints) / 1000, without regard to the maximum: 100 of 200 gives 0.9,
  // and even full health at 200 of 200 gives 0.8.
  const Case cases[] = {{1000, 1000, 0}, {1000, 500, 0.5f}, {200, 100, 0.9f}, {200, 200, 0.8f}};
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitpoints);
    rig.pc->regen = 0;
    rig.pc->maxhitpoints = c.maxhitpoints;
    rig.pc->hitpoints = c.hitpoints;
    // Each frame fades on from where it stands: it closes in on the mark.
    w.StepSeconds(5);
    EXPECT_NEAR(rig.pain->GetAlpha(), c.alpha, 1e-3f);
  }
  // It gets there over half a second of game time.
  rig.pc->hitpoints = 1000;
  // The last row left the alpha near 0.8 and the mark is now 0. A quarter of a second on, it must
  // be lower but not there yet.
  w.StepFrames(1);
  const float start = rig.pain->GetAlpha();
  w.StepSeconds(0.25f);
  EXPECT_GT(rig.pain->GetAlpha(), 0.0f);
  EXPECT_LT(rig.pain->GetAlpha(), start);
}

TEST_F(TouchControllerTest, HealthTextRoundsHalvesToEven) {
  struct Case {
    float hitpoints;
    const char* text;
  };
  // The text is a tenth of the hitpoints. 12.5 gives 12 and 13.5 gives 14, where rounding halves
  // up would give 13 for the first; 0.4 gives 0 and 99.6 gives 100.
  const Case cases[] = {{1000, "100"}, {125, "12"}, {135, "14"}, {4, "0"}, {996, "100"}};
  w.StepFrames(1);
  rig.pc->regen = 0;
  for (const Case& c : cases) {
    rig.pc->hitpoints = c.hitpoints;
    w.StepFrames(1);
    EXPECT_EQ(rig.health->text, c.text) << c.hitpoints;
  }
}

TEST_F(TouchControllerTest, RegeneratesUpToTheMaximumWithinAFrame) {
  Settle();
  rig.pc->hitpoints = 500;
  w.StepSeconds(1);
  EXPECT_NEAR(rig.pc->hitpoints, 600, 2);
  // A frame adds 100 / 60 = 1.67, which takes 999 to 1000.67. That is past the maximum, so the
  // next five frames add nothing.
  rig.pc->hitpoints = 999;
  w.StepFrames(1);
  // No clamp within the frame, and none after it: it stops once at or past the maximum.
  EXPECT_NEAR(rig.pc->hitpoints, 999 + 100 / 60.0f, 1e-3f);
  w.StepFrames(5);
  EXPECT_NEAR(rig.pc->hitpoints, 999 + 100 / 60.0f, 1e-3f);
}

TEST_F(TouchControllerTest, DeathPlacesTheBodyAndRemovesTheController) {
  Settle();
  rig.root->transform()->SetPosition({3, 0.08f, 4});
  rig.root->transform()->SetRotation(engine::Euler(0, 30, 0));
  // Camera and body get the same heading, since the body turns to where the camera looks.
  rig.camera->transform()->SetRotation(engine::Euler(0, 30, 0));
  // With regen at 0 nothing lifts the health off 0 during the frame that should end in death.
  rig.pc->regen = 0;
  rig.pc->hitpoints = 0;
  w.StepFrames(1);
  EXPECT_EQ(GameObject::Find("Touch Controller"), nullptr);
  GameObject* copy = GameObject::Find("Dead Player(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(glm::length(copy->transform()->position() - Vector3(3, 0.08f, 4)), 0, 0.01f);
  EXPECT_NEAR(copy->transform()->eulerAngles().y, 30, 0.01f);
  // One body only, and the frames go on without the player.
  copy->tag = "Finish";
  w.StepFrames(3);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish").size(), 1u);
  EXPECT_EQ(GameObject::Find("Dead Player(Clone)"), copy);
}

TEST_F(TouchControllerTest, ClimbsALadderWithItsWeaponsHidden) {
  GameObject* ladder = GameObject::Create("Ladder");
  ladder->layer = 2;
  ladder->transform()->SetPosition({0, 0, 1});
  auto* volume = ladder->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->center = {0, 2, 0};
  volume->size = {1, 4, 0.5f};
  ladder->AddComponent<controllerladder>();
  StaticBox("Ledge", {0, 2, 10.8f}, {3, 4, 18.4f});  // its face 0.6 behind the ladder, its top at 4
  // Starts 0.3 to the side of the ladder's line. Forward input alone would not move the player
  // sideways, so x near 0 later on shows the pull.
  rig.root->transform()->SetPosition({0.3f, 0, 0.4f});
  Settle();
  EXPECT_TRUE(rig.pc->climbladder);
  EXPECT_TRUE(rig.gun->activeSelf());  // on the ground it walks as ever

  rig.In().SetAxis("Vertical", 1);
  rig.In().SetButton("Jump", true);
  // The jump takes the player off the ground, where the climbing starts; grounded, it would just
  // walk at the ladder.
  w.StepFrames(2);
  rig.In().SetButton("Jump", false);
  w.StepSeconds(1);
  EXPECT_GT(rig.Feet().y, 1.5f);
  EXPECT_TRUE(rig.rotate->climbing);
  EXPECT_FALSE(rig.gun->activeSelf());
  EXPECT_EQ(rig.steps->clip.get(), rig.pc->climbloop.get());
  // Pulled onto the ladder's line, facing it.
  EXPECT_NEAR(rig.Feet().x, 0, 0.06f);
  EXPECT_NEAR(rig.Feet().z, 1, 0.06f);
  EXPECT_NEAR(rig.root->transform()->forward().z, 1, 1e-3f);

  // Off its top and onto the ledge, it is climbing no more.
  w.StepSeconds(2);
  EXPECT_NEAR(rig.Feet().y, 4 + rig.character->skinWidth, 0.02f);
  EXPECT_GT(rig.Feet().z, 2);
  EXPECT_FALSE(rig.pc->climbladder);
  EXPECT_FALSE(rig.rotate->climbing);
  EXPECT_TRUE(rig.gun->activeSelf());
}

}  // namespace
}  // namespace game
