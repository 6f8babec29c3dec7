// The player's per-frame actions: the zoom modes, the hit marker window, the time-scale recovery,
// and the use ray: its reach, what it does with what it sees, the weapon prompt and the commands.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/ai/AIR.h"
#include "game/ai/Healing.h"
#include "game/ai/LocationDamage.h"
#include "game/ai/NPCRegistry.h"
#include "game/missions/HackSystem.h"
#include "game/missions/TutorialHandling.h"
#include "game/missions/bombPlanting.h"
#include "game/player/HealthPickup.h"
#include "game/player/SmoothMouseLook.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/player/player_rig.h"
#include "game/weapons/placed_rig.h"
#include "support/TempPrefs.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/WeaponPickup2.h"

namespace game {

// Receivers that count what reaches them.
class UseProbe : public engine::Behaviour {
 public:
  int pickUps = 0;
  int activations = 0;
  // The object handed over as the one picking up; tests compare it with the player's body.
  engine::GameObject* picker = nullptr;
  void PickUpItem(engine::GameObject* who) {
    ++pickUps;
    picker = who;
  }
  void ActivateObject() { ++activations; }
};
// Registers both methods under their names with the engine's reflection, so that they can be
// reached by name and not just through a UseProbe pointer.
KESTREL_COMPONENT(UseProbe, Behaviour) {
  t.Method("PickUpItem", &UseProbe::PickUpItem);
  t.Method("ActivateObject", &UseProbe::ActivateObject);
}

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_rig::BuildRig;
using testing_rig::Rig;

// Replaces the mission's work with a count, so a test sees how often the use ray chose this
// component. The ray looks for the base type and finds this one through it. The other counting
// types below work the same way.
struct CountingHack : HackSystem {
  int calls = 0;
  void Hacking() override { ++calls; }
};
struct CountingPlant : bombPlanting {
  int calls = 0;
  void PlantBombProcess() override { ++calls; }
};
struct CountingHealing : Healing {
  int calls = 0;
  void HealingProcess() override { ++calls; }
};
struct CountingPickup : WeaponPickup2 {
  int calls = 0;
  void PickUpItem() override { ++calls; }
};
struct CountingNpc : AIR {
  int calls = 0;
  void CommandNPC() override { ++calls; }
};
// Keeps the points the followers are sent to, so a test can check both how many orders came and
// where they led.
struct CountingRegistry : NPCRegistry {
  std::vector<Vector3> orders;
  void MoveFolowingNpcs(Vector3 p) override { orders.push_back(p); }
};

// The hand-built rig with a camera at a known place, so that objects can be set at exact distances
// in front of it. The tests write to the input component directly rather than pressing buttons.
class PlayerActions : public ::testing::Test {
 protected:
  void SetUp() override {
    r = BuildRig();
    r.player->rayMask = ~(1 << 11);  // everything but the player
    // Shortens the use ray's reach of 2.1 to 1.86, so things placed 1 m ahead are within it.
    r.walker->playerHeightMod = -0.24f;
    w.StepSeconds(0.5f);  // past the use ray's pause after the start
    // The camera looks down +Z from (0, 1.9, 0).
    r.weapon->weaponLookDirection = {0, 0, 1};
  }
  // A box whose near face is `distance` in front of the camera.
  GameObject* Thing(const std::string& name, float distance, const std::string& tag = "Usable", int layer = 0) {
    // The box is 1 m deep, so its centre goes half a metre behind the near face: a distance of 1
    // puts it at z = 1.5. It sits at the camera's height, on the line of sight.
    GameObject* go = testing_support::Obj(name).Tag(tag).Layer(layer).At({0, 1.9f, distance + 0.5f})
                         .With<engine::BoxCollider>().With<UseProbe>().Build();
    return go;
  }
  bool Shown(const char* path) const {
    engine::Transform* t = r.prompt->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  void Press(bool down) { r.input->zoomHold = down; }

  testing_support::TestWorld w;
  Rig r;
};

TEST_F(PlayerActions, ZoomModesHoldToggleAndBoth) {
  struct Step {
    float seconds;
    bool held;
    bool zoomedAfter;
  };
  struct Case {
    Ironsights::zoomType mode;
    std::vector<Step> steps;
  };
  using Z = Ironsights::zoomType;
  // With hold the zoom follows the button. With toggle each new press flips it and the release
  // does nothing. With both, the 0.1 s taps behave like toggle, while the 0.6 s press zooms in and
  // its release zooms out. Each list ends zoomed out with the button up, so the next mode starts
  // clean.
  const std::vector<Case> cases = {
      {Z::hold, {{0.3f, true, true}, {0.3f, false, false}, {0.1f, true, true}, {0.3f, false, false}}},
      {Z::toggle, {{0.1f, true, true}, {1.0f, false, true}, {0.1f, true, false}, {1.0f, false, false}}},
      // A tap toggles; a press longer than 0.4 s zooms out again on release.
      {Z::both, {{0.1f, true, true}, {0.5f, false, true}, {0.1f, true, false}, {0.5f, false, false},
                 {0.6f, true, true}, {0.2f, false, false}}},
  };
  for (const Case& c : cases) {
    r.sights->zoomMode = c.mode;
    int i = 0;
    for (const Step& s : c.steps) {
      Press(s.held);
      // The zoom state carries over from step to step; each expectation depends on the steps
      // before it.
      w.StepSeconds(s.seconds);
      EXPECT_EQ(r.player->zoomed, s.zoomedAfter) << static_cast<int>(c.mode) << " step " << i;
      ++i;
    }
  }
}

// The shipped rig on a floor, ticked by its dispatchers, with the weapon in hand.
class ShippedPlayer : public ::testing::Test {
 protected:
  // Waits 2.5 s for the first weapon before taking its pointer. The weapon is reached through the
  // shared PlayerWeapons instance, which is checked first, as without it the next line would
  // follow a null reference.
  void SetUp() override {
    GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    body = rig->transform()->Find("FPS Player")->gameObject();
    player = body->GetComponent<FPSPlayer>();
    walker = body->GetComponent<FPSRigidBodyWalker>();
    w.StepSeconds(2.5f);
    ASSERT_TRUE(PlayerWeapons::Instance && PlayerWeapons::Instance->CurrentWeaponBehaviorComponent);
    weapon = PlayerWeapons::Instance->CurrentWeaponBehaviorComponent.get();
  }
  // Declared ahead of the world so that it exists before the world is built and is destroyed after
  // it.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  GameObject* body = nullptr;
  FPSPlayer* player = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  WeaponBehavior* weapon = nullptr;
};

TEST_F(ShippedPlayer, HitMarkerShowsOncePerHitForThreeTenthsOfASecond) {
  engine::Image* marker = player->hitmarkerUiImage.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->enabled());
  // Only records the hit; the marker itself appears on the next frame.
  player->UpdateHitTime();
  w.StepFrames(1);
  EXPECT_TRUE(marker->enabled());
  EXPECT_TRUE(player->hitMarkerState);
  w.StepSeconds(0.2f);
  EXPECT_TRUE(marker->enabled());
  player->UpdateHitTime();  // a new hit restarts the window
  // 0.45 s after the first hit but 0.25 s after the second, so the marker is still up only because
  // the window restarted. The next 0.1 s takes it past 0.3 s.
  w.StepSeconds(0.25f);
  EXPECT_TRUE(marker->enabled());
  w.StepSeconds(0.1f);
  EXPECT_FALSE(marker->enabled());
  EXPECT_FALSE(player->hitMarkerState);

