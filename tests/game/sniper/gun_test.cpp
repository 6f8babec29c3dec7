// The sniper rifle: which shots become slow-motion bullets, what an ordinary shot spends and
// makes, the fire gate, action slow motion, and the handling cycle (bolt, reload, zoom, sway).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/BulletTimeRig.h"
#include "game/sniper/FPSController.h"
#include "game/sniper/Gun.h"
#include "game/sniper/GunMecanim.h"
#include "game/sniper/SurvalanceCamera.h"
#include "game/sniper/Tutorialhandling_Sniper.h"
#include "game/weapons/OilDrum.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::BulletSlowMoo;
using game::BulletTimeController;
using game::FPSController;
using game::Gun;
using game::GunMecanim;
using testing_support::Obj;

// What the ray meets. SoldierOwn has the stats and AI on the struck object itself, while BodyPart
// has only a HitAtBodyPart there that points to a soldier elsewhere; the two follow different
// slow-motion rules.
enum class Target { Plain, SoldierOwn, BodyPart, OilDrum, Camera };

// Shared rig for the rifle tests. A test places its target, then asks Rifle() for a gun already
// past its first fire delay, and calls the gun's methods directly instead of feeding input. The
// raw pointers are not owned here, since the objects live in the test world.
class GunTest : public ::testing::Test {
 protected:
  // Declared first, so it is built before the other members and destroyed after them.
  testing_support::TestWorld w;
  BulletTimeController* btc = nullptr;
  GameObject* rig = nullptr;
  GameObject* rifleObj = nullptr;
  FPSController* look = nullptr;
  bullet_time_rig::Equipment bulletTimeRails;

  void SetUp() override {
    btc = Obj("BulletTime").With<BulletTimeController>().Build()->GetComponent<BulletTimeController>();
    bulletTimeRails.Equip(*btc);  // a start that finds its rails keeps the shot's decision
    // The cap that the "activated" counts of the decision cases are measured against.
    btc->HowManySlowMooCanBeActiveInLevel = 4;
    // The rifle starts inactive so that a gun can be wired before it wakes. The child order
    // matters, as Spawn is fetched as child 0 and Muzzle as child 1.
    rig = Obj("Rig").With<FPSController>().Children({Obj("Rifle").Inactive().Children({Obj("Spawn"), Obj("Muzzle")})}).Build();
    look = rig->GetComponent<FPSController>();
    // The rifle only reads and writes the look's fields here; its kick would turn the rig off target.
    look->SetEnabled(false);
    rifleObj = rig->transform()->GetChild(0)->gameObject();
  }

  // Adds a gun of type G to the rifle object, wires it and lets half a second pass. On the first
  // call the object is still inactive, so the spawn point, controller and bullet are set before
  // activation. A test that needs the same for a later gun switches rifleObj off after each case.
  // Place targets first if they must exist during those frames.
  template <class G = Gun>
  G* Rifle() {
    rifleObj->transform()->SetLocalPosition({0, 0, 0});  // a fresh rifle rests where it was made
    G* g = rifleObj->AddComponent<G>();
    g->bulletSpawnTransform = rifleObj->transform()->GetChild(0);
    g->bulletTimeController = btc;
    g->bulletBlueprint = Obj("Bullet").Inactive().With<BulletSlowMoo>().Build();
    rifleObj->SetActive(true);
    w.StepSeconds(0.5f);  // past the fire rate from the start of time
    return g;
  }

  // A target whose front face is `distance` ahead of the rifle.
  GameObject* Place(Target kind, float distance, bool slowMoo = true, float health = 100) {
    game::CharacterStats* stats = nullptr;
    // The box reaches 0.5 towards the rifle from its centre, so distance 20 puts the centre at
    // 20.5 and the front face at 20. The 9 and 10 cases depend on this offset.
    GameObject* t = Obj("Target").At({0, 0, distance + 0.5f}).With<engine::BoxCollider>().Build();
    switch (kind) {
      case Target::Plain:
        break;
      case Target::SoldierOwn: {
        stats = t->AddComponent<game::CharacterStats>();
        t->AddComponent<game::EnemyAI>()->SlowMoo = slowMoo;
        break;
      }
      case Target::BodyPart: {
        // The soldier stands 50 to the side, out of the line of fire, so his stats can be reached
        // only through the part's ParentObj.
        GameObject* soldier = Obj("Soldier").At({50, 0, 0}).Build();
        stats = soldier->AddComponent<game::CharacterStats>();
        soldier->AddComponent<game::EnemyAI>()->SlowMoo = slowMoo;
        t->AddComponent<game::HitAtBodyPart>()->ParentObj = soldier;
        break;
      }
      case Target::OilDrum:
        // The drum's flag has the opposite sense: slowMoo false becomes NoSlowMoo true.
        t->AddComponent<game::OilDrum>()->NoSlowMoo = !slowMoo;
        break;
      case Target::Camera:
        t->AddComponent<game::SurvalanceCamera>()->ActiveActionCam = slowMoo;
        break;
    }
    w.StepFrames(1);
    // Plain walls, drums and cameras leave stats null, and the health argument has no effect for
    // them.
    if (stats) stats->health = health;  // after its own start-up sets it
    return t;
  }
};

