#pragma once
// A small view-model rig: the player body (player, input, walker, sights), the look pivot with
// the level camera and an optional weapon camera, and beside it the weapons container (sway and
// armoury) with the weapon pivot, its tilting child and one weapon. A driver stands in for the
// player dispatchers: it initialises the sights, the sway and the pivot in their order and ticks
// the pivot, then the sights, then the sway every frame. The walker's, the input's and the
// player's fields are the test's to set; nothing else runs.
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPivot.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game::view_model_rig {

using engine::GameObject;
using testing_support::Obj;

class ViewModelDriver : public engine::Behaviour {
 public:
  void Start() override {
    sights->Init();
    sway->Init();
    pivot->Init();
  }
  void Update() override {
    pivot->Tick();
    sights->Tick();
    sway->Tick();
  }
  engine::Ref<Ironsights> sights;
  engine::Ref<GunSway> sway;
  engine::Ref<WeaponPivot> pivot;
};

struct Rig {
  GameObject* body = nullptr;
  GameObject* lookPivot = nullptr;
  GameObject* camera = nullptr;
  GameObject* weaponCamera = nullptr;
  GameObject* weapons = nullptr;
  GameObject* pivotObj = nullptr;
  GameObject* pivotChild = nullptr;
  GameObject* gun = nullptr;
  FPSPlayer* player = nullptr;
  InputControl* input = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  Ironsights* sights = nullptr;
  SmoothMouseLook* look = nullptr;
  CamAndWeapAnims* anims = nullptr;
  engine::Animator* bob = nullptr;
  engine::Camera* levelCamera = nullptr;
  PlayerWeapons* armoury = nullptr;
  GunSway* sway = nullptr;
  WeaponPivot* weaponPivot = nullptr;
  engine::Animator* pivotAnimator = nullptr;
  WeaponBehavior* weapon = nullptr;
  std::unique_ptr<engine::AudioClip> upSnd = std::make_unique<engine::AudioClip>("sights up", 0.2f);
  std::unique_ptr<engine::AudioClip> downSnd = std::make_unique<engine::AudioClip>("sights down", 0.2f);

  engine::AudioSource& Source() const { return *sights->aSource; }
  int Plays(const engine::AudioClip& clip) const { return Source().PlayCount(clip.GetName()); }
};

// Builds the rig; the first frame runs the Inits. The weapon is ready and aimable at once
// (no switch, no last-round reload pending) and stands in slot 1.
inline Rig BuildRig() {
  Rig r;
  GameObject* level = Obj("Level").With<TempGameManager>().Build();
  r.body = Obj("FPS Player").At({0, 1, 0})
               .With<FPSPlayer>()
               .With<InputControl>()
               .With<FPSRigidBodyWalker>()
               .With<Ironsights>()
               .Build();
  r.lookPivot = Obj("Look Pivot").At({0, 1.9f, 0})
                    .With<SmoothMouseLook>()
                    .With<CamAndWeapAnims>()
                    .With<engine::Animator>()
                    .Children({Obj("Main Camera").With<engine::Camera>().With<CameraControl>(),
                               Obj("Weapon Camera").With<engine::Camera>()})
                    .Build();
  r.weapons = Obj("Weapons").At({0, 1.9f, 0})
                  .With<PlayerWeapons>()
                  .With<GunSway>()
                  .Children({Obj("Weapon Pivot")
                                 .With<WeaponPivot>()
                                 .With<engine::Animator>()
                                 .Children({Obj("Pivot Child").Children(
                                     {Obj("M1911").With<WeaponBehavior>([](WeaponBehavior& w) {
                                       w.AddressableWeapon = true;  // no self-initialisation
                                     })})})})
                  .Build();
  GameObject* driver = Obj("Dispatcher").With<ViewModelDriver>().Build();

  r.camera = r.lookPivot->transform()->Find("Main Camera")->gameObject();
  r.weaponCamera = r.lookPivot->transform()->Find("Weapon Camera")->gameObject();
  r.pivotObj = r.weapons->transform()->Find("Weapon Pivot")->gameObject();
  r.pivotChild = r.pivotObj->transform()->Find("Pivot Child")->gameObject();
  r.gun = r.pivotChild->transform()->Find("M1911")->gameObject();
  r.player = r.body->GetComponent<FPSPlayer>();
  r.input = r.body->GetComponent<InputControl>();
  r.walker = r.body->GetComponent<FPSRigidBodyWalker>();
  r.sights = r.body->GetComponent<Ironsights>();
  r.look = r.lookPivot->GetComponent<SmoothMouseLook>();
  r.anims = r.lookPivot->GetComponent<CamAndWeapAnims>();
  r.bob = r.lookPivot->GetComponent<engine::Animator>();
  r.levelCamera = r.camera->GetComponent<engine::Camera>();
  r.armoury = r.weapons->GetComponent<PlayerWeapons>();
  r.sway = r.weapons->GetComponent<GunSway>();
  r.weaponPivot = r.pivotObj->GetComponent<WeaponPivot>();
  r.pivotAnimator = r.pivotObj->GetComponent<engine::Animator>();
  r.weapon = r.gun->GetComponent<WeaponBehavior>();

  // The rig's own controllers: the bob bools and the pivot's jump and landing triggers.
  r.bob->controller = engine::Assets::Load<engine::AnimatorController>("anim/PlayerViewBob");
  r.pivotAnimator->controller = engine::Assets::Load<engine::AnimatorController>("anim/WeaponPivot");

  level->GetComponent<TempGameManager>()->CamObj = r.camera;
  CameraControl& cameraRig = *r.camera->GetComponent<CameraControl>();
  cameraRig.playerObj = r.body;
  cameraRig.weaponObj = r.weapons;
  r.player->PlayerWeaponsComponent = r.armoury;
  r.player->IronsightsComponent = r.sights;
  r.player->WeaponPivotComponent = r.weaponPivot;
  r.player->WeaponBehaviorComponent = r.weapon;
  r.walker->SmoothMouseLookComponent = r.look;
  r.armoury->CurrentWeaponBehaviorComponent = r.weapon;
  r.armoury->currentWeapon = 1;
  r.armoury->switchTime = -10;
  r.weapon->reloadLastStartTime = -10;
  r.look->playerMovedTime = -10;
  r.sights->WeapCameraObj = r.weaponCamera;
  r.sights->gun = r.gun->transform();
  r.sights->gunObj = r.gun;
  r.sights->WeaponBehaviorComponent = r.weapon;
  r.sights->sightsUpSnd = r.upSnd.get();
  r.sights->sightsDownSnd = r.downSnd.get();

  auto* d = driver->GetComponent<ViewModelDriver>();
  d->sights = r.sights;
  d->sway = r.sway;
  d->pivot = r.weaponPivot;
  return r;
}

// The level's first 0.3 s, when the weapon's position is not written, are over.
inline void SettleLevel(testing_support::TestWorld& w) { w.StepSeconds(0.35f); }

}  // namespace game::view_model_rig
