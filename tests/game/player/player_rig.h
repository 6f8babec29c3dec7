#pragma once
// A small player rig for the camera, look and player-action tests: the body with its input,
// walker and sights, the look pivot with the camera and the weapons under it, the HUD pieces
// the player touches, and the level manager that points at the camera. A driver stands in for
// the player dispatchers and calls only the components under test, in the dispatchers' order,
// so the walker's and the input's fields are the test's to set. A real first dispatcher is there
// too, switched off, for the zoom flag it shares. It serves the tables of one component whose
// inputs are those fields; what crosses components runs on the shipped rig (placed_rig.h).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/packages/touch_controls/TouchButtonSprites.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPivot.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game::testing_rig {

using engine::GameObject;
using testing_support::Obj;

// Calls what the two player dispatchers would call for the rig, and nothing else.
class RigDriver : public engine::Behaviour {
 public:
  bool tickPlayer = true;
  void Start() override {
    look->Init();
    mover->Init();
    rig->Init();
    player->Init();
  }
  void Update() override {
    look->Tick();
    mover->Tick();
    rig->Tick();
    if (tickPlayer) player->Tick();
  }
  void LateUpdate() override {
    if (tickPlayer) player->LateTick();
  }
  engine::Ref<SmoothMouseLook> look;
  engine::Ref<MovePlayerAndCamera> mover;
  engine::Ref<CameraControl> rig;
  engine::Ref<FPSPlayer> player;
};

struct Rig {
  GameObject* level = nullptr;
  GameObject* body = nullptr;
  GameObject* pivot = nullptr;
  GameObject* camera = nullptr;
  GameObject* weapons = nullptr;
  GameObject* prompt = nullptr;
  RigDriver* driver = nullptr;
  OptimizeCodeForPlayer* dispatcher = nullptr;
  FPSPlayer* player = nullptr;
  InputControl* input = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  Ironsights* sights = nullptr;
  SmoothMouseLook* look = nullptr;
  CamAndWeapAnims* anims = nullptr;
  CameraControl* rigControl = nullptr;
  MovePlayerAndCamera* mover = nullptr;
  PlayerWeapons* armoury = nullptr;
  WeaponBehavior* weapon = nullptr;
  ButtonController* hud = nullptr;
};

// Builds the rig with the body at `bodyPosition`; the first frame runs the Inits.
inline Rig BuildRig(engine::Vector3 bodyPosition = {0, 1, 0}) {
  Rig r;
  r.level = Obj("Level").With<TempGameManager>().Build();
  r.body = Obj("FPS Player").Tag("Player").Layer(11).At(bodyPosition)
               .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
               .With<engine::CapsuleCollider>()
               .With<FPSPlayer>()
               .With<InputControl>()
               .With<FPSRigidBodyWalker>()
               .With<Ironsights>()
               .With<MovePlayerAndCamera>()
               .Build();
  r.pivot = Obj("Look Pivot").At(bodyPosition + engine::Vector3{0, 0.9f, 0})
                .With<SmoothMouseLook>()
                .With<CamAndWeapAnims>()
                .Children({Obj("Main Camera").Tag("MainCamera").With<engine::Camera>().With<CameraControl>().Children(
                    {Obj("Weapons").With<PlayerWeapons>().With<GunSway>().With<WeaponPivot>().Children(
                        {Obj("M1911").With<WeaponBehavior>()})})})
                .Build();
  GameObject* canvas =
      Obj("Canvas").Layer(5)
          .With<ButtonController>()
          .Children({Obj("PickUpText").With<engine::Text>(),
                     Obj("PlantingBombBar").With<engine::Image>(),
                     Obj("BombBeem"),
                     Obj("ZoomButton").With<engine::touch::TouchButtonSprites>(),
                     Obj("Crosshair").With<engine::Image>().With<engine::RectTransform>(),
                     Obj("Hitmarker").With<engine::Image>().With<engine::RectTransform>(),
                     Obj("WeaponPickUp").Children({
                         Obj("Panel").Children({Obj("0"), Obj("1"), Obj("2"), Obj("3"), Obj("4"), Obj("5")}),
                         Obj("Name").With<engine::Text>(),
                         Obj("Spare"),
                         Obj("Owned").Children({Obj("0"), Obj("1"), Obj("2"), Obj("3"), Obj("4"), Obj("5")})})})
          .Build();

  r.camera = r.pivot->transform()->Find("Main Camera")->gameObject();
  r.weapons = r.camera->transform()->Find("Weapons")->gameObject();
  r.prompt = canvas->transform()->Find("WeaponPickUp")->gameObject();
  r.player = r.body->GetComponent<FPSPlayer>();
  r.input = r.body->GetComponent<InputControl>();
  r.walker = r.body->GetComponent<FPSRigidBodyWalker>();
  r.sights = r.body->GetComponent<Ironsights>();
  r.mover = r.body->GetComponent<MovePlayerAndCamera>();
  r.look = r.pivot->GetComponent<SmoothMouseLook>();
  r.anims = r.pivot->GetComponent<CamAndWeapAnims>();
  r.rigControl = r.camera->GetComponent<CameraControl>();
  r.armoury = r.weapons->GetComponent<PlayerWeapons>();
  r.weapon = r.weapons->transform()->Find("M1911")->gameObject()->GetComponent<WeaponBehavior>();
  r.hud = canvas->GetComponent<ButtonController>();

  TempGameManager* manager = r.level->GetComponent<TempGameManager>();
  manager->CamObj = r.camera;
  manager->Control = r.body;
  r.rigControl->playerObj = r.body;
  r.rigControl->weaponObj = r.weapons;
  r.armoury->CurrentWeaponBehaviorComponent = r.weapon;
  r.walker->capsule = r.body->GetComponent<engine::CapsuleCollider>();
  r.player->crosshairUiObj = canvas->transform()->Find("Crosshair")->gameObject();
  r.player->hitmarkerUiObj = canvas->transform()->Find("Hitmarker")->gameObject();
  r.player->WeaponPickUpObj = r.prompt;
  r.hud->PickUpText = canvas->transform()->Find("PickUpText")->gameObject();
  r.hud->PlantingBombBar = canvas->transform()->Find("PlantingBombBar")->gameObject();
  r.hud->BombBeemObj = canvas->transform()->Find("BombBeem")->gameObject();
  r.hud->ZoomButtonObj = canvas->transform()->Find("ZoomButton")->gameObject();

  // Its own frame calls stay off: the driver calls what the test needs.
  r.dispatcher = r.level->AddComponent<OptimizeCodeForPlayer>();
  r.dispatcher->SetEnabled(false);
  OptimizeCodeForPlayer::instance = r.dispatcher;

  r.driver = r.level->AddComponent<RigDriver>();
  r.driver->look = r.look;
  r.driver->mover = r.mover;
  r.driver->rig = r.rigControl;
  r.driver->player = r.player;
  return r;
}

}  // namespace game::testing_rig