// One shot: the target's state and the controller's state going in, and whether a slow-motion
// bullet must come out.
struct DecisionCase {
  const char* name;
  Target kind;
  float distance;
  bool slowMoo;
  float health;
  float cooldown;   // controller's Timer
  float activated;  // sequences started this level (cap 4)
  bool projectile;
};

// The rows come in pairs around each rule. A soldier hit on his own collider must be unhurt (100
// passes, 99 fails), but a timer of 5 and a count of 9 do not stop the bullet. A body part passes
// even at health 40, but a timer of 0.5 stops it. With the cap at 4, a count of 4 still starts a
// sequence and 5 does not. Distance 9 is refused and 10 accepted.
TEST_F(GunTest, EachShotDecidesBetweenSlowMotionBulletAndOrdinaryShot) {
  const std::vector<DecisionCase> cases = {
      {"plain wall", Target::Plain, 20, true, 100, 0, 0, false},
      {"unhurt soldier", Target::SoldierOwn, 20, true, 100, 0, 0, true},
      {"hurt soldier", Target::SoldierOwn, 20, true, 99, 0, 0, false},
      {"soldier without slow motion", Target::SoldierOwn, 20, false, 100, 0, 0, false},
      {"own collider ignores cool-down and count", Target::SoldierOwn, 20, true, 100, 5, 9, true},
      {"too close", Target::SoldierOwn, 9, true, 100, 0, 0, false},
      {"just far enough", Target::SoldierOwn, 10, true, 100, 0, 0, true},
      {"body part", Target::BodyPart, 20, true, 40, 0, 0, true},
      {"body part during cool-down", Target::BodyPart, 20, true, 100, 0.5f, 0, false},
      {"body part at the cap still starts", Target::BodyPart, 20, true, 100, 0, 4, true},
      {"body part past the cap", Target::BodyPart, 20, true, 100, 0, 5, false},
      {"oil drum", Target::OilDrum, 20, true, 100, 0, 0, true},
      {"oil drum lit by ordinary shots", Target::OilDrum, 20, false, 100, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* target = Place(c.kind, c.distance, c.slowMoo, c.health);
    btc->Timer = c.cooldown;
    btc->HowManySlowMooIsActivated = c.activated;
    Gun* g = Rifle();
    // Instance is static, so it is cleared to keep a bullet from an earlier case from passing the
    // check below.
    BulletSlowMoo::Instance = nullptr;
    g->Shoot();
    EXPECT_EQ(g->FireProjectile, c.projectile);
    EXPECT_EQ(static_cast<bool>(BulletSlowMoo::Instance), c.projectile);
    if (c.projectile) {
      // No cartridge spent and no bolt cycle started.
      EXPECT_EQ(g->AmmoIn, 1);
      EXPECT_EQ(g->Clip, 30);
      EXPECT_EQ(g->gunState, 0);
      EXPECT_NEAR(glm::length(BulletSlowMoo::Instance->direction), 1, 1e-4);  // launched at the hit
      EXPECT_EQ(BulletSlowMoo::Instance->BulletNum, 3);
      auto* part = target->GetComponent<game::HitAtBodyPart>();
      // A body-part hit sends the bullet after the whole soldier, not the part that was struck;
      // other targets are followed themselves.
      EXPECT_EQ(BulletSlowMoo::Instance->hitTransform.get(), part ? part->ParentObj->transform() : target->transform());
    } else {
      // An ordinary shot empties the chamber, 1 to 0, and enters state 1, from which the bolt
      // cycle follows.
      EXPECT_EQ(g->AmmoIn, 0);
      EXPECT_EQ(g->gunState, 1);
    }
    // Removal must be immediate because the next case reuses the same rifle object and line of
    // fire. A target left at 9, for instance, would stop the ray before it reached the next one at
    // 10.
    engine::DestroyImmediate(g);
    engine::DestroyImmediate(target);
    w.StepFrames(1);
  }
}

// The kick written to stunY shows whether a shot went off. Each half leaves one obstacle standing:
// first the fire rate, then the gun state.
TEST_F(GunTest, FireInputOutsideTheGateDoesNothing) {
  Gun* g = Rifle();
  g->Shoot();
  ASSERT_FLOAT_EQ(look->stunY, 10);
  ASSERT_EQ(g->gunState, 1);

  look->stunY = 0;
  g->gunState = 0;  // ready again, but still within the fire rate of the last shot
  // Refilled by hand, so that an empty chamber cannot be the reason nothing happens.
  g->AmmoIn = 1;
  g->Shoot();
  EXPECT_FLOAT_EQ(look->stunY, 0);
  EXPECT_EQ(g->AmmoIn, 1);

  // Waits out the fire rate, which leaves state 2 as the only thing holding the shot back.
  w.StepSeconds(0.3f);
  g->gunState = 2;  // bolt still cycling
  g->Shoot();
  EXPECT_FLOAT_EQ(look->stunY, 0);
  EXPECT_EQ(g->AmmoIn, 1);
}

// With nothing in the chamber, pulling the trigger gives no kick. As the magazine is empty too,
// the gun goes to state 3, the same state Reload() enters.
TEST_F(GunTest, EmptyChamberOnlyRechecksTheMagazine) {
  Gun* g = Rifle();
  g->AmmoIn = 0;
  g->Clip = 0;
  g->Shoot();
  EXPECT_EQ(g->gunState, 3);
  EXPECT_FLOAT_EQ(look->stunY, 0);
}

// No target is placed, so all rays miss. BulletNum 3 gives three flashes under the muzzle but a
// single kick of 10, and the flashes are gone 3.5 s later.
TEST_F(GunTest, OrdinaryShotRepeatsTheRayAndFlashesPerRay) {
  Gun* g = Rifle();
  g->BulletNum = 3;
  g->MuzzlePoint = rifleObj->transform()->GetChild(1);
  g->MuzzleFX = Obj("Flash").Inactive().Build();
  g->Shoot();  // a miss: still kick, flash and bolt cycle
  EXPECT_FALSE(g->FireProjectile);
  EXPECT_EQ(g->MuzzlePoint->childCount(), 3);
  EXPECT_FLOAT_EQ(look->stunY, 10);
  EXPECT_EQ(g->gunState, 1);
  w.StepSeconds(3.5f);
  EXPECT_EQ(g->MuzzlePoint->childCount(), 0);
}

// The shot itself sets the time scale to 0.9, and within two frames it is held at 0.085. The
// physics step shrinks in proportion, 0.085 * 0.02 = 0.0017, so physics keeps its number of steps
// per game second.
TEST_F(GunTest, SurveillanceCameraHitHoldsActionSlowMotion) {
  Place(Target::Camera, 20);
  Gun* g = Rifle();
  g->Shoot();
  EXPECT_TRUE(g->ActionSlowMotion);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.9f);
  w.StepFrames(2);
  EXPECT_NEAR(engine::Time::timeScale, 0.085f, 1e-6);
  EXPECT_NEAR(engine::Time::fixedDeltaTime, 0.085f * 0.02f, 1e-7);
}