  // Melee weapons show none.
  weapon->meleeSwingDelay = 0.5f;
  player->UpdateHitTime();
  w.StepFrames(1);
  EXPECT_FALSE(marker->enabled());
}

TEST_F(ShippedPlayer, ASlowedTimeScaleClimbsBackAndSnapsToOne) {
  // The physics step at normal speed, which the slowed and the restored steps are measured
  // against.
  const float step = player->initialFixedTime;
  ASSERT_GT(step, 0);
  w.SetTimeScale(0.5f);
  w.StepFrames(1);
  // 3 per second of game time: one frame of 1/60 s at 0.5 adds 0.025.
  EXPECT_NEAR(engine::Time::timeScale, 0.525f, 1e-4f);
  // The physics step follows the scale from before this frame's climb: 0.5, not 0.525.
  EXPECT_NEAR(engine::Time::fixedDeltaTime, step * 0.5f, 1e-6f);
  float gameTime = 0;
  int frames = 1;
  // The frame limit ends the loop if the scale never gets back to 1, so the test fails instead of
  // hanging.
  while (engine::Time::timeScale < 1 && frames < 100) {
    w.StepFrames(1);
    gameTime += engine::Time::deltaTime;
    ++frames;
  }
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  // From 0.525 to 1 at 3 per second of game time takes 0.475 / 3 = 0.158 s, within the tolerance.
  EXPECT_NEAR(gameTime, 0.15f, 0.03f);
  // The physics step lags the scale by one frame, so it needs this extra frame to return to its
  // full value.
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, step);

