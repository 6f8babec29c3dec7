// Aircraft waves: the spawner sends its waves one after the other and completes the level after
// the last; downed planes count down the HUD counter and burn, planes that get through fill the
// fail bar; scripted planes fly past, vanish or shrink away, and fall silent under a cinematic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/vehicles/Aircraft.h"
#include "game/vehicles/AircraftMissionFail.h"
#include "game/vehicles/AircraftsManager.h"
#include "game/vehicles/ActiveBomber.h"
#include "game/vehicles/EnablePlaneObj.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/PlaneTranslateForward.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Aircraft;
using game::AircraftsManager;
using testing_support::Obj;

// The refs name objects by id: DestroyedFire points at the inactive Fire child and HUD at Marker,
// so a test can follow a hit by looking at which of the two is shown. The Animator starts
// disabled, so finding it enabled later proves that a hit switched it on.
constexpr const char* kFighter = R"({ "id": 1, "name": "Fighter",
  "components": [
    { "type": "Rigidbody", "fields": { "isKinematic": true, "useGravity": false } },
    { "type": "BoxCollider", "fields": { "size": [2, 1, 2], "isTrigger": true } },
    { "type": "Aircraft", "fields": { "DestroyedFire": { "ref": 2 }, "HUD": { "ref": 3 } } } ],
  "children": [
    { "id": 2, "name": "Fire", "active": false },
    { "id": 3, "name": "Marker" },
    { "id": 4, "name": "Model", "components": [ { "type": "Animator", "enabled": false } ] } ] })";

// Counts log lines that equal the text in full; a line that merely contains it adds nothing. Each
// comparison adds 0 or 1, so the tests can tell "once" from "at least once".
int Logged(const testing_support::TestWorld& w, const std::string& text) {
  int n = 0;
  for (const auto& line : w.logs()) n += line.text == text;
  return n;
}

// The spawner with waves of the given sizes; spawn points 20 apart along x, high in the air,
// facing +z; the counter's panel starts hidden.
struct Field {
  // Builds the whole level before the first frame, so a test can still place more objects before
  // it steps the world. The prefab has to be written before LoadPrefab asks for it by the same
  // path.
  explicit Field(std::vector<int> waves, float delay = 0.5f, Vector3 start = {0, 50, 0}) {
    w.WritePrefab("planes/Fighter", kFighter);
    GameObject::Create("Level")->AddComponent<game::GameOverAndCompleteHandler>();
    GameObject* panel = Obj("Counter panel").Inactive().Children({Obj("Number").With<engine::Text>()}).Build();
    number = panel->transform()->Find("Number")->GetComponent<engine::Text>();
    spawner = Obj("Aircrafts").With<AircraftsManager>().Build()->GetComponent<AircraftsManager>();
    spawner->Aircraft = w.world().LoadPrefab("planes/Fighter");
    spawner->AircraftNumber = number;
    // x runs on from wave to wave and is not reset: sizes {3, 3} give spawn points at 0, 20 and
    // 40, then 60, 80 and 100. The fighters' boxes are 2 wide, so neighbours flying straight ahead
    // never touch.
    float x = start.x;
    for (int size : waves) {
      AircraftsManager::InstantiationPositions wave;
      wave.DelayBetweenInstantation = delay;
      wave.Speed = 10;
      for (int i = 0; i < size; ++i, x += 20) wave.Pos.emplace_back(Obj("Spawn").At({x, start.y, start.z}).Build());
      spawner->instantiationPositions.push_back(wave);
    }
  }
  // Searches the scene anew on each call. Ask again after planes have been destroyed and the world
  // has stepped, since pointers from an earlier list may then be stale.
  std::vector<Aircraft*> Planes() const { return engine::FindObjectsOfType<Aircraft>(); }

  // Declared before the world, so the preferences are in place when the world is built and outlive
  // it when the members are destroyed in reverse order.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  engine::Text* number = nullptr;
  AircraftsManager* spawner = nullptr;
};

