/*
 * Records the mixer level of each group at Start, then moves the groups with coroutines. Update
 * follows one audio source and starts a FadeVolume per group when that source changes between
 * playing and silent; the slow-motion handlers go through SlowMotionFades to FadeParameter
 * instead, and SlowMooIsActive holds Update's fades back meanwhile. Both kinds of fade count
 * themselves in fadeTaskletsRunning, and FadeEnded uses that shared count to decide when the
 * followed source can be dropped. Start has to run before a restore, because originalVolumes
 * supplies the levels to return to.
 */
#include "game/core/DialogueDucker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace game {

engine::Ref<DialogueDucker> DialogueDucker::Instance;

KESTREL_STATICS(DialogueDucker) { DialogueDucker::Instance = nullptr; }

KESTREL_RECORD(DuckGroup) {
  t.Field("parameterName", &DuckGroup::parameterName);
  t.Field("duckedDb", &DuckGroup::duckedDb);
}

// originalVolumes is left out of this list; Start fills it from the mixer.
KESTREL_COMPONENT(DialogueDucker, Behaviour) {
  t.Field("mixer", &DialogueDucker::mixer);
  t.Field("groupsToDuck", &DialogueDucker::groupsToDuck);
  t.Field("fadeSpeed", &DialogueDucker::fadeSpeed);
  t.Field("isDucking", &DialogueDucker::isDucking);
  t.Field("wasPlaying", &DialogueDucker::wasPlaying);
  t.Field("fadeTaskletsRunning", &DialogueDucker::fadeTaskletsRunning);
  t.Field("playerAudioSource", &DialogueDucker::playerAudioSource);
  t.Field("slowMoPitch", &DialogueDucker::slowMoPitch);
  t.Field("slowMoCutoff", &DialogueDucker::slowMoCutoff);
  t.Field("normalPitch", &DialogueDucker::normalPitch);
  t.Field("normalCutoff", &DialogueDucker::normalCutoff);
  t.Field("SlowMooIsActive", &DialogueDucker::SlowMooIsActive);
  t.Method("OnSlowMooStart", &DialogueDucker::OnSlowMooStart);
  t.Method("OnSlowMooStop", &DialogueDucker::OnSlowMooStop);
  t.Method("EnemyDeathSoundInSlowMoo", &DialogueDucker::EnemyDeathSoundInSlowMoo);
  t.Method("CutsceneVoiceOverVolumeLow", &DialogueDucker::CutsceneVoiceOverVolumeLow);
  t.Method("CutsceneVoiceOverDone", &DialogueDucker::CutsceneVoiceOverDone);
  t.Method("FadeParameter", &DialogueDucker::FadeParameter);
  t.Method("FadeVolume", &DialogueDucker::FadeVolume);
}

std::vector<DuckGroup> DialogueDucker::DefaultGroups() {
  // Order matters: Start addresses the fifth entry, EnemyDialogueVol, by index.
  return {{"BackgroundAmbienceVol", -12}, {"MusicVol", -18},     {"SoundEffectHelperVol", -10},
          {"WeaponsVol", -8},             {"EnemyDialogueVol", -6}, {"BirdsVol", -10},
          {"BomberAndFighterAircraftVol", -14}, {"BulletSlowMooVol", -16}, {"TankFireVol", -16}};
}

void DialogueDucker::Awake() { Instance = this; }

void DialogueDucker::Start() {
  for (const DuckGroup& g : groupsToDuck) {
    float level = 0;
    // A parameter the mixer lacks gets no entry in originalVolumes, and SlowMotionFades later
    // skips groups without one.
    if (mixer->GetFloat(g.parameterName, level)) {
      originalVolumes[g.parameterName] = level;
    } else {
      engine::Debug::LogWarning("DialogueDucker: Mixer parameter '" + g.parameterName + "' not found.");
    }
  }
  // In the default list entry 4 is EnemyDialogueVol, whose target changes from -6 to 5 dB here.
  // at() throws if the list has fewer than five groups.
  if (engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0) groupsToDuck.at(4).duckedDb = 5;
  normalPitch = 1;
  normalCutoff = 5000;
}

void DialogueDucker::Update() {
  if (PlayerCharacterSpeak::Instance) {
    auto* line = PlayerCharacterSpeak::Instance->GetComponent<engine::AudioSource>();
    // The source is kept after its line ends, so the change to silence can still be seen.
    if (line && line->isPlaying()) playerAudioSource = line;
  }
  if (!playerAudioSource) return;
  const bool playing = playerAudioSource->isPlaying();
  // Acts on changes, not on the state itself; otherwise a new set of fades would start on each
  // frame of a line.
  if (playing != wasPlaying && !SlowMooIsActive) {
    isDucking = playing;
    isReturningToDefault_ = !playing;
    // Stop the speech fades; the slow-motion fades still running stay counted.
    ++volumeFadeRun_;
    // Fades of the old generation leave without counting themselves down, so their share is
    // removed here: with 21 fades running, nine of them for speech, 12 remain.
    fadeTaskletsRunning = std::max(0, fadeTaskletsRunning - volumeFadesRunning_);
    volumeFadesRunning_ = 0;
    for (const DuckGroup& g : groupsToDuck) {
      float target = g.duckedDb;
      if (!playing) {
        auto it = originalVolumes.find(g.parameterName);
        // A group with no recorded level is given 0 dB as its target.
        target = it == originalVolumes.end() ? 0.0f : it->second;
      }
      StartCoroutine(FadeVolume(g.parameterName, target));
    }
  }
  // Updated during slow motion too, so a change seen then does not start a fade later.
  wasPlaying = playing;
}

