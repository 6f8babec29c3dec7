/*
 * Sets up the player's slot table and drives the action slow motion. Init turns two stored
 * selections into slots, marks those weapons carried, finds the player's components by way of the
 * camera object, numbers the table and starts SelectWeapon on the opening weapon. SlotWeapon is
 * the checked step from slot number to weapon that the set-up and the counting share. For slow
 * motion, ActiveSlowMotion stops time and raises ActionSlowMotion; while that flag is up,
 * ActionSlowMotionStep sets the time scale from CurvyPathEnd and CloseToHitTarget.
 */
#include "game/weapons/PlayerWeapons.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/net/AssetBundle.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;

engine::Ref<PlayerWeapons> PlayerWeapons::Instance;
bool PlayerWeapons::isSlowMoTrue = false;

// Both values belong to the class, not to an object, so a new PlayerWeapons does not clear them by
// being created; Init overwrites Instance but leaves isSlowMoTrue alone.
KESTREL_STATICS(PlayerWeapons) {
  PlayerWeapons::Instance = nullptr;
  PlayerWeapons::isSlowMoTrue = false;
}

// Each row reads asset, slot, local position, uniform scale, sleeve parent. The first row hangs
// its model under slot 8 and looks for the sleeve at child 1 of the model's child 2. The slots
// must agree with the order of weaponOrder, or a model lands on another weapon.
const std::vector<PlayerWeapons::ArmModel>& PlayerWeapons::ArmModels() {
  static const std::vector<ArmModel> rows = {
      {"arms@trenchgun", 8, {0.071f, -0.162f, -0.01f}, 1.0f, 2},
      {"arms@sten", 11, {0.0859f, -0.1611f, 0.0103f}, 1.0f, 2},
      {"arms@ppsh", 9, {0.0878f, -0.2074f, -0.0367f}, 0.7f, 2},
      {"arms@stg44", 10, {0.0841f, -0.206f, -0.0003f}, 0.7f, 2},
      {"arms@bar", 12, {0.068f, -0.1681f, 0.145f}, 1.0f, 3},
      {"arms@fg43", 13, {0.081604f, -0.1847f, 0.1849976f}, 1.0f, 3},
      {"arms@mg43", 14, {0.083f, -0.1793f, 0.048f}, 1.0f, 2},
      {"arms@dualcolts", 2, {0.027f, -0.1456f, 0.1179f}, 0.7f, 2},
      {"arms@luger", 3, {0, 0, 0}, 1.0f, 4},
  };
  return rows;
}

// Selections count from 1 and do not follow slot order: 3 gives slot 7 but 4 gives slot 6. A new
// entry has to raise the upper bound of 17 as well, or it can't be reached.
int PlayerWeapons::FirstWeaponSlot(int weaponSelectedIndex) {
  static const int slots[] = {4, 5, 7, 6, 8, 11, 9, 10, 12, 13, 14, 15, 17, 16, 18, 20, 21};
  if (weaponSelectedIndex < 1 || weaponSelectedIndex > 17) return -1;
  return slots[weaponSelectedIndex - 1];
}

// Shares no slot with the first table, so two valid selections can't name the same weapon.
// Selection 4 jumps to slot 19.
int PlayerWeapons::SecondWeaponSlot(int sWeaponSelectedIndex) {
  static const int slots[] = {1, 2, 3, 19};
  if (sWeaponSelectedIndex < 1 || sWeaponSelectedIndex > 4) return -1;
  return slots[sWeaponSelectedIndex - 1];
}

// A non-null result also proves that the slot is in range and its object is set, which lets
// PlaceArmModels index weaponOrder directly afterwards.
WeaponBehavior* PlayerWeapons::SlotWeapon(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  engine::GameObject* go = weaponOrder[slot].get();
  return go ? go->GetComponent<WeaponBehavior>() : nullptr;
}

engine::Animator* PlayerWeapons::SlotAnimator(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size()) || !weaponOrder[slot]) return nullptr;
  return weaponOrder[slot]->GetComponent<engine::Animator>();
}

