/*
 * Prepares a level scene when its manager wakes: shared state is reset, then the mode preferences
 * pick the sniper, soldier or tank branch. A soldier level is driven by one table row, which gives
 * the textures and environment, the player rig's place and angles, and the sky. The level's
 * objective copy is hung in its group before that group is switched on, and the weapon brightness
 * pass comes last. A required reference that is unset throws, so the later steps of that run do
 * not happen while the earlier ones stay. The registrations at the end give the engine the names
 * of the fields and methods.
 */
#include "game/missions/TempGameManager.h"

#include <array>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/net/AssetBundle.h"
#include "engine/physics/MeshCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TutorialHandling.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TanksManager.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

// Set in Awake before the mode branches run, so it stays valid even when a branch stops on a
// missing reference.
engine::Ref<TempGameManager> TempGameManager::Instance;
bool TempGameManager::CutsceneOver = false;

// Puts both statics back to their starting values; statics belong to the class and not to a scene
// object, so a new one needs its own line here.
KESTREL_STATICS(TempGameManager) {
  TempGameManager::Instance = nullptr;
  TempGameManager::CutsceneOver = false;
}

namespace {

// Both the size of the table and the upper bound of the level check in SoldierBranch. std::array
// accepts fewer rows than its size and zero-fills the rest, so raising this without adding a row
// would silently give a Normal level at position 0 with no rotation. A new level also needs a case
// in LevelGroup.
constexpr int kSoldierLevels = 36;

enum class EnvSet { Normal, Snow, Desert };

// The yaw comes before the pitch here, the reverse of the x, y, z order of the vector built from
// them. Level 5's row {Normal, -0.103, -1.547, 4, 0} therefore means yaw -0.103, pitch -1.547,
// position element 4 and sky element 0.
struct SoldierLevel {
  EnvSet set;
  float rotationY;
  float rotationX;
  // Zero-based and not tied to the level number: level 2 uses element 2 and level 3 element 1. The
  // highest one used is 35, by level 33, so the list needs at least 36 entries for every row to
  // work.
  int position;  // element of Player_Positions_AcordToLevel
  int sky;       // element of Skybox_According_To_Level
};

// Rows 1-36. Levels 32, 35 and 36 reuse earlier rows' placements, as the scenes were built.
constexpr std::array<SoldierLevel, kSoldierLevels> kSoldierTable{{
    {EnvSet::Normal, 20.627f, 0, 0, 0},       {EnvSet::Desert, 265.91f, 0, 2, 1},
    {EnvSet::Snow, 89.246f, 0, 1, 2},         {EnvSet::Desert, 283.5f, 0, 3, 0},
    {EnvSet::Normal, -0.103f, -1.547f, 4, 0}, {EnvSet::Snow, 144.729f, 0, 5, 2},
    {EnvSet::Desert, 182.548f, 0, 6, 1},      {EnvSet::Normal, -69.9f, -1.547f, 7, 0},
    {EnvSet::Snow, 49.888f, 0, 8, 2},         {EnvSet::Desert, -147.456f, 0, 9, 0},
    {EnvSet::Normal, 4.745f, 0, 10, 0},       {EnvSet::Snow, -171.36f, 0, 11, 2},
    {EnvSet::Desert, -301.039f, 0, 12, 0},    {EnvSet::Normal, -69.9f, 0, 13, 0},
    {EnvSet::Snow, -29.737f, 0, 14, 2},       {EnvSet::Desert, -29.461f, 0, 15, 0},
    {EnvSet::Normal, -39.982f, 0, 16, 0},     {EnvSet::Snow, -322.013f, 0, 17, 2},
    {EnvSet::Desert, -276.359f, 0, 18, 1},    {EnvSet::Normal, 133.384f, 0, 19, 0},
    {EnvSet::Snow, -233.767f, 0, 20, 2},      {EnvSet::Desert, -246.106f, 0, 21, 1},
    {EnvSet::Normal, 13.855f, 0, 22, 0},      {EnvSet::Snow, -68.031f, 0, 23, 2},
    {EnvSet::Desert, -343.942f, 0, 24, 1},    {EnvSet::Normal, -52.04f, 0, 25, 0},
    {EnvSet::Snow, -439.72f, 0, 26, 2},       {EnvSet::Desert, -420.848f, 0, 27, 1},
    {EnvSet::Normal, -157.85f, 0, 28, 0},     {EnvSet::Snow, -164.908f, 0, 29, 2},
    {EnvSet::Normal, 10, 0, 31, 0},           {EnvSet::Desert, -147.456f, 0, 9, 0},
    {EnvSet::Snow, -164.908f, 0, 35, 2},      {EnvSet::Normal, -28.462f, 0, 33, 0},
    {EnvSet::Desert, -343.942f, 0, 24, 1},    {EnvSet::Snow, 198.13f, 0, 29, 2},
}};

// These levels turn the rig while it still hangs under its parent, then detach it.
bool RotatesBeforeDetach(int level) {
  return (level >= 8 && level <= 11) || level == 15 || (level >= 17 && level <= 30) || level == 32 ||
         level == 33 || level == 35 || level == 36;
}

// The objective objects that come with the content bundle.
struct BundleObjective {
  // The selected level, matched exactly; levels without an entry get no copy from the bundle.
  int level;
  const char* templateName;
  // May differ from the level: the entry for level 33 takes the template of level 30 and hangs the
  // copy in group 30, and level 35 does the same with 25.
  int parentGroup;  // the level group whose child 1 holds the copy
};

constexpr std::array<BundleObjective, 11> kBundleObjectives{{
    {21, "2_level21_objective", 21},
    {22, "3_level22_objective", 22},
    {23, "1_level23_objective", 23},
    {25, "3_level25_objective", 25},
    {26, "1_level26_objective", 26},
    {27, "2_level27_objective", 27},
    {28, "3_level28_objective", 28},
    {29, "1_level29_objective", 29},
    {30, "2_level30_objective", 30},
    {33, "2_level30_objective", 30},
    {35, "3_level25_objective", 25},
}};

// Weapons whose own material follows the scene's lighting, and weapons that only set the hand and
// sleeve values.
bool SetsGunBrightness(const std::string& name) {
  // The match is exact and case-sensitive, and because name is a std::string the characters are
  // compared, not the pointers. A weapon found in neither this list nor the next is skipped by the
  // brightness pass.
  for (const char* n : {"Luger", "M1Garand", "Kar98", "Thomson", "PPSH", "Panzershreck", "Trechgun", "Bar", "Fg42",
                        "Mg42"}) {
    if (name == n) return true;
  }
  return false;
}
bool SetsHandBrightnessOnly(const std::string& name) {
  for (const char* n : {"Colt", "DualColt", "Mp40", "STG", "Sten"}) {
    if (name == n) return true;
  }
  return false;
}

// A reference the set-up cannot do without: unset ends the set-up at this step (the engine logs
// the failure with the component), the steps already done stay done.
template <class T>
T& Need(const engine::Ref<T>& ref, const char* field) {
  // The field name goes into the message because the exception is all that tells which of the many
  // scene references was left empty.
  if (!ref) throw engine::MissingReference(std::string("TempGameManager.") + field + " is not set");
  return *ref;
}

// Checks only the range: an element that exists but is itself an empty reference is returned as it
// is.
template <class T>
const T& Element(const std::vector<T>& list, int index, const char* field) {
  // The test is done on the signed value, so a negative index is refused before the cast below
  // could turn it into a huge one.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    throw std::out_of_range(std::string("TempGameManager.") + field + " has no element " + std::to_string(index));
  }
  return list[static_cast<std::size_t>(index)];
}

