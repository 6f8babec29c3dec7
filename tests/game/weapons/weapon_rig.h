/*
 * Builds the least surroundings in which one WeaponBehavior can run and hands back direct pointers
 * to its parts. BuildRig creates the level, the body and the camera as separate trees, collects
 * their components and then connects them by hand, all before the first frame. From then on
 * WeaponDriver carries each frame from the input to the weapons, through the list held by the
 * shared OptimizeCodeForPlayer instance. A test needs a current world before it calls BuildRig,
 * and must keep the returned Rig for as long as it steps that world.
 */
#pragma once
// A small weapon rig: the level manager and HUD, the player body (input, walker, sights), the
// camera with its rig and animator, and the weapon holder with its three audio sources and the
// armoury, holding one weapon with a mesh and animators. A driver stands in for the player
// dispatcher: it reads the input, then ticks the weapons that registered with the dispatcher
// (skipping inactive ones), and late-ticks them; the walker's fields are the test's to set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/AmmoText.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game::weapon_rig {

using engine::GameObject;
using testing_support::Obj;

// Ticks what the player dispatcher ticks for weapons: the input first, then every registered
// weapon whose object is active.
class WeaponDriver : public engine::Behaviour {
 public:
  engine::Ref<InputControl> input;
  // `input` must be set before the first frame, since it is used here without a check. BuildRig
  // assigns it right after adding the driver.
  void Start() override { input->Init(); }
  void Update() override {
    // The input goes first so that the weapons react to a button in the same frame in which it
    // changes.
    input->Tick();
    for (auto& w : Dispatcher().weaponBehaviour) {
      // An entry can be empty once its weapon is destroyed, hence the check before its object is
      // asked whether it is active.
      if (w && w->gameObject()->activeInHierarchy()) w->Tick();
    }
  }
  // The late tick runs after the updates of the frame, so it sees the state that the weapons'
  // ticks left behind.
  void LateUpdate() override {
    for (auto& w : Dispatcher().weaponBehaviour) {
      if (w && w->gameObject()->activeInHierarchy()) w->LateTick();
    }
  }
  static OptimizeCodeForPlayer& Dispatcher() { return *OptimizeCodeForPlayer::instance; }
};

// The plain pointers own nothing: the objects belong to the world and the pointers are of no use
// after it is gone. The clips make a Rig movable but not copyable.
struct Rig {
  GameObject* level = nullptr;
  GameObject* body = nullptr;
  GameObject* camera = nullptr;
  GameObject* holder = nullptr;
  GameObject* gun = nullptr;
  GameObject* mesh = nullptr;
  FPSPlayer* player = nullptr;
  InputControl* input = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  Ironsights* sights = nullptr;
  CameraControl* cameraRig = nullptr;
  PlayerWeapons* armoury = nullptr;
  WeaponBehavior* weapon = nullptr;
  ButtonController* hud = nullptr;
  engine::Animator* gunAnimator = nullptr;   // the weapon object's own
  engine::Animator* meshAnimator = nullptr;  // the weapon mesh's
  engine::Animator* cameraAnimator = nullptr;
  engine::AudioSource* firefx = nullptr;
  engine::AudioSource* otherfx = nullptr;
  engine::Slider* ammoSlider = nullptr;
  AmmoText* ammoText = nullptr;
  // The rig owns the clips, and they live on the heap so that the pointers given to the weapon
  // stay valid when the Rig is returned by value. Tests ask for plays by these names, as in
  // PlayCount("melee").
  std::unique_ptr<engine::AudioClip> fireSnd = std::make_unique<engine::AudioClip>("fire", 0.4f);
  std::unique_ptr<engine::AudioClip> noammoSnd = std::make_unique<engine::AudioClip>("noammo", 0.2f);
  std::unique_ptr<engine::AudioClip> readySnd = std::make_unique<engine::AudioClip>("ready", 0.3f);
  std::unique_ptr<engine::AudioClip> pullSnd = std::make_unique<engine::AudioClip>("pull", 0.3f);
  std::unique_ptr<engine::AudioClip> meleeSnd = std::make_unique<engine::AudioClip>("melee", 0.3f);

  // The world is looked up on each call, so the helpers act on whichever world is current.
  engine::InputSystem& In() { return engine::World::Current()->GetSystem<engine::InputSystem>(); }
  // The button keeps its state until the next call, so a test that wants a tap has to release it
  // itself.
  void HoldFire(bool down) { In().SetButton("Fire", down); }
  // Counts the fire animations started on the mesh, which tells gun shots apart from melee swings.
  int Shots() const { return meshAnimator->TriggerCount("Fire"); }
};

