// The three frame dispatchers: init order, tick order, guards and list handling.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/packages/flock/Flock.h"
#include "engine/packages/hud_markers/HudMarkers.h"
#include "support/TestWorld.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemyAI.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/core/OrnObjectPool.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/PointCollision.h"
#include "game/player/CameraControl.h"
#include "game/player/DragRigidbody.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/HealthPickup.h"
#include "game/player/InputControl.h"
#include "game/player/LeanColliderDamage.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/player/PainFade.h"
#include "game/player/ReconfigureBlueprint.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/vRotateObject.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/story/AudioWithDelay.h"
#include "game/story/CameraBillboard.h"
#include "game/story/CameraPositioningAccordingToDialogue.h"
#include "game/story/DialogueHandling.h"
#include "game/story/MoveBirds.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/PlaneTranslateForward.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/ShellEjection.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponPivot.h"

namespace game {
namespace {

using engine::GameObject;

// Runs the dispatchers on recording subclasses of the game's components and compares the calls
// they receive with fixed lists. An overridden call only appends a line to g_trace, so the order
// of the lines is the order of dispatch. MakePlayer wires a player with both of its dispatchers,
// and MakeManager prepares the level's dispatcher. A test usually steps a frame to get start-up
// over, clears the trace, steps again and reads what was added. The trace is global and outlives a
// test, so SetUp empties it.
std::vector<std::string> g_trace;

// Each call is recorded as "<object>:<Class>.<call>".
void Trace(const engine::Component* c, const char* what) { g_trace.push_back(c->GetName() + ":" + what); }

// The override does not call the base, so the component's real work is skipped and needs no
// set-up. On an object named P, REC_CALL(FPSPlayer, Tick) records "P:FPSPlayer.Tick". Class is
// used only as text, while Call must name a virtual method of the base or the override will not
// compile.
#define REC_CALL(Class, Call) \
  void Call() override { Trace(this, #Class "." #Call); }

// Only the calls named in a struct reach the trace. A call that is not overridden leaves no entry,
// so a new dispatcher call has to be added here before a test can see it.
struct RecReconfigureBlueprint : ReconfigureBlueprint { REC_CALL(ReconfigureBlueprint, Init) REC_CALL(ReconfigureBlueprint, Tick) };
struct RecSmoothMouseLook : SmoothMouseLook { REC_CALL(SmoothMouseLook, Init) REC_CALL(SmoothMouseLook, Tick) };
struct RecFootsteps : Footsteps { REC_CALL(Footsteps, Init) };
struct RecMovePlayerAndCamera : MovePlayerAndCamera { REC_CALL(MovePlayerAndCamera, Init) REC_CALL(MovePlayerAndCamera, Tick) };
struct RecCameraControl : CameraControl { REC_CALL(CameraControl, Init) REC_CALL(CameraControl, Tick) };
struct RecLeanColliderDamage : LeanColliderDamage { REC_CALL(LeanColliderDamage, Init) };
struct RecPainFade : PainFade { REC_CALL(PainFade, Init) };
struct RecInputControl : InputControl { REC_CALL(InputControl, Init) REC_CALL(InputControl, Tick) };
struct RecFPSPlayer : FPSPlayer { REC_CALL(FPSPlayer, Init) REC_CALL(FPSPlayer, Tick) REC_CALL(FPSPlayer, LateTick) };
struct RecIronsights : Ironsights { REC_CALL(Ironsights, Init) REC_CALL(Ironsights, Tick) };
struct RecFPSRigidBodyWalker : FPSRigidBodyWalker {
  REC_CALL(FPSRigidBodyWalker, Init) REC_CALL(FPSRigidBodyWalker, Tick) REC_CALL(FPSRigidBodyWalker, FixedTick)
};
struct RecDragRigidbody : DragRigidbody {
  // The text depends on whether the arrow's instance exists at the moment of the call. That lets
  // the order test place the setting of the instance between this Init and the dog's.
  void Init() override { Trace(this, PainDirectionIndicator::Instance ? "DragRigidbody.Init(arrow set)" : "DragRigidbody.Init"); }
};
struct RecPainDirectionIndicator : PainDirectionIndicator {
  // Init is recorded although no expected list contains it. The exact comparison of start-up calls
  // would therefore fail if a dispatcher made this call.
  REC_CALL(PainDirectionIndicator, Init) REC_CALL(PainDirectionIndicator, Tick)
};
struct RecDogScript : DogScript {
  void Init() override { Trace(this, PainDirectionIndicator::Instance ? "DogScript.Init(arrow set)" : "DogScript.Init"); }
  REC_CALL(DogScript, Tick)
};
struct RecDogSigth : DogSigth { REC_CALL(DogSigth, Tick) };
struct RecPlayerWeapons : PlayerWeapons { REC_CALL(PlayerWeapons, Init) REC_CALL(PlayerWeapons, Tick) REC_CALL(PlayerWeapons, LateTick) };
struct RecGunSway : GunSway { REC_CALL(GunSway, Init) REC_CALL(GunSway, Tick) };
struct RecWeaponEffects : WeaponEffects { REC_CALL(WeaponEffects, Init) };
struct RecWeaponPivot : WeaponPivot { REC_CALL(WeaponPivot, Init) REC_CALL(WeaponPivot, Tick) };
struct RecButtonScript : ButtonScript { REC_CALL(ButtonScript, Tick) };
struct RecWeaponBehavior : WeaponBehavior { REC_CALL(WeaponBehavior, Tick) REC_CALL(WeaponBehavior, LateTick) };
// The ally is driven through LessUpdate, so its entries do not turn up in Calls("Tick").
struct RecEnemyAI : EnemyAI { REC_CALL(EnemyAI, LessUpdate) };

struct RecDialogueHandling : DialogueHandling { REC_CALL(DialogueHandling, awakeInit) REC_CALL(DialogueHandling, Init) };
struct RecCameraPositioning : CameraPositioningAccordingToDialogue { REC_CALL(CameraPositioningAccordingToDialogue, Init) };
struct RecBulletTimeController : BulletTimeController { REC_CALL(BulletTimeController, Init) REC_CALL(BulletTimeController, Tick) };
struct RecCameraBillboard : CameraBillboard { REC_CALL(CameraBillboard, Init) REC_CALL(CameraBillboard, Tick) };
struct RecPointCollision : PointCollision { REC_CALL(PointCollision, Tick) };
struct RecBulletSlowMoo : BulletSlowMoo { REC_CALL(BulletSlowMoo, Tick) };
struct RecAudioWithDelay : AudioWithDelay {
  void Start() override {}  // listed by hand here, without a particle system to time it
  REC_CALL(AudioWithDelay, Tick)
};
struct RecPlaneTranslateForward : PlaneTranslateForward { REC_CALL(PlaneTranslateForward, Tick) };
struct RecvRotateObject : vRotateObject { REC_CALL(vRotateObject, Tick) };
struct RecMoveBirds : MoveBirds { REC_CALL(MoveBirds, Tick) };
struct RecPlayerCharacterSpeak : PlayerCharacterSpeak { REC_CALL(PlayerCharacterSpeak, Tick) };
struct RecAmmoPickup : AmmoPickup { REC_CALL(AmmoPickup, Init) };
struct RecHealthPickup : HealthPickup { REC_CALL(HealthPickup, Init) };

// A shell that leaves its list when it ticks, as a recycled shell does.
struct LeavingShell : ShellEjection {
  // Erasing here shortens the list while the dispatcher is still walking it, which is the case
  // under test. It needs CodeOptimizationManager::Instance to be set, so a manager must have been
  // activated first.
  void Tick() override {
    Trace(this, "ShellEjection.Tick");
    auto& list = CodeOptimizationManager::Instance->shellEjectionObjs;
    list.erase(std::remove(list.begin(), list.end(), engine::Ref<ShellEjection>(this)), list.end());
  }
};
struct StayingShell : ShellEjection { REC_CALL(ShellEjection, Tick) };

template <class T>
T* Add(const std::string& name) {
  // Each component gets an object of its own, so its entries carry their own name and it can be
  // deactivated or destroyed without touching the others.
  return GameObject::Create(name)->AddComponent<T>();
}

// The calls of one kind in the trace, in order ("Init" keeps every "*.Init*" entry).
std::vector<std::string> Calls(const std::string& kind) {
  // The dot is part of the search, so "Tick" finds "FPSPlayer.Tick" but not "FPSPlayer.LateTick"
  // or "FixedTick". In the same way "Init" finds "DogScript.Init(arrow set)" but not "awakeInit".
  std::vector<std::string> out;
  for (const auto& t : g_trace)
    if (t.find("." + kind) != std::string::npos) out.push_back(t);
  return out;
}

class DispatchersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("Test");
    g_trace.clear();
  }

  // A player object with both dispatchers and recording components, each on its own object
  // named `prefix` + the class, so the trace tells two players apart.
  struct Player {
    // The parts are added to root itself, so their entries all begin with the player's name. The
    // struct only points at these objects and frees nothing.
    GameObject* root = nullptr;
    OptimizeCodeForPlayer* first = nullptr;
    OptimzeCodeForPlayer2* second = nullptr;
  };
  // Fills in the first dispatcher only; the second takes its references from the first during the
  // first frame. The caller must not step a frame before this returns, because start-up reads the
  // fields set here.
  Player MakePlayer(const std::string& name) {
    Player p;
    p.root = GameObject::Create(name);
    p.first = p.root->AddComponent<OptimizeCodeForPlayer>();
    p.second = p.root->AddComponent<OptimzeCodeForPlayer2>();
    OptimizeCodeForPlayer& d = *p.first;
    // Returns its argument unchanged, so each field simply receives the component just added.
    auto on = [&](auto* c) { return c; };
    GameObject* o = p.root;
    d.inputControl = on(o->AddComponent<RecInputControl>());
    d.fpsPlayer = on(o->AddComponent<RecFPSPlayer>());
    d.ironSights = on(o->AddComponent<RecIronsights>());
    d.fpsRigidBodyWalker = on(o->AddComponent<RecFPSRigidBodyWalker>());
    d.dragRigidbody = on(o->AddComponent<RecDragRigidbody>());
    d.painDirectionIndicator = on(o->AddComponent<RecPainDirectionIndicator>());
    d.playerWeapons = on(o->AddComponent<RecPlayerWeapons>());
    d.gunSway = on(o->AddComponent<RecGunSway>());
    d.reconfigureBlueprint = on(o->AddComponent<RecReconfigureBlueprint>());
    d.movePlayerAndCamera = on(o->AddComponent<RecMovePlayerAndCamera>());
    d.smoothMouseLook = on(o->AddComponent<RecSmoothMouseLook>());
    d.dogScript = on(o->AddComponent<RecDogScript>());
    d.dogSigth = on(o->AddComponent<RecDogSigth>());
    d.buttonScript = on(o->AddComponent<RecButtonScript>());
    d.weaponPivot = on(o->AddComponent<RecWeaponPivot>());
    d.cameraControl = on(o->AddComponent<RecCameraControl>());
    d.footsteps = on(o->AddComponent<RecFootsteps>());
    d.leanColliderDamage = on(o->AddComponent<RecLeanColliderDamage>());
    d.painFade = on(o->AddComponent<RecPainFade>());
    d.weaponEffects = on(o->AddComponent<RecWeaponEffects>());
    // The plain class, not a recording one, so its calls never appear in the trace.
    d.objectPolling = on(o->AddComponent<OrnObjectPool>());
    return p;
  }

  // Puts the weapon on a separate object, so a test can hide or destroy it while the player stays
  // active. Call it before the first frame if the weapon should be there from start-up.
  RecWeaponBehavior* AddWeapon(Player& p, const std::string& name) {
    auto* w = Add<RecWeaponBehavior>(name);
    p.first->weaponBehaviour.emplace_back(w);
    return w;
  }

  void Frame() { w_.StepFrames(1); }

  testing_support::TestWorld w_;
};

TEST_F(DispatchersTest, PlayerComponentsInitialiseInTheFixedOrderOnTheFirstFrame) {
  MakePlayer("P");
  Frame();
  // The comparison is exact, so an Init that is repeated, missing or extra fails just as a swapped
  // pair does.
  const std::vector<std::string> expected = {
      "P:ReconfigureBlueprint.Init", "P:SmoothMouseLook.Init", "P:Footsteps.Init",
      "P:MovePlayerAndCamera.Init",  "P:CameraControl.Init",   "P:LeanColliderDamage.Init",
      "P:PainFade.Init",             "P:InputControl.Init",    "P:FPSPlayer.Init",
      "P:Ironsights.Init",           "P:FPSRigidBodyWalker.Init",
      "P:DragRigidbody.Init",        // the arrow's instance is set after the grab, before the dog
      "P:DogScript.Init(arrow set)", "P:PlayerWeapons.Init",   "P:GunSway.Init",
      "P:WeaponEffects.Init",        "P:WeaponPivot.Init"};
  EXPECT_EQ(Calls("Init"), expected);
  EXPECT_NE(PainDirectionIndicator::Instance, nullptr);
}

TEST_F(DispatchersTest, TicksFollowTheTablesWithInputFirstInTheSecondDispatcher) {
  Player p = MakePlayer("P");
  RecEnemyAI* ally = Add<RecEnemyAI>("Ally");
  p.first->FriendlyPlayer = ally;
  AddWeapon(p, "Gun");
  // This frame takes up the start-up calls. Clearing the trace afterwards leaves one ordinary
  // frame to compare.
  Frame();
  g_trace.clear();
  Frame();
  // Within the frame: every Update-side tick, then the after-frame ticks.
  const std::vector<std::string> updates = {
      "P:SmoothMouseLook.Tick", "P:ReconfigureBlueprint.Tick", "P:MovePlayerAndCamera.Tick",
      "P:WeaponPivot.Tick",     "P:DogScript.Tick",            "P:DogSigth.Tick",
      "P:ButtonScript.Tick",    "P:CameraControl.Tick",        "Gun:WeaponBehavior.Tick",
      "Ally:EnemyAI.LessUpdate",
      "P:InputControl.Tick",    "P:FPSPlayer.Tick",            "P:Ironsights.Tick",
      "P:FPSRigidBodyWalker.Tick", "P:PainDirectionIndicator.Tick", "P:PlayerWeapons.Tick",
      "P:GunSway.Tick",
      "P:FPSPlayer.LateTick",   "P:PlayerWeapons.LateTick",    "Gun:WeaponBehavior.LateTick"};
  std::vector<std::string> seen;
  // Physics steps need not come one to a frame, so they are left out here and counted in a test of
  // their own.
  for (const auto& t : g_trace)
    if (t.find("FixedTick") == std::string::npos) seen.push_back(t);
  EXPECT_EQ(seen, updates);
}

TEST_F(DispatchersTest, WalkerStepsEveryPhysicsStep) {
  MakePlayer("P");
  w_.StepSeconds(1.0f);
  // One second divided by the step length. A step of 0.02 would give 50 calls, and the tolerance
  // of 1 would accept 49 to 51, since a step may fall just inside or outside the second.
  const float steps = 1.0f / engine::Time::fixedDeltaTime;
  EXPECT_NEAR(static_cast<float>(Calls("FixedTick").size()), steps, 1.0f);
}

TEST_F(DispatchersTest, WithoutRunUpdateOnlyTheFirstDispatcherTicks) {
  MakePlayer("P");
  Frame();
  // The flag is static, so it stops every second dispatcher and not just this player's. It is
  // cleared after the first frame so that start-up is already done.
  OptimzeCodeForPlayer2::RunUpdate = false;
  g_trace.clear();
  w_.StepFrames(3);
  // These belong to the first dispatcher and do not look at the flag. The walker is split between
  // the two: its FixedTick goes on while its Tick stops. The FixedTick entry needs a physics step
  // to fall within the three frames.
  for (const char* still : {"P:FPSPlayer.LateTick", "P:FPSRigidBodyWalker.FixedTick", "P:SmoothMouseLook.Tick",
                            "P:CameraControl.Tick", "P:PlayerWeapons.LateTick"}) {
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), still), g_trace.end()) << still;
  }
  for (const char* stopped : {"P:InputControl.Tick", "P:FPSPlayer.Tick", "P:Ironsights.Tick", "P:FPSRigidBodyWalker.Tick",
                              "P:PainDirectionIndicator.Tick", "P:PlayerWeapons.Tick", "P:GunSway.Tick"}) {
    EXPECT_EQ(std::find(g_trace.begin(), g_trace.end(), stopped), g_trace.end()) << stopped;
  }
  // A new second dispatcher switches ticking back on when it is created.
  GameObject::Create("Other")->AddComponent<OptimzeCodeForPlayer2>();
  // No frame is stepped in between, so adding the component is enough to set the flag. This also
  // leaves the static at true when the test ends.
  EXPECT_TRUE(OptimzeCodeForPlayer2::RunUpdate);
}

