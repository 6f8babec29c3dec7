/*
 * Runs the revive offer from the moment its object is shown until a choice is made. OnEnable()
 * hides the HUD and starts FadeSequence(), which opens the panel and calls StartCountdown(); from
 * then on Update() drives the number, the ring and the heartbeat. Either button, or the clock
 * reaching zero, ends in OnYesButtonPressed() or OnNoButtonPressed(), which act on the player of
 * the active mode and hide the object again. The flags isCounting and waitingForPlayerChoice
 * decide whether Update() does anything.
 */
#include "game/missions/ReviveCountdown.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/DamageManager.h"
#include "game/vehicles/PlayerHealth1.h"

namespace game {

namespace {

constexpr float kFullHealth = 100;

// The slider on a HUD object; a bar without one ends the step like any missing reference.
engine::Slider& SliderOn(engine::GameObject& bar) {
  // The detour through a Ref turns a null component into the engine's missing-reference failure
  // instead of a raw null dereference.
  return *engine::Ref<engine::Slider>(bar.GetComponent<engine::Slider>());
}

// Source and clip are both optional: with either unset the sound is skipped and the caller carries
// on.
void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

bool ModeIs(const char* key) { return engine::PlayerPrefs::GetInt(key) == 1; }

}  // namespace

// Both choices copy this value back into countdownTime, so it has to be taken before the first
// choice.
void ReviveCountdown::Start() { defaultcountdownTime = countdownTime; }

void ReviveCountdown::OnEnable() {
  originalScale = countdownText->transform()->localScale();
  TempGameManager::Instance->DisableCanvases();
  for (const auto& obj : ObjectsWhichYouWantToDisable) {
    if (obj) obj->SetActive(false);
  }
  // Alpha is zeroed before the image is switched on, so the fade does not open with a flash of
  // whatever alpha it had before.
  fadeImage->color = engine::Color{fadeColor.r, fadeColor.g, fadeColor.b, 0};
  fadeImage->gameObject()->SetActive(true);
  PlayOnce(sfxAudioSource, playerDeathClip);
  StartCoroutine(FadeSequence());
}

engine::Sequence ReviveCountdown::FadeSequence() {
  float elapsed = 0;
  // Alpha follows elapsed / fadeDuration: with a duration of 1, a quarter of a second gives 0.25.
  // A duration of 0 skips the loop and goes straight to the panel.
  while (elapsed < fadeDuration) {
    fadeImage->color.a = std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    elapsed += engine::Time::deltaTime;
    co_await engine::NextFrame();
  }
  fadeImage->color.a = 1;
  fadeImage->gameObject()->SetActive(false);
  // Cleared while the image is hidden, so it is transparent the next time it is switched on.
  fadeImage->color.a = 0;
  countdownPanel->SetActive(true);
  StartCountdown();
}

void ReviveCountdown::StartCountdown() {
  isCounting = true;
  waitingForPlayerChoice = false;
  currentTime = countdownTime;
  // The rounded-up time is 0 or more, so -1 differs from it and the first Update() draws the
  // number and plays a beat.
  lastDisplayedTime = -1;
}

void ReviveCountdown::Update() {
  if (!isCounting || waitingForPlayerChoice) return;
  // Clamping stops a long frame from going below zero, which makes the test for 0 further down
  // exact. countdownTime must be above 0, as it is also the divisor for the ring. Example: 5
  // seconds less a 0.02 frame is 4.98, shown as 5 with the ring at 0.996.
  currentTime = std::clamp(currentTime - engine::Time::deltaTime, 0.0f, countdownTime);
  const int shown = engine::Mathf::CeilToInt(currentTime);
  circularFillBar->SetFillAmount(currentTime / countdownTime);
  // Pulse and beat come once per displayed number, not per frame. A 5 second countdown at normal
  // frame rates shows 5, 4, 3, 2, 1 and 0, so six beats.
  if (shown != lastDisplayedTime) {
    lastDisplayedTime = shown;
    countdownText->text = std::to_string(shown);
    StartCoroutine(HeartbeatPulse());
    PlayOnce(heartbeatAudioSource, heartbeatClip);
  }
  // Running out of time is treated as pressing No.
  if (currentTime <= 0) {
    isCounting = false;
    waitingForPlayerChoice = true;
    countdownText->text = std::to_string(0);  // g++ 12 at -O3 warns falsely on assigning the literal
    OnNoButtonPressed();
  }
}

// Jumps to the enlarged size and shrinks back in a straight line. With the defaults 1.3 and 0.15,
// the number is at 1.15 times its size after 0.075 seconds.
engine::Sequence ReviveCountdown::HeartbeatPulse() {
  engine::Transform* number = countdownText->transform();
  const engine::Vector3 from = originalScale * pulseScale;
  number->SetLocalScale(from);
  float elapsed = 0;
  while (elapsed < pulseDuration) {
    number->SetLocalScale(engine::LerpVec(from, originalScale, std::clamp(elapsed / pulseDuration, 0.0f, 1.0f)));
    elapsed += engine::Time::deltaTime;
    co_await engine::NextFrame();
  }
  // The loop's last step can stop just short of the end, so the exact size is set here.
  number->SetLocalScale(originalScale);
}

void ReviveCountdown::OnYesButtonPressed() {
  engine::Debug::Log("Player chose to revive (watching ad)");
  // Stops the clock first, so that Update() cannot turn an accepted revive into a No.
  isCounting = false;
  waitingForPlayerChoice = true;
  countdownTime = defaultcountdownTime;
  if (ModeIs("SniperMode")) {
    DamageManager& sniper = *DamageManager::Instance;
    // The same 100 goes to the stored health and to its slider, which keeps the two in step. The
    // tank's bar is a fill from 0 to 1, hence the 1 further down.
    sniper.hp = static_cast<int>(kFullHealth);
    SliderOn(*sniper.HealthBar).SetValue(kFullHealth);
  }
  if (ModeIs("SoldierMode")) {
    FPSPlayer::Instance->hitPoints = kFullHealth;
    SliderOn(*ButtonController::Instance->HealthbarObj).SetValue(kFullHealth);
  }
  if (ModeIs("TankMode")) PlayerHealth1::Instance->HealthBar->SetFillAmount(1);
  // Undoes the DisableCanvases() of OnEnable(), and the loop after it brings back the objects
  // hidden there.
  TempGameManager::Instance->EnableCanvases();
  for (const auto& obj : ObjectsWhichYouWantToDisable) {
    if (obj) obj->SetActive(true);
  }
  FaderObj->SetActive(true);
  Invoke("PlayerReviveSoundEffect", 0.5f);
  countdownPanel->SetActive(false);
  // Hiding the object comes last; showing it again is what fires OnEnable() and restarts the whole
  // offer.
  gameObject()->SetActive(false);
}

// Reached from the button and from Update() when time runs out, so it sets the flags itself and
// does not rely on its caller.
void ReviveCountdown::OnNoButtonPressed() {
  engine::Debug::Log("Player chose NOT to revive.");
  // An empty entry must not keep the player from dying behind a frozen HUD.
  for (const auto& obj : ObjectsWhichYouWantToDisable) {
    if (obj) obj->SetActive(true);
  }
  if (ModeIs("SniperMode")) {
    DamageManager& sniper = *DamageManager::Instance;
    // Cleared before the death call, here and in the soldier branch, so that call already sees the
    // revive as over.
    sniper.isReviving = false;
    sniper.Dead(0);
  }
  if (ModeIs("SoldierMode")) {
    FPSPlayer& player = *FPSPlayer::Instance;
    player.isReviving = false;
    player.DieFunction();
  }
  if (ModeIs("TankMode")) {
    PlayerHealth1& tank = *PlayerHealth1::Instance;
    tank.HealthBar->SetFillAmount(0);
    tank.isReviving = false;
    // Bar, isReviving and Die are all set before ReduceHealth(), which is the call that acts on
    // them for the tank.
    tank.Die = true;
    tank.ReduceHealth();
  }
  isCounting = false;
  waitingForPlayerChoice = true;
  countdownTime = defaultcountdownTime;
  countdownPanel->SetActive(false);
  gameObject()->SetActive(false);
}

void ReviveCountdown::PlayerReviveSoundEffect() { PlayOnce(playerReviveAudioSource, playerReviveClip); }

// The delayed revive sound is looked up by its name here, so renaming the method means changing
// the Invoke string too. The two sequences are started directly and need no entry.
KESTREL_COMPONENT(ReviveCountdown, Behaviour) {
  t.Field("countdownTime", &ReviveCountdown::countdownTime);
  t.Field("defaultcountdownTime", &ReviveCountdown::defaultcountdownTime);
  t.Field("currentTime", &ReviveCountdown::currentTime);
  t.Field("isCounting", &ReviveCountdown::isCounting);
  t.Field("waitingForPlayerChoice", &ReviveCountdown::waitingForPlayerChoice);
  t.Field("lastDisplayedTime", &ReviveCountdown::lastDisplayedTime);
  t.Field("circularFillBar", &ReviveCountdown::circularFillBar);
  t.Field("countdownText", &ReviveCountdown::countdownText);
  t.Field("originalScale", &ReviveCountdown::originalScale);
  t.Field("pulseScale", &ReviveCountdown::pulseScale);
  t.Field("pulseDuration", &ReviveCountdown::pulseDuration);
  t.Field("heartbeatAudioSource", &ReviveCountdown::heartbeatAudioSource);
  t.Field("heartbeatClip", &ReviveCountdown::heartbeatClip);
  t.Field("fadeImage", &ReviveCountdown::fadeImage);
  t.Field("fadeDuration", &ReviveCountdown::fadeDuration);
  t.Field("fadeColor", &ReviveCountdown::fadeColor);
  t.Field("countdownPanel", &ReviveCountdown::countdownPanel);
  t.Field("ObjectsWhichYouWantToDisable", &ReviveCountdown::ObjectsWhichYouWantToDisable);
  t.Field("FaderObj", &ReviveCountdown::FaderObj);
  t.Field("sfxAudioSource", &ReviveCountdown::sfxAudioSource);
  t.Field("playerDeathClip", &ReviveCountdown::playerDeathClip);
  t.Field("playerReviveAudioSource", &ReviveCountdown::playerReviveAudioSource);
  t.Field("playerReviveClip", &ReviveCountdown::playerReviveClip);
  t.Method("OnYesButtonPressed", &ReviveCountdown::OnYesButtonPressed);
  t.Method("OnNoButtonPressed", &ReviveCountdown::OnNoButtonPressed);
  t.Method("StartCountdown", &ReviveCountdown::StartCountdown);
  t.Method("PlayerReviveSoundEffect", &ReviveCountdown::PlayerReviveSoundEffect);
}

}  // namespace game
