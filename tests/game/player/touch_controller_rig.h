/*
 * Builds a playable scene around the touch controller: the TouchRig constructor opens a new scene,
 * lays the floor, places an instance of the prefab and looks up its parts by child path, so those
 * paths have to match the prefab. Tests then push input through In() and read the handles. A
 * current world has to exist first. The handles are plain pointers into the scene and own nothing,
 * so they are of no use once the player is destroyed.
 */
#pragma once
// The shipped touch controller (player/TouchController) placed on a wide floor of a fresh level,
// named as the controller scene names it, with handles on the parts the tests read.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/player/weaponselector.h"
#include "support/TestWorld.h"

namespace game::touch_rig {

using engine::GameObject;
using engine::Vector3;

// The position is the middle of the box, so the floor at -0.5 with height 1 has its top at 0.
// Syncing at once lets a physics query see the new box before the next step, as a head-room test
// right after the call may need.
inline engine::BoxCollider* StaticBox(const std::string& name, const Vector3& position, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<engine::BoxCollider>()->size = size;
  engine::Physics::SyncTransforms();
  return go->GetComponent<engine::BoxCollider>();
}

struct TouchRig {
  // Needs a world whose content is the source tree's (a TestWorld before any Write* call).
  explicit TouchRig(const Vector3& at = {0, 0, 0}) {
    engine::World::Current()->CreateScene("Controller");
    StaticBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
    GameObject* blueprint = engine::World::Current()->LoadPrefab("player/TouchController");
    if (!blueprint) {
      // Fatal gtest assertions do not compile in a constructor; this records the failure, and the
      // return leaves the handles null.
      ADD_FAILURE() << "player/TouchController does not load";
      return;
    }
    root = engine::Instantiate(blueprint, at, engine::kIdentity);
    // Replaces the instance's default name, the prefab's with (Clone) added; the death test looks
    // the player up by this one.
    root->SetName("Touch Controller");
    character = root->GetComponent<engine::CharacterController>();
    rotate = root->GetComponent<playerrotate>();
    weapons = root->GetComponent<weaponselector>();
    steps = root->GetComponent<engine::AudioSource>();
    pc = root->GetComponent<playercontroller>();
    camera = root->transform()->Find("Main Camera")->gameObject();
    recoil = camera->GetComponent<camerarotate>();
    gun = camera->transform()->Find("Weapon Root/Pistol")->gameObject();
    voice = root->transform()->Find("Head")->gameObject()->GetComponent<engine::AudioSource>();
    health = root->transform()->Find("Canvas/Health")->gameObject()->GetComponent<engine::Text>();
    pain = root->transform()->Find("Canvas/Pain Flash")->gameObject()->GetComponent<engine::RawImage>();
  }

  engine::InputSystem& In() { return engine::World::Current()->GetSystem<engine::InputSystem>(); }
  Vector3 Feet() const { return root->transform()->position(); }
  // Plays of any of the controller's hurt clips on its voice.
  int HurtPlays() const {
    int n = 0;
    // Counted by clip name, so two list entries of one name would count the same plays twice.
    for (const auto& clip : pc->hurtsounds) n += voice->PlayCount(clip->GetName());
    return n;
  }

  GameObject* root = nullptr;
  GameObject* camera = nullptr;
  GameObject* gun = nullptr;
  engine::CharacterController* character = nullptr;
  playerrotate* rotate = nullptr;
  weaponselector* weapons = nullptr;
  camerarotate* recoil = nullptr;
  engine::AudioSource* steps = nullptr;
  engine::AudioSource* voice = nullptr;
  engine::Text* health = nullptr;
  engine::RawImage* pain = nullptr;
  playercontroller* pc = nullptr;
};

}  // namespace game::touch_rig