TEST_F(DispatchersTest, SecondDispatcherCopiesTheFirstOnesReferences) {
  Player p = MakePlayer("P");
  Frame();
  // MakePlayer sets none of these on the second dispatcher, so it has filled them in by itself
  // during the frame.
  EXPECT_EQ(p.second->inputControl, p.first->inputControl);
  EXPECT_EQ(p.second->dragRigidbody, p.first->dragRigidbody);
  EXPECT_EQ(p.second->playerWeapons, p.first->playerWeapons);
  EXPECT_EQ(p.second->gunSway, p.first->gunSway);
}

TEST_F(DispatchersTest, ASecondPlayerDispatcherInitialisesNothingButTicksItsOwn) {
  Player a = MakePlayer("A");
  Frame();
  MakePlayer("B");
  g_trace.clear();
  Frame();
  // rfind with position 0 returns 0 only when the text starts with "B:", so this asserts that no
  // Init went to player B.
  for (const auto& t : Calls("Init")) EXPECT_NE(t.rfind("B:", 0), 0u) << t;
  EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "B:SmoothMouseLook.Tick"), g_trace.end());
  // The first dispatcher to arrive keeps the instance. B's ticks depend on its own references and
  // not on holding that place.
  EXPECT_EQ(OptimizeCodeForPlayer::instance, a.first);

  // Once the first is gone, the next scene's dispatcher takes its place.
  engine::Destroy(a.root);
  Frame();
  // B's dispatcher is still alive here but does not move up. The place stays empty until a new
  // dispatcher is created.
  EXPECT_EQ(OptimizeCodeForPlayer::instance, nullptr);
  g_trace.clear();
  MakePlayer("C");
  Frame();
  EXPECT_FALSE(Calls("Init").empty());
  // The trace was cleared before C was made, so a first entry from C shows that B is not
  // initialised belatedly either.
  EXPECT_EQ(Calls("Init").front(), "C:ReconfigureBlueprint.Init");
}

