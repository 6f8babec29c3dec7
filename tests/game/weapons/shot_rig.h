#pragma once
// A weapon in the player's hands for the reload and shot tests: the player rig with the weapon's
// links wired as its set-up leaves them, three sources on the weapon holder, a recorder of the
// hits handed to the hit resolution, the HUD's ammunition hints and refill buttons, and a driver
// that ticks the weapon as the player dispatcher does. The walker's and the input's fields are
// the test's to set; nothing ticks them.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "game/player/player_rig.h"
#include "game/weapons/WeaponEffects.h"

namespace game::testing_rig {

// Every hit the weapon hands on, with what the hit resolution was told.
struct RecordingEffects : WeaponEffects {
  struct Impact {
    std::string object;
    engine::Vector3 point;
    bool meleeAttack;
  };
  std::vector<Impact> impacts;
  int marks = 0;
  bool ImpactEffects(engine::Collider* hitcol, engine::Vector3 hitPoint, bool /*NpcAttack*/, bool meleeAttack,
                     engine::Vector3 /*rayNormal*/) override {
    impacts.push_back({hitcol ? hitcol->GetName() : std::string(), hitPoint, meleeAttack});
    return true;
  }
  void BulletMarks(const engine::RaycastHit& /*hit*/, bool /*meleeAttack*/) override { ++marks; }
};

// Ticks the weapon in hand after the rig's driver has run, as the player dispatcher does.
class WeaponDriver : public engine::Behaviour {
 public:
  engine::Ref<WeaponBehavior> weapon;
  void Update() override {
    if (weapon && weapon->gameObject()->activeInHierarchy()) weapon->Tick();
  }
  void LateUpdate() override {
    if (weapon && weapon->gameObject()->activeInHierarchy()) weapon->LateTick();
  }
};

struct ShotRig : Rig {
  RecordingEffects* effects = nullptr;
  engine::AudioSource* otherfx = nullptr;
  GameObject* watchAdd = nullptr;
  GameObject* earnGrenade = nullptr;
  GameObject* earnHealth = nullptr;
  GameObject* understandEarn = nullptr;
  GameObject* understandChange = nullptr;
  GameObject* handEarn = nullptr;
  GameObject* handChange = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;

  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 0.3f));
    return clips.back().get();
  }
};

// The weapon is named `weaponName`. A reload starts only once the level has run for 2 s.
inline ShotRig BuildShotRig(const std::string& weaponName = "M1911") {
  ShotRig r;
  static_cast<Rig&>(r) = BuildRig();
  r.driver->tickPlayer = false;
  WeaponBehavior& w = *r.weapon;
  w.gameObject()->SetName(weaponName);
  w.AddressableWeapon = true;  // the rig wires the weapon; no delayed set-up

  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 3; ++i) {
    auto* s = r.weapons->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    sources.push_back(s);
  }
  r.otherfx = sources[1];
  r.effects = r.weapons->AddComponent<RecordingEffects>();

  GameObject* canvas = r.hud->gameObject();
  auto hint = [&](const char* name) { return Obj(name).Inactive().Build(canvas->transform()); };
  r.watchAdd = hint("WatchAddButton");
  r.earnGrenade = Obj("EarnGrenadeButton").Build(canvas->transform());
  r.earnHealth = Obj("EarnHealthButton").Build(canvas->transform());
  r.understandEarn = hint("UnderstandingEarnBullets");
  r.understandChange = hint("UnderstandingChangeGun");
  r.handEarn = hint("HandEarnBullets");
  r.handChange = hint("HandChangeGun");
  r.hud->WatchAddButtonObj = r.watchAdd;
  r.hud->EarnGrenadeButtonObj = r.earnGrenade;
  r.hud->EarnHealthButtonObj = r.earnHealth;
  r.hud->UnderstandingEarnBullets = r.understandEarn;
  r.hud->UnderstandingChangeGun = r.understandChange;
  r.hud->Hand_EarnBullets = r.handEarn;
  r.hud->Hand_ChangeGun = r.handChange;
  r.hud->EarnBullets_ButtonShow = true;
  GameObject* ammoBar = Obj("Ammo").With<engine::Slider>().Build(canvas->transform());
  r.hud->AmmoObj = ammoBar;
  r.hud->RemainingBullets = Obj("Remaining").With<engine::Text>().Build(canvas->transform())->GetComponent<engine::Text>();
  r.hud->CurrentBullets = Obj("Current").With<engine::Text>().Build(canvas->transform())->GetComponent<engine::Text>();

  // The links the weapon's set-up takes from the camera rig and the player.
  w.myTransform = w.transform();
  w.mainCamTransform = r.camera->transform();
  w.playerObj = r.body;
  w.weaponObj = r.weapons;
  w.CameraControlComponent = r.rigControl;
  w.FPSPlayerComponent = r.player;
  w.FPSWalkerComponent = r.walker;
  w.IronsightsComponent = r.sights;
  w.PlayerWeaponsComponent = r.armoury;
  w.InputComponent = r.input;
  w.MouseLookComponent = r.look;
  w.WeaponEffectsComponent = r.effects;
  w.capsule = r.body->GetComponent<engine::CapsuleCollider>();
  for (auto* s : sources) w.aSources.emplace_back(s);
  w.firefx = sources[0];
  w.otherfx = sources[1];
  w.autoFireAsource1 = sources[0];
  w.autoFireAsource2 = sources[2];
  w.bulletMask = engine::Physics::DefaultRaycastLayers & ~(1 << 11);
  w.liquidMask = w.bulletMask & ~(1 << 18);
  w.noammoSnd = r.Clip("noammo");
  w.reloadSnd = r.Clip("reload");
  w.reloadLastSnd = r.Clip("reloadLast");
  w.meleeSnd = r.Clip("melee");

  auto* weaponDriver = r.level->AddComponent<WeaponDriver>();
  weaponDriver->weapon = r.weapon;
  return r;
}

// A static box of 1 m at `position` on `layer`, as a target.
inline GameObject* Target(const std::string& name, engine::Vector3 position, int layer = 0,
                          const std::string& tag = "Untagged") {
  GameObject* box = Obj(name).Layer(layer).Tag(tag).At(position).With<engine::BoxCollider>().Build();
  engine::Physics::SyncTransforms();
  return box;
}

}  // namespace game::testing_rig
