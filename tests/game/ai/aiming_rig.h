#pragma once
// A soldier who can aim: the stats rig's soldier on a walkable floor, given a humanoid skeleton,
// a body controller with an IK layer, an attack behaviour with its shot source, and a weapon
// holder with rifle models (hand and elbow targets, an IK holder, a muzzle flash each). The test
// steps the character every frame as its soldier AI would.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/AttackBehavior.h"
#include "stats_rig.h"
#include "support/ObjectBuilder.h"

namespace aiming_rig {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

inline constexpr const char* kAimingBody = R"({
  "parameters": [
    { "name": "DisableIK", "type": "bool" }, { "name": "Reloading", "type": "bool" },
    { "name": "MeeleAttack", "type": "bool" }, { "name": "Stealth", "type": "bool" },
    { "name": "Aim", "type": "bool" }, { "name": "Alert", "type": "bool" },
    { "name": "Forward", "type": "float" }, { "name": "Stance", "type": "float" },
    { "name": "Shoot", "type": "trigger" } ],
  "layers": [ { "name": "Base Layer", "ikPass": true, "states": [ { "name": "Idle", "length": 1, "loop": true } ] } ] })";

// Steps the character every frame, as its soldier AI would.
class Stepper : public engine::Behaviour {
 public:
  void Update() override {
    if (stats) stats->Tick();
  }
  engine::Ref<game::CharacterStats> stats;
};

inline Obj Arm(const std::string& side, float x) {
  return Obj(side + "Shoulder").At({x * 0.1f, 0, 0}).Children({
      Obj(side + "UpperArm").At({x * 0.12f, 0, 0}).Children({
          Obj(side + "LowerArm").At({0, -0.3f, 0}).Children({Obj(side + "Hand").At({0, -0.27f, 0})})})});
}

inline Obj Leg(const std::string& side, float x) {
  return Obj(side + "UpperLeg").At({x * 0.1f, -0.05f, 0}).Children({
      Obj(side + "LowerLeg").At({0, -0.42f, 0}).Children({Obj(side + "Foot").At({0, -0.42f, 0})})});
}

// A rifle model: its muzzle flash and its IK holder with the four targets.
inline Obj Rifle(const std::string& name) {
  return Obj(name).At({0, 0, 0.3f}).Children({
      Obj("Muzzle").At({0, 0.03f, 0.6f}).With<engine::ParticleSystem>(),
      Obj("IK").Children({Obj("RightHand").At({0, -0.05f, -0.1f}), Obj("LeftHand").At({-0.02f, -0.05f, 0.12f}),
                          Obj("RightElbow").At({0.25f, -0.3f, -0.3f}), Obj("LeftElbow").At({-0.3f, -0.3f, 0})})});
}

struct AimingSoldier {
  ai_rig::Soldier s;
  game::AttackBehavior* attack = nullptr;
  engine::AudioSource* shotSource = nullptr;
  std::vector<GameObject*> rifles;  // the models in the holder, in order
};

class AimingWorld {
 public:
  AimingWorld() {
    rig.w.WriteFile("anim/SoldierBody.controller.json", kAimingBody);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
    GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
    for (const char* name : {"kar98_shot", "garand_shot", "mp40_shot", "mosin_shot"})
      clips.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
  }

  // A soldier at `at` facing +Z with `rifles` weapon models in its weapon list, not yet set up.
  AimingSoldier Make(const std::string& name, Vector3 at, int rifles = 1) {
    AimingSoldier a;
    a.s = rig.Make(name, at);
    GameObject* root = a.s.root;
    Obj("Rig").Children({Obj("Hips").At({0, 0.95f, 0}).Children({
        Leg("Left", -1), Leg("Right", 1),
        Obj("Spine").At({0, 0.1f, 0}).Children({Obj("Chest").At({0, 0.12f, 0}).Children({
            Obj("UpperChest").At({0, 0.13f, 0}).Children({
                Arm("Left", -1), Arm("Right", 1),
                Obj("Neck").At({0, 0.2f, 0}).Children({Obj("Head").At({0, 0.15f, 0})})})})})})})
        .Build(root->transform());
    a.attack = root->AddComponent<game::AttackBehavior>();
    a.shotSource = root->AddComponent<engine::AudioSource>();
    a.attack->audioSource = a.shotSource;
    a.s.weapons->HoldWeapon = true;
    GameObject* holder = Obj("Weapon Holder").Build(a.s.weapons->transform());
    a.s.weapons->transform()->SetLocalPosition({0.15f, 1.35f, 0.1f});
    for (int i = 0; i < rifles; ++i) {
      GameObject* model = Rifle("Rifle " + std::to_string(i)).Build(holder->transform());
      a.rifles.push_back(model);
      game::AI::WeaponReferences w;
      w.weaponId = "rifle" + std::to_string(i);
      w.weaponModel = model;
      w.ikHolder = model->transform()->Find("IK")->gameObject();
      w.rightHandTarget = model->transform()->Find("IK/RightHand");
      w.rightHandRotation = w.rightHandTarget;
      w.leftHandTarget = model->transform()->Find("IK/LeftHand");
      w.rightElbowTarget = model->transform()->Find("IK/RightElbow");
      w.leftElbowTarget = model->transform()->Find("IK/LeftElbow");
      w.weaponStats.shootSound = clips.at(static_cast<std::size_t>(i) % clips.size()).get();
      a.s.weapons->Weapons.push_back(w);
    }
    return a;
  }

  // Sets the character up and steps it every frame from now on.
  void Start(AimingSoldier& a) {
    a.s.stats->Init();
    a.s.root->AddComponent<Stepper>()->stats = a.s.stats;
  }

  ai_rig::SoldierWorld rig;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace aiming_rig