// For references a level may leave out; an unset one is skipped without a message, where Need
// would end the set-up.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& obj) {
  if (obj) obj->SetActive(true);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void TempGameManager::Awake() {
  engine::PlayerPrefs::SetInt("Blood", 0);
  AlliesBehavior::AlertAlliesbool = true;
  // Replaced only when the scene supplies one; otherwise the static keeps its value. TankPosition
  // later reads the static and not this field.
  if (tanksManagerScript) TanksManager::Instance = tanksManagerScript;
  Instance = this;
  if (CamObj) {
    // With the far plane at 2, the camera draws nothing more than 2 units away, which keeps the
    // level out of view.
    if (auto* cam = CamObj->GetComponent<engine::Camera>()) cam->farClipPlane = 2;  // until the dialogue ends
  }
  CutsceneOver = false;
  // This field is also registered for scene data, but whatever the scene gives it is overwritten
  // here.
  AlertAllEnemies = false;
  engine::Application::targetFrameRate = 30;
  engine::AudioListener::volume = 1;
  // A static outlives the scene that filled it, so a reference left by an earlier level is dropped
  // before this one starts.
  TutorialHandling::Instance = nullptr;

  // The modes are tested in order and the first that equals 1 wins: with both "SniperMode" and
  // "SoldierMode" at 1 the sniper branch runs. With none set, only the weapon brightness is
  // applied.
  if (engine::PlayerPrefs::GetInt("SniperMode") == 1) {
    SniperBranch();
  } else if (engine::PlayerPrefs::GetInt("SoldierMode") == 1) {
    SoldierBranch();
  } else if (engine::PlayerPrefs::GetInt("TankMode") == 1) {
    TankBranch();
  } else {
    GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
  }
}

