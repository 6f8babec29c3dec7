#pragma once
// A small touch-controller rig on a floor: the controller object with its character controller,
// body turn, weapons and footstep source, the camera (with its recoil) and the head and weapon
// animators under it, a one-shot source, the health text and pain image, and a dead-body
// template standing aside. Built inactive, wired, then switched on, as a scene load would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

inline engine::BoxCollider* StaticBox(const std::string& name, const Vector3& position, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<engine::BoxCollider>()->size = size;
  engine::Physics::SyncTransforms();
  return go->GetComponent<engine::BoxCollider>();
}

struct TouchRig {
  explicit TouchRig(const Vector3& at = {0, 0, 0}) {
    StaticBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
    body = GameObject::Create("Body");
    body->transform()->SetPosition({50, 0, 50});

    root = GameObject::Create("Controller");
    root->layer = 11;
    root->SetActive(false);
    root->transform()->SetPosition(at);
    character = root->AddComponent<engine::CharacterController>();
    character->center = {0, 1, 0};
    rotate = root->AddComponent<playerrotate>();
    weapons = root->AddComponent<weaponselector>();
    steps = root->AddComponent<engine::AudioSource>();
    steps->playOnAwake = false;

    camera = Child("Main Camera", {0, 1.75f, 0});
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    recoil = camera->AddComponent<camerarotate>();
    GameObject* head = Child("Head", {0, 1.7f, 0});
    head->AddComponent<engine::Animator>();
    GameObject* weaponRoot = Child("Weapons", {0, 1.5f, 0.3f});
    weaponRoot->AddComponent<engine::Animator>();
    gun = GameObject::Create("Gun");
    gun->transform()->SetParent(weaponRoot->transform(), false);
    weapons->weapons.push_back(gun);
    GameObject* voiceObject = Child("Voice", {0, 1.7f, 0});
    voice = voiceObject->AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    health = Child("Health", {0, 0, 0})->AddComponent<engine::Text>();
    pain = Child("Pain", {0, 0, 0})->AddComponent<engine::RawImage>();
    rotate->mycamera = camera->transform();

    pc = root->AddComponent<playercontroller>();
    pc->mycamera = camera->transform();
    pc->recoilCamera = camera->transform();
    pc->weaponroot = weaponRoot->transform();
    pc->head = head->transform();
    pc->healthtext = health;
    pc->painflashtexture = pain;
    pc->myAudioSource = steps;
    pc->myAudioSource2 = voice;
    pc->Deadplayer = body->transform();
    pc->mask = ~((1 << 11) | (1 << 2));
    pc->walkloop = Clip("walk");
    pc->runloop = Clip("run");
    pc->crouchloop = Clip("crouch");
    pc->climbloop = Clip("climb");
    pc->jumpclip = Clip("jump");
    pc->landclip = Clip("land");
    for (const char* name : {"hurt0", "hurt1", "hurt2"}) pc->hurtsounds.push_back(Clip(name));
    root->SetActive(true);
  }

  GameObject* Child(const std::string& name, const Vector3& local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
  }
  engine::AudioClip* Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 0.6f));
    return clips.back().get();
  }
  engine::InputSystem& In() { return engine::World::Current()->GetSystem<engine::InputSystem>(); }
  Vector3 Feet() const { return root->transform()->position(); }

  GameObject* root = nullptr;
  GameObject* body = nullptr;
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
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace game::touch_rig
