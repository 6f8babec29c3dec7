/*
 * Four small components prepare or drive cutscenes. Two choose at startup from saved preferences:
 * one picks the voice track to be heard, the other the soldier to be shown. The remaining two act
 * when called: one shows the next object of a list, the other starts a plane timeline after a
 * delay or shows an explosion for four seconds.
 */
#include "game/story/CutsceneHelpers.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "game/core/SoundEffectsHelper.h"

namespace game {

KESTREL_COMPONENT(MuteAndUnMuteTimelineLayer, Behaviour) {
  t.Field("MuteLayers", &MuteAndUnMuteTimelineLayer::MuteLayers);
  t.Field("UnMuteLayers", &MuteAndUnMuteTimelineLayer::UnMuteLayers);
  t.Field("director", &MuteAndUnMuteTimelineLayer::director);
}

void MuteAndUnMuteTimelineLayer::Start() {
  auto* own = GetComponent<engine::PlayableDirector>();
  if (!own || !own->playableAsset) throw engine::MissingReference("no timeline on the object of MuteAndUnMuteTimelineLayer");
  const std::string lang = engine::PlayerPrefs::GetString("Language");
  const bool chinese = lang == "ChineseSimplified" || lang == "Chinese" || lang == "ChineseTraditional";
  // The two tracks get opposite states. With MuteLayers 1 and UnMuteLayers 2, a Chinese setting
  // mutes track 1 and unmutes track 2; any other value does the reverse. An index outside the list
  // throws, a negative one too, since the cast makes it huge.
  own->playableAsset->tracks.at(static_cast<size_t>(MuteLayers)).muted = chinese;
  own->playableAsset->tracks.at(static_cast<size_t>(UnMuteLayers)).muted = !chinese;
  // The rebuild follows the change of the flags, so the new graph is built with them in place.
  director->RebuildGraph();
  director->SetTime(0);
}

KESTREL_COMPONENT(GermanOrJapaneseSoldierForTimeline, Behaviour) {
  t.Field("GermanSoldier", &GermanOrJapaneseSoldierForTimeline::GermanSoldier);
  t.Field("JapanaseSoldier", &GermanOrJapaneseSoldierForTimeline::JapanaseSoldier);
  t.Field("GermanSoldierWeapon", &GermanOrJapaneseSoldierForTimeline::GermanSoldierWeapon);
  t.Field("JapaneseSoldierWeapon", &GermanOrJapaneseSoldierForTimeline::JapaneseSoldierWeapon);
}

void GermanOrJapaneseSoldierForTimeline::Awake() {
  const bool japanese = engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0;
  // The soldiers get opposite states, and both must be set, while either weapon may be left empty.
  GermanSoldier->SetActive(!japanese);
  JapanaseSoldier->SetActive(japanese);
  if (GermanSoldierWeapon) GermanSoldierWeapon->SetActive(!japanese);
  if (JapaneseSoldierWeapon) JapaneseSoldierWeapon->SetActive(japanese);
}

KESTREL_COMPONENT(Level2_Timeline_HandlingScript, Behaviour) {
  t.Field("Objects", &Level2_Timeline_HandlingScript::Objects);
  t.Field("Index", &Level2_Timeline_HandlingScript::Index);
  t.Method("EnableObj", &Level2_Timeline_HandlingScript::EnableObj);
}

void Level2_Timeline_HandlingScript::EnableObj() {
  Objects.at(static_cast<size_t>(Index))->SetActive(true);
  SoundEffectsHelper::Instance->Destroy1Effect_TimeLine();
  // Moves on last, so a call that throws past the end of the list leaves Index as it was.
  ++Index;
}

KESTREL_COMPONENT(ActiveObj, Behaviour) {
  t.Field("ExplosionObj", &ActiveObj::ExplosionObj);
  t.Field("PlaneStoryObj", &ActiveObj::PlaneStoryObj);
  t.Field("DelayInPlaneStoryObj", &ActiveObj::DelayInPlaneStoryObj);
  t.Field("PlaneParticles", &ActiveObj::PlaneParticles);
  t.Method("ActivePlaneStory", &ActiveObj::ActivePlaneStory);
  t.Method("activeTimlineObj", &ActiveObj::activeTimlineObj);
  t.Method("ExplosionObjFunc", &ActiveObj::ExplosionObjFunc);
  t.Method("DeactiveExplosionObj", &ActiveObj::DeactiveExplosionObj);
}

void ActiveObj::ActivePlaneStory() { Invoke("activeTimlineObj", static_cast<float>(DelayInPlaneStoryObj)); }
void ActiveObj::activeTimlineObj() { PlaneStoryObj->Play(); }

void ActiveObj::ExplosionObjFunc() {
  ExplosionObj->SetActive(true);
  Invoke("DeactiveExplosionObj", 4);
}

void ActiveObj::DeactiveExplosionObj() { ExplosionObj->SetActive(false); }

}  // namespace game