// Starts from the mixer's present value, so a fade that replaces another continues from where that
// one stopped. The parameters are taken by value because the coroutine outlives the call that
// started it.
engine::Sequence DialogueDucker::FadeVolume(std::string param, float targetDb) {
  float value = 0;
  if (!mixer->GetFloat(param, value)) co_return;
  const int run = volumeFadeRun_;
  ++fadeTaskletsRunning;
  ++volumeFadesRunning_;
  // Each step covers a fraction of the remaining distance: at fadeSpeed 5 and 0.02 s per frame
  // that is 0.1, so 0 to -18 dB goes -1.8, -3.42 and so on. The steps keep shrinking, hence the
  // 0.1 dB tolerance here and the exact value written after the loop.
  while (std::fabs(value - targetDb) > 0.1f) {
    // Unscaled time keeps these fades at normal speed in slow motion.
    value += (targetDb - value) * std::clamp(engine::Time::unscaledDeltaTime * fadeSpeed, 0.0f, 1.0f);
    mixer->SetFloat(param, value);
    co_await engine::NextFrame();
    // Both counters stay untouched on this exit, since Update has already subtracted this fade.
    if (run != volumeFadeRun_) co_return;  // stopped by a newer speech change
  }
  mixer->SetFloat(param, targetDb);
  --fadeTaskletsRunning;
  --volumeFadesRunning_;
  FadeEnded();
}

// Called when a speech fade completes. The source is kept while a fade of either kind is counted
// or while ducking, so the end of the lowering fades does not lose the line being followed.
void DialogueDucker::FadeEnded() {
  if (fadeTaskletsRunning == 0 && !isDucking) {
    isReturningToDefault_ = false;
    playerAudioSource = nullptr;  // the next line is picked up anew
  }
}

// Linear, unlike FadeVolume: t runs from 0 to 1 in 1 / fadeSpeed scaled seconds, 0.2 s at speed 5.
// With 0.05 s frames, pitch 1 to 0.5 is written as 0.875, 0.75, 0.625, 0.5. It has no generation
// check and runs to its end once started.
engine::Sequence DialogueDucker::FadeParameter(std::string param, float fromVal, float toVal) {
  ++fadeTaskletsRunning;
  float t = 0;
  while (t < 1) {
    t += engine::Time::deltaTime * fadeSpeed;
    mixer->SetFloat(param, fromVal + std::clamp(t, 0.0f, 1.0f) * (toVal - fromVal));
    co_await engine::NextFrame();
  }
  mixer->SetFloat(param, toVal);
  --fadeTaskletsRunning;
}

void DialogueDucker::SlowMotionFades(bool toSlow) {
  for (const DuckGroup& g : groupsToDuck) {
    // This group keeps its level through slow motion, although speech still ducks it.
    if (g.parameterName == "BulletSlowMooVol") continue;
    auto it = originalVolumes.find(g.parameterName);
    if (it == originalVolumes.end()) continue;  // not on the mixer
    // The end points are the recorded and ducked levels, not what the mixer holds at this moment.
    if (toSlow) StartCoroutine(FadeParameter(g.parameterName, it->second, g.duckedDb));
    else StartCoroutine(FadeParameter(g.parameterName, g.duckedDb, it->second));
  }
  // The same pairs serve both directions: with the default values, entering goes from pitch 1 to
  // 0.5 and cutoff 5000 to 800, and leaving runs them backwards.
  const float pitchFrom = toSlow ? normalPitch : slowMoPitch, pitchTo = toSlow ? slowMoPitch : normalPitch;
  const float cutFrom = toSlow ? normalCutoff : slowMoCutoff, cutTo = toSlow ? slowMoCutoff : normalCutoff;
  StartCoroutine(FadeParameter("SlowPitch", pitchFrom, pitchTo));
  StartCoroutine(FadeParameter("SlowLowpassCutoff", cutFrom, cutTo));
  StartCoroutine(FadeParameter("SoundEffectHelperPitch", pitchFrom, pitchTo));
  StartCoroutine(FadeParameter("SoundEffectHelperLowpassCutoff", cutFrom, cutTo));
}

void DialogueDucker::OnSlowMooStart() {
  // Set before the fades start, so Update adds no speech fades on the same parameters.
  SlowMooIsActive = true;
  isReturningToDefault_ = false;
  isDucking = true;
  SlowMotionFades(true);
}

void DialogueDucker::OnSlowMooStop() {
  SlowMooIsActive = false;
  isReturningToDefault_ = true;
  isDucking = false;
  SlowMotionFades(false);
}

// Writes the values at once; a fade still running on one of these parameters overwrites it at its
// next step.
void DialogueDucker::EnemyDeathSoundInSlowMoo() {
  mixer->SetFloat("SoundEffectHelperVol", -3);
  mixer->SetFloat("SoundEffectHelperLowpassCutoff", 2500);
  mixer->SetFloat("SoundEffectHelperPitch", 0.8f);
}

void DialogueDucker::CutsceneVoiceOverVolumeLow() {
  const std::string language = engine::PlayerPrefs::GetString("Language");
  // The names must match exactly; with another stored language the level stays as it is.
  if (language == "English" || language == "ChineseSimplified" || language == "ChineseTraditional")
    mixer->SetFloat("SoundEffectHelperVol", -4);
}

// Applies a fixed level in every language, independent of originalVolumes.
void DialogueDucker::CutsceneVoiceOverDone() { mixer->SetFloat("SoundEffectHelperVol", -3.66f); }

}  // namespace game
