// Level 11 of scene "1" as shipped: its objective chain under the real dispatchers, the player's
// trigger and use ray, the charge's countdown and blast on the depot's guards, and the terminal.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/Bomb.h"
#include "game/missions/ButtonController.h"
#include "game/missions/HackSystem.h"
#include "game/missions/PathPointHandling.h"
#include "game/missions/PointCollision.h"
#include "game/missions/PointsCollection.h"
#include "game/missions/bombPlanting.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/SmoothMouseLook.h"
#include "support/Briefing.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace level11_chain_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

// Only the first name goes through the world lookup; the rest is resolved from that root's
// transform, which also reaches children that are switched off. "Level_11/Guards/Guard 1" splits
// into root "Level_11" and child path "Guards/Guard 1". A path without a slash returns the root
// itself, and a missing root or child gives null.
GameObject* At(const std::string& path) {
  const auto slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* found = root->transform()->Find(path.substr(slash + 1));
  return found ? found->gameObject() : nullptr;
}

// Shared set-up of the level tests: each instance loads scene "1" with level 11 selected and gets
// past the briefing, so a test body starts with the chain at its first point. Helpers then look
// objects up by path, place the player and read the planting bar.
struct Level11 {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  Level11() {
    // The preferences are written after `prefs` is built and before the scene loads, so start-up
    // code in the scene already finds level 11 selected.
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 11);
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    // Half a second of simulated time lets the level settle before a test moves anything.
    w.StepSeconds(0.5f);
  }
  // Throws with the path instead of returning null, so callers can dereference at once and a
  // renamed scene object shows up by name in the test failure.
  GameObject& Need(const std::string& path) {
    GameObject* obj = At(path);
    if (!obj) throw std::runtime_error("no object " + path);
    return *obj;
  }
  // Stands the player `distance` metres short of the target on the line from the target to
  // `from`, looking at it.
  void StandBefore(GameObject& target, Vector3 from, float distance) {
    // Works on the horizontal plane only, with the player put at height 1. For a target at x 0, z
    // 0, `from` (0, 1, 10) and distance 1.6, the player stands at (0, 1, 1.6) with yaw 180. `from`
    // must differ from the target in x or z, since the direction is divided by its length.
    const Vector3 t = target.transform()->position();
    Vector3 d{from.x - t.x, 0, from.z - t.z};
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    const Vector3 stand{t.x + d.x / len * distance, 1, t.z + d.z / len * distance};
    // Yaw is counted from +z towards +x, hence x as the first argument of atan2.
    const float yaw = std::atan2(t.x - stand.x, t.z - stand.z) * 180 / kPi;
    MovePlayerAndCamera::Instance->MovePlayer(stand, yaw, -1);
    // The camera pivot has to follow the moved player before its position is read; the pitch below
    // is measured from the eye, not from the stand point.
    w.StepFrames(2);
    GameObject& pivot = *MovePlayerAndCamera::Instance->FPSCameraObj;
    const Vector3 eye = pivot.transform()->position();
    const float flat = std::sqrt((t.x - eye.x) * (t.x - eye.x) + (t.z - eye.z) * (t.z - eye.z));
    // A target above the eye gives a positive pitch, one below a negative: 1.6 m down at 1.6 m
    // flat distance is -45 degrees.
    pivot.GetComponent<SmoothMouseLook>()->ResetLook(yaw, std::atan2(t.y - eye.y, flat) * 180 / kPi);
  }
  float Bar() { return ButtonController::Instance->PlantingBombBar->GetComponent<engine::Image>()->fillAmount(); }
};