// The order matters: selections are read before the opening weapon is chosen, weapons are numbered
// before the grenade's number is copied, and the backup's flags are cleared before the count.
void PlayerWeapons::Init() {
  Instance = this;
  // FPSPlayer::Instance has to be set by now, because Init does not come back to Cursor; with a
  // null Cursor the crosshair step does nothing.
  Cursor = FPSPlayer::Instance ? FPSPlayer::Instance->crosshairUiImage.get() : nullptr;

  if (LoadAddressables::Instance2 && AssetBundleSceneLoader::Instance &&
      engine::PlayerPrefs::GetInt("AssetBundleDownloaded") != 0)
    PlaceArmModels();

  Instance = this;

  // A slot beyond a short table is left alone.
  int first = FirstWeaponSlot(engine::PlayerPrefs::GetInt("WeaponSelectedIndex"));
  // Selection 0, for one, maps to -1 and so keeps the slot the field already had.
  if (first >= 0) firstWeapon = first;
  int second = SecondWeaponSlot(engine::PlayerPrefs::GetInt("SWeaponSelectedIndex"));
  if (second >= 0) secondWeapon = second;
  // Marking both as carried here is what lets the opening choice and the total below take them
  // into account.
  for (int slot : {secondWeapon, firstWeapon})
    if (WeaponBehavior* w = SlotWeapon(slot)) w->haveWeapon = true;

  myTransform = transform();
  // A chain of lookups in which each link needs the one before: camera object, its CameraControl,
  // the player object, then the player's components. If CameraControl is missing, playerObj keeps
  // its earlier value and the components are read from that.
  if (TempGameManager::Instance && TempGameManager::Instance->CamObj) {
    engine::GameObject* cam = TempGameManager::Instance->CamObj.get();
    mainCamTransform = cam->transform();
    CameraControlComponent = cam->GetComponent<CameraControl>();
    if (CameraControlComponent) {
      playerObj = CameraControlComponent->playerObj;
      engine::Transform* up = CameraControlComponent->transform()->parent();
      cameraObj = up ? up->gameObject() : nullptr;
    }
    if (playerObj) {
      InputComponent = playerObj->GetComponent<InputControl>();
      FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
      FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
      IronsightsComponent = playerObj->GetComponent<Ironsights>();
    }
  }

  if (WeaponBehavior* w = SlotWeapon(firstWeapon)) CurrentWeaponBehaviorComponent = w;
  WeaponBehavior* backup = SlotWeapon(backupWeapon);
  weaponBehaviors.clear();
  // The argument true takes in inactive children, so weapons that are switched off are listed too;
  // GiveAllWeaponsAndAmmo depends on this list being complete.
  for (WeaponBehavior* w : GetComponentsInChildren<WeaponBehavior>(true)) weaponBehaviors.push_back(w);

  aSources.clear();
  for (engine::AudioSource* s : gameObject()->GetComponents<engine::AudioSource>()) aSources.push_back(s);
  if (playerObj) {
    engine::AudioSource* source = playerObj->AddComponent<engine::AudioSource>();
    source->spatialBlend = 0;
    source->playOnAwake = false;
    aSource = source;
  }

  // From here on a weapon's weaponNumber is its index in weaponOrder, whatever number it held
  // before. The grenade lookup below copies that number into grenadeWeapon, so it can't move above
  // this loop.
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (WeaponBehavior* w = SlotWeapon(i)) w->weaponNumber = i;

  currentGrenade = 0;
  GrenadeWeaponBehaviorComponent = nullptr;
  if (!grenadeOrder.empty() && grenadeOrder[0])
    GrenadeWeaponBehaviorComponent = grenadeOrder[0]->GetComponent<WeaponBehavior>();
  if (GrenadeWeaponBehaviorComponent) grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;

  WeaponBehavior* opening = SlotWeapon(firstWeapon);
  // haveWeapon was set above for this slot, so the fallback to slot 0 applies when firstWeapon
  // names a slot without a weapon.
  StartCoroutine(SelectWeapon(opening && opening->haveWeapon ? firstWeapon : 0, false, false));

  // Must precede UpdateTotalWeapons, which would otherwise count a carried backup weapon.
  if (backup) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();

  // A light that is already assigned wins; otherwise the first active directional light found is
  // taken, and with none the reference stays null.
  if (!sunLightObj) {
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
      if (light->type == engine::LightType::Directional && light->gameObject()->activeInHierarchy()) {
        sunLightObj = light->transform();
        break;
      }
    }
  }
}

