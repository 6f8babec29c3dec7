// WeaponEffects::ImpactEffects: what one hit means, from the tag, name, layer and components of
// the collider it struck. The soldier cases are in SoldierHits.cpp.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/AlertAround.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/missions/CameraCount.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/PointCollision.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/OilDrum.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/SoldierHits.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;
using hits::Need;
using W = WeaponEffects;

// Yes and No set rotateParticle for the hit, while Keep leaves the value an earlier hit put there.
enum class Aim { Yes, No, Keep };

// What a surface tag selects. Null members keep the previous hit's choice.
struct Surface {
  std::string_view tag;
  // The effect and sound pools are pointers to members, so the constexpr table names fields of
  // WeaponEffects and their contents are read from the live object at each hit.
  W::GameObjectRef W::*impact;
  Aim aim;
  W::Clips W::*ranged;
  W::Clips W::*melee;
};

constexpr Surface kSurfaces[] = {
    {"Stone", &W::stoneImpact, Aim::Yes, &W::stoneImpactSounds, &W::stoneImpactSoundsMelee},
    {"Dirt", &W::dirtImpact, Aim::Yes, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee},
    {"Metal", &W::metalImpact, Aim::Yes, &W::metalImpactSounds, &W::metalImpactSoundsMelee},
    {"Water", &W::waterImpact, Aim::No, &W::waterImpactSounds, &W::waterImpactSounds},
    {"Wood", &W::woodImpact, Aim::Yes, &W::woodImpactSounds, &W::woodImpactSoundsMelee},
    {"Flesh", &W::fleshImpact, Aim::Keep, &W::fleshImpactSounds, &W::fleshImpactSoundsMelee},
    {"Glass", &W::glassImpact, Aim::No, &W::glassImpactSounds, &W::glassImpactSounds},
    {"Usable", nullptr, Aim::Keep, nullptr, nullptr},
};
// Kept out of the table so that the lookup returns it only after every row has failed. It borrows
// the metal effect but turns rotateParticle off, unlike the Metal row.
constexpr Surface kOtherSurface{"", &W::metalImpact, Aim::No, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee};

// The match is exact and case-sensitive. Both possible results have static storage, so the caller
// may hold the reference for the whole hit.
const Surface& SurfaceOf(const std::string& tag) {
  for (const Surface& s : kSurfaces) {
    if (s.tag == tag) return s;
  }
  return kOtherSurface;
}

// Writes the choice into fields of fx that outlive the hit. A Usable hit straight after a Wood hit
// therefore shows the wood effect and plays the wood clip chosen before.
void ApplySurface(W& fx, const Surface& surface, bool meleeAttack) {
  if (surface.impact) {
    fx.impactObj = fx.*surface.impact;
    // Blood can be switched off: flesh then shows no effect, but still sounds.
    if (surface.tag == "Flesh" && engine::PlayerPrefs::GetInt("Blood") == 0) fx.impactObj = nullptr;
  }
  if (surface.aim != Aim::Keep) fx.rotateParticle = surface.aim == Aim::Yes;
  W::Clips W::*clips = meleeAttack ? surface.melee : surface.ranged;
  if (!clips) return;
  const W::Clips& pool = fx.*clips;
  // An empty pool, or one whose first slot is null, leaves hitSound as it was. The empty test must
  // come first, because front() on an empty vector is undefined.
  if (pool.empty() || !pool.front()) return;
  // A pool of 4 clips passes 0 and 4, so the index stays valid only because Range excludes its
  // integer upper bound.
  fx.hitSound = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}


// A lit drum makes the enemies near the player's weapons call their allies.
void LightDrum(W& fx, OilDrum& drum, bool player, CharacterStats* playerStats) {
  // The drum is lit before the player check, so it burns even when there is no player to betray.
  // The search for soldiers is centred on the weapon effects' own transform, not on the drum.
  drum.OilDrumOnFire();
  const auto nearby = engine::Physics::OverlapSphere(fx.transform()->position(), 10);
  if (!player) return;
  for (const auto& col : nearby) {
    if (!col) continue;
    GameObject* obj = col->gameObject();
    auto* allies = obj->GetComponent<AlliesBehavior>();
    auto* ai = obj->GetComponent<EnemyAI>();
    if (allies && ai && !ai->PlayerSoldier) allies->AlertEveryoneInsideRangeTowardsPlayer(20, playerStats);
  }
}