TEST_F(DispatchersTest, WeaponsAndAllyTickOnlyWhileActiveAndAWeaponListedTwiceTicksTwice) {
  Player p = MakePlayer("P");
  RecWeaponBehavior* twice = AddWeapon(p, "Twice");
  // The same pointer is listed a second time. The list is walked as it stands, without dropping
  // duplicates.
  p.first->weaponBehaviour.emplace_back(twice);
  RecWeaponBehavior* hidden = AddWeapon(p, "Hidden");
  // Hidden before the first frame, so the weapon is listed at start-up without being active.
  hidden->gameObject()->SetActive(false);
  RecEnemyAI* ally = Add<RecEnemyAI>("Ally");
  ally->gameObject()->SetActive(false);
  p.first->FriendlyPlayer = ally;
  Frame();
  g_trace.clear();
  Frame();
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Twice:WeaponBehavior.Tick"), 2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Twice:WeaponBehavior.LateTick"), 2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Hidden:WeaponBehavior.Tick"), 0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Ally:EnemyAI.LessUpdate"), 0);

  // Waking the objects is enough. They never left the dispatcher's fields, so they tick again on
  // the very next frame.
  hidden->gameObject()->SetActive(true);
  ally->gameObject()->SetActive(true);
  g_trace.clear();
  Frame();
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Hidden:WeaponBehavior.Tick"), 1);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Ally:EnemyAI.LessUpdate"), 1);

  // A destroyed weapon stays listed and is skipped.
  engine::Destroy(hidden->gameObject());
  Frame();
  g_trace.clear();
  Frame();
  // Twice is listed two times and Hidden once, which makes 3. The dead entry is passed over and
  // not removed, so the other entries keep their positions.
  EXPECT_EQ(p.first->weaponBehaviour.size(), 3u);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Hidden:WeaponBehavior.Tick"), 0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Twice:WeaponBehavior.Tick"), 2);
}