// The flag is a static of EnemiesManager, so this works even when the enemiesManager field is
// unset.
void TempGameManager::Start() { EnemiesManager::EnemyCanShoot = true; }

void TempGameManager::SoldierBranch() {
  // Done before the level check, so a level number outside the table still needs both materials
  // and gets these values.
  Need(enemyMaterial, "enemyMaterial").SetFloat("_Brightness", 1.1f);
  Need(JapaneseenemyMaterial, "JapaneseenemyMaterial").SetFloat("_Brightness", 1.0f);
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  // Outside 1 to 36 there is no row to read: no environment, level group or rig placement follows,
  // just the weapon brightness.
  if (level < 1 || level > kSoldierLevels) {
    GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
    return;
  }
  // Level 1 reads element 0 and level 36 element 35; the check above keeps the subtraction in
  // range.
  const SoldierLevel& row = kSoldierTable[static_cast<std::size_t>(level - 1)];

  // Comes before ActivateLevel so that the copy already hangs in its group when the group is
  // switched on.
  PlaceBundleObjective(level);

  // Each case sets the same six materials, so none keeps a texture from another set. The materials
  // go through Need but the textures do not: an unset texture is handed over as null and does not
  // stop the set-up. No case switches the other two environments off.
  switch (row.set) {
    case EnvSet::Normal:
      Need(enemyMaterial2, "enemyMaterial2").SetMainTexture(EnemyNormalTexture2.get());
      Need(enemyMaterial, "enemyMaterial").SetMainTexture(EnemyNormalTexture.get());
      Need(JapaneseenemyMaterial, "JapaneseenemyMaterial").SetMainTexture(JapaneseEnemyNormalTexture.get());
      Need(JapaneseenemyMaterial2, "JapaneseenemyMaterial2").SetMainTexture(JapaneseEnemyNormalTexture2.get());
      // SleeveTexture is a material despite its name: it takes a main texture here and a
      // brightness value in the weapon pass.
      Need(SleeveTexture, "SleeveTexture").SetMainTexture(NormalTexture.get());
      Need(TruckMaterial, "TruckMaterial").SetMainTexture(TruckNormalTexture.get());
      Need(Env1, "Env1").SetActive(true);
      break;
    case EnvSet::Snow:
      Need(Env2, "Env2").SetActive(true);
      Need(enemyMaterial, "enemyMaterial").SetMainTexture(EnemySnowTexture.get());
      Need(enemyMaterial2, "enemyMaterial2").SetMainTexture(EnemySnowTexture2.get());
      Need(JapaneseenemyMaterial, "JapaneseenemyMaterial").SetMainTexture(JapaneseEnemySnowTexture.get());
      Need(JapaneseenemyMaterial2, "JapaneseenemyMaterial2").SetMainTexture(JapaneseEnemySnowTexture2.get());
      Need(SleeveTexture, "SleeveTexture").SetMainTexture(SnowTexture.get());
      Need(TruckMaterial, "TruckMaterial").SetMainTexture(TruckNormalTexture.get());  // no snow truck
      break;
    case EnvSet::Desert:
      Need(enemyMaterial, "enemyMaterial").SetMainTexture(EnemyDesertTexture.get());
      Need(enemyMaterial2, "enemyMaterial2").SetMainTexture(EnemyDesertTexture2.get());
      Need(JapaneseenemyMaterial, "JapaneseenemyMaterial").SetMainTexture(JapaneseEnemyDesertTexture.get());
      Need(JapaneseenemyMaterial2, "JapaneseenemyMaterial2").SetMainTexture(JapaneseEnemyDesertTexture2.get());
      Need(SleeveTexture, "SleeveTexture").SetMainTexture(DesertTexture.get());
      Need(TruckMaterial, "TruckMaterial").SetMainTexture(TruckDesertTexture.get());
      Need(Env3, "Env3").SetActive(true);
      break;
  }

  // Reads "LevelSelected" again by itself, so the group follows the preference and not the local
  // level variable.
  ActivateLevel();

  // The rig leaves its parent keeping its world pose; its local values are then world values.
  engine::Transform* rig = Need(Control, "Control").transform();
  const engine::Vector3 euler{row.rotationX, row.rotationY, 0};
  // Both orders below call this last, once the rig has no parent. If the list is too short it
  // throws, and the rig stays detached and turned but not moved.
  auto place = [&] {
    rig->SetPosition(Element(Player_Positions_AcordToLevel, row.position, "Player_Positions_AcordToLevel"));
  };
  // The order matters whenever the parent is rotated. Level 10 sets yaw -147.456 first: under a
  // parent turned by 90 its world yaw becomes -57.456, and detaching keeps that. Level 7 detaches
  // first, so its 182.548 is the world yaw whatever the parent's was. Moving a level to the other
  // group can change which way the player faces.
  if (RotatesBeforeDetach(level)) {
    rig->SetLocalEulerAngles(euler);
    rig->SetParent(nullptr, true);
    place();
  } else {
    rig->SetParent(nullptr, true);
    rig->SetLocalEulerAngles(euler);
    place();
    if (level == 13) rig->SetLocalEulerAngles(euler);
  }

  EnemyAI::ActiveRange = 40;
  // A static render setting, so it applies to the whole scene. The rows use elements 0 to 2, so
  // the list needs three entries.
  engine::RenderSettings::skybox = Element(Skybox_According_To_Level, row.sky, "Skybox_According_To_Level");

  if (level <= 3) {
    // The end of the level-start dialogue gives these back.
    engine::GameObject& control = Need(Control, "Control");
    auto* first = control.GetComponent<OptimizeCodeForPlayer>();
    if (!first) throw engine::MissingReference("TempGameManager.Control has no OptimizeCodeForPlayer");
    // Need guards the reference inside the component as well, since finding the component does not
    // mean its playerWeapons was filled in.
    Need(first->playerWeapons, "Control's OptimizeCodeForPlayer.playerWeapons").CanPlayChangeSnd = false;
    auto* second = control.GetComponent<OptimzeCodeForPlayer2>();
    if (!second) throw engine::MissingReference("TempGameManager.Control has no OptimzeCodeForPlayer2");
    second->SetEnabled(false);
  } else {
    // The first three levels do not get these objects switched on here. The waymark canvas may be
    // unset, but enemiesManager is required from level 4 on.
    SetActiveIfSet(WaymarkCanvas);
    SetActiveIfSet(Control);
    Need(enemiesManager, "enemiesManager").gameObject()->SetActive(true);
    // Invoke takes the method as a string, which has to match the name registered below, so a
    // rename must change both.
    if (level == 27) Invoke("DelayLoad", 1);
  }

  GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
}

