// The small scene helpers: spinners, the low-memory culling, the tilt state behaviour, the camera
// shake and its switch, and the weapon-animation test tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/core/AdjustingEverythingAccordingToSystemSetting.h"
#include "game/core/AdjustingScenenodesAccordingtoSystemSettings.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/player/CameraShake.h"
#include "game/player/RotationResetHelper.h"
#include "game/player/WeaponAnimationTester.h"
#include "game/player/vRotateObject.h"
#include "game/player/vRotateObject2.h"
#include "support/ObjectBuilder.h"
#include "support/SeededRandom.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// Compares angles in degrees round the circle, so 359.995 against 0 passes: the raw gap d is
// 359.995, but 360 - d is 0.005, under the 0.01 allowed. The fmod first takes out whole turns,
// which keeps d below 360 and 360 - d positive.
void ExpectAngles(const Vector3& actual, const Vector3& expected, const char* what) {
  for (int i = 0; i < 3; ++i) {
    float d = std::fmod(std::fabs(actual[i] - expected[i]), 360.0f);
    EXPECT_LT(std::min(d, 360 - d), 1e-2f) << what << " axis " << i << ": " << actual[i] << " vs " << expected[i];
  }
}

// ---- spinners ----

TEST(Spinners, TheDispatchedOneJoinsTheListAfterATenthAndTurnsAboutItsOwnAxes) {
  // Frames of 0.05 s put the tenth of a second on the second frame: the list has to be empty after
  // one and hold the spinner after two.
  testing_support::TestWorld w(0.05f);
  auto* manager = Obj("Manager").With<game::CodeOptimizationManager>().Build()->GetComponent<game::CodeOptimizationManager>();
  // Built inactive so that adding the component does not run its creation call yet; the speed and
  // the off switch are set first, and SetActive(true) then runs it.
  GameObject* fan = Obj("Fan").Inactive().Build();
  // With the object turned 90 degrees its own z differs from the world's, so a turn about the
  // wrong one would swing the forward vector away.
  fan->transform()->SetEulerAngles({0, 90, 0});
  auto* spin = fan->AddComponent<game::vRotateObject>();
  spin->rotationSpeed = {0, 0, 90};
  spin->SetEnabled(false);  // switched off in the editor: the creation call switches it on
  fan->SetActive(true);
  GameObject* other = Obj("Other").Build();
  auto* spin2 = other->AddComponent<game::vRotateObject2>();
  spin2->rotationSpeed = {30, 0, 0};

  EXPECT_TRUE(spin->enabled());
  w.StepFrames(1);
  EXPECT_TRUE(manager->PlaneFanRotation.empty());
  w.StepFrames(1);  // 0.1 s
  ASSERT_EQ(manager->PlaneFanRotation.size(), 1u);
  EXPECT_EQ(manager->PlaneFanRotation[0].get(), spin);
  // Ten frames of 0.05 s at 90 degrees a second make 45 degrees. The turn stands on the right of
  // the product, which applies it in the object's own frame; on the left it would be a turn about
  // world z.
  const engine::Quaternion before = fan->transform()->rotation();
  w.StepFrames(10);  // half a second of dispatcher ticks
  const engine::Quaternion expected = before * engine::Euler({0, 0, 45});
  EXPECT_LT(engine::Angle(fan->transform()->rotation(), expected), 0.05f);
  // About its own z, which points along world x here: the forward stays.
  EXPECT_NEAR(engine::Dot(fan->transform()->forward(), Vector3(1, 0, 0)), 1, 1e-4f);

  // The other one turns in its own frame call: 0.6 s at 30 degrees a second about x.
  ExpectAngles(other->transform()->localEulerAngles(), {18, 0, 0}, "self-ticked spinner");
  EXPECT_EQ(manager->PlaneFanRotation.size(), 1u);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// No manager is built here. 0.2 s is past the tenth after which the spinner joins the list, so the
// attempt has been made and must have left an error naming EnablevRotateObject.
TEST(Spinners, WithoutTheDispatcherTheJoinIsAClearError) {
  testing_support::TestWorld w;
  Obj("Fan").With<game::vRotateObject>().Build();
  w.StepSeconds(0.2f);
  EXPECT_TRUE(w.HasError("EnablevRotateObject"));
}

// ---- low-memory culling ----

TEST(MemoryCulling, DeactivatesByTheDevicesMemory) {
  struct Row {
    int megabytes;
    bool objsOn, twoGbOn, grenadePartsOn, less;
  };
  // The rows stand on both sides of the two limits: below 1500 both lists and the first three
  // grenade parts go, from 1500 up to and including 2000 just the second list goes, and at 2001
  // nothing does. The last flag is true below 1500 alone.
  const Row rows[] = {
      {1499, false, false, false, true},
      {1500, true, false, true, false},
      {2000, true, false, true, false},
      {2001, true, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.megabytes);
    testing_support::TestWorld w;
    engine::Device::SetSystemMemorySize(row.megabytes);
    GameObject* tree = Obj("Tree").Build();
    GameObject* cloud = Obj("Cloud").Build();
    GameObject* grass = Obj("Grass").Build();
    GameObject* grenade = Obj("Grenade Explosion").Children({Obj("Fire"), Obj("Smoke"), Obj("Sparks"), Obj("Light")}).Build();
    GameObject* culler = Obj("Culler").Inactive().Build();
    auto* c = culler->AddComponent<game::AdjustingScenenodesAccordingtoSystemSettings>();
    // Both lists carry a null, and in the second it comes first: it has to be skipped, not end the
    // loop, for cloud and grass to be reached.
    c->Objs = {tree, nullptr};
    c->ObjsToDisableFor_2GB_Device = {nullptr, cloud, grass};
    c->GrenadeExplosionParticle = grenade;
    culler->SetActive(true);  // creation: culled at once
    EXPECT_EQ(game::AdjustingScenenodesAccordingtoSystemSettings::Instance.get(), c);
    EXPECT_EQ(tree->activeSelf(), row.objsOn);
    EXPECT_EQ(cloud->activeSelf(), row.twoGbOn);
    EXPECT_EQ(grass->activeSelf(), row.twoGbOn);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grenade->transform()->GetChild(i)->gameObject()->activeSelf(), row.grenadePartsOn);
    EXPECT_TRUE(grenade->transform()->GetChild(3)->gameObject()->activeSelf());
    EXPECT_EQ(c->SystemMemoryIsLess(), row.less);

    // And again 0.2 s later, for what the scene turned back on meanwhile.
    tree->SetActive(true);
    cloud->SetActive(true);
    // At 0.1 s the second pass has not come, so both are still on; at 0.25 s it has, and they are
    // back to what the row says. In the 2001 row they stay on throughout.
    w.StepSeconds(0.1f);
    EXPECT_TRUE(tree->activeSelf() && cloud->activeSelf());
    w.StepSeconds(0.15f);
    EXPECT_EQ(tree->activeSelf(), row.objsOn);
    EXPECT_EQ(cloud->activeSelf(), row.twoGbOn);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
  }
}