TEST_F(GunTest, CreationLowersTheRifleAndTheSwayRaisesIt) {
  Gun* g = Rifle();
  EXPECT_EQ(Gun::Instance.get(), g);
  // Rifle() has already run half a second, so this reads the rifle partway up, not at its lowest
  // point.
  const float y0 = rifleObj->transform()->localPosition().y;
  EXPECT_LT(y0, -0.05f);  // still rising from one below its rest pose
  w.StepSeconds(3);
  EXPECT_NEAR(rifleObj->transform()->localPosition().y, 0, 0.02f);

  g->SetActive(false);
  g->SetActive(true);
  // Switching on again lowers the rifle from its stored rest pose, not from where the sway left
  // it: the settled height is only known to within 0.02, yet -1 must hold to 1e-5.
  EXPECT_NEAR(rifleObj->transform()->localPosition().y, -1, 1e-5);
}

// The pack is the spare ammunition before the reload; clip, packAfter and stateAfter are what must
// be left once it has ended.
struct ReloadCase {
  const char* name;
  bool infinity;
  int pack;
  int clip;
  int packAfter;
  int stateAfter;
};

// The magazine starts at 30 and ends with what the pack supplied, not with a sum. With 7 spare it
// goes from 30 to 7 and the pack to 0; with none spare it ends at 0, and the gun still returns to
// state 0. Infinite ammunition fills it to 30 and leaves the pack at 90.
TEST_F(GunTest, ReloadRefillsFromTheSparePack) {
  w.WriteFile("anim/Rifle.controller.json", R"({
    "parameters": [ { "name": "Bolt", "type": "trigger" }, { "name": "Reload", "type": "trigger" },
                    { "name": "Shoot", "type": "trigger" } ],
    "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
      { "name": "Idle", "length": 1, "loop": true },
      { "name": "Reload", "length": 1 } ],
      "transitions": [
        { "from": "Any State", "to": "Reload", "canTransitionToSelf": false,
          "conditions": [ { "parameter": "Reload", "mode": "If" } ] },
        { "from": "Reload", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] })");
  const std::vector<ReloadCase> cases = {
      {"infinite", true, 90, 30, 90, 0},
      {"seven spare", false, 7, 7, 0, 0},
      {"none spare", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* anim = rifleObj->AddComponent<engine::Animator>();
    // Assigned while the rifle is inactive, so the animator has its controller when it wakes.
    anim->controller = engine::Assets::Load<engine::AnimatorController>("anim/Rifle");
    GunMecanim* g = Rifle<GunMecanim>();
    g->InfinityAmmo = c.infinity;
    g->AmmoPack = c.pack;
    g->Reload();
    ASSERT_EQ(g->gunState, 3);
    w.StepFrames(1);
    // State 3 must have become 4 after the single frame above, or this loop ends at once. The
    // limit of 200 frames turns a reload that never ends into a failed check instead of a hang.
    for (int i = 0; i < 200 && g->gunState == 4; ++i) w.StepFrames(1);
    EXPECT_EQ(g->Clip, c.clip);
    EXPECT_EQ(g->AmmoPack, c.packAfter);
    EXPECT_EQ(g->gunState, c.stateAfter);
    engine::DestroyImmediate(g);
    engine::DestroyImmediate(anim);
    // Puts the object back to inactive, so that the next case's animator and gun are again set up
    // before they wake.
    rifleObj->SetActive(false);
  }
}