void TempGameManager::PlaceBundleObjective(int level) {
  const BundleObjective* entry = nullptr;
  // Each level appears once in the table, so running on to the end without a break cannot replace
  // a match.
  for (const auto& e : kBundleObjectives) {
    if (e.level == level) entry = &e;
  }
  // These early returns are silent, so a level still starts when it has no entry or the bundle
  // content is not there. Only a group that lacks its holder and a level 22 copy that lacks its
  // part are logged as errors.
  if (!entry || !LoadAddressables::Instance2) return;
  // Level 21 alone also depends on this preference; the other entries need just the loader and its
  // bundle.
  if (level == 21 && engine::PlayerPrefs::GetInt("AssetBundleDownloaded") == 0) return;
  if (!AssetBundleSceneLoader::Instance || !AssetBundleSceneLoader::Instance->bundle) return;
  engine::GameObject* prefab = AssetBundleSceneLoader::Instance->bundle->LoadAsset(entry->templateName);
  if (!prefab) return;
  engine::GameObject* group = LevelGroup(entry->parentGroup);
  // LevelGroup gives null for a group the scene left unset, so this has to be tested before the
  // transform is used.
  if (!group) return;
  // Looked up before the copy is made, so a group without its holder leaves no stray copy.
  if (group->transform()->childCount() < 2) {
    engine::Log::Error("TempGameManager: Level_" + std::to_string(entry->parentGroup) +
                       " has no child 1 to hold the objective \"" + entry->templateName + "\"");
    return;
  }
  engine::Transform* holder = group->transform()->GetChild(1);
  engine::GameObject* copy = engine::Instantiate(prefab);
  if (!copy) return;
  // The copy keeps its world pose under the holder, so the prefab's own placement holds unless one
  // of the cases below sets a local position.
  copy->transform()->SetParent(holder, true);
  if (level == 22) {
    engine::Transform* part = copy->transform();
    // Walks down from the copy: its child 1, that one's child 1, again child 1, then child 0. Each
    // index is checked against the child count first, and a step that does not exist clears part,
    // which leads to the error below instead of a bad GetChild.
    for (int index : {1, 1, 1, 0}) {
      if (!part || index >= part->childCount()) {
        part = nullptr;
        break;
      }
      part = part->GetChild(index);
    }
    if (part) {
      part->SetLocalPosition({-0.238f, -0.04f, 0.69f});
      // Switches on just this nested part; the copy itself is activated at the end.
      part->gameObject()->SetActive(true);
    } else {
      engine::Log::Error(std::string("TempGameManager: the objective \"") + entry->templateName +
                         "\" has no part at child path 1/1/1/0");
    }
  } else if (level == 27) {
    // Drops the offset that keeping the world pose gave it, so the copy sits exactly at the
    // holder's origin.
    copy->transform()->SetLocalPosition({0, 0, 0});
  } else if (level == 29) {
    copy->transform()->SetLocalPosition({0, -157.85f, 0});
  }
  // Makes the copy active whatever state the prefab was stored in; it still shows only once its
  // parents are active too.
  copy->SetActive(true);
}