// Fire is the sole child, so the culling has to stop at the child count; the empty error log shows
// that it did not trip over the parts that are not there.
TEST(MemoryCulling, AGrenadeEffectWithFewerPartsLosesThoseItHas) {
  testing_support::TestWorld w;
  engine::Device::SetSystemMemorySize(1024);
  GameObject* grenade = Obj("Grenade Explosion").Children({Obj("Fire")}).Build();
  GameObject* culler = Obj("Culler").Inactive().Build();
  culler->AddComponent<game::AdjustingScenenodesAccordingtoSystemSettings>()->GrenadeExplosionParticle = grenade;
  culler->SetActive(true);
  w.StepFrames(1);
  EXPECT_FALSE(grenade->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// ---- the tilt state behaviour ----

class TiltTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w{0.1f};
  GameObject* obj = nullptr;
  engine::Animator* anim = nullptr;

  void SetUp() override {
    // "Tilt" lasts 2.4 s: the reset comes after 2 s.
    w.WriteFile("anim/Tilt.controller.json", R"({ "layers": [ { "defaultState": "Idle", "states": [
        { "name": "Idle", "loop": true },
        { "name": "Tilt", "length": 2.4, "loop": true, "behaviours": [ { "type": "ChangeXLocalRotationBehaviour" } ] } ] } ] })");
    obj = Obj("Hatch").Build();
    // Three different angles, so that a change to y or z while x is tilted would show.
    obj->transform()->SetLocalEulerAngles({10, 20, 30});
    anim = obj->AddComponent<engine::Animator>();
    anim->controller = engine::Assets::Load<engine::AnimatorController>("anim/Tilt");
    ASSERT_TRUE(anim->controller);
    w.StepFrames(1);
  }

  Vector3 Euler() const { return obj->transform()->localEulerAngles(); }
};