struct BoltCase {
  const char* name;
  bool boltState;  // the animator has a state named after the bolt pose
  bool caseEjected;
};

// The animator's bolt ends at 0.9 of whatever state it is in; only the bolt state ejects a case.
TEST_F(GunTest, BoltCycleChambersTheNextCartridge) {
  // Bolt leaves for Idle at exit time 1, later than the 0.9 at which the gun takes the bolt as
  // done, so the gun can still see the bolt state at that moment.
  w.WriteFile("anim/BoltRifle.controller.json", R"({
    "parameters": [ { "name": "Bolt", "type": "trigger" }, { "name": "Reload", "type": "trigger" },
                    { "name": "Shoot", "type": "trigger" } ],
    "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
      { "name": "Idle", "length": 1, "loop": true }, { "name": "Bolt", "length": 1 } ],
      "transitions": [
        { "from": "Idle", "to": "Bolt", "conditions": [ { "parameter": "Bolt", "mode": "If" } ] },
        { "from": "Bolt", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] })");
  // Both rows go through states 0, 1, 2 and 0, with the chamber going 1, 0, 1 and the magazine 30
  // to 29. They differ only in whether a case is thrown out.
  const std::vector<BoltCase> cases = {{"bolt state", true, true}, {"no bolt state", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* anim = rifleObj->AddComponent<engine::Animator>();
    anim->controller = engine::Assets::Load<engine::AnimatorController>("anim/BoltRifle");
    GunMecanim* g = Rifle<GunMecanim>();
    if (!c.boltState) g->BoltPose = "Cycle";  // the animator never enters a state of that name
    g->ShellSpawn = rifleObj->transform()->GetChild(1);
    g->Shell = Obj("Case").Inactive().With<engine::Rigidbody>().Build();
    g->Shoot();
    ASSERT_EQ(g->gunState, 1);
    ASSERT_EQ(g->AmmoIn, 0);
    w.StepSeconds(1.0f);  // past the cool-down: the bolt starts
    EXPECT_EQ(g->Clip, 29);
    for (int i = 0; i < 200 && g->gunState == 2; ++i) w.StepFrames(1);
    EXPECT_EQ(g->gunState, 0);
    EXPECT_EQ(g->AmmoIn, 1);
    EXPECT_EQ(g->boltout, c.caseEjected);
    engine::DestroyImmediate(g);
    engine::DestroyImmediate(anim);
    rifleObj->SetActive(false);
  }
}