// ---------------------------------------------------------------- operations

engine::GameObject* TempGameManager::LevelGroup(int level) const {
  // Turns the number into one of the separate scene fields. The result is null both for a number
  // outside 1 to 36 and for a field the scene left empty, so callers have to test it.
  switch (level) {
    case 1: return Level_1.get();
    case 2: return Level_2.get();
    case 3: return Level_3.get();
    case 4: return Level_4.get();
    case 5: return Level_5.get();
    case 6: return Level_6.get();
    case 7: return Level_7.get();
    case 8: return Level_8.get();
    case 9: return Level_9.get();
    case 10: return Level_10.get();
    case 11: return Level_11.get();
    case 12: return Level_12.get();
    case 13: return Level_13.get();
    case 14: return Level_14.get();
    case 15: return Level_15.get();
    case 16: return Level_16.get();
    case 17: return Level_17.get();
    case 18: return Level_18.get();
    case 19: return Level_19.get();
    case 20: return Level_20.get();
    case 21: return Level_21.get();
    case 22: return Level_22.get();
    case 23: return Level_23.get();
    case 24: return Level_24.get();
    case 25: return Level_25.get();
    case 26: return Level_26.get();
    case 27: return Level_27.get();
    case 28: return Level_28.get();
    case 29: return Level_29.get();
    case 30: return Level_30.get();
    case 31: return Level_31.get();
    case 32: return Level_32.get();
    case 33: return Level_33.get();
    case 34: return Level_34.get();
    case 35: return Level_35.get();
    case 36: return Level_36.get();
    default: return nullptr;
  }
}

void TempGameManager::ActivateLevel() {
  // A missing group is passed over without an error, unlike the references that go through Need.
  if (engine::GameObject* group = LevelGroup(engine::PlayerPrefs::GetInt("LevelSelected"))) group->SetActive(true);
}