TEST_F(TiltTest, TiltsForTheStateAndRestoresAfterTwoSeconds) {
  anim->Play("Tilt");
  w.StepFrames(1);
  ExpectAngles(Euler(), {45, 20, 30}, "tilted");
  ASSERT_NE(obj->GetComponent<game::RotationResetHelper>(), nullptr);
  // Counted from the entry frame, 1.9 s is just short of the reset, and the next 0.2 s takes it to
  // 2.1 s, just past.
  w.StepSeconds(1.9f);
  ExpectAngles(Euler(), {45, 20, 30}, "still tilted");
  w.StepSeconds(0.2f);
  ExpectAngles(Euler(), {10, 20, 30}, "restored");
  EXPECT_EQ(obj->GetComponents<game::RotationResetHelper>().size(), 1u);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(TiltTest, ReEnteringRestartsTheTimerFromTheTiltedAngles) {
  anim->Play("Tilt");
  w.StepFrames(1);
  w.StepSeconds(1.0f);
  anim->Play("Idle");
  w.StepFrames(1);
  anim->Play("Tilt");  // re-entered 1.2 s after the first entry
  w.StepFrames(1);
  w.StepSeconds(1.5f);  // past the first entry's 2 s: that reset no longer comes
  ExpectAngles(Euler(), {45, 20, 30}, "the first reset was replaced");
  // The second entry saved 45 as the x to go back to, so its reset would look the same as no reset
  // at all. Moving x to 0 by hand makes it visible: still 0 at 1.9 s after the re-entry, back to
  // 45 at 2.1 s.
  obj->transform()->SetLocalEulerAngles({0, 20, 30});
  w.StepSeconds(0.4f);
  ExpectAngles(Euler(), {0, 20, 30}, "before the second reset");
  w.StepSeconds(0.2f);
  // The second entry took the tilted angles as the ones to go back to.
  ExpectAngles(Euler(), {45, 20, 30}, "restored to the tilt");
  EXPECT_EQ(obj->GetComponents<game::RotationResetHelper>().size(), 1u);
}

// ---- the camera shake ----

class ShakeTest : public ::testing::Test {
 protected:
  // Declared first because the members below build their objects in this world; cam in turn needs
  // pivot, and members are set up in order of declaration.
  testing_support::TestWorld w;
  testing_support::SeededRandom seeded{7};
  GameObject* pivot = Obj("Pivot").At({0, 2, 0}).Children({Obj("Camera").At({0.1f, 0.2f, 0.3f})}).Build();
  engine::Transform* cam = pivot->transform()->GetChild(0);
  game::CameraShake* shake = nullptr;

  void SetUp() override {
    shake = cam->gameObject()->AddComponent<game::CameraShake>();
    w.StepFrames(1);
  }
};

TEST_F(ShakeTest, ShakesAroundTheRestPositionForItsDurationAndEndsThere) {
  EXPECT_EQ(game::CameraShake::Instance.get(), shake);
  EXPECT_EQ(shake->camTransform.get(), cam);
  EXPECT_EQ(shake->originalPos, Vector3(0.1f, 0.2f, 0.3f));
  shake->shakeDuration = 1;
  int shaken = 0;
  bool moved = false;
  // 70 frames are ten more than the one-second shake takes, so the loop also covers the end. One
  // frame either way is allowed in the count, since the duration is a float counted down by frame
  // times.
  for (int i = 0; i < 70; ++i) {
    w.StepFrames(1);
    const float off = engine::Distance(cam->localPosition(), shake->originalPos);
    EXPECT_LE(off, shake->shakeAmount + 1e-5f);
    if (off > 0) {
      ++shaken;
      moved = true;
    }
  }
  EXPECT_TRUE(moved);
  EXPECT_NEAR(shaken, 60, 1) << "one second of frames";
  EXPECT_EQ(cam->localPosition(), shake->originalPos);
  EXPECT_EQ(shake->shakeDuration, 0);
}

TEST_F(ShakeTest, TheSwitchFreezesTheCameraWhereItIs) {
  shake->shakeDuration = 1;
  w.StepFrames(10);
  // After ten frames of 1/60 s about 0.83 s of the shake is left. The switch stops the countdown
  // as well as the motion, so 2 s later neither has changed.
  shake->DisableCameraShake = true;
  const Vector3 frozen = cam->localPosition();
  const float left = shake->shakeDuration;
  ASSERT_NE(frozen, shake->originalPos);
  w.StepSeconds(2);
  EXPECT_EQ(cam->localPosition(), frozen);
  EXPECT_EQ(shake->shakeDuration, left);

  // Re-enabled during the freeze: the rest position is kept.
  shake->SetEnabled(false);
  shake->SetEnabled(true);
  EXPECT_EQ(shake->originalPos, Vector3(0.1f, 0.2f, 0.3f));
  shake->DisableCameraShake = false;
  w.StepSeconds(1.2f);
  EXPECT_EQ(cam->localPosition(), shake->originalPos);
}

TEST(CameraShake, ShakesTheTransformItIsGiven) {
  testing_support::TestWorld w;
  GameObject* target = Obj("Camera").At({0, 1, 0}).Build();
  // Inactive until camTransform is set: the component takes its own transform when it has been
  // given none, and the rest position is read on activation, before a frame has run.
  GameObject* holder = Obj("Shaker").Inactive().Build();
  auto* shake = holder->AddComponent<game::CameraShake>();
  shake->camTransform = target->transform();
  holder->SetActive(true);
  EXPECT_EQ(shake->originalPos, Vector3(0, 1, 0));
  shake->shakeDuration = 0.5f;
  w.StepFrames(1);
  EXPECT_NE(target->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(holder->transform()->localPosition(), Vector3(0, 0, 0));
}

// ---- the weapon-animation tester and the placeholders ----

TEST(WeaponAnimationTester, KeysPlayTheirStatesFromTheStartOnBothAnimators) {
  testing_support::TestWorld w;
  w.WriteFile("anim/Arms.controller.json", R"({ "layers": [ { "defaultState": "Idle", "states": [
      { "name": "Idle", "loop": true }, { "name": "Fire", "length": 1 }, { "name": "Reload", "length": 1 },
      { "name": "Ready", "length": 1 } ] } ] })");
  auto controller = engine::Assets::Load<engine::AnimatorController>("anim/Arms");
  auto* hand = Obj("Hand").With<engine::Animator>().Build()->GetComponent<engine::Animator>();
  auto* gun = Obj("Gun").With<engine::Animator>().Build()->GetComponent<engine::Animator>();
  hand->controller = gun->controller = controller;
  auto* tester = Obj("Tester").With<game::WeaponAnimationTester>().Build()->GetComponent<game::WeaponAnimationTester>();
  tester->handAnimator = hand;
  tester->gunAnimator = gun;
  auto& input = w.world().GetSystem<engine::InputSystem>();
  w.StepFrames(1);

  struct Row {
    engine::KeyCode key;
    const char* state;
  };
  for (const Row& row : {Row{engine::KeyCode::B, "Fire"}, Row{engine::KeyCode::N, "Reload"}, Row{engine::KeyCode::M, "Ready"}}) {
    SCOPED_TRACE(row.state);
    // Cleared so that the count below belongs to this key. The key is held for two frames and must
    // still give one line, as the press counts and not the hold.
    w.ClearLogs();
    input.SetKey(row.key, true);
    w.StepFrames(2);
    input.SetKey(row.key, false);
    w.StepFrames(1);
    for (engine::Animator* a : {hand, gun}) EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(row.state));
    int lines = 0;
    for (const auto& l : w.logs()) lines += l.text == std::string("Playing animation: ") + row.state;
    EXPECT_EQ(lines, 1) << "one play per key press";
  }
  // B wins when several keys go down together.
  input.SetKey(engine::KeyCode::M, true);
  // The last row left both animators in Ready, so Fire can only come from B.
  input.SetKey(engine::KeyCode::B, true);
  w.StepFrames(2);
  EXPECT_TRUE(hand->GetCurrentAnimatorStateInfo(0).IsName("Fire"));

  // Without animators only the line is written.
  auto* bare = Obj("Bare").With<game::WeaponAnimationTester>().Build()->GetComponent<game::WeaponAnimationTester>();
  // Neither animator has been assigned here; the call has to pass over both.
  bare->PlayAnimation("Ready");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST(Placeholders, TheQualityHookCallsItselfOnceAndDoesNothing) {
  testing_support::TestWorld w;
  auto* hook = Obj("Quality").With<game::AdjustingEverythingAccordingToSystemSetting>().Build()
                   ->GetComponent<game::AdjustingEverythingAccordingToSystemSetting>();
  // Still waiting after the first frame and gone after the second: the call is a single one, not a
  // repeating one.
  w.StepFrames(1);
  EXPECT_TRUE(hook->IsInvoking("SettingQuality"));
  w.StepFrames(1);
  EXPECT_FALSE(hook->IsInvoking("SettingQuality"));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

}  // namespace
