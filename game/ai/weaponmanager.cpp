/*
 * Shows one weapon model at a time and passes its hand targets to the IK handler and its effects
 * to the attack behaviour. Init gathers the muzzles, copies the chosen record into
 * availableWeapons and switches to it; a switch hides the old model, hands over the new record and
 * shows its objects. Records are copied between Weapons, availableWeapons and currentWeapon, so a
 * change to one copy, ammo counts included, does not reach the others.
 */
#include "game/ai/weaponmanager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/IKHandler.h"

namespace game::AI {

namespace {

// Passes over an empty reference, so a weapon without a model or an ikHolder can still be switched
// to.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

void weaponmanager::Init() {
  ikHandler = GetComponentInParent<IKHandler>();
  // A soldier that holds no weapon leaves with just ikHandler looked up; nothing is hidden, added
  // or switched.
  if (!HoldWeapon) return;
  if (transform()->childCount() == 0) {
    engine::Log::Error("AI.weaponmanager on \"" + GetName() + "\": no weapon holder (a first child)");
    return;
  }
  weaponHolder = transform()->GetChild(0);
  if (IKHandler* ik = ikHandler.get()) ik->weaponHolder = weaponHolder;
  attBehaviour = GetComponentInParent<AttackBehavior>();
  // The records are values: the chosen one is taken once its muzzles are gathered.
  CloseAllWeapons();
  if (weaponIndex < 0 || weaponIndex >= static_cast<int>(Weapons.size())) {
    engine::Log::Error("AI.weaponmanager on \"" + GetName() + "\": weaponIndex " + std::to_string(weaponIndex) +
                       " names none of its " + std::to_string(Weapons.size()) + " weapons");
    return;
  }
  // From here weaponIndex changes its meaning, from a place in Weapons to one in availableWeapons.
  // With weaponIndex 2 and an empty availableWeapons, the record lands at 0, SwitchWeapon(2) finds
  // 2 past the end, shows entry 0 and sets weaponIndex to 0.
  availableWeapons.push_back(Weapons[static_cast<std::size_t>(weaponIndex)]);
  SwitchWeapon(weaponIndex);
}

// Works on the records in Weapons alone: copies already in availableWeapons or currentWeapon keep
// their old muzzle lists, and currentWeapon stays set although its model may now be hidden.
void weaponmanager::CloseAllWeapons() {
  for (WeaponReferences& w : Weapons) {
    engine::GameObject* model = w.weaponModel.get();
    // A record without a model is left as it is, its ikHolder and muzzle list included.
    if (!model) continue;
    // Emptied first, so that a second call does not list the same particle systems twice.
    w.muzzle.clear();
    for (engine::ParticleSystem* p : model->GetComponentsInChildren<engine::ParticleSystem>(true)) w.muzzle.push_back(p);
    model->SetActive(false);
    Show(w.ikHolder, false);
  }
}

// Does nothing before the first switch. It leaves currentWeapon set, and both callers overwrite it
// afterwards.
void weaponmanager::HideCurrent() {
  if (!currentWeapon) return;
  Show(currentWeapon->weaponModel, false);
  Show(currentWeapon->ikHolder, false);
}

// Either receiver may be missing and is then skipped. The targets are assigned even when null, so
// none of the previous weapon's targets stays in the handler.
void weaponmanager::HandOver(const WeaponReferences& w) {
  if (IKHandler* ik = ikHandler.get()) {
    ik->rightHandIkTarget = w.rightHandTarget;
    ik->rightHandIKRotation = w.rightHandRotation;
    ik->leftHandIkTarget = w.leftHandTarget;
    ik->overrideLookTarget = w.lookTarget;
    ik->leftElbowTarget = w.leftElbowTarget;
    ik->rightElbowTarget = w.rightElbowTarget;
    ik->LHIK_dis_notAiming = w.dis_LHIK_notAiming;
    // Drops the left hand's weight at once for a weapon with this flag; for other weapons the
    // weight is left as it stands.
    if (w.dis_LHIK_notAiming) ik->leftHandIKweight = 0;
  }
  if (AttackBehavior* attack = attBehaviour.get()) {
    attack->modelAnim = w.modelAnimator;
    attack->muzzleFire = w.muzzle;
    // The audio source is shared by the weapons, so its clip is replaced at each switch; a weapon
    // without a sound leaves it with a null clip.
    if (engine::AudioSource* source = attack->audioSource.get()) source->clip = w.weaponStats.shootSound;
  }
}

void weaponmanager::SwitchWeapon(int desiredIndex) {
  // Must come before the range check, whose fallback to entry 0 needs at least one entry.
  if (availableWeapons.empty()) {
    engine::Log::Error("AI.weaponmanager on \"" + GetName() + "\": no available weapon to switch to");
    return;
  }
  // Past either end means the first weapon.
  if (desiredIndex < 0 || desiredIndex >= static_cast<int>(availableWeapons.size())) {
    desiredIndex = 0;
    weaponIndex = 0;
  }
  // Hiding comes before showing because the new weapon may be the current one: in the other order
  // its model would end up hidden.
  HideCurrent();
  const WeaponReferences w = availableWeapons[static_cast<std::size_t>(desiredIndex)];
  HandOver(w);
  weaponIndex = desiredIndex;
  Show(w.weaponModel, true);
  Show(w.ikHolder, true);
  currentWeapon = w;
}

// Takes a record from anywhere, without adding it to availableWeapons. weaponIndex keeps its
// value, so after this call it need not name the weapon shown.
void weaponmanager::SwitchWeaponWithTargetWeapon(const WeaponReferences& targetWeapon) {
  const WeaponReferences w = targetWeapon;  // the record may be one of ours
  HideCurrent();
  HandOver(w);
  Show(w.weaponModel, true);
  Show(w.ikHolder, true);
  currentWeapon = w;
}

const WeaponReferences* weaponmanager::ReturnWeaponWithID(const std::string& weaponID) const {
  // Walks from the back, so with the ids "a", "b", "a" a search for "a" gives the third record.
  // The pointer goes into Weapons itself and is invalid once that vector reallocates.
  for (auto it = Weapons.rbegin(); it != Weapons.rend(); ++it)
    if (it->weaponId == weaponID) return &*it;
  return nullptr;
}

KESTREL_DESCRIBE_NAMED(WeaponStats, "AI.WeaponStats", "") {
  t.Field("curBullets", &WeaponStats::curBullets);
  t.Field("maxBullets", &WeaponStats::maxBullets);
  t.Field("fireRate", &WeaponStats::fireRate);
  t.Field("shootSound", &WeaponStats::shootSound);
}

KESTREL_DESCRIBE_NAMED(WeaponReferences, "AI.WeaponReferences", "") {
  using W = WeaponReferences;
  t.Field("weaponId", &W::weaponId);
  t.Field("weaponModel", &W::weaponModel);
  t.Field("modelAnimator", &W::modelAnimator);
  t.Field("ikHolder", &W::ikHolder);
  t.Field("rightHandTarget", &W::rightHandTarget);
  t.Field("rightHandRotation", &W::rightHandRotation);
  t.Field("leftHandTarget", &W::leftHandTarget);
  t.Field("lookTarget", &W::lookTarget);
  t.Field("muzzle", &W::muzzle);
  t.Field("weaponStats", &W::weaponStats);
  t.Field("rightElbowTarget", &W::rightElbowTarget);
  t.Field("leftElbowTarget", &W::leftElbowTarget);
  t.Field("dis_LHIK_notAiming", &W::dis_LHIK_notAiming);
  t.Field("carryingAmmo", &W::carryingAmmo);
  t.Field("maxAmmo", &W::maxAmmo);
}

// currentWeapon has no entry here, as a switch sets it at run time. SwitchWeaponWithTargetWeapon
// and the two Return methods are not registered either, so they cannot be called by name.
KESTREL_COMPONENT_AS(weaponmanager, "AI.weaponmanager", Behaviour) {
  t.Field("maxWeapons", &weaponmanager::maxWeapons);
  t.Field("availableWeapons", &weaponmanager::availableWeapons);
  t.Field("weaponIndex", &weaponmanager::weaponIndex);
  t.Field("Weapons", &weaponmanager::Weapons);
  t.Field("ikHandler", &weaponmanager::ikHandler);
  t.Field("attBehaviour", &weaponmanager::attBehaviour);
  t.Field("weaponHolder", &weaponmanager::weaponHolder);
  t.Field("HoldWeapon", &weaponmanager::HoldWeapon);
  t.Method("Init", &weaponmanager::Init);
  t.Method("CloseAllWeapons", &weaponmanager::CloseAllWeapons);
  t.Method("SwitchWeapon", &weaponmanager::SwitchWeapon);
}

}  // namespace game::AI