TEST(Level11Chain, TheDispatcherKeepsTheCurrentPointUpAndThePlayerReachesIt) {
  Level11 l;
  GameObject& zone = l.Need("Level_11/Objective Chain/Checkpoint/Zone");
  ASSERT_EQ(PointCollision::Instance.get(), zone.GetComponent<PointCollision>());
  EXPECT_EQ(PointsCollection::Index, 0);
  // The zone is hidden by hand while its point is still pending, which the dispatcher has to undo.
  zone.SetActive(false);
  l.w.StepFrames(2);
  EXPECT_TRUE(zone.activeSelf()) << "a pending current point comes back on the next dispatcher tick";

  // Half a metre below the zone's centre puts the player inside the trigger; the frames that
  // follow let the contact be noticed and the chain advance.
  MovePlayerAndCamera::Instance->MovePlayer(zone.transform()->position() - Vector3{0, 0.5f, 0}, 0, -1);
  l.w.StepFrames(3);
  EXPECT_FALSE(zone.activeSelf());
  EXPECT_EQ(PointsCollection::Index, 1);
  EXPECT_TRUE(l.Need("Level_11/Objective Chain/Depot").activeSelf());
  EXPECT_TRUE(l.Need("Level_11/Mission Canvas/Objective Panel/Lines/Checkpoint/Go On").activeSelf());
  EXPECT_FALSE(l.Need("Level_11/Objective Chain/Depot/Zone").activeSelf()) << "the arming zone waits for the charge";
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

// Walks the whole chain in order, as each step opens the objects of the next. The cursor goes to 1
// at the checkpoint, 2 when the planted charge opens the arming zone around the player, 3 after
// the blast and 4 after the terminal is hacked.
TEST(Level11Chain, PlantingHackingAndTheBlastDriveTheChainToTheExtraction) {
  Level11 l;
  GameObject& checkpoint = l.Need("Level_11/Objective Chain/Checkpoint/Zone");
  MovePlayerAndCamera::Instance->MovePlayer(checkpoint.transform()->position() - Vector3{0, 0.5f, 0}, 0, -1);
  l.w.StepFrames(3);
  // Fatal on purpose: the depot steps below mean nothing unless the checkpoint was passed.
  ASSERT_EQ(PointsCollection::Index, 1);
  GameObject& crates = l.Need("Level_11/Objective Chain/Depot/Site/Crates");
  GameObject& beam = l.Need("Level_11/Objective Chain/Depot/Site/Beam");
  const Vector3 approach{0, 1, 10};

  // Looking away before the bar is full loses the progress.
  l.StandBefore(crates, approach, 1.6f);
  // One second fills the bar partly without finishing the planting, so there is progress left to
  // lose.
  l.w.StepSeconds(1.0f);
  EXPECT_GT(l.Bar(), 0.1f);
  EXPECT_FALSE(beam.activeSelf()) << "the beam hides while the player plants";
  // Only the look changes. The player stays within reach of the crates, so the emptied bar and the
  // returning beam come from the view alone.
  MovePlayerAndCamera::Instance->FPSCameraObj->GetComponent<SmoothMouseLook>()->ResetLook(180, 0);
  l.w.StepFrames(2);
  EXPECT_EQ(l.Bar(), 0);
  EXPECT_TRUE(beam.activeSelf());

  l.StandBefore(crates, approach, 1.6f);
  // The bar starts again from empty, so 2.3 s has to cover the full planting time; the earlier
  // second does not count towards it.
  l.w.StepSeconds(2.3f);
  EXPECT_TRUE(l.Need("Level_11/Objective Chain/Depot/Site/Planted Charge").activeSelf());
  // The lookup must come back null: the planting component is gone from the site, and the same
  // site cannot be planted twice.
  EXPECT_EQ(l.Need("Level_11/Objective Chain/Depot/Site").GetComponent<bombPlanting>(), nullptr);
  // The arming zone opened around the player: reached at once, the charge arms 1.8 s later.
  EXPECT_EQ(PointsCollection::Index, 2);
  // Covers the 1.8 s arming delay with 0.2 s to spare. By then the charge has left the zone and is
  // found as a scene root.
  l.w.StepSeconds(2.0f);
  GameObject& charge = l.Need("Demolition Charge/Charge");
  Bomb& bomb = *charge.GetComponent<Bomb>();
  EXPECT_TRUE(ButtonController::Instance->BombRemainingTime->transform()->parent()->gameObject()->activeSelf());

  // Clear of the blast, then it blows and kills the guards (layer 15) around it.
  MovePlayerAndCamera::Instance->MovePlayer(Vector3{0, 1, 4}, 0, -1);
  // The fuse and the boom delay are read from the bomb itself, so the wait follows the shipped
  // values; 1.2 s is slack for the deaths and the chain step.
  l.w.StepSeconds(bomb.timeRemaining + bomb.WaitForBoomInSec + 1.2f);
  // Reads the bomb through the reference taken before the blast, so the component has to outlive
  // its own explosion. The flag drops to false once it has gone off.
  EXPECT_FALSE(bomb.OnlyOnce);
  for (const char* guard : {"Level_11/Guards/Guard 1", "Level_11/Guards/Guard 2", "Level_11/Guards/Guard 3"})
    EXPECT_LE(l.Need(guard).GetComponent<CharacterStats>()->health, 0) << guard;
  EXPECT_EQ(PointsCollection::Index, 3);
  GameObject& radio = l.Need("Level_11/Objective Chain/Radio Room");
  EXPECT_TRUE(radio.activeSelf());
  l.w.StepFrames(2);

  GameObject& terminal = l.Need("Level_11/Objective Chain/Radio Room/Terminal");
  l.StandBefore(terminal, Vector3{0, 1, 10}, 1.6f);
  // The same hold as for planting, this time on the terminal.
  l.w.StepSeconds(2.3f);
  EXPECT_TRUE(terminal.GetComponent<HackSystem>()->SystemHacked);
  EXPECT_EQ(terminal.tag, "Untagged");
  EXPECT_EQ(PointsCollection::Index, 4) << "the terminal moves the cursor once";
  EXPECT_TRUE(l.Need("Level_11/Objective Chain/Extraction").activeSelf());
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace level11_chain_test
}  // namespace game

namespace game {
namespace level11_chain_test {

// A route point put down in level 11 in front of the player, with its objects.
struct Route {
  GameObject* point = nullptr;
  PathPointHandling* route = nullptr;
  // These pointers have no initial value; MakeRoute fills every one, so a Route should come from
  // there. The struct does not own the objects it points to.
  GameObject *next, *hud, *panel, *hide, *hide2, *show, *speak;
};

// Builds the point inactive and switches it on last, so the component first runs with its
// collider, references and the caller's flags in place. `setUp` comes after the defaults and can
// override them.
Route MakeRoute(Vector3 at, const std::function<void(PathPointHandling&)>& setUp) {
  Route r;
  r.next = testing_support::Obj("Next Route Point").Inactive().Build();
  r.hud = testing_support::Obj("Route HUD").Inactive().Build();
  r.panel = testing_support::Obj("Route Panel").Inactive().Build();
  // The two objects to hide start switched on and all the others off, so each switch made by the
  // point shows as a change.
  r.hide = testing_support::Obj("Hide").Build();
  r.hide2 = testing_support::Obj("Hide 2").Build();
  r.show = testing_support::Obj("Show").Inactive().Build();
  r.speak = testing_support::Obj("Speak").Inactive().Build();
  r.point = testing_support::Obj("Route Point").Inactive().Layer(2).At(at).Build();
  auto* box = r.point->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // Reaches 1.5 m each way from the point. With the point at height 1.5 the box spans 0 to 3, and
  // a player placed 0.5 m below the centre is inside.
  box->size = Vector3{3, 3, 3};
  r.route = r.point->AddComponent<PathPointHandling>();
  r.route->NextPoint = r.next;
  r.route->ThisPointHUD = r.hud;
  r.route->DisableObj = r.hide;
  r.route->DisableObj2 = r.hide2;
  r.route->EnableObj = r.show;
  r.route->EnablePlayerSpeak = r.speak;
  setUp(*r.route);
  r.point->SetActive(true);
  return r;
}

TEST(Level11Chain, ARoutePointSwitchesItsObjectsOnItsFirstFrameOrWhenThePlayerReachesIt) {
  struct Case {
    std::string name;
    bool onStart;      // the *OnStart flags
    bool panel;        // OnEnableShowNextObj set
  };
  const std::vector<Case> cases = {{"switched when reached", false, false},
                                   {"switched on the first frame", true, false},
                                   {"a panel stops the player's input", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh level per case keeps the moved player and a blocked input from reaching the next
    // one.
    Level11 l;
    const Vector3 at{0, 1.5f, 6};
    Route r = MakeRoute(at, [&](PathPointHandling& p) {
      p.DisableObj2OnStart = p.EnableObjOnStart = p.EnablePlayerSpeakOnStart = c.onStart;
    });
    // Set here because the callback sees only the component, not the panel MakeRoute creates. No
    // frame has run yet, so the point still starts with it.
    if (c.panel) r.route->OnEnableShowNextObj = r.panel;
    l.w.StepFrames(2);
    EXPECT_EQ(PathPointHandling::Instance.get(), r.route);
    EXPECT_TRUE(r.hud->activeSelf()) << "the pending point keeps its marker up";
    EXPECT_EQ(r.hide2->activeSelf(), !c.onStart);
    EXPECT_EQ(r.show->activeSelf(), c.onStart);
    EXPECT_EQ(r.speak->activeSelf(), c.onStart);
    EXPECT_TRUE(r.hide->activeSelf()) << "hidden on the first frame only with its own flag";
    r.hide2->SetActive(true);  // a switched-on-start object is left alone when reached

    MovePlayerAndCamera::Instance->MovePlayer(at - Vector3{0, 0.5f, 0}, 0, -1);
    l.w.StepFrames(3);
    EXPECT_FALSE(r.route->OnlyOnce);
    EXPECT_TRUE(r.next->activeSelf());
    EXPECT_FALSE(r.hud->activeSelf());
    EXPECT_FALSE(r.hide->activeSelf());
    // Follows from switching it back on above: without the start flag, reaching the point hides
    // it; with the flag, the point has done its part already and leaves it on.
    EXPECT_EQ(r.hide2->activeSelf(), c.onStart);
    EXPECT_TRUE(r.show->activeSelf());
    EXPECT_TRUE(r.speak->activeSelf());
    EXPECT_EQ(r.panel->activeSelf(), c.panel);
    EXPECT_EQ(InputControl::Instance->ActiveInput, !c.panel);
    l.w.StepFrames(2);
    EXPECT_FALSE(r.hud->activeSelf()) << "a reached point no longer brings its marker back";
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

// Guard 3 is 5 m off in both x and z, about 7.1 m on the flat and so inside the range of 9.
TEST(Level11Chain, ARoutePointThatAlertsSendsTheGuardsInRangeAfterThePlayer) {
  Level11 l;
  const Vector3 at{-8, 1.5f, 18};
  Route r = MakeRoute(at, [](PathPointHandling& p) {
    p.AlertEnemies = true;
    p.AlertingRange = 9;
  });
  l.w.StepFrames(2);
  MovePlayerAndCamera::Instance->MovePlayer(at - Vector3{0, 0.5f, 0}, 0, -1);
  l.w.StepFrames(3);
  EXPECT_FALSE(r.route->OnlyOnce);
  CharacterStats* player = InputControl::Instance->GetComponent<CharacterStats>();
  // Only guard 3 (at -13, 23) stands within 9 m of the point; guards 1 and 2 are 11 m away.
  struct Expect {
    const char* guard;
    bool alerted;
  } expects[] = {{"Level_11/Guards/Guard 1", false}, {"Level_11/Guards/Guard 2", false}, {"Level_11/Guards/Guard 3", true}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.guard);
    EnemyAI* ai = l.Need(e.guard).GetComponent<EnemyAI>();
    // Comparing two booleans checks both directions: an alerted guard must target the player, and
    // the others must not.
    EXPECT_EQ(ai->target.get() == player, e.alerted);
    EXPECT_EQ(ai->aiStates != EnemyAI::AIstates::patrol, e.alerted) << "sent after the player";
  }
}

}  // namespace level11_chain_test
}  // namespace game

namespace game {
namespace level11_chain_test {

TEST(Level11Chain, TheRemoteDetonationBlowsArmedBombsWithoutMovingTheChain) {
  Level11 l;
  ButtonController& hub = *ButtonController::Instance;
  GameObject* armed = testing_support::Obj("Remote Bomb").At(Vector3{-10, 0.3f, 27}).Build();
  GameObject* unarmed = testing_support::Obj("Unarmed Bomb").Inactive().At(Vector3{-6, 0.3f, 29}).Build();
  // The list mixes an active and an inactive bomb, so the one call has to cope with both.
  hub.Bombs = {armed, unarmed};
  hub.BombBlastButtonObj = testing_support::Obj("Detonator").Build();
  // Saved rather than written as a number, because the point is that detonating leaves the cursor
  // where it was.
  const int cursor = PointsCollection::Index;
  hub.BlastBomb();
  EXPECT_FALSE(armed->activeSelf());
  EXPECT_FALSE(hub.BombBlastButtonObj->activeSelf());
  EXPECT_EQ(PointsCollection::Index, cursor);
  // Every guard stands within 20 m of the armed bomb; the health is what the soldier's own tick
  // turns into a death.
  for (const char* guard : {"Level_11/Guards/Guard 1", "Level_11/Guards/Guard 2", "Level_11/Guards/Guard 3"})
    EXPECT_EQ(l.Need(guard).GetComponent<CharacterStats>()->health, -1) << guard;
  // Lets the guards' deaths play out, so errors raised by them are caught by the check below.
  l.w.StepFrames(3);
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace level11_chain_test
}  // namespace game

namespace game {
namespace level11_chain_test {

// The shipped player has no bomb flash object: with blood on the blast must still hurt him and move
// the chain on.
TEST(Level11Chain, ThePlayerNearTheChargeLosesOnePointAndTheChainMovesWithBloodOnOrOff) {
  for (int blood : {0, 1}) {
    SCOPED_TRACE("Blood " + std::to_string(blood));
    Level11 l;
    engine::PlayerPrefs::SetInt("Blood", blood);
    GameObject& checkpoint = l.Need("Level_11/Objective Chain/Checkpoint/Zone");
    MovePlayerAndCamera::Instance->MovePlayer(checkpoint.transform()->position() - Vector3{0, 0.5f, 0}, 0, -1);
    l.w.StepFrames(3);
    // Armed as the arming zone does it, with a short fuse.
    GameObject& holder = l.Need("Level_11/Objective Chain/Depot/Zone/Demolition Charge");
    // The zone above it is still inactive, and a child of an inactive parent does not run.
    // Detaching must come before SetActive.
    holder.transform()->SetParent(nullptr);
    Bomb& bomb = *holder.transform()->GetChild(0)->gameObject()->GetComponent<Bomb>();
    // Shortened before the holder is switched on, so the countdown begins at 1 s.
    bomb.timeRemaining = 1;
    holder.SetActive(true);
    const Vector3 charge = holder.transform()->position();
    MovePlayerAndCamera::Instance->MovePlayer(charge + Vector3{0, 1, -3}, 0, -1);
    FPSPlayer& player = *FPSPlayer::Instance;
    const float before = player.hitPoints;
    // The 1 s fuse plus the boom delay, with 0.5 s of slack in total.
    l.w.StepSeconds(1.2f + bomb.WaitForBoomInSec + 0.3f);
    EXPECT_FALSE(bomb.OnlyOnce) << "it blew";
    EXPECT_FLOAT_EQ(player.hitPoints, before - 1);
    // Planting was skipped, so the cursor stood at 1 and the blast alone moved it on by one.
    EXPECT_EQ(PointsCollection::Index, 2);
    EXPECT_TRUE(l.Need("Level_11/Objective Chain/Depot").activeSelf());
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

}  // namespace level11_chain_test
}  // namespace game