// Two ways of leaving play are kept apart here. Rotate marks a hit and lowers the counter while
// the plane stays in the air; DestroyIt and AircraftMissionSuccessful take the plane out of the
// air, and that is what lets the spawner go on.
TEST(AircraftWave, CounterFallsPerHitWavesFollowAndTheLastCompletesTheLevel) {
  Field f({3, 3});
  f.w.StepFrames(1);
  // The counter starts at the total over all waves, 3 + 3, not at the size of the first wave.
  EXPECT_EQ(f.number->text, "6");
  EXPECT_TRUE(f.number->transform()->parent()->gameObject()->activeSelf());

  // Three planes at 0.5 s apart need at most 1.5 s, even if the delay also follows the last one.
  f.w.StepSeconds(1.6f);  // the first wave sent in full
  std::vector<Aircraft*> planes = f.Planes();
  ASSERT_EQ(planes.size(), 3u);
  EXPECT_EQ(AircraftsManager::ActiveAircraft, 3);
  // Index counts the waves sent, so it reads 1 while the first wave is in the air and 2 after the
  // second.
  EXPECT_EQ(f.spawner->Index, 1);
  EXPECT_EQ(planes[0]->Speed, 10);

  // Two hits: 5 is odd and plays the downed plane's animation, 4 does not.
  struct Hit {
    Aircraft* plane;
    const char* shows;
    bool animates;
  } hits[] = {{planes[0], "5", true}, {planes[1], "4", false}};
  for (const Hit& hit : hits) {
    SCOPED_TRACE(hit.shows);
    const float z = hit.plane->transform()->position().z;
    // Rotate stays set during the whole second that follows, so the later check of the same number
    // shows that the count falls once per plane and not once per frame.
    hit.plane->Rotate = true;
    f.w.StepFrames(1);
    EXPECT_EQ(f.number->text, hit.shows);
    EXPECT_FALSE(hit.plane->transform()->Find("Marker")->gameObject()->activeSelf());
    EXPECT_EQ(hit.plane->GetComponentInChildren<engine::Animator>()->enabled(), hit.animates);
    f.w.StepSeconds(1);
    EXPECT_TRUE(hit.plane->transform()->Find("Fire")->gameObject()->activeSelf());
    EXPECT_EQ(f.number->text, hit.shows) << "counted once";
    // At speed 10 a level flight would cover about 10 in this second. The bound of 9 leaves room
    // for the part of the speed that goes downward as the nose drops.
    EXPECT_GT(hit.plane->transform()->position().z, z + 9) << "flies on while it noses down";
    const float pitch = hit.plane->transform()->localEulerAngles().x;
    EXPECT_GT(pitch, 0.5f);
    EXPECT_LT(pitch, 30);
  }
  EXPECT_EQ(f.Planes().size(), 3u) << "no wave while planes are in the air";

  // Both downed planes and the untouched one have to go before the gate opens. After the next step
  // these pointers must not be used again.
  for (Aircraft* plane : planes) plane->DestroyIt = true;
  f.w.StepFrames(2);
  // The one plane found is the first of wave two: it comes without waiting for the 0.5 s delay,
  // which applies between the planes of a wave.
  EXPECT_EQ(f.Planes().size(), 1u) << "the next wave has begun";
  f.w.StepSeconds(1.6f);
  EXPECT_EQ(f.Planes().size(), 3u);
  EXPECT_EQ(f.spawner->Index, 2);
  EXPECT_EQ(Logged(f.w, "Level complete"), 0);

  // The last wave leaves without a single hit, so completion depends on the air being empty after
  // the last wave and not on the counter reaching zero.
  for (Aircraft* plane : f.Planes()) plane->AircraftMissionSuccessful();
  f.w.StepFrames(3);
  EXPECT_EQ(Logged(f.w, "Level complete"), 1);
  EXPECT_FALSE(f.spawner->RunUpdate);
  // Index stays at the number of waves and does not run past the end of the list once the level is
  // complete.
  EXPECT_EQ(f.spawner->Index, 2);
  f.w.StepSeconds(1);
  EXPECT_EQ(Logged(f.w, "Level complete"), 1) << "once";
}