// Hangs a copy of each bundle model under its weapon and hands it over as weaponMesh. Rows fail
// one by one: a missing asset is skipped silently, a missing weapon with a warning, and the
// remaining rows still run. The caller has checked AssetBundleSceneLoader::Instance.
void PlayerWeapons::PlaceArmModels() {
  engine::AssetBundle* bundle = AssetBundleSceneLoader::Instance->bundle.get();
  if (!bundle) return;
  for (const ArmModel& row : ArmModels()) {
    engine::GameObject* model = bundle->LoadAsset(row.asset);
    if (!model) continue;
    WeaponBehavior* weapon = SlotWeapon(row.slot);
    if (!weapon) {
      engine::Log::Warning(std::string("PlayerWeapons: no weapon at slot ") + std::to_string(row.slot) + " for " +
                           row.asset);
      continue;
    }
    engine::GameObject* copy = engine::Instantiate(model, weaponOrder[row.slot]->transform());
    copy->transform()->SetLocalPosition(row.localPosition);
    copy->transform()->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
    copy->transform()->SetLocalScale({row.scale, row.scale, row.scale});
    copy->SetActive(true);
    // Downloaded models are content we did not build: a model without the sleeve where we expect
    // it keeps its own material rather than stopping the level start.
    engine::Transform* sleeveParent =
        row.sleeveParentChild < copy->transform()->childCount() ? copy->transform()->GetChild(row.sleeveParentChild) : nullptr;
    // Both child counts are tested before GetChild is called. A model with 4 children and
    // sleeveParentChild 4 has no such child, since its last index is 3, so it ends in the warning
    // below.
    engine::Renderer* sleeve = sleeveParent && sleeveParent->childCount() > 1
                                   ? sleeveParent->GetChild(1)->gameObject()->GetComponent<engine::Renderer>()
                                   : nullptr;
    if (sleeve) {
      if (TempGameManager::Instance) sleeve->SetMaterial(TempGameManager::Instance->SleeveTexture);
    } else {
      engine::Log::Warning(std::string("PlayerWeapons: ") + row.asset + " has no sleeve renderer at child 1 of child " +
                           std::to_string(row.sleeveParentChild));
    }
    weapon->weaponMesh = copy;
    // Runs after weaponMesh is assigned, so the weapon initialises with the new model in place.
    weapon->Init();
  }
}

// Recounts from nothing, leaving out slot 0 and weapons whose addsToTotalWeaps is off. If only
// slots 1 and 4 are carried and slot 1 is the backup, the total is 1. Code that changes haveWeapon
// has to call this again to keep totalWeapons current.
void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  for (int i = 1; i < static_cast<int>(weaponOrder.size()); ++i) {
    WeaponBehavior* w = SlotWeapon(i);
    if (w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
  }
}

// Sets the scale outright on each call, so nothing builds up over time: 0.085 before CurvyPathEnd,
// 0.415 once it is set, and 0.065 when CloseToHitTarget is set as well. CloseToHitTarget alone has
// no effect. A scale above 1 is brought back to 1 instead.
void PlayerWeapons::ActionSlowMotionStep() {
  if (!ActionSlowMotion) return;
  if (Time::timeScale > 1) {
    Time::timeScale = 1;
    isSlowMoTrue = false;
  } else {
    float scale = 0.015f;
    if (CurvyPathEnd && CloseToHitTarget) scale += 0.05f;
    else if (CurvyPathEnd) scale += 0.4f;
    else scale += 0.07f;
    Time::timeScale = scale;
  }
  // Shrinks the physics step with the time scale, so physics keeps its rate in real time: 0.085
  // gives a step of 0.0017 s, and 1 gives the full 0.02 s.
  Time::fixedDeltaTime = Time::timeScale * 0.02f;
}

// Follows the camera's position but not its rotation, in the late pass so that camera moves made
// during the ordinary tick are included.
void PlayerWeapons::LateTick() {
  if (mainCamTransform) transform()->SetPosition(mainCamTransform->position());
}

// Judges just the one hit the ray returns, so any other object in the mask that stands in front of
// a soldier makes the answer false. EnemyAI and CharacterStats must both sit on the object hit;
// parents are not searched.
bool PlayerWeapons::CheckingToEnableActionCamOrNot() {
  if (!NormalCamera) return false;
  engine::RaycastHit centre;
  if (!engine::Physics::Raycast(NormalCamera->ViewportPointToRay({0.5f, 0.5f, 0}), centre, engine::Mathf::Infinity,
                                ForActionCamCheckingRaycast.value))
    return false;
  engine::GameObject* hitObj = centre.transform ? centre.transform->gameObject() : nullptr;
  if (!hitObj || !hitObj->GetComponent<EnemyAI>()) return false;
  auto* stats = hitObj->GetComponent<CharacterStats>();
  return stats && !stats->MainObjective;
}

// The zero scale lasts until ActionSlowMotionStep next runs. Clearing both path flags makes that
// step start at 0.085 rather than at a scale left from an earlier bullet.
void PlayerWeapons::ActiveSlowMotion() {
  Time::timeScale = 0;
  ActionSlowMotion = true;
  isSlowMo = true;
  CurvyPathEnd = false;
  CloseToHitTarget = false;
}