void TempGameManager::GunsMaterialPropertyiesChangesAccordingToEnvLightmapping() {
  // The gun materials are set one per entry, but the hand and sleeve materials are shared, so the
  // last matching entry decides them. With Luger at hand value 1.0 followed by Colt at 0.8, the
  // hand material ends at 0.8; the order of the list therefore matters.
  for (std::size_t i = 0; i < gunsMaterialPropertyHandler.size(); ++i) {
    const GunsMaterialPropertyHandler& entry = gunsMaterialPropertyHandler[i];
    const bool gun = SetsGunBrightness(entry.GunName);
    if (!gun && !SetsHandBrightnessOnly(entry.GunName)) continue;
    if (gun) {
      // Tested only for weapons that set their own material, so a hand-only entry such as Colt may
      // leave gunMaterial empty. A throw here ends the pass, with the entries before it already
      // applied.
      if (!entry.gunMaterial) {
        throw engine::MissingReference("TempGameManager.gunsMaterialPropertyHandler[" + std::to_string(i) +
                                       "].gunMaterial is not set");
      }
      entry.gunMaterial->SetFloat("_Brightness", entry.brightnessValue_Gun);
    }
    Need(HandMaterial, "HandMaterial").SetFloat("_Brightness", entry.brightnessValue_Hand);
    Need(SleeveTexture, "SleeveTexture").SetFloat("_Brightness", entry.brightnessValue_Sleeve);
  }
}

void TempGameManager::DelayLoad() {}

// Marks the objects that carry an enabled mesh collider, not obj as a whole; those with a disabled
// collider or none keep their flag. A null obj is ignored.
void TempGameManager::TurnToStatic(engine::GameObject* obj) {
  if (!obj) return;
  for (engine::MeshCollider* collider : obj->GetComponentsInChildren<engine::MeshCollider>()) {
    if (collider->enabled()) collider->gameObject()->isStatic = true;
  }
}

// Additive loading keeps the scenes already open, where a single load would replace them and this
// manager with them.
void TempGameManager::LoadEnv1() { engine::SceneManager::LoadScene("Env1-", engine::LoadSceneMode::Additive); }

// Moves the player's tank to element 1 of the same list the soldier rows use, which is also where
// level 3 places the player. The tank's rotation is left alone.
void TempGameManager::TankPosition() {
  if (!TanksManager::Instance) throw engine::MissingReference("TankPosition: there is no tanks manager");
  Need(TanksManager::Instance->PlayerTank, "tanks manager's PlayerTank")
      .transform()
      ->SetPosition(Element(Player_Positions_AcordToLevel, 1, "Player_Positions_AcordToLevel"));
}

// Works on the manager's own static instance and not on the enemiesManager field, so it throws
// when no manager has registered, even if that field is set.
void TempGameManager::enemyBudget() {
  if (!EnemiesManager::instance) throw engine::MissingReference("enemyBudget: there is no enemies manager");
  EnemiesManager::instance->enemyBudget = 3;
}

// Each string is the name given to the engine, separate from the C++ member. Renaming a member
// alone leaves the name as it was, while changing a string changes what scene data must call it.
KESTREL_RECORD(GunsMaterialPropertyHandler) {
  t.Field("GunName", &GunsMaterialPropertyHandler::GunName);
  t.Field("gunMaterial", &GunsMaterialPropertyHandler::gunMaterial);
  t.Field("brightnessValue_Gun", &GunsMaterialPropertyHandler::brightnessValue_Gun);
  t.Field("brightnessValue_Hand", &GunsMaterialPropertyHandler::brightnessValue_Hand);
  t.Field("brightnessValue_Sleeve", &GunsMaterialPropertyHandler::brightnessValue_Sleeve);
}