// A plane that leaves the air by two roads in one frame leaves it once: the next wave does not
// start while a plane of this one is still up.
TEST(AircraftWave, APlaneLeavesTheAirOnceByAnyTwoRoads) {
  // Captureless lambdas convert to plain function pointers, so all rows share one signature, and a
  // row ignores the ground when its road does not need it.
  struct Row {
    const char* what;
    void (*first)(Aircraft&, GameObject&);
    void (*second)(Aircraft&, GameObject&);
  } rows[] = {
      {"destroy flag, then the ground", [](Aircraft& a, GameObject&) { a.DestroyAircraft(); },
       [](Aircraft& a, GameObject& g) { a.OnTriggerEnter(g.GetComponent<engine::BoxCollider>()); }},
      {"ground by trigger and by contact", [](Aircraft& a, GameObject& g) { a.OnTriggerEnter(g.GetComponent<engine::BoxCollider>()); },
       [](Aircraft& a, GameObject& g) {
         engine::Collision c;
         c.gameObject = &g;
         a.OnCollisionEnter(c);
       }},
      {"through the fail volume, then the destroy flag", [](Aircraft& a, GameObject&) { a.AircraftMissionSuccessful(); },
       [](Aircraft& a, GameObject&) { a.DestroyAircraft(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // With a delay of 5 s the second plane of the first wave comes at about 5 s, so both are up at
    // 5.5 s. The second wave holds one plane, which would show up as one too many below.
    Field f({2, 1}, 5);
    GameObject* ground = Obj("Plane").With<engine::BoxCollider>().Build();
    f.w.StepSeconds(5.5f);
    std::vector<Aircraft*> planes = f.Planes();
    ASSERT_EQ(planes.size(), 2u);
    // No frame is stepped between the two calls, so the second one reaches a plane that has
    // already left but whose object still exists.
    row.first(*planes[0], *ground);
    row.second(*planes[0], *ground);
    // Two planes less one leave is 1. If both calls counted, this would be 0 with a plane still
    // flying, and the spawner would take the air for empty.
    EXPECT_EQ(AircraftsManager::ActiveAircraft, 1);
    // Longer than the 5 s delay, so a wave started too early would have had time to appear.
    f.w.StepSeconds(6);
    EXPECT_EQ(f.Planes().size(), 1u) << "wave 2 waits for the plane still up";
    EXPECT_EQ(f.spawner->Index, 1);
  }
}

// Planes that get through fill a fifth of the bar each; the fifth loses the level, also before
// the later waves were sent.
TEST(AircraftWave, FivePlanesThroughLoseTheLevel) {
  Field f({5, 2}, 0.2f, {0, 50, 0});
  engine::Image* bar = Obj("Fail bar").With<engine::Image>([](engine::Image& i) { i.SetFillAmount(0); })
                           .Build()->GetComponent<engine::Image>();
  // The volume spans z 28 to 32 and x -60 to 140, so it lies across the path of all five planes,
  // which fly at x 0 to 80.
  Obj("Fail volume").At({40, 50, 30})
      .With<engine::BoxCollider>([](engine::BoxCollider& b) {
        b.size = {200, 20, 4};
        b.isTrigger = true;
      })
      .With<game::AircraftMissionFail>([bar](game::AircraftMissionFail& m) { m.img = bar; })
      .Build();
  f.w.StepSeconds(2.5f);  // speed 10 from z 0: the first reach the volume after about 2.8 s
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  float lastFill = 0;
  int through = 0;
  // Steps frame by frame because the planes were sent 0.2 s apart and so arrive in different
  // frames; each rise of the bar is then one plane. The frame limit ends the loop if fewer than
  // five get through.
  for (int frame = 0; frame < 120 && through < 5; ++frame) {
    f.w.StepFrames(1);
    if (bar->fillAmount() > lastFill) {
      ++through;
      lastFill = bar->fillAmount();
      EXPECT_EQ(Logged(f.w, "Game over"), through == 5 ? 1 : 0) << through;
    }
  }
  EXPECT_EQ(through, 5);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_EQ(f.spawner->Index, 1) << "the second wave was not sent before the defeat";
}

// Scripted planes: start after a delay, move on the dispatcher's tick, then vanish at full size or
// shrink away at half speed.
TEST(AircraftWave, ScriptedPlaneVanishesOrShrinks) {
  struct Row {
    const char* what;
    bool noSizeDecrease;
    float delayInActivation;
  } rows[] = {
      {"vanishes", true, 0},
      {"shrinks", false, 0},
      {"starts late, then vanishes", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    Obj("Dispatcher").With<game::CodeOptimizationManager>().Build();
    GameObject* plane = Obj("Bomber").At({0, 30, 0}).Children({Obj("Model"), Obj("Propeller")})
                            .With<game::PlaneTranslateForward>([&](game::PlaneTranslateForward& p) {
                              p.Speed = 9;
                              p.SizeDecreaseAfterSec = 2;
                              p.NoSizeDecrease = row.noSizeDecrease;
                              p.delayInActivation = row.delayInActivation;
                            })
                            .Build();
    auto* script = plane->GetComponent<game::PlaneTranslateForward>();
    GameObject* model = plane->transform()->Find("Model")->gameObject();
    // Only Model is listed and Propeller is left out, so the checks on hiding and shrinking below
    // look at the listed part.
    script->Planes = {model};
    w.StepFrames(2);
    ASSERT_TRUE(game::CodeOptimizationManager::Instance);
    EXPECT_EQ(game::CodeOptimizationManager::Instance->planeTranslateForward.size(), 1u);
    if (row.delayInActivation > 0) {
      EXPECT_FALSE(model->activeSelf());
      w.StepSeconds(0.5f);
      EXPECT_FLOAT_EQ(plane->transform()->position().z, 0) << "waits";
      w.StepSeconds(0.6f);
      EXPECT_TRUE(model->activeSelf());
    }
    // Measured from here and not from the spawn point, so the late row is judged on its flight
    // alone. Its 2 s until the exit must also run from the late start: a plane gone 2 s after
    // loading would have covered about 8 here, below the 8.5 allowed.
    const float z0 = plane->transform()->position().z;
    w.StepSeconds(1);
    EXPECT_NEAR(plane->transform()->position().z - z0, 9, 0.5f);
    // Brings the flight to a little over 2.2 s, just past the 2 s set for the exit.
    w.StepSeconds(1.2f);
    if (row.noSizeDecrease) {
      EXPECT_FALSE(plane->activeSelf()) << "gone at full size";
      EXPECT_FLOAT_EQ(model->transform()->localScale().x, 1);
      continue;
    }
    EXPECT_TRUE(plane->activeSelf());
    // Speed is a whole number, so half of 9 is 4, and the next second of flight covers 4, not 4.5.
    EXPECT_EQ(script->Speed, 4) << "halved, rounded toward zero";
    EXPECT_LT(model->transform()->localScale().x, 1);
    const float z1 = plane->transform()->position().z;
    w.StepSeconds(1);
    EXPECT_NEAR(plane->transform()->position().z - z1, 4, 0.5f);
    w.StepSeconds(10);
    EXPECT_FALSE(plane->activeSelf()) << "shrunk away";
    // The shrinking works on the listed parts; the plane's own object keeps scale 1 throughout.
    EXPECT_EQ(plane->transform()->localScale().x, 1);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

// A plane's engine sound stops while a cinematic hides the HUD, unless it is told to keep it.
TEST(AircraftWave, ScriptedPlaneFallsSilentUnderACinematic) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeps its sound" : "falls silent");
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    engine::AudioClip drone("drone", 60);
    Obj("Dispatcher").With<game::CodeOptimizationManager>().Build();
    GameObject* canvas = Obj("Canvas").With<engine::CanvasGroup>().Build();
    game::TempGameManager* level = Obj("Level").With<game::TempGameManager>().Build()->GetComponent<game::TempGameManager>();
    level->MainCanvas = canvas;
    GameObject* plane = Obj("Bomber").Children({Obj("Model")})
                            .With<engine::AudioSource>([&](engine::AudioSource& a) {
                              a.clip = &drone;
                              a.playOnAwake = false;
                            })
                            .With<game::PlaneTranslateForward>([&](game::PlaneTranslateForward& p) {
                              p.Speed = 5;
                              // Far beyond the length of the test, so the timed exit cannot be
                              // what ends the sound.
                              p.SizeDecreaseAfterSec = 100;
                              p.DontStopAudioSource = keep;
                            })
                            .Build();
    auto* sound = plane->GetComponent<engine::AudioSource>();
    w.StepFrames(2);
    ASSERT_TRUE(sound->enabled());
    sound->Play();
    w.StepFrames(2);
    // Proves that the sound runs while the canvas is visible; without this, a sound that never
    // started would pass as silenced.
    EXPECT_TRUE(sound->isPlaying());
    // Alpha 0 on the level's MainCanvas is the whole of the cinematic here; no timeline is played.
    canvas->GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    w.StepFrames(2);
    EXPECT_EQ(sound->isPlaying(), keep);
  }
}


// The plane switches: one shows its plane after its delay (and on its bound call swaps objects),
// the other sends its bomber when the player walks in, once.
TEST(AircraftWave, PlaneSwitches) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  GameObject* late = Obj("Late plane").Inactive().Build();
  GameObject* gone = Obj("Gone").Build();
  GameObject* shown = Obj("Shown").Inactive().Build();
  auto* delayed = Obj("Switch").With<game::EnablePlaneObj>([&](game::EnablePlaneObj& e) {
                                 e.planeObj = late;
                                 e.time = 2;
                                 e.DeactiveObj = {gone};
                                 e.ActiveObj = shown;
                               }).Build()->GetComponent<game::EnablePlaneObj>();
  w.StepSeconds(1.9f);
  EXPECT_FALSE(late->activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_TRUE(late->activeSelf());
  // Called directly, as a bound event would do it. It does both halves of the swap: it hides the
  // DeactiveObj list and shows ActiveObj.
  delayed->DeactiveObjsFunc();
  EXPECT_FALSE(gone->activeSelf());
  EXPECT_TRUE(shown->activeSelf());

  GameObject* bomber = Obj("Bomber").Inactive().Build();
  GameObject* hidden = Obj("Parked bomber").Build();
  GameObject* trigger = Obj("Bomber trigger").At({0, 0, 50})
                            .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                              b.isTrigger = true;
                              b.size = {6, 6, 6};
                            })
                            .With<game::ActiveBomber>([&](game::ActiveBomber& a) {
                              a.Bomber = bomber;
                              a.DisableObj = hidden;
                            })
                            .Build();
  // Both walkers have the same body and differ in the FPSPlayer component alone, so that is what
  // decides whether the bomber goes. The component is disabled to keep its own updates out of the
  // test. They start at z 100, well outside the trigger, which spans z 47 to 53.
  auto walker = [](const char* name, bool player) {
    Obj o = Obj(name).At({0, 0, 100}).With<engine::BoxCollider>().With<engine::Rigidbody>([](engine::Rigidbody& r) {
      r.isKinematic = true;
    });
    if (player) o.With<game::FPSPlayer>([](game::FPSPlayer& p) { p.SetEnabled(false); });
    return o.Build();
  };
  struct Row {
    const char* what;
    bool player;
    bool sends;
  } rows[] = {{"a soldier walks in", false, false}, {"the player walks in", true, true}};
  // The soldier has to come first: the player's row switches the trigger off and sends the bomber,
  // after which the soldier's expectations could not hold.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameObject* who = walker(row.what, row.player);
    // The first sync and the frames after it let physics see the walker outside the trigger. The
    // jump to z 50 and the second sync then count as an entry.
    engine::Physics::SyncTransforms();
    w.StepFrames(2);
    who->transform()->SetPosition({0, 0, 50});
    engine::Physics::SyncTransforms();
    w.StepFrames(3);
    EXPECT_EQ(bomber->activeSelf(), row.sends);
    EXPECT_EQ(hidden->activeSelf(), !row.sends);
    EXPECT_EQ(trigger->activeSelf(), !row.sends);
    // Clears the trigger, so the next walker enters it alone.
    engine::Destroy(who);
  }
}


// Every plane of a wave down before the wave is sent in full: the rest of the wave still comes,
// once, and only then the next wave.
TEST(AircraftWave, AWaveDownedWhileBeingSentIsNotSentAgain) {
  Field f({3, 2}, 1);
  f.w.StepSeconds(0.5f);
  ASSERT_EQ(f.Planes().size(), 1u);
  // The one plane sent so far leaves, so no plane is in the air although two of this wave are
  // still to come.
  f.Planes().front()->DestroyIt = true;  // the gate opens during the wave
  // This makes 3.2 s in all; with a delay of 1 s the two remaining planes come at about 1 s and 2
  // s. A wave sent a second time would add more than these two.
  f.w.StepSeconds(2.7f);
  EXPECT_EQ(f.Planes().size(), 2u) << "the other two of the first wave, no more";
  EXPECT_EQ(f.spawner->Index, 1);
  for (Aircraft* plane : f.Planes()) plane->DestroyIt = true;
  f.w.StepSeconds(2.5f);
  EXPECT_EQ(f.Planes().size(), 2u) << "the second wave";
  EXPECT_EQ(f.spawner->Index, 2);
  // Still 3 + 2: planes removed through DestroyIt without a hit do not lower the counter.
  EXPECT_EQ(f.number->text, "5");
}


// Put back to its start by the scene, a scripted plane waits with its parts hidden and its timed
// exit cancelled; started again, it flies and leaves on time.
TEST(AircraftWave, ScriptedPlaneResetToItsStartAndRunAgain) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  Obj("Dispatcher").With<game::CodeOptimizationManager>().Build();
  GameObject* plane = Obj("Fly-by").At({0, 30, 5}).Children({Obj("Model")})
                          .With<game::PlaneTranslateForward>([](game::PlaneTranslateForward& p) {
                            p.Speed = 10;
                            p.SizeDecreaseAfterSec = 2;
                            p.NoSizeDecrease = true;
                          })
                          .Build();
  // Planes is left empty in this test, yet Model is expected to hide and show, so the script has
  // to find its parts without a list.
  auto* script = plane->GetComponent<game::PlaneTranslateForward>();
  GameObject* model = plane->transform()->Find("Model")->gameObject();
  w.StepSeconds(1);
  EXPECT_GT(plane->transform()->position().z, 10);
  script->ResetToOriginal();
  EXPECT_FLOAT_EQ(plane->transform()->position().z, 5);
  EXPECT_FALSE(model->activeSelf());
  // The exit was due 2 s after the start, so 3 s of waiting would show it if the reset had left it
  // pending.
  w.StepSeconds(3);
  EXPECT_TRUE(plane->activeSelf()) << "the timed exit was cancelled";
  EXPECT_FLOAT_EQ(plane->transform()->position().z, 5) << "waits";

  // Starts the flight and a fresh 2 s exit: 5 + 10 x 1.5 gives z 20, and 0.7 s later, at 2.2 s,
  // the plane is gone.
  script->Reset();
  EXPECT_TRUE(model->activeSelf());
  w.StepSeconds(1.5f);
  EXPECT_NEAR(plane->transform()->position().z, 20, 0.5f);
  w.StepSeconds(0.7f);
  EXPECT_FALSE(plane->activeSelf());
  // Running again must not add the plane to the dispatcher's list a second time, or each tick
  // would move it twice.
  EXPECT_EQ(game::CodeOptimizationManager::Instance->planeTranslateForward.size(), 1u) << "listed once";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