class WorldDispatcherTest : public DispatchersTest {
 protected:
  // Returns the manager on an inactive object. The test has to call SetActive(true) itself, after
  // filling in whatever should be there at start-up. Objects listed after the first frame get
  // ticks but no Init from it.
  CodeOptimizationManager* MakeManager() {
    GameObject* go = GameObject::Create("Level");
    go->SetActive(false);  // wire it before its creation call
    auto* m = go->AddComponent<CodeOptimizationManager>();
    return m;
  }
};

TEST_F(WorldDispatcherTest, StartsBriefingAndBulletTimeThenPickUpsOneSecondLater) {
  CodeOptimizationManager* m = MakeManager();
  m->dialogueHandling = Add<RecDialogueHandling>("Dialogue");
  m->cameraPositioningAccordingToDialogue = Add<RecCameraPositioning>("Framing");
  m->bulletTimerController = Add<RecBulletTimeController>("BulletTime");
  // The empty entry sits between two real ones to show that it is skipped without ending the walk.
  m->cameraBillboardObjs = {Add<RecCameraBillboard>("Bill1"), nullptr, Add<RecCameraBillboard>("Bill2")};
  m->ammoPickupObjs = {Add<RecAmmoPickup>("Ammo")};
  m->healthPickupObjs = {Add<RecHealthPickup>("Health")};
  m->gameObject()->SetActive(true);
  Frame();
  // The briefing is started in two parts, with the camera framing between them: awakeInit, then
  // the framing's Init, then the dialogue's own Init.
  const std::vector<std::string> first = {"Dialogue:DialogueHandling.awakeInit",
                                          "Framing:CameraPositioningAccordingToDialogue.Init",
                                          "Dialogue:DialogueHandling.Init", "BulletTime:BulletTimeController.Init",
                                          "Bill1:CameraBillboard.Init", "Bill2:CameraBillboard.Init"};
  std::vector<std::string> inits;
  // Searches without the dot, unlike Calls, because awakeInit has to be counted here too.
  for (const auto& t : g_trace)
    if (t.find("Init") != std::string::npos) inits.push_back(t);
  EXPECT_EQ(inits, first);
  EXPECT_EQ(CodeOptimizationManager::Instance, m);

  g_trace.clear();
  // 0.9 seconds is still short of the delay and the further 0.2 makes 1.1, so the two checks close
  // in on the one-second mark from both sides.
  w_.StepSeconds(0.9f);
  EXPECT_TRUE(Calls("Init").empty());
  w_.StepSeconds(0.2f);
  const std::vector<std::string> pickups = {"Ammo:AmmoPickup.Init", "Health:HealthPickup.Init"};
  EXPECT_EQ(Calls("Init"), pickups);
}