// Pairs names with members for the engine. The statics Instance and CutsceneOver are not listed,
// since they are set in code and not by a scene.
KESTREL_COMPONENT(TempGameManager, Behaviour) {
  t.Field("Control", &TempGameManager::Control);
  t.Field("ControlSniper", &TempGameManager::ControlSniper);
  t.Field("WaymarkCanvas", &TempGameManager::WaymarkCanvas);
  // One field per level and not a list, so a new level needs a line here as well as its case in
  // LevelGroup.
  t.Field("Level_1", &TempGameManager::Level_1);
  t.Field("Level_2", &TempGameManager::Level_2);
  t.Field("Level_3", &TempGameManager::Level_3);
  t.Field("Level_4", &TempGameManager::Level_4);
  t.Field("Level_5", &TempGameManager::Level_5);
  t.Field("Level_6", &TempGameManager::Level_6);
  t.Field("Level_7", &TempGameManager::Level_7);
  t.Field("Level_8", &TempGameManager::Level_8);
  t.Field("Level_9", &TempGameManager::Level_9);
  t.Field("Level_10", &TempGameManager::Level_10);
  t.Field("Level_11", &TempGameManager::Level_11);
  t.Field("Level_12", &TempGameManager::Level_12);
  t.Field("Level_13", &TempGameManager::Level_13);
  t.Field("Level_14", &TempGameManager::Level_14);
  t.Field("Level_15", &TempGameManager::Level_15);
  t.Field("Level_16", &TempGameManager::Level_16);
  t.Field("Level_17", &TempGameManager::Level_17);
  t.Field("Level_18", &TempGameManager::Level_18);
  t.Field("Level_19", &TempGameManager::Level_19);
  t.Field("Level_20", &TempGameManager::Level_20);
  t.Field("Level_21", &TempGameManager::Level_21);
  t.Field("Level_22", &TempGameManager::Level_22);
  t.Field("Level_23", &TempGameManager::Level_23);
  t.Field("Level_24", &TempGameManager::Level_24);
  t.Field("Level_25", &TempGameManager::Level_25);
  t.Field("Level_26", &TempGameManager::Level_26);
  t.Field("Level_27", &TempGameManager::Level_27);
  t.Field("Level_28", &TempGameManager::Level_28);
  t.Field("Level_29", &TempGameManager::Level_29);
  t.Field("Level_30", &TempGameManager::Level_30);
  t.Field("Level_31", &TempGameManager::Level_31);
  t.Field("Level_32", &TempGameManager::Level_32);
  t.Field("Level_33", &TempGameManager::Level_33);
  t.Field("Level_34", &TempGameManager::Level_34);
  t.Field("Level_35", &TempGameManager::Level_35);
  t.Field("Level_36", &TempGameManager::Level_36);
  t.Field("PlayerControls", &TempGameManager::PlayerControls);
  // Shared by the soldier table and TankPosition, both of which address it by fixed index:
  // inserting or reordering entries moves the starting places of existing levels.
  t.Field("Player_Positions_AcordToLevel", &TempGameManager::Player_Positions_AcordToLevel);
  t.Field("Sniper_Player_Positions_AcordToLevel", &TempGameManager::Sniper_Player_Positions_AcordToLevel);
  t.Field("Skybox_According_To_Level", &TempGameManager::Skybox_According_To_Level);
  t.Field("Env1", &TempGameManager::Env1);
  t.Field("Env2", &TempGameManager::Env2);
  t.Field("Env3", &TempGameManager::Env3);
  t.Field("DirectionLights", &TempGameManager::DirectionLights);
  // Optional: without it, or without a camera on it, Awake leaves the far plane alone.
  t.Field("CamObj", &TempGameManager::CamObj);
  t.Field("HUDCanvas", &TempGameManager::HUDCanvas);
  t.Field("enemyMaterial", &TempGameManager::enemyMaterial);
  t.Field("EnemySnowTexture", &TempGameManager::EnemySnowTexture);
  t.Field("EnemyNormalTexture", &TempGameManager::EnemyNormalTexture);
  t.Field("EnemyDesertTexture", &TempGameManager::EnemyDesertTexture);
  t.Field("enemyMaterial2", &TempGameManager::enemyMaterial2);
  t.Field("EnemySnowTexture2", &TempGameManager::EnemySnowTexture2);
  t.Field("EnemyNormalTexture2", &TempGameManager::EnemyNormalTexture2);
  t.Field("EnemyDesertTexture2", &TempGameManager::EnemyDesertTexture2);
  t.Field("JapaneseenemyMaterial", &TempGameManager::JapaneseenemyMaterial);
  t.Field("JapaneseEnemySnowTexture", &TempGameManager::JapaneseEnemySnowTexture);
  t.Field("JapaneseEnemyNormalTexture", &TempGameManager::JapaneseEnemyNormalTexture);
  t.Field("JapaneseEnemyDesertTexture", &TempGameManager::JapaneseEnemyDesertTexture);
  t.Field("JapaneseenemyMaterial2", &TempGameManager::JapaneseenemyMaterial2);
  t.Field("JapaneseEnemySnowTexture2", &TempGameManager::JapaneseEnemySnowTexture2);
  t.Field("JapaneseEnemyNormalTexture2", &TempGameManager::JapaneseEnemyNormalTexture2);
  t.Field("JapaneseEnemyDesertTexture2", &TempGameManager::JapaneseEnemyDesertTexture2);
  t.Field("SleeveTexture", &TempGameManager::SleeveTexture);
  t.Field("SnowTexture", &TempGameManager::SnowTexture);
  t.Field("NormalTexture", &TempGameManager::NormalTexture);
  t.Field("DesertTexture", &TempGameManager::DesertTexture);
  t.Field("TruckMaterial", &TempGameManager::TruckMaterial);
  t.Field("TruckSnowTexture", &TempGameManager::TruckSnowTexture);
  t.Field("TruckNormalTexture", &TempGameManager::TruckNormalTexture);
  t.Field("TruckDesertTexture", &TempGameManager::TruckDesertTexture);
  t.Field("enemiesManager", &TempGameManager::enemiesManager);
  t.Field("WheelDust", &TempGameManager::WheelDust);
  t.Field("loadAddressables", &TempGameManager::loadAddressables);
  t.Field("tanksManagerScript", &TempGameManager::tanksManagerScript);
  t.Field("SnowParticle", &TempGameManager::SnowParticle);
  t.Field("SnowParticle_SlowMoo", &TempGameManager::SnowParticle_SlowMoo);
  t.Field("Krell_CameraRef", &TempGameManager::Krell_CameraRef);
  // Required as soon as one listed weapon is in gunsMaterialPropertyHandler; with an empty list it
  // is never read.
  t.Field("HandMaterial", &TempGameManager::HandMaterial);
  t.Field("SniperGunMaterial", &TempGameManager::SniperGunMaterial);
  t.Field("gunsMaterialPropertyHandler", &TempGameManager::gunsMaterialPropertyHandler);
  t.Field("MainCanvas", &TempGameManager::MainCanvas);
  t.Field("CanvasesObjs", &TempGameManager::CanvasesObjs);
  t.Field("AlertAllEnemies", &TempGameManager::AlertAllEnemies);
  t.Field("Run_Krell_CameraRefCode", &TempGameManager::Run_Krell_CameraRefCode);
  // Methods registered from here on can be reached by their string name, as the delayed call to
  // DelayLoad is.
  t.Method("ActivateLevel", &TempGameManager::ActivateLevel);
  t.Method("GunsMaterialPropertyiesChangesAccordingToEnvLightmapping", &TempGameManager::GunsMaterialPropertyiesChangesAccordingToEnvLightmapping);
  t.Method("DelayLoad", &TempGameManager::DelayLoad);
  t.Method("TurnToStatic", &TempGameManager::TurnToStatic);
  t.Method("LoadEnv1", &TempGameManager::LoadEnv1);
  t.Method("TankPosition", &TempGameManager::TankPosition);
  t.Method("enemyBudget", &TempGameManager::enemyBudget);
  t.Method("DisableCanvases", &TempGameManager::DisableCanvases);
  t.Method("EnableCanvases", &TempGameManager::EnableCanvases);
  t.Method("_EnableCanvas", &TempGameManager::_EnableCanvas);
  t.Method("UnFreezeEnemy", &TempGameManager::UnFreezeEnemy);
  t.Method("EnemiesNotFreeze_DisableCanvases", &TempGameManager::EnemiesNotFreeze_DisableCanvases);
  t.Method("EnemiesNotFreeze_EnableCanvases", &TempGameManager::EnemiesNotFreeze_EnableCanvases);
  t.Method("EnableCanvas_EnemiesNotFreeze", &TempGameManager::EnableCanvas_EnemiesNotFreeze);
  t.Method("DisableCanvases_ForSlowMooDogAttack", &TempGameManager::DisableCanvases_ForSlowMooDogAttack);
  t.Method("EnableCanvases_ForSlowMooDogAttack", &TempGameManager::EnableCanvases_ForSlowMooDogAttack);
}

}  // namespace game