  // The player's own bullet time eases down to its speed instead.
  player->bulletTimeActive = true;
  w.StepSeconds(2);
  EXPECT_NEAR(engine::Time::timeScale, player->bulletTimeSpeed, 1e-4f);
  EXPECT_TRUE(player->bullettimefxstate);
  player->bulletTimeActive = false;
  // Leaving bullet time must also bring the walking speed back, so it is lowered first to make the
  // change visible.
  walker->moveSpeedMult = 0.5f;
  w.StepSeconds(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(player->bullettimefxstate);
  EXPECT_FLOAT_EQ(walker->moveSpeedMult, 1);
}

TEST_F(ShippedPlayer, TheUseRayReachesOnlyReachDistance) {
  // Reach: 2.1 plus the walker's height offset of -0.24 for the shipped capsule. A shipped ammo
  // box floats ahead; the ray meets its pick-up volume (1.2 m across) first, whose face is at the
  // distance.
  ASSERT_NEAR(walker->playerHeightMod, -0.24f, 1e-5f);
  struct Case {
    float distance;
    bool taken;
  };
  // The reach is 2.1 - 0.24 = 1.86 m, so 1.8 is taken and 1.95 is not.
  for (const Case& c : std::vector<Case>{{0.5f, true}, {1.8f, true}, {1.95f, false}, {3, false}}) {
    SCOPED_TRACE(c.distance);
    // The pick-up fills the magazine from 10 to 60, so an ammo count of 60 is the sign that the
    // box was taken. The values are reset for each case because the one before may have filled it.
    weapon->ammo = 10;
    weapon->maxAmmo = 200;
    weapon->AmmoToRefil = 60;
    const engine::Transform& cam = *engine::Camera::main()->transform();
    // The volume is 1.2 m across, so the centre goes 0.6 m beyond the distance to put the near
    // face exactly on it.
    GameObject* box = engine::Instantiate(w.world().LoadPrefab("pickups/Ammo"),
                                          cam.position() + cam.forward() * (c.distance + 0.6f), engine::kIdentity);
    // The reference turns false once the box is destroyed, whereas the plain pointer would be left
    // dangling.
    engine::Ref<GameObject> boxRef = box;
    w.StepFrames(2);
    EXPECT_EQ(weapon->ammo == 60, c.taken);
    EXPECT_EQ(!boxRef, c.taken);
    // A box that was out of reach is removed at once, or it would still be there for the next
    // case.
    if (boxRef) engine::DestroyImmediate(box);
    w.StepFrames(1);
  }
}

TEST(PlayerActionsInTheSandbox, AShippedAmmoBoxIsTakenOnSightAndItsTextShowsForTwoSeconds) {
  // The sandbox wires the shipped rig's HUD to its pick-up text; a shipped ammo box comes into
  // view a metre ahead.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  // Loads the scene at once, so the shared instances used below are its own.
  w.world().LoadSceneNow("Sandbox");
  w.StepSeconds(2.5f);
  FPSPlayer& player = *FPSPlayer::Instance;
  ButtonController& hud = *ButtonController::Instance;
  ASSERT_TRUE(hud.PickUpText);
  EXPECT_FALSE(hud.PickUpText->activeSelf());
  WeaponBehavior& weapon = *PlayerWeapons::Instance->CurrentWeaponBehaviorComponent;
  weapon.ammo = 10;
  weapon.maxAmmo = 200;
  weapon.AmmoToRefil = 60;
  const engine::Transform& cam = *engine::Camera::main()->transform();
  engine::Ref<GameObject> box = engine::Instantiate(w.world().LoadPrefab("pickups/Ammo"),
                                                    cam.position() + cam.forward() * 1.6f, engine::kIdentity);
  // No use press is made: seeing the box is enough to take it.
  w.StepFrames(2);
  EXPECT_EQ(weapon.ammo, 60);
  EXPECT_FALSE(box);
  EXPECT_TRUE(hud.PickUpText->activeSelf());
  EXPECT_EQ(hud.PickUpText->GetComponent<engine::Text>()->text, "Ammo Pickup");
  EXPECT_FLOAT_EQ(player.usePressTime, -8);

  // With the two frames above this is about 1.88 s after the pick-up, just inside the text's two
  // seconds; the next step ends past them.
  w.StepSeconds(1.85f);
  EXPECT_TRUE(hud.PickUpText->activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_FALSE(hud.PickUpText->activeSelf());
}

TEST_F(ShippedPlayer, AUsePressCommandsTheShippedFriendlyNpcInViewOncePerPress) {
  // The shipped NPC manager and friendly NPC a metre and a half ahead, the view pitched onto him.
  engine::Instantiate(w.world().LoadPrefab("npcs/NPCManager"))->SetName("NPC Manager");
  const engine::Transform& cam = *engine::Camera::main()->transform();
  const Vector3 ahead = cam.position() + cam.forward() * 1.5f;
  // He stands on the floor at y = 0, turned to face the player, while the camera is at eye height.
  // That is why the view has to be pitched down to meet him.
  GameObject* npc = engine::Instantiate(w.world().LoadPrefab("npcs/FriendlyNPC"), {ahead.x, 0, ahead.z},
                                        engine::Euler(0, 180, 0));
  ASSERT_NE(npc, nullptr);
  AIR* brain = npc->GetComponent<AIR>();
  GameObject::Find("Look Pivot")->GetComponent<SmoothMouseLook>()->rotationY = -25;
  w.StepFrames(3);
  EXPECT_EQ(player->AIComponent.get(), brain) << "the use ray sees him";
  // A command flips this value, so the checks compare with what it was at the start instead of
  // expecting true or false.
  const bool following = brain->followPlayer;

  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.SetButton("Use", true);
  w.StepFrames(3);
  EXPECT_NE(brain->followPlayer, following) << "commanded";
  input.SetButton("Use", false);
  // The button is up during this wait, so the state must hold. The wait also makes sure that the
  // next press isn't refused for coming too soon after the last.
  w.StepSeconds(0.6f);  // past the gap within which commands are turned away
  EXPECT_NE(brain->followPlayer, following) << "once per press";
  input.SetButton("Use", true);
  w.StepFrames(1);
  EXPECT_EQ(brain->followPlayer, following) << "a new press commands again";
}

TEST(PlayerActionsShipped, ZoomingInHidesTheCrosshairAndRedensTheButton) {
  // The shipped rig ticked by its dispatchers, with the zoom button a level's HUD adds.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  GameObject* rig = PlaceRigOnFloor(w);
  ASSERT_NE(rig, nullptr);
  GameObject* zoomButton = testing_support::Obj("ZoomButton").With<engine::touch::TouchButtonSprites>().Build();
  // The HUD has to know the button, since zooming recolours it through the HUD's reference.
  rig->transform()->Find("Canvas")->gameObject()->GetComponent<ButtonController>()->ZoomButtonObj = zoomButton;
  auto* sprites = zoomButton->GetComponent<engine::touch::TouchButtonSprites>();
  GameObject* body = rig->transform()->Find("FPS Player")->gameObject();
  auto* camera = rig->transform()->Find("Look Pivot/Main Camera")->gameObject()->GetComponent<engine::Camera>();
  auto* player = body->GetComponent<FPSPlayer>();
  auto* walker = body->GetComponent<FPSRigidBodyWalker>();
  auto* sights = body->GetComponent<Ironsights>();
  auto* dispatcher = body->GetComponent<OptimizeCodeForPlayer>();
  w.StepSeconds(2.5f);  // the weapon in hand once the level's switch waits are over
  WeaponBehavior& weapon = *PlayerWeapons::Instance->CurrentWeaponBehaviorComponent;
  ASSERT_TRUE(weapon.canZoom);
  // In toggle mode each press flips the zoom, so one press zooms in and the next zooms out.
  sights->zoomMode = Ironsights::zoomType::toggle;
  auto& input = w.world().GetSystem<engine::InputSystem>();
  auto zoomButtonDown = [&](bool down) { input.SetButton("Zoom", down); };

  input.SetButton("Forward", true);  // the player starts in run mode
  // Waits for the sprint to begin, at most 120 frames. Without a running sprint the later check
  // that zooming stops it would prove nothing.
  for (int i = 0; i < 120 && !walker->sprintActive; ++i) w.StepFrames(1);
  ASSERT_TRUE(walker->sprintActive);
  zoomButtonDown(true);
  // A single frame: the zoom, the dispatcher's flag, the crosshair, the sprint and the button
  // colour must all change on the frame of the press.
  w.StepFrames(1);
  EXPECT_TRUE(player->zoomed);
  EXPECT_TRUE(dispatcher->Zoom);
  EXPECT_FALSE(player->crosshairEnabled);
  EXPECT_FALSE(walker->sprintActive);
  EXPECT_EQ(sprites->neutralColor, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(camera->usePhysicalProperties);
  EXPECT_FLOAT_EQ(player->crosshairUiImage->color.a, 0);
  input.SetButton("Forward", false);

  // The button has to be seen up before it goes down again, or the second press would count as the
  // first still being held.
  zoomButtonDown(false);
  w.StepFrames(2);
  zoomButtonDown(true);
  w.StepFrames(1);
  EXPECT_FALSE(player->zoomed);
  EXPECT_FALSE(dispatcher->Zoom);
  EXPECT_TRUE(player->crosshairEnabled);
  EXPECT_EQ(sprites->neutralColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(camera->usePhysicalProperties);

  // A weapon that cannot zoom keeps the view out.
  zoomButtonDown(false);
  w.StepFrames(2);
  weapon.canZoom = false;
  // The view is zoomed out at this point, so in toggle mode this press would zoom in if the weapon
  // allowed it.
  zoomButtonDown(true);
  w.StepFrames(2);
  EXPECT_FALSE(player->zoomed);
}

TEST_F(PlayerActions, AmmoIsTakenOnSightAndTheTextShowsForTwoSeconds) {
  GameObject* ammo = Thing("Ammo", 1);
  // The component makes the ray treat the box as ammo, while the probe on the same object counts
  // the messages sent to it.
  ammo->AddComponent<AmmoPickup>();
  w.StepFrames(1);
  UseProbe* probe = ammo->GetComponent<UseProbe>();
  // One look sends both messages: the pick-up, with the player's body as its argument, and the
  // activation.
  EXPECT_EQ(probe->pickUps, 1);
  EXPECT_EQ(probe->activations, 1);
  EXPECT_EQ(probe->picker, r.body);
  EXPECT_TRUE(r.hud->PickUpText->activeSelf());
  EXPECT_EQ(r.hud->PickUpText->GetComponent<engine::Text>()->text, "Ammo Pickup");
  EXPECT_FLOAT_EQ(r.player->usePressTime, -8);
  EXPECT_TRUE(r.walker->cancelSprint);

  // The counting box doesn't remove itself as a real pick-up would. Left in view, it would be
  // taken again and the text's two seconds would start over.
  engine::DestroyImmediate(ammo);
  w.StepSeconds(1.9f);
  EXPECT_TRUE(r.hud->PickUpText->activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_FALSE(r.hud->PickUpText->activeSelf());
}

TEST_F(PlayerActions, TheFirstUsableComponentDecidesWhatTheLookDoes) {
  // Health before the objectives; the hack before planting; planting before healing.
  {
    // The box carries both a health pick-up and a hack; only the first in the order may react.
    // Each block destroys its box at once so that it can't stand in front of the next.
    GameObject* go = Thing("Health", 1);
    go->AddComponent<HealthPickup>();
    go->AddComponent<CountingHack>();
    w.StepFrames(1);
    EXPECT_EQ(go->GetComponent<UseProbe>()->pickUps, 1);
    EXPECT_EQ(go->GetComponent<CountingHack>()->calls, 0);
    EXPECT_EQ(r.hud->PickUpText->GetComponent<engine::Text>()->text, "Health Pickup");
    engine::DestroyImmediate(go);
  }
  {
    GameObject* go = Thing("Terminal", 1);
    auto* hack = go->AddComponent<CountingHack>();
    auto* plant = go->AddComponent<CountingPlant>();
    // Three frames and three calls: hacking goes on for as long as it is looked at, and the
    // planting component behind it gets none.
    w.StepFrames(3);
    EXPECT_EQ(hack->calls, 3);  // every frame while looked at
    EXPECT_EQ(plant->calls, 0);
    EXPECT_EQ(go->GetComponent<UseProbe>()->pickUps, 0);
    engine::DestroyImmediate(go);
  }
  {
    GameObject* go = Thing("Spot", 1);
    // Two filler children make the beam the third child, which is the one the HUD takes as its
    // bomb beam.
    testing_support::Obj("a").Build(go->transform());
    testing_support::Obj("b").Build(go->transform());
    GameObject* beam = testing_support::Obj("Beam").Build(go->transform());
    auto* plant = go->AddComponent<CountingPlant>();
    auto* heal = go->AddComponent<CountingHealing>();
    w.StepFrames(2);
    EXPECT_EQ(plant->calls, 2);
    EXPECT_EQ(heal->calls, 0);
    EXPECT_EQ(r.hud->BombBeemObj.get(), beam);
    engine::DestroyImmediate(go);
  }
  {
    GameObject* go = Thing("Hostage", 1);
    auto* heal = go->AddComponent<CountingHealing>();
    // With no hack or planting on the object, healing gets its turn, once per frame, and the plain
    // pick-up isn't sent as well.
    w.StepFrames(2);
    EXPECT_EQ(heal->calls, 2);
    EXPECT_EQ(go->GetComponent<UseProbe>()->pickUps, 0);
    engine::DestroyImmediate(go);
  }
  {
    GameObject* go = Thing("Crate", 1);  // usable, nothing known: used like a pick-up
    w.StepFrames(1);
    EXPECT_EQ(go->GetComponent<UseProbe>()->pickUps, 1);
    engine::DestroyImmediate(go);
  }
}

TEST(PlayerActionsShipped, TheWeaponPromptShowsOwnedOrPlainPanelWithTheWeaponName) {
  // The shipped rig's own prompt and slot table, a shipped weapon pick-up in sight; slot 6 holds
  // an owned MP 40.
  struct Case {
    int number;
    bool owned;
    const char* panel;
    int icon;
    const char* name;
  };
  // The number is the weapon's slot in the rig's table. The icon is the name of the child under
  // the shown panel: slot 6 is owned, so it must show "Owned/1" and no other icon.
  const std::vector<Case> cases = {
      {6, true, "Owned", 1, "MP 40"},
      {5, false, "Panel", 0, "K98"},
      {3, false, "Panel", 3, "LUGER"},
      {21, false, "Panel", 5, "TYPE 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Every case starts from its own preferences, world and rig, because taking a weapon changes
    // ownership and ammo.
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    GameObject* prompt = rig->transform()->Find("Canvas/WeaponPickUp")->gameObject();
    auto shown = [&](const std::string& path) {
      engine::Transform* t = prompt->transform()->Find(path);
      return t && t->gameObject()->activeSelf();
    };
    w.StepSeconds(2.5f);  // the weapon in hand once the level's switch waits are over
    PlayerWeapons& armoury = *PlayerWeapons::Instance;
    FPSPlayer& player = *FPSPlayer::Instance;
    ASSERT_EQ(player.WeaponPickUpObj.get(), prompt);
    WeaponBehavior& slot = *armoury.weaponOrder.at(c.number)->GetComponent<WeaponBehavior>();
    // Slot 6 is owned in every case, so the plain-panel cases also show that owning a different
    // weapon doesn't matter.
    armoury.weaponOrder.at(6)->GetComponent<WeaponBehavior>()->haveWeapon = true;
    // Confirms the rig's starting state matches the case before the prompt is judged by it.
    ASSERT_EQ(slot.haveWeapon, c.owned);
    // Empties the magazine, so that taking a weapon already carried shows up as ammo above zero.
    slot.ammo = 0;

    const engine::Transform& cam = *engine::Camera::main()->transform();
    GameObject* placed = engine::Instantiate(w.world().LoadPrefab("pickups/Weapon"),
                                             cam.position() + cam.forward() * 1.2f, engine::kIdentity);
    engine::Ref<GameObject> pickup = placed;
    // Set before the first frame, so the prompt never sees the prefab's own number.
    placed->GetComponentInChildren<WeaponPickup2>()->weaponNumber = c.number;
    w.StepFrames(2);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(shown("Owned"), c.owned);
    EXPECT_EQ(shown("Panel"), !c.owned);
    // Checks all six icons, so one left on beside the right one is caught too.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(shown(std::string(c.panel) + "/" + std::to_string(i)), i == c.icon) << i;
    }
    EXPECT_EQ(prompt->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>()->text, c.name);
    EXPECT_TRUE(pickup) << "the prompt, not a pick-up";

    // Weapons aren't taken on sight like ammo; this button call is what takes them.
    player.PickupWeaponButton();
    if (c.owned) {
      EXPECT_GT(slot.ammo, 0) << "taken: a carried weapon gains a magazine";
    } else {
      EXPECT_TRUE(slot.haveWeapon) << "taken";
    }
    EXPECT_FALSE(prompt->activeSelf());
    // The pick-up is checked only after a second, as it need not vanish at the moment it is taken,
    // while the prompt does.
    w.StepSeconds(1);
    EXPECT_FALSE(pickup);

    // Looking away hides the prompt.
    GameObject* again = engine::Instantiate(w.world().LoadPrefab("pickups/Weapon"),
                                            cam.position() + cam.forward() * 1.2f, engine::kIdentity);
    w.StepFrames(2);
    EXPECT_TRUE(prompt->activeSelf());
    // Removing the pick-up leaves the ray with nothing to see, which has the same effect as
    // turning away.
    engine::DestroyImmediate(again);
    w.StepFrames(2);
    EXPECT_FALSE(prompt->activeSelf());
  }
}

TEST_F(PlayerActions, PlainObjectsHideThePromptsAndFriendlyNpcsAreCommandedOnAPress) {
  // Partly filled beforehand, so that the reset to 0 can be seen; the prompt is switched on below
  // for the same reason.
  r.hud->PlantingBombBar->GetComponent<engine::Image>()->SetFillAmount(0.6f);
  GameObject* npc = Thing("Ally", 1, "Untagged", 13);
  auto* brain = npc->AddComponent<CountingNpc>();
  // Faction 1 together with followOnUse makes him one who takes commands; further down the same
  // brain in faction 2 takes none.
  brain->factionNum = 1;
  brain->followOnUse = true;
  r.prompt->SetActive(true);
  w.StepFrames(1);
  EXPECT_FALSE(r.prompt->activeSelf());
  EXPECT_FALSE(r.hud->PlantingBombBar->activeSelf());
  EXPECT_FLOAT_EQ(r.hud->PlantingBombBar->GetComponent<engine::Image>()->fillAmount(), 0);
  EXPECT_FALSE(r.hud->BombBeemObj->activeSelf());
  EXPECT_EQ(brain->calls, 0);  // not without a press
  EXPECT_EQ(r.player->AIComponent.get(), brain);

  r.input->useHold = true;
  // Holding the button counts as one press. It takes a frame with the button up before a second
  // press can command again.
  w.StepFrames(3);
  EXPECT_EQ(brain->calls, 1);  // once per press
  r.input->useHold = false;
  w.StepFrames(1);
  r.input->useHold = true;
  w.StepFrames(1);
  EXPECT_EQ(brain->calls, 2);

  // A hit box of an NPC commands its brain; an enemy is never commanded.
  engine::DestroyImmediate(npc);
  r.input->useHold = false;
  // The brain sits on an object of its own, so the ray can reach it only through the hit box's
  // AIComponent.
  auto* other = testing_support::Obj("Brain").With<CountingNpc>().Build()->GetComponent<CountingNpc>();
  other->factionNum = 1;
  other->followOnUse = true;
  GameObject* part = Thing("Arm", 1, "Untagged", 13);
  part->AddComponent<LocationDamage>()->AIComponent = other;
  // A frame with the button up, so that the following press is a new one.
  w.StepFrames(1);
  r.input->useHold = true;
  w.StepFrames(1);
  EXPECT_EQ(other->calls, 1);
  EXPECT_EQ(r.player->AIComponent.get(), other);
  // Only the faction changes: the part, the brain and a fresh press are as before, so the count
  // staying at 1 comes from the faction alone.
  other->factionNum = 2;
  r.input->useHold = false;
  w.StepFrames(1);
  r.input->useHold = true;
  w.StepFrames(1);
  EXPECT_EQ(other->calls, 1);
}

TEST_F(PlayerActions, AUsePressOnTheGroundSendsTheFollowersThere) {
  // At 10 m the box is far beyond the reach for items, yet a press still finds it as a place to
  // send followers.
  GameObject* ground = Thing("Ground", 10, "Untagged", 0);
  r.input->useHold = true;
  w.StepFrames(1);
  // No registry yet: nothing to order, and nothing breaks.
  EXPECT_EQ(r.player->moveCommandedTime, 0);

  auto* registry = r.body->AddComponent<CountingRegistry>();
  r.player->NPCRegistryComponent = registry;
  // The button is still held from the first attempt, so it has to be released for a frame before
  // it can order anything.
  r.input->useHold = false;
  w.StepFrames(1);
  r.input->useHold = true;
  w.StepFrames(1);
  ASSERT_EQ(registry->orders.size(), 1u);
  // The order goes to the point where the ray meets the box, its near face at z = 10, not to its
  // centre at 10.5.
  EXPECT_NEAR(registry->orders[0].z, 10, 1e-3f);
  EXPECT_FLOAT_EQ(r.player->moveCommandedTime, engine::Time::time);
  (void)ground;
}

TEST_F(PlayerActions, RunButtonTogglesRunMode) {
  auto* image = testing_support::Obj("Run").With<engine::Image>().Build()->GetComponent<engine::Image>();
  // The test owns both sprites and gives the HUD only their pointers, so they have to live until
  // the last check.
  auto run = std::make_unique<engine::Sprite>("run");
  auto walk = std::make_unique<engine::Sprite>("walk");
  r.hud->RunButtonObj = image;
  r.hud->RunTexture = run.get();
  r.hud->WalkTexture = walk.get();
  EXPECT_TRUE(r.input->sprintHold);  // run mode on from the start
  r.player->RunOrWalk();
  EXPECT_FALSE(r.input->sprintHold);
  // The button shows what the next press would switch to: the run picture while walking, the walk
  // picture while in run mode.
  EXPECT_EQ(image->sprite.get(), run.get());
  r.player->RunOrWalk();
  EXPECT_TRUE(r.input->sprintHold);
  EXPECT_EQ(image->sprite.get(), walk.get());
}

TEST_F(PlayerActions, TheRunButtonCompletesTheTutorialsWalkStepAndMovesThePlayer) {
  GameObject* tutorialObj = testing_support::Obj("Tutorial").With<TutorialHandling>().Build();
  auto* tutorial = tutorialObj->GetComponent<TutorialHandling>();
  // Thirteen steps, so that indices 11 and 12, which the walk step uses, both exist.
  for (int i = 0; i < 13; ++i) tutorial->TutorialObjs.emplace_back(testing_support::Obj("Step").Build());
  tutorial->TutorialObjs.at(11)->AddComponent<engine::Button>();
  GameObject* button = testing_support::Obj("Fire Button").Build();
  tutorial->AllButtons.emplace_back(button);
  w.StepFrames(1);
  // Switched on after the tutorial's first frame, so that finding it off below is the work of the
  // run button.
  button->SetActive(true);
  // Marks the walk step as the one waiting; finishing it clears this flag and sets
  // DogAttackButton.
  tutorial->WalkRun = true;
  GameObject* marker = testing_support::Obj("Dog Position").At({5, 0, 5}).Build();
  r.mover->movePos = marker->transform();

  r.player->RunOrWalk();
  EXPECT_FALSE(tutorial->WalkRun);
  EXPECT_TRUE(tutorial->DogAttackButton);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(tutorial->TutorialObjs.at(12)->activeSelf());
  GameObject* hint = tutorial->TutorialObjs.at(11).get();
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(hint->GetComponent<engine::Button>()->interactable);
  // White with an alpha of 0: the hint's button is made invisible as well as not clickable.
  EXPECT_EQ(hint->GetComponent<engine::Button>()->colors.normalColor, (engine::Color{1, 1, 1, 0}));
  EXPECT_TRUE(r.mover->MovePlayer1);
  EXPECT_FALSE(r.input->sprintHold);  // run mode still toggles
  // The run button only raises the teleport request. The mover serves it on the next frame and
  // puts the player at the marker's x of 5.
  w.StepFrames(1);
  EXPECT_NEAR(r.body->transform()->position().x, 5, 1e-4f);
}

TEST_F(PlayerActions, TheCrosshairGoesWhereTheWeaponPointsWhileAimingFreely) {
  engine::RectTransform* cross = r.player->crosshairUiRect.get();
  ASSERT_NE(cross, nullptr);
  w.StepFrames(1);
  EXPECT_EQ(cross->anchorMin, (engine::Vector2{0.5f, 0.5f}));

  r.look->dzAiming = true;
  // Tilted to the right only: 0.2 sideways for each metre ahead meets the wall's face, 5 m away,
  // about 1 m right of centre. So the anchor moves in x and stays at one half in y.
  r.weapon->weaponLookDirection = engine::Normalized({0.2f, 0, 1});
  testing_support::Obj("Wall").At({0, 1.9f, 5.5f})
      .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {20, 5, 1}; }).Build();
  w.StepFrames(1);
  EXPECT_GT(cross->anchorMin.x, 0.55f);
  EXPECT_NEAR(cross->anchorMin.y, 0.5f, 1e-3f);
  // Both anchors move together, so the crosshair shifts without being stretched, and the hit
  // marker goes along with it.
  EXPECT_EQ(cross->anchorMax, cross->anchorMin);
  EXPECT_EQ(r.player->hitmarkerUiRect->anchorMin, cross->anchorMin);

  // Nothing in the way: the point far along the weapon pivot's aim.
  WeaponPivot* pivot = r.weapons->GetComponent<WeaponPivot>();
  pivot->childTransform = r.weapons->transform();
  r.player->WeaponPivotComponent = pivot;
  // Straight up from the camera the ray passes in front of the wall and hits nothing. The
  // crosshair then follows the weapon pivot, which points ahead, and so returns to the centre.
  r.weapon->weaponLookDirection = {0, 1, 0};
  r.weapon->origin = r.camera->transform()->position();
  w.StepFrames(1);
  EXPECT_NEAR(cross->anchorMin.x, 0.5f, 1e-3f);
  EXPECT_NEAR(cross->anchorMin.y, 0.5f, 1e-3f);

  r.weapon->unarmed = true;  // unarmed: the centre
  // The origin is moved far to the side, so a crosshair still worked out from the weapon would
  // have no reason to land exactly in the centre.
  r.weapon->origin = {50, 0, 0};
  w.StepFrames(1);
  EXPECT_EQ(cross->anchorMin, (engine::Vector2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace game
