/*
 * Handles the settings panel's switches, each press working out the new state from the stored
 * number and not from the control. Sound, Music and TwoShoot store 1 or 2 and treat 0 as a
 * starting state; AutoTarget stores 0 or 1.
 */
#include "game/frontend/SettingScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Toggle.h"

namespace game {

using engine::PlayerPrefs;

namespace settingscript {
void ShowIfPresent(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
}  // namespace settingscript

void SettingScript::Awake() {
  const bool on = PlayerPrefs::GetInt("AutoTarget") != 0;
  // Must be set before SetIsOn below: if that reports a change to AutoTarget, the call is
  // swallowed instead of flipping the stored value.
  first = true;
  PlayerPrefs::SetInt("AutoTarget", on ? 1 : 0);
  if (auto* toggle = AutoTargetButton->GetComponent<engine::Toggle>()) toggle->SetIsOn(on);
  // If no such call arrives, this ends the waiting, so that a later press by the player counts.
  Invoke("FirstFalse", 1.5f);
}

void SettingScript::FirstFalse() { first = false; }

void SettingScript::AutoTarget() {
  if (first) {
    first = false;
    return;
  }
  PlayerPrefs::SetInt("AutoTarget", PlayerPrefs::GetInt("AutoTarget") == 0 ? 1 : 0);
}

void SettingScript::Sound() {
  const int stored = PlayerPrefs::GetInt("Sound");
  // 1 means on and 2 means off, so presses starting from 0 store 1, 2, 1 and so on.
  const bool on = stored == 0 || stored == 2;
  if (AudioListenerScenenode) {
    if (auto* listener = AudioListenerScenenode->GetComponent<engine::AudioListener>()) listener->SetEnabled(on);
  }
  // Stored even when there is no listener to switch.
  PlayerPrefs::SetInt("Sound", on ? 1 : 2);
}

void SettingScript::Music() {
  const int stored = PlayerPrefs::GetInt("Music");
  // Same coding as Sound; vehicle sound objects that are not set are passed over.
  const bool on = stored == 0 || stored == 2;
  PlayerPrefs::SetInt("Music", on ? 1 : 2);
  settingscript::ShowIfPresent(BikeSound, on);
  settingscript::ShowIfPresent(JeepSound, on);
  settingscript::ShowIfPresent(TruckSound, on);
}

void SettingScript::TwoShootFunc() {
  const int stored = PlayerPrefs::GetInt("TwoShoot");
  // The number runs the other way round from Sound: 2 is stored when the button is shown and 1
  // when it is hidden. From 0 the first press shows it and stores 2, the next hides it and stores
  // 1.
  const bool shown = stored == 0 || stored == 1;
  FireButton->SetActive(shown);
  PlayerPrefs::SetInt("TwoShoot", shown ? 2 : 1);
}

KESTREL_COMPONENT(SettingScript, Behaviour) {
  t.Field("AutoTargetButton", &SettingScript::AutoTargetButton);
  t.Field("FireButton", &SettingScript::FireButton);
  t.Field("BikeSound", &SettingScript::BikeSound);
  t.Field("JeepSound", &SettingScript::JeepSound);
  t.Field("TruckSound", &SettingScript::TruckSound);
  t.Field("AudioListenerScenenode", &SettingScript::AudioListenerScenenode);
  t.Field("first", &SettingScript::first);
  t.Method("AutoTarget", &SettingScript::AutoTarget);
  t.Method("Sound", &SettingScript::Sound);
  t.Method("Music", &SettingScript::Music);
  t.Method("TwoShootFunc", &SettingScript::TwoShootFunc);
  t.Method("FirstFalse", &SettingScript::FirstFalse);
}

}  // namespace game