TEST_F(WorldDispatcherTest, TicksTheRegisteredWorldObjectsInOrderAndSkipsWhatIsMissing) {
  CodeOptimizationManager* m = MakeManager();
  m->gameObject()->SetActive(true);
  Frame();  // no briefing, bullet time or speech line: nothing to start
  // This object and the speech line are reached through their static Instance, while the others
  // are held in the manager's own fields.
  PointCollision::Instance = Add<RecPointCollision>("Point");
  m->bulletTimerController = Add<RecBulletTimeController>("BulletTime");
  m->cameraBillboardObjs = {nullptr, Add<RecCameraBillboard>("Bill")};
  m->BulletObjs = {Add<RecBulletSlowMoo>("Bullet")};
  m->BlastAudioObjs = {Add<RecAudioWithDelay>("Blast")};
  m->shellEjectionObjs = {Add<StayingShell>("Shell")};
  m->planeTranslateForward = {Add<RecPlaneTranslateForward>("Plane")};
  m->PlaneFanRotation = {Add<RecvRotateObject>("Fan")};
  PlayerCharacterSpeak::Instance = Add<RecPlayerCharacterSpeak>("Speech");
  g_trace.clear();
  Frame();
  const std::vector<std::string> expected = {
      "Point:PointCollision.Tick", "BulletTime:BulletTimeController.Tick", "Bill:CameraBillboard.Tick",
      "Bullet:BulletSlowMoo.Tick", "Blast:AudioWithDelay.Tick",           "Shell:ShellEjection.Tick",
      "Plane:PlaneTranslateForward.Tick", "Fan:vRotateObject.Tick",       "Speech:PlayerCharacterSpeak.Tick"};
  // The whole trace is compared, so it also shows that the bullet time controller and the
  // billboard, both added after start-up, get no late Init.
  EXPECT_EQ(g_trace, expected);
}