// Works on the list Init gathered, not on weaponOrder, so weapons under this object are included
// even if they have no slot.
void PlayerWeapons::GiveAllWeaponsAndAmmo() {
  for (const auto& ref : weaponBehaviors) {
    if (WeaponBehavior* w = ref.get()) {
      w->haveWeapon = true;
      w->ammo = w->maxAmmo;
    }
  }
}

// The strings are the names by which fields and methods are reached from outside, so renaming a
// member here also means changing whatever uses the old text. The rays and ray hits of the
// crosshair are left out: they are working values that the crosshair step rewrites.
KESTREL_COMPONENT(PlayerWeapons, Behaviour) {
  t.Field("bulletTimeController", &PlayerWeapons::bulletTimeController);
  t.Field("bulletBlueprint", &PlayerWeapons::bulletBlueprint);
  t.Field("bulletSpawnTransform", &PlayerWeapons::bulletSpawnTransform);
  t.Field("shootingForce", &PlayerWeapons::shootingForce);
  t.Field("minDistanceToPlayAnimation", &PlayerWeapons::minDistanceToPlayAnimation);
  t.Field("SlowMotionBulletInstantiatePosition", &PlayerWeapons::SlowMotionBulletInstantiatePosition);
  t.Field("FireProjectile", &PlayerWeapons::FireProjectile);
  t.Field("ActionSlowMotion", &PlayerWeapons::ActionSlowMotion);
  t.Field("isSlowMo", &PlayerWeapons::isSlowMo);
  t.Field("CurvyPathEnd", &PlayerWeapons::CurvyPathEnd);
  t.Field("CloseToHitTarget", &PlayerWeapons::CloseToHitTarget);
  t.Field("NormalCamera", &PlayerWeapons::NormalCamera);
  t.Field("ForActionCamCheckingRaycast", &PlayerWeapons::ForActionCamCheckingRaycast);
  t.Field("weaponBehaviour", &PlayerWeapons::weaponBehaviour);
  t.Field("playerObj", &PlayerWeapons::playerObj);
  t.Field("cameraObj", &PlayerWeapons::cameraObj);
  t.Field("InputComponent", &PlayerWeapons::InputComponent);
  t.Field("FPSWalkerComponent", &PlayerWeapons::FPSWalkerComponent);
  t.Field("FPSPlayerComponent", &PlayerWeapons::FPSPlayerComponent);
  t.Field("CurrentWeaponBehaviorComponent", &PlayerWeapons::CurrentWeaponBehaviorComponent);
  t.Field("IronsightsComponent", &PlayerWeapons::IronsightsComponent);
  t.Field("CameraControlComponent", &PlayerWeapons::CameraControlComponent);
  t.Field("WeaponObjAnimatorComponent", &PlayerWeapons::WeaponObjAnimatorComponent);
  t.Field("CurWeaponObjAnimatorComponent", &PlayerWeapons::CurWeaponObjAnimatorComponent);
  t.Field("CameraAnimatorComponent", &PlayerWeapons::CameraAnimatorComponent);
  t.Field("firstWeapon", &PlayerWeapons::firstWeapon);
  t.Field("maxWeapons", &PlayerWeapons::maxWeapons);
  t.Field("backupWeapon", &PlayerWeapons::backupWeapon);
  t.Field("grenadeWeapon", &PlayerWeapons::grenadeWeapon);
  t.Field("totalWeapons", &PlayerWeapons::totalWeapons);
  t.Field("currentWeapon", &PlayerWeapons::currentWeapon);
  t.Field("currentGrenade", &PlayerWeapons::currentGrenade);
  t.Field("weaponOrder", &PlayerWeapons::weaponOrder);
  t.Field("weaponBehaviors", &PlayerWeapons::weaponBehaviors);
  t.Field("grenadeOrder", &PlayerWeapons::grenadeOrder);
  t.Field("secondWeapon", &PlayerWeapons::secondWeapon);
  t.Field("myTransform", &PlayerWeapons::myTransform);
  t.Field("mainCamTransform", &PlayerWeapons::mainCamTransform);
  t.Field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor);
  t.Field("switchTime", &PlayerWeapons::switchTime);
  t.Field("sprintSwitchTime", &PlayerWeapons::sprintSwitchTime);
  t.Field("switching", &PlayerWeapons::switching);
  t.Field("displayingGrenade", &PlayerWeapons::displayingGrenade);
  t.Field("grenDisplayTime", &PlayerWeapons::grenDisplayTime);
  t.Field("sprintSwitching", &PlayerWeapons::sprintSwitching);
  t.Field("proneMove", &PlayerWeapons::proneMove);
  t.Field("cameraToggleState", &PlayerWeapons::cameraToggleState);
  t.Field("cameraToggleTime", &PlayerWeapons::cameraToggleTime);
  t.Field("dropWeapon", &PlayerWeapons::dropWeapon);
  t.Field("deadDropped", &PlayerWeapons::deadDropped);
  t.Field("changesnd", &PlayerWeapons::changesnd);
  t.Field("audioPaused", &PlayerWeapons::audioPaused);
  t.Field("aSources", &PlayerWeapons::aSources);
  t.Field("aSource", &PlayerWeapons::aSource);
  t.Field("sunLightObj", &PlayerWeapons::sunLightObj);
  t.Field("shadeColor", &PlayerWeapons::shadeColor);
  t.Field("prevWepToGrenIndex", &PlayerWeapons::prevWepToGrenIndex);
  t.Field("pullGrenadeState", &PlayerWeapons::pullGrenadeState);
  t.Field("grenadeThrownState", &PlayerWeapons::grenadeThrownState);
  t.Field("offhandThrowActive", &PlayerWeapons::offhandThrowActive);
  t.Field("GrenadeWeaponBehaviorComponent", &PlayerWeapons::GrenadeWeaponBehaviorComponent);
  t.Field("shellParentTime", &PlayerWeapons::shellParentTime);
  t.Field("shellDzParentTime", &PlayerWeapons::shellDzParentTime);
  t.Field("shellBtParentTime", &PlayerWeapons::shellBtParentTime);
  t.Field("PreviousWeaponIndex", &PlayerWeapons::PreviousWeaponIndex);
  t.Field("GernadeButton", &PlayerWeapons::GernadeButton);
  t.Field("semiAuto", &PlayerWeapons::semiAuto);
  t.Field("CanPlayChangeSnd", &PlayerWeapons::CanPlayChangeSnd);
  t.Field("ChangeCursorBehaviour", &PlayerWeapons::ChangeCursorBehaviour);
  t.Field("Cursor", &PlayerWeapons::Cursor);
  t.Field("col", &PlayerWeapons::col);
  t.Field("TempScale", &PlayerWeapons::TempScale);
  t.Field("DefaultValueOf_Cursor", &PlayerWeapons::DefaultValueOf_Cursor);
  t.Field("DetectedValueOf_Cursor", &PlayerWeapons::DetectedValueOf_Cursor);
  t.Field("Cursor_Scaling_Speed", &PlayerWeapons::Cursor_Scaling_Speed);
  t.Field("HitCursorEffect", &PlayerWeapons::HitCursorEffect);
  t.Field("_layerMask", &PlayerWeapons::_layerMask);
  t.Field("RunningDefault", &PlayerWeapons::RunningDefault);
  t.Field("GernadeIsThrowing", &PlayerWeapons::GernadeIsThrowing);
  t.Field("ChangeWeaponAfterGrenade", &PlayerWeapons::ChangeWeaponAfterGrenade);
  t.Method("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
  t.Method("ActiveSlowMotion", &PlayerWeapons::ActiveSlowMotion);
  t.Method("CheckingToEnableActionCamOrNot", &PlayerWeapons::CheckingToEnableActionCamOrNot);
  t.Method("SelectWeaponAccordingToPoint", &PlayerWeapons::SelectWeaponAccordingToPoint);
  t.Method("SelectWeapon", &PlayerWeapons::SelectWeapon);
  t.Method("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo);
  t.Method("DropWeapon", &PlayerWeapons::DropWeapon);
  // Used by name: the crosshair code passes this string to Invoke.
  t.Method("HitCursorEffect_ConditionCheck", &PlayerWeapons::HitCursorEffect_ConditionCheck);
  t.Method("GernadeThrow", &PlayerWeapons::GernadeThrow);
  t.Method("ThrowGernade", &PlayerWeapons::ThrowGernade);
  t.Method("WeaponChangeAfterGernadeThrow", &PlayerWeapons::WeaponChangeAfterGernadeThrow);
  t.Method("ActiveGernadeButton", &PlayerWeapons::ActiveGernadeButton);
  t.Method("DeactiveGrenadeButtonObj", &PlayerWeapons::DeactiveGrenadeButtonObj);
  t.Method("SemiAutoAdjust", &PlayerWeapons::SemiAutoAdjust);
  t.Method("TutorialDogAttackButton", &PlayerWeapons::TutorialDogAttackButton);
  t.Method("Add3Gernade", &PlayerWeapons::Add3Gernade);
  t.Method("DisplayGrenadeSwitch", &PlayerWeapons::DisplayGrenadeSwitch);
}

}  // namespace game