TEST_F(GunTest, ReloadWithTheScopeDownRaisesIt) {
  // The controller has the Reload trigger but no state or transition for it. The animator stays in
  // Idle, and the gun is still in state 4 when it is checked.
  w.WriteFile("anim/Plain.controller.json", R"({ "parameters": [ { "name": "Reload", "type": "trigger" } ],
    "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [ { "name": "Idle", "length": 1, "loop": true } ] } ] })");
  auto* anim = rifleObj->AddComponent<engine::Animator>();
  anim->controller = engine::Assets::Load<engine::AnimatorController>("anim/Plain");
  GunMecanim* g = Rifle<GunMecanim>();
  g->Reload();
  w.StepFrames(1);
  EXPECT_EQ(g->gunState, 4);
  EXPECT_TRUE(g->Zooming);
}

// The five fields of view give steps 0 to 4. Toggling the scope on selects step 1, and toggling it
// off returns to 0 from any step tried here, while single steps stop at both ends instead of
// wrapping round.
TEST_F(GunTest, ZoomStepsAndSlider) {
  Gun* g = Rifle();
  g->ZoomFOVLists = {30, 20, 10, 5, 2};
  g->ZoomToggle();
  EXPECT_TRUE(g->Zooming);
  EXPECT_EQ(g->IndexZoom, 1);
  g->IndexZoom = 4;
  g->ZoomToggle();
  EXPECT_FALSE(g->Zooming);
  EXPECT_EQ(g->IndexZoom, 0);

  g->ZoomDelta(-1);
  EXPECT_EQ(g->IndexZoom, 0);
  g->IndexZoom = 4;
  g->ZoomDelta(1);
  EXPECT_EQ(g->IndexZoom, 4);

  auto* slider = Obj("ZoomSlider").With<engine::Slider>().Build()->GetComponent<engine::Slider>();
  // Raised so that values such as 3.5 reach the gun without being cut to the slider's range.
  slider->SetMaxValue(10);
  // Halves go to the even step: 2.5 gives 2 but 3.5 gives 4. Adding 0.5 and truncating would give
  // 3 for the first.
  for (auto [value, step] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {1.4f, 1}}) {
    slider->SetValue(value);
    g->ZoomingFunc(slider);
    EXPECT_EQ(g->IndexZoom, step) << value;
  }
}

// The tutorial's scope steps: the zoom button hands over to the slider, the slider to the fire step.
TEST_F(GunTest, ScopeAdvancesTheSniperTutorial) {
  GameObject* tutObj = Obj("Tutorial").Children({Obj("ZoomPanel"), Obj("SliderHand")}).Build();
  auto* tut = tutObj->AddComponent<game::Tutorialhandling_Sniper>();
  tut->TutorialObjs = {tutObj->transform()->GetChild(0)->gameObject()};
  // The null only fills index 0, so that the slider's pointer sits at index 1, where the rifle
  // switches it off.
  tut->AllHands = {nullptr, tutObj->transform()->GetChild(1)->gameObject()};
  // Opens the zoom step by hand, in place of the dialogue that normally leads to it.
  tut->SniperZoomButton = true;
  Gun* g = Rifle();
  g->ZoomFOVLists = {30, 10};

  g->Zoom();
  EXPECT_TRUE(g->Zooming);
  EXPECT_FALSE(tut->SniperZoomButton);
  EXPECT_TRUE(tut->SniperZoomInAndZoomOutSlider);
  EXPECT_FALSE(tut->TutorialObjs.at(0)->activeSelf());
  // Cleared after Zoom() so that the true read below can only have been set during the 1.2 s wait,
  // which outlasts the 1 s gate between steps.
  game::Tutorialhandling_Sniper::OnlyOnce = false;
  w.StepSeconds(1.2f);
  EXPECT_TRUE(game::Tutorialhandling_Sniper::OnlyOnce);

  auto* slider = Obj("ZoomSlider").With<engine::Slider>().Build()->GetComponent<engine::Slider>();
  slider->SetValue(1);
  // Moving the slider completes its step: the gun takes zoom step 1, the flag is cleared and the
  // pointer is hidden.
  g->ZoomingFunc(slider);
  EXPECT_EQ(g->IndexZoom, 1);
  EXPECT_FALSE(tut->SniperZoomInAndZoomOutSlider);
  EXPECT_FALSE(tut->AllHands.at(1)->activeSelf());
}

}  // namespace