// Builds the rig with a weapon named `weaponName`; `setup` sets the weapon's editor values before
// the first frame. The weapon initialises itself 0.2 s after its first frame (step the world).
inline Rig BuildRig(const std::string& weaponName = "M1911", const std::function<void(WeaponBehavior&)>& setup = {}) {
  Rig r;
  // The dispatcher is there for its list of weapons only. It is disabled so that its own updates
  // do not run beside those of WeaponDriver.
  r.level = Obj("Level")
                .With<TempGameManager>()
                .With<OptimizeCodeForPlayer>([](OptimizeCodeForPlayer& d) { d.SetEnabled(false); })
                .With<ButtonController>()
                .Children({Obj("Ammo").Children({Obj("Slider").With<engine::Slider>()}),
                           Obj("Remaining").With<engine::Text>(), Obj("Current").With<engine::Text>(),
                           Obj("Grenades").With<engine::Text>(), Obj("AmmoText").With<AmmoText>(),
                           Obj("AmmoTextShadow").With<AmmoText>()})
                .Build();
  // The body is kinematic, so gravity does not pull it down although the rig has no floor.
  r.body = Obj("FPS Player").Tag("Player").Layer(11).At({0, 1, 0})
               .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
               .With<engine::CapsuleCollider>()
               .With<FPSPlayer>()
               .With<InputControl>()
               .With<FPSRigidBodyWalker>()
               .With<Ironsights>()
               .Build();
  // The number and order of the audio sources matter, because they are told apart by position
  // further down.
  r.camera = Obj("Main Camera").Tag("MainCamera").At({0, 1.9f, 0})
                 .With<engine::Camera>()
                 .With<CameraControl>()
                 .With<engine::Animator>()
                 .Children({Obj("Weapons")
                                .With<PlayerWeapons>()
                                .With<engine::AudioSource>()
                                .With<engine::AudioSource>()
                                .With<engine::AudioSource>()
                                .Children({Obj(weaponName)
                                               .With<engine::Animator>()
                                               .With<WeaponBehavior>()
                                               .Children({Obj("Mesh").With<engine::Animator>()})})})
                 .Build();
  r.holder = r.camera->transform()->Find("Weapons")->gameObject();
  r.gun = r.holder->transform()->Find(weaponName)->gameObject();
  r.mesh = r.gun->transform()->Find("Mesh")->gameObject();
  r.player = r.body->GetComponent<FPSPlayer>();
  r.input = r.body->GetComponent<InputControl>();
  r.walker = r.body->GetComponent<FPSRigidBodyWalker>();
  r.sights = r.body->GetComponent<Ironsights>();
  r.cameraRig = r.camera->GetComponent<CameraControl>();
  r.armoury = r.holder->GetComponent<PlayerWeapons>();
  r.weapon = r.gun->GetComponent<WeaponBehavior>();
  r.hud = r.level->GetComponent<ButtonController>();
  r.gunAnimator = r.gun->GetComponent<engine::Animator>();
  r.meshAnimator = r.mesh->GetComponent<engine::Animator>();
  r.cameraAnimator = r.camera->GetComponent<engine::Animator>();
  // The first source plays the shots and the melee swing, the second one other sounds such as the
  // pull. `at` throws if a source is missing, where plain indexing would read past the end.
  auto sources = r.holder->GetComponents<engine::AudioSource>();
  r.firefx = sources.at(0);
  r.otherfx = sources.at(1);
  r.ammoSlider = r.level->transform()->Find("Ammo/Slider")->gameObject()->GetComponent<engine::Slider>();
  r.ammoText = r.level->transform()->Find("AmmoText")->gameObject()->GetComponent<AmmoText>();

  auto* manager = r.level->GetComponent<TempGameManager>();
  manager->CamObj = r.camera;
  manager->Control = r.body;
  // The instance is static and outlives a world, so each rig has to point it at its own
  // dispatcher. Tests that build a new world per case would otherwise reach into the previous one.
  OptimizeCodeForPlayer::instance = r.level->GetComponent<OptimizeCodeForPlayer>();
  r.cameraRig->playerObj = r.body;
  r.cameraRig->weaponObj = r.holder;
  r.player->FPSWalkerComponent = r.walker;
  r.player->IronsightsComponent = r.sights;
  r.player->PlayerWeaponsComponent = r.armoury;
  r.player->InputComponent = r.input;
  r.player->ammoUiObj = r.ammoText->gameObject();
  r.player->ammoUiObjShadow = r.level->transform()->Find("AmmoTextShadow")->gameObject();
  r.hud->AmmoObj = r.level->transform()->Find("Ammo")->gameObject();
  r.hud->RemainingBullets = r.level->transform()->Find("Remaining")->gameObject()->GetComponent<engine::Text>();
  r.hud->CurrentBullets = r.level->transform()->Find("Current")->gameObject()->GetComponent<engine::Text>();
  r.hud->GernadeText = r.level->transform()->Find("Grenades")->gameObject()->GetComponent<engine::Text>();
  // The maximum is set far above the ammo counts used in the tests, so that they fit on the
  // slider.
  r.ammoSlider->SetMaxValue(1000);

  WeaponBehavior& w = *r.weapon;
  w.weaponMesh = r.mesh;
  w.playerWeapons = r.armoury;
  w.fireSnd = r.fireSnd.get();
  w.noammoSnd = r.noammoSnd.get();
  w.readySnd = r.readySnd.get();
  w.pullSnd = r.pullSnd.get();
  w.meleeSnd = r.meleeSnd.get();
  // The magazine is filled before `setup` runs, so a test can still empty it.
  w.bulletsLeft = 30;
  // `setup` comes after the rig's own values and so has the last word on each of them, but it runs
  // before the weapon's first frame and cannot rely on anything the weapon sets up for itself.
  if (setup) setup(w);

  // The driver is added once everything it reaches is connected: the input it starts, and the
  // dispatcher whose list it walks.
  r.level->AddComponent<WeaponDriver>()->input = r.input;
  return r;
}

}  // namespace game::weapon_rig