// For a flesh hit, obj can be the soldier owning the struck body part instead of the collider's
// object. Models without Tanker set are ignored.
void ObjectiveModelHit(GameObject& obj) {
  auto* model = obj.GetComponent<ModelDestroy>();
  if (!model || !model->Tanker) return;
  if (CameraCount* counter = CameraCount::Instance.get()) counter->CountDown();
  model->DestroyModel();
  // An objective with an audio source just has it disabled; PointCollision is told, and moves to
  // the next objective, only for a model that has none.
  if (auto* source = obj.GetComponent<engine::AudioSource>()) {
    source->SetEnabled(false);
  } else if (PointCollision* point = PointCollision::Instance.get()) {
    point->MainFunctionality(&obj);
    point->NextObjAfterTimeBomb();
  }
}

void ShowImpact(W& fx, const Vector3& hitPoint, const Vector3& rayNormal) {
  if (!fx.impactObj) return;
  // A Gun or MachineGunner_EnemiesManager instance lets the effect show even in slow motion or
  // with no PlayerWeapons; otherwise PlayerWeapons must exist and be out of slow motion.
  PlayerWeapons* armoury = PlayerWeapons::Instance.get();
  // No impact effect during the player's action slow motion.
  const bool shows = (armoury && !armoury->ActionSlowMotion) || Gun::Instance || MachineGunner_EnemiesManager::Instance;
  if (!shows) return;
  GameObject& effect = *fx.impactObj;
  effect.SetActive(true);
  effect.transform()->SetPosition(hitPoint);
  // The effect object itself is moved, not copied, so a later hit on the same surface type moves
  // it again. Direct children alone are searched for particle systems, and partSys ends on the
  // last one found.
  const std::vector<engine::Transform*> children = effect.transform()->children();
  for (engine::Transform* child : children) {
    auto* system = child->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!system) continue;
    fx.partSys = system;
    fx.EmitRotatedParticle(system, rayNormal);
  }
}

// The order of the tests decides: a semi-automatic weapon firing 8 pellets gets 0.2, not 1.0,
// because the pellet count is checked before semiAuto. With no weapon to ask, the volume of the
// previous hit stands.
void ChooseVolume(W& fx, bool player, bool NpcAttack) {
  if (!player && !MachineGunner_EnemiesManager::Instance) {
    fx.hitVolumeAmt = 1.0f;
    return;
  }
  WeaponBehavior* weapon = fx.WeaponBehaviorComponent.get();
  if (!weapon) return;
  if (NpcAttack || !player || weapon->meleeActive) {
    fx.hitVolumeAmt = 1.0f;
  } else if (weapon->projectileCount >= 2) {
    fx.hitVolumeAmt = 0.2f;  // one of a shotgun's pellets
  } else if (weapon->semiAuto) {
    fx.hitVolumeAmt = 1.0f;
  } else {
    fx.hitVolumeAmt = 0.8f;
  }
}

}  // namespace

// Returns true when the whole chain ran. A standard exception part way is logged and gives false,
// but alerts, damage or fields already changed are not rolled back, and the sound, being last, is
// not played.
bool WeaponEffects::ImpactEffects(engine::Collider* hitcol, engine::Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                                  engine::Vector3 rayNormal) {
  try {
    GameObject& obj = *Need(hitcol, "collider hit").gameObject();
    FPSPlayer* player = FPSPlayer::Instance.get();
    CharacterStats* playerStats = player ? player->GetComponent<CharacterStats>() : nullptr;

    // Refreshed at each hit because the player may have switched weapons, and ChooseVolume reads
    // the pellet count and firing mode from it.
    if (player && PlayerWeaponsComponent) {
      WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    }
    if (player) {
      // Soldiers not yet alerted chase the player; turrets turn to the player's weapons.
      AlertAround(player->transform()->position(), 30, playerStats, transform());
      AlertAround(hitPoint, 100, playerStats, transform());
    }

    const Surface& surface = SurfaceOf(obj.tag);
    // Must precede ShowImpact and PlayClipAt, which read the effect and clip stored here.
    ApplySurface(*this, surface, meleeAttack);
    GameObject* bodyPartSoldier = nullptr;
    if (surface.tag == "Metal") {
      auto* drum = obj.GetComponent<OilDrum>();
      if (drum && drum->NoSlowMoo) LightDrum(*this, *drum, player, playerStats);
    } else if (surface.tag == "Flesh") {
      if (PlayerWeapons* armoury = PlayerWeapons::Instance.get()) armoury->HitCursorEffect = true;
      bodyPartSoldier = ResolveSoldierHit({*this, obj, player != nullptr, playerStats});
    }

    // Falls back to the struck object when the hit was not on flesh or no soldier was resolved.
    ObjectiveModelHit(bodyPartSoldier ? *bodyPartSoldier : obj);
    ShowImpact(*this, hitPoint, rayNormal);
    ChooseVolume(*this, player != nullptr, NpcAttack);
    PlayAudioAtPos::PlayClipAt(hitSound, hitPoint, hitVolumeAmt, 1, 1, 3, 500);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("ImpactEffects stopped: ") + e.what());
    return false;
  }
}

}  // namespace game
