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
#include "engine/anim/Animator.h"
#include "engine/scene/Time.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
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

// A level holding the rig, with animators on the camera and every slot. Start() carries the given
// slots, puts one in hand and runs the level on; the test ticks the armoury itself (Tick()), as the
// second player dispatcher would, or steps frames with RunTicking().
struct ArmouryLevel {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  ArmouryRig r;

  explicit ArmouryLevel(int slotCount = 22) {
    w.world().CreateScene("1");
    r = BuildArmoury(slotCount);
    r.camera->AddComponent<engine::Animator>();
    for (GameObject* s : r.slots) s->AddComponent<engine::Animator>();
    r.walker->canRun = false;  // the walker is not ticked: it stands
    w.StepFrames(1);
  }

  // Level time after which the switch waits and animates (2 s) is passed by default.
  void Start(const std::vector<int>& carried, int inHand, float levelTime = 2.1f) {
    for (int slot : carried) r.Slot(slot)->haveWeapon = true;
    r.armoury->firstWeapon = inHand;
    r.armoury->Init();
    while (engine::Time::timeSinceLevelLoad <= levelTime) w.StepFrames(1);
  }

  InputControl& input() { return *r.body->GetComponent<InputControl>(); }
  engine::Animator& Animator(int slot) { return *r.slots.at(slot)->GetComponent<engine::Animator>(); }
  engine::Animator& CameraAnimator() { return *r.camera->GetComponent<engine::Animator>(); }

  void Tick() { r.armoury->Tick(); }
  // One tick with an input flag held, released afterwards.
  void Press(bool InputControl::*flag) {
    input().*flag = true;
    Tick();
    input().*flag = false;
  }
  // Frames of the level with the armoury ticked after each.
  void RunTicking(float seconds) {
    const int frames = static_cast<int>(seconds / w.dt() + 0.5f);
    for (int i = 0; i < frames; ++i) {
      w.StepFrames(1);
      Tick();
    }
  }
};

}  // namespace game::testing_armoury