TEST_F(WorldDispatcherTest, AnEntryThatLeavesItsListSkipsTheNextOneForThatFrame) {
  CodeOptimizationManager* m = MakeManager();
  m->gameObject()->SetActive(true);
  Frame();
  // A ticks at position 0 and erases itself, so B moves down to 0 and C to 1. The walk goes on at
  // position 1 and reaches C, which leaves B without a tick this frame. On the next frame the list
  // is B, C and both tick.
  m->shellEjectionObjs = {Add<LeavingShell>("A"), Add<StayingShell>("B"), Add<StayingShell>("C")};
  g_trace.clear();
  Frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"A:ShellEjection.Tick", "C:ShellEjection.Tick"}));
  g_trace.clear();
  Frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"B:ShellEjection.Tick", "C:ShellEjection.Tick"}));
}

TEST_F(WorldDispatcherTest, InactiveAircraftAndPropellersWaitListedAndDestroyedEntriesAreNeverTicked) {
  CodeOptimizationManager* m = MakeManager();
  m->gameObject()->SetActive(true);
  Frame();
  auto* plane = Add<RecPlaneTranslateForward>("Plane");
  auto* fan = Add<RecvRotateObject>("Fan");
  auto* blast = Add<RecAudioWithDelay>("Blast");
  m->planeTranslateForward = {plane};
  m->PlaneFanRotation = {fan};
  m->BlastAudioObjs = {blast, Add<RecAudioWithDelay>("Blast2")};
  // Deactivated and destroyed entries are tested side by side. The first kind must come back
  // later, the second must not.
  plane->gameObject()->SetActive(false);
  fan->gameObject()->SetActive(false);
  engine::Destroy(blast->gameObject());
  Frame();  // the destruction takes effect at the end of this frame
  g_trace.clear();
  w_.StepFrames(2);
  // Two frames give Blast2 one tick each, although the dead entry stands in front of it.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Blast2:AudioWithDelay.Tick", "Blast2:AudioWithDelay.Tick"}));
  // Nothing is taken out of the lists. That is what lets the plane and the propeller resume below
  // without being registered again.
  EXPECT_EQ(m->planeTranslateForward.size(), 1u);
  EXPECT_EQ(m->PlaneFanRotation.size(), 1u);
  EXPECT_EQ(m->BlastAudioObjs.size(), 2u);

  plane->gameObject()->SetActive(true);
  fan->gameObject()->SetActive(true);
  g_trace.clear();
  Frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Blast2:AudioWithDelay.Tick", "Plane:PlaneTranslateForward.Tick",
                                               "Fan:vRotateObject.Tick"}));
}

