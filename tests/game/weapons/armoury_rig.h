#pragma once
// A level with the player body, its camera and the weapons object under it, holding a slot table
// of plain weapons (slot 0 is "Frag Grenade", the others "Slot N") and the frag grenade as the
// first of the grenades. The test calls the armoury's dispatcher ticks itself.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game::testing_armoury {

using engine::GameObject;
using testing_support::Obj;

struct ArmouryRig {
  GameObject* level = nullptr;
  GameObject* body = nullptr;
  GameObject* camera = nullptr;
  GameObject* weapons = nullptr;
  TempGameManager* manager = nullptr;
  FPSPlayer* player = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  CameraControl* rigControl = nullptr;
  PlayerWeapons* armoury = nullptr;
  std::vector<GameObject*> slots;

  WeaponBehavior* Slot(int i) const { return slots.at(i)->GetComponent<WeaponBehavior>(); }
  // Slots whose object is active.
  std::vector<int> ActiveSlots() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
      if (slots[i]->activeSelf()) out.push_back(i);
    return out;
  }
};

inline std::string SlotName(int i) { return i == 0 ? "Frag Grenade" : "Slot " + std::to_string(i); }

// Builds the rig in the active scene; `slotCount` slots (the game's table has at least 22).
inline ArmouryRig BuildArmoury(int slotCount = 22) {
  ArmouryRig r;
  r.level = Obj("Level").With<TempGameManager>().Build();
  r.body = Obj("FPS Player").Tag("Player").Layer(11).At({0, 1, 0})
               .With<FPSPlayer>()
               .With<InputControl>()
               .With<FPSRigidBodyWalker>()
               .With<Ironsights>()
               .Build();
  std::vector<Obj> slotObjs;
  for (int i = 0; i < slotCount; ++i) slotObjs.push_back(Obj(SlotName(i)).With<WeaponBehavior>());
  GameObject* pivot = Obj("Look Pivot").At({0, 1.9f, 0})
                          .Children({Obj("Main Camera").Tag("MainCamera").With<engine::Camera>().With<CameraControl>()})
                          .Build();
  r.camera = pivot->transform()->Find("Main Camera")->gameObject();
  r.weapons = Obj("Weapons").With<PlayerWeapons>().Children(slotObjs).Build(r.camera->transform());
  r.manager = r.level->GetComponent<TempGameManager>();
  r.player = r.body->GetComponent<FPSPlayer>();
  r.walker = r.body->GetComponent<FPSRigidBodyWalker>();
  r.rigControl = r.camera->GetComponent<CameraControl>();
  r.armoury = r.weapons->GetComponent<PlayerWeapons>();
  for (int i = 0; i < slotCount; ++i) r.slots.push_back(r.weapons->transform()->GetChild(i)->gameObject());

  r.manager->CamObj = r.camera;
  r.manager->Control = r.body;
  r.rigControl->playerObj = r.body;
  r.rigControl->weaponObj = r.weapons;
  for (GameObject* s : r.slots) r.armoury->weaponOrder.push_back(s);
  r.armoury->grenadeOrder.push_back(r.slots.at(0));
  return r;
}

}  // namespace game::testing_armoury
