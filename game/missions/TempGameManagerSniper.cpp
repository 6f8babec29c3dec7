// The sniper levels of scene "SniperMode": each level's skins, environment group, rig placement and
// sky.
#include <array>
#include <stdexcept>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/TempGameManager.h"

namespace game {

namespace {

enum class SniperSet { Normal, Snow };

// A row belongs to a level by its place: level n reads element n - 1, so rows must stay in level
// order. Level 5 reads element 4: snow set, start element 4, turned 90 degrees, sky 1, scene
// scale, rig hidden, controller height 2.3.
struct SniperLevel {
  SniperSet set;
  // Not always level - 1: level 4 starts from element 6 and level 7 from element 3.
  int position;  // element of Sniper_Player_Positions_AcordToLevel
  float rotationY;
  int sky;  // element of Skybox_According_To_Level
  float scale;  // uniform local scale of the rig; 0 keeps the scene's
  bool alertAll;
  bool hideRig;  // the rig leaves the enemies' sight: no capsule, untagged, layer 2
  float controllerHeight;  // 0 keeps the scene's
};

// Level 12 plays on the normal set from the last start position: without a row the scene would
// show no level group and the level could never be won.
constexpr std::array<SniperLevel, 12> kSniperTable{{
    {SniperSet::Snow, 0, -44.95f, 1, 0, true, false, 0},
    {SniperSet::Normal, 1, 43.7f, 0, 1.3f, false, true, 0},
    {SniperSet::Snow, 2, -20, 1, 0, true, false, 0},
    {SniperSet::Snow, 6, 0, 1, 0, false, false, 0},
    {SniperSet::Snow, 4, 90, 1, 0, false, true, 2.3f},
    {SniperSet::Normal, 5, 48.29f, 0, 0, true, false, 0},
    {SniperSet::Normal, 3, -34.47f, 0, 1.8f, true, false, 0},
    {SniperSet::Normal, 7, 97.735f, 0, 0, true, false, 0},
    {SniperSet::Normal, 8, 110.279f, 0, 0, false, false, 0},
    {SniperSet::Snow, 9, 150, 1, 0, true, false, 0},
    {SniperSet::Normal, 10, 43.7f, 0, 1.3f, false, false, 0},
    {SniperSet::Normal, 11, 0, 0, 0, false, false, 0},
}};

// Turns an unset reference into an exception that names the field, instead of a null dereference.
// Whatever SniperBranch did before the throw stays done.
template <class T>
T& SniperNeed(const engine::Ref<T>& ref, const char* field) {
  if (!ref) throw engine::MissingReference(std::string("TempGameManager.") + field + " is not set");
  return *ref;
}

// The returned reference points into the list, so it holds only while the list is not resized. A
// negative index is refused before the cast to size_t could turn it into a huge one.
template <class T>
const T& SniperElement(const std::vector<T>& list, int index, const char* field) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    throw std::out_of_range(std::string("TempGameManager.") + field + " has no element " + std::to_string(index));
  }
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

void TempGameManager::SniperBranch() {
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  // A level outside 1-12 gets no skins, placement or sky, only the gun material step that also
  // ends the normal path.
  if (level < 1 || level > static_cast<int>(kSniperTable.size())) {
    GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
    return;
  }
  const SniperLevel& row = kSniperTable[static_cast<std::size_t>(level - 1)];

  // Both branches write the same textures and brightness values, so neither set depends on what
  // the materials held before. Fog is switched only for snow; the normal set leaves it as it is.
  if (row.set == SniperSet::Snow) {
    engine::RenderSettings::fog = false;
    SniperNeed(enemyMaterial, "enemyMaterial").SetMainTexture(EnemySnowTexture.get());
    SniperNeed(JapaneseenemyMaterial, "JapaneseenemyMaterial").SetMainTexture(JapaneseEnemySnowTexture.get());
    // The arrow is used without a check here because SniperNeed has already thrown if the material
    // is unset. Keep these lines below the checked ones.
    enemyMaterial->SetFloat("_Brightness", 1.5f);
    JapaneseenemyMaterial->SetFloat("_Brightness", 2.5f);
    SniperNeed(SleeveTexture, "SleeveTexture").SetMainTexture(SnowTexture.get());
    SniperNeed(TruckMaterial, "TruckMaterial").SetMainTexture(TruckNormalTexture.get());
    SniperNeed(HandMaterial, "HandMaterial").SetFloat("_Brightness", 1);
    SleeveTexture->SetFloat("_Brightness", 0.9f);
    SniperNeed(SniperGunMaterial, "SniperGunMaterial").SetFloat("_Brightness", 1);
    ActivateLevel();
    SniperNeed(Env1, "Env1").SetActive(true);
  } else {
    // Only the normal set touches the snow effects; on snow levels they keep the scene's state.
    SniperNeed(SnowParticle_SlowMoo, "SnowParticle_SlowMoo").SetActive(false);
    SniperNeed(SnowParticle, "SnowParticle").SetActive(false);
    SniperNeed(enemyMaterial, "enemyMaterial").SetMainTexture(EnemyNormalTexture.get());
    SniperNeed(JapaneseenemyMaterial, "JapaneseenemyMaterial").SetMainTexture(JapaneseEnemyNormalTexture.get());
    enemyMaterial->SetFloat("_Brightness", 1.2f);
    JapaneseenemyMaterial->SetFloat("_Brightness", 2.2f);
    SniperNeed(SleeveTexture, "SleeveTexture").SetMainTexture(NormalTexture.get());
    SniperNeed(TruckMaterial, "TruckMaterial").SetMainTexture(TruckNormalTexture.get());
    SniperNeed(HandMaterial, "HandMaterial").SetFloat("_Brightness", 0.75f);
    SleeveTexture->SetFloat("_Brightness", 0.6f);
    SniperNeed(SniperGunMaterial, "SniperGunMaterial").SetFloat("_Brightness", 0.8f);
    ActivateLevel();
    SniperNeed(Env2, "Env2").SetActive(true);
  }

  // The flag is only ever raised here: a row with false leaves its current value alone.
  if (row.alertAll) AlertAllEnemies = true;

  // Level 1 keeps the rig's active state and the waymarks as the scene has them.
  const bool keepsRigState = level == 1;
  engine::GameObject& rig = SniperNeed(ControlSniper, "ControlSniper");
  // The rig stays off while its collider, tag, layer and transform change, and comes back on at
  // its final place. A missing start position throws in between and leaves it off.
  if (!keepsRigState) rig.SetActive(false);
  if (row.hideRig) {
    if (auto* capsule = rig.GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    rig.tag = "Untagged";
    rig.layer = 2;
    AlliesBehavior::AlertAlliesbool = false;
  }
  // Only level 5 sets a height; the other rows hold 0 and skip this.
  if (row.controllerHeight > 0) {
    if (auto* controller = rig.GetComponent<engine::CharacterController>()) controller->height = row.controllerHeight;
  }
  engine::Transform* t = rig.transform();
  if (row.scale > 0) t->SetLocalScale({row.scale, row.scale, row.scale});
  if (level == 11) {
    t->SetLocalPosition(
        SniperElement(Sniper_Player_Positions_AcordToLevel, 1, "Sniper_Player_Positions_AcordToLevel"));
  }
  t->SetLocalPosition(
      SniperElement(Sniper_Player_Positions_AcordToLevel, row.position, "Sniper_Player_Positions_AcordToLevel"));
  // Pitch and roll are zeroed along with the new heading, so any tilt the scene gave the rig is
  // lost.
  t->SetLocalEulerAngles({0, row.rotationY, 0});
  if (!keepsRigState) {
    if (WaymarkCanvas) WaymarkCanvas->SetActive(true);
    // The parent goes on before the rig, so that the rig is not switched on beneath an inactive
    // object.
    if (engine::Transform* parent = t->parent()) parent->gameObject()->SetActive(true);
    rig.SetActive(true);
  }
  EnemyAI::ActiveRange = 40;
  engine::RenderSettings::skybox = SniperElement(Skybox_According_To_Level, row.sky, "Skybox_According_To_Level");

  GunsMaterialPropertyiesChangesAccordingToEnvLightmapping();
}

}  // namespace game