TEST_F(WorldDispatcherTest, BirdsAndHudMarkersTickOnlyWithTheirDriverAndForgetDestroyedFlocks) {
  CodeOptimizationManager* m = MakeManager();
  m->gameObject()->SetActive(true);
  Frame();  // the dispatcher hosts the flock from its first frame

  auto* marker = Add<engine::hud::HudMarkerManager>("Markers");
  GameObject* player = GameObject::Create("Player");
  // A turn of 90 degrees about the vertical axis gives the compass a heading that its starting
  // value of zero could not pass for.
  player->transform()->SetEulerAngles({0, 90, 0});
  marker->player = player->transform();

  GameObject* birdTemplate = GameObject::Create("Bird");
  birdTemplate->AddComponent<engine::flock::FlockChild>();
  birdTemplate->AddComponent<engine::flock::FlockChildSound>();
  // The template is switched off so that it does not report in as a bird itself. Only the three
  // copies are counted below.
  birdTemplate->SetActive(false);
  GameObject* flockObj = GameObject::Create("Flock");
  // Kept inactive until the prefab and the amount are set, since the flock makes its birds from
  // those fields once it wakes.
  flockObj->SetActive(false);
  auto* flock = flockObj->AddComponent<engine::flock::FlockController>();
  flock->childPrefab = birdTemplate;
  flock->childAmount = 3;
  auto* landing = Add<engine::flock::LandingSpot>("Landing");
  auto* mover = Add<RecMoveBirds>("Mover");
  // Set while flockDriver is still empty, so the mover is known to the manager but has to wait.
  m->moveBirds = mover;
  // The spawned copies stay inactive like their template; wake them so they report in.
  flockObj->SetActive(true);
  Frame();
  for (auto& bird : flock->birds()) bird->SetActive(true);
  Frame();
  // Three birds come from childAmount, each with the sound component of the template. The single
  // landing spot is the separate Landing object, which reported in by itself.
  ASSERT_EQ(m->flockBirds.size(), 3u);
  EXPECT_EQ(m->flockBirdSounds.size(), 3u);
  EXPECT_EQ(m->flockLandings.size(), 1u);
  EXPECT_FLOAT_EQ(marker->compassHeading, 90.0f);  // the marker package ticks without a flock

  // Without a driver nothing of the flock moves and the bird mover waits.
  const engine::Vector3 before = m->flockBirds[0]->transform()->position();
  g_trace.clear();
  w_.StepFrames(3);
  // The mover is the only recording component here that could tick, so an empty result means it
  // was held back for all three frames.
  EXPECT_TRUE(Calls("Tick").empty());
  EXPECT_EQ(m->flockBirds[0]->transform()->position(), before);

  // The driver is the switch for the whole group: from here the birds move and the mover gets one
  // tick per frame.
  m->flockDriver = flock;
  w_.StepFrames(3);
  EXPECT_EQ(Calls("Tick"), (std::vector<std::string>(3, "Mover:MoveBirds.Tick")));
  EXPECT_GT(engine::Distance(m->flockBirds[0]->transform()->position(), before), 0.05f);

  // The lists and the driver are checked without stepping a frame, so they must be emptied within
  // this call. That comes before the birds themselves are gone, which keeps later frames from
  // reaching them.
  flock->destroyBirds();
  EXPECT_TRUE(m->flockBirds.empty());
  EXPECT_TRUE(m->flockBirdSounds.empty());
  EXPECT_TRUE(m->flockLandings.empty());
  EXPECT_FALSE(m->flockDriver) << "nothing of the flock is ticked any more";
  (void)landing;
  w_.StepFrames(2);  // destroyed birds are gone and nothing is ticked through them
}

}  // namespace
}  // namespace game
