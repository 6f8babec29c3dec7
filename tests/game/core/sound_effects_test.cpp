// Every named effect of the sound service plays its clip once on the shared source; the effects
// that choose by language or at random are checked as tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace sound_effects_test {

using namespace engine;
using game::SoundEffectsHelper;

// Gives every clip field of the sound helper a clip named after that field, calls the effects and
// reads from the source's play record which clip was played, how and how loud. A wrong field
// therefore shows up as a wrong name. Most effects are called by method name through the registry,
// the others directly. The play record keeps growing, so it is cleared before each call that is
// checked on its own. Positional copies don't go through the shared source and are looked up in
// the audio system's list of heard sounds instead.
constexpr float kDt = 0.02f;

// Every clip field, named after itself.
const char* const kClipFields[] = {
    "Alright", "AsYouWish", "YesSir", "Affirmative", "Attack", "EnemySpotted", "ArrowRelease", "Dead", "Victory",
    "GameOver", "No", "ClickSound", "ActionSound", "EnemySound_What", "ButtonClick", "CarIn", "CarOut", "HeadShoot",
    "Excelent", "Nice", "PlayerDieSound", "HealthPickupSound", "AmmoPickupSound", "GoGoSound", "Chinese_GoGoSound",
    "DogBarkSound", "EnemyDogBiteSound", "Destroy1", "Destroy2", "revolverSound", "Die1", "Die2", "Die3", "EnemyFire",
    "OpenFire", "GetDown", "GoThere", "CircleParameter", "Reloading", "GermanShepherdBark", "DobermanBark",
    "PitbullBark", "WolfHowl", "ImpactSound", "GUIEffectSound", "DogCrawlingSound", "SniperHitSound",
    "ThrowingAGrenade", "GrenadeBlastSoundClip", "RocketBlastSoundClip", "BushesSound", "TreeHitSound",
    "TreeFallSound", "AaaMeleeSound", "MeleeAttack1", "MeleeAttack2", "MeleeAttackStartSound", "MeleeStartHit1",
    "MeleeStartHit2", "BreathInSound", "BreathOutSound", "ScareSparrowSound", "ChineseHeadShoot"};

// The helper and the source sit on the same object, and audioSource is set by hand so that the
// tests read the very source the helper plays on. The fixture owns the clips, while the helper's
// fields only refer to them.
class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    GameObject* go = GameObject::Create("SoundEffects");
    source = go->AddComponent<AudioSource>();
    helper = go->AddComponent<SoundEffectsHelper>();
    helper->audioSource = source;
    const TypeInfo* type = Registry::Find("SoundEffectsHelper");
    for (const char* field : kClipFields) {
      clips[field] = std::make_unique<AudioClip>(field, 0.5f);
      // Looking the field up also proves that the registry knows it, so a field left out of the
      // registration fails here by name.
      const FieldInfo* f = type->FindField(field);
      ASSERT_NE(f, nullptr) << field;
      // Assign through the registry, as a scene file would.
      *static_cast<Ref<AudioClip>*>(FieldPointer(field)) = clips[field].get();
    }
    // Starts switched off, so that a test can tell when the head shot effect switches it on.
    hud = GameObject::Create("HeadShootHud");
    hud->SetActive(false);
    helper->HeadShootObj = hud;
  }
  void* FieldPointer(const std::string& name);
  // Calls with no arguments, as an event bound by name would. The assertion leaves only this
  // helper, so after an unknown name the calling test goes on.
  void Call(const std::string& method) {
    const MethodInfo* m = Registry::Find("SoundEffectsHelper")->FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    m->call(helper, {});
  }
  // Clip names in the order they were played since the last ClearPlayed.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& p : source->played()) out.push_back(p.clip);
    return out;
  }

  testing_support::TestWorld w{kDt};
  testing_support::MemoryPrefs prefs;
  AudioSource* source = nullptr;
  SoundEffectsHelper* helper = nullptr;
  GameObject* hud = nullptr;
  std::map<std::string, std::unique_ptr<AudioClip>> clips;
};

// Returns the address of the helper's member with that name, or null for a name not in the list.
// SetUp writes through the result without checking it, so a name added to kClipFields must be
// added here too.
void* SoundEffectsTest::FieldPointer(const std::string& name) {
// Expands to a comparison with the field's own name and a return of its address, so name and
// member can't drift apart. The type is lost in the void pointer, and SetUp casts it back, so
// every member listed must be a Ref<AudioClip>.
#define CLIP(n) \
  if (name == #n) return &helper->n;
  CLIP(Alright) CLIP(AsYouWish) CLIP(YesSir) CLIP(Affirmative) CLIP(Attack) CLIP(EnemySpotted) CLIP(ArrowRelease)
  CLIP(Dead) CLIP(Victory) CLIP(GameOver) CLIP(No) CLIP(ClickSound) CLIP(ActionSound) CLIP(EnemySound_What)
  CLIP(ButtonClick) CLIP(CarIn) CLIP(CarOut) CLIP(HeadShoot) CLIP(Excelent) CLIP(Nice) CLIP(PlayerDieSound)
  CLIP(HealthPickupSound) CLIP(AmmoPickupSound) CLIP(GoGoSound) CLIP(Chinese_GoGoSound) CLIP(DogBarkSound)
  CLIP(EnemyDogBiteSound) CLIP(Destroy1) CLIP(Destroy2) CLIP(revolverSound) CLIP(Die1) CLIP(Die2) CLIP(Die3)
  CLIP(EnemyFire) CLIP(OpenFire) CLIP(GetDown) CLIP(GoThere) CLIP(CircleParameter) CLIP(Reloading)
  CLIP(GermanShepherdBark) CLIP(DobermanBark) CLIP(PitbullBark) CLIP(WolfHowl) CLIP(ImpactSound)
  CLIP(GUIEffectSound) CLIP(DogCrawlingSound) CLIP(SniperHitSound) CLIP(ThrowingAGrenade)
  CLIP(GrenadeBlastSoundClip) CLIP(RocketBlastSoundClip) CLIP(BushesSound) CLIP(TreeHitSound) CLIP(TreeFallSound)
  CLIP(AaaMeleeSound) CLIP(MeleeAttack1) CLIP(MeleeAttack2) CLIP(MeleeAttackStartSound) CLIP(MeleeStartHit1)
  CLIP(MeleeStartHit2) CLIP(BreathInSound) CLIP(BreathOutSound) CLIP(ScareSparrowSound) CLIP(ChineseHeadShoot)
#undef CLIP
  return nullptr;
}

TEST_F(SoundEffectsTest, EachNamedEffectPlaysItsClipOnceOnTheSharedSource) {
  // Written out in full because method and field names follow no common pattern: DobermanEffect
  // plays DobermanBark, and DeadSound plays Dead.
  const std::pair<const char*, const char*> table[] = {
      {"BreathInSoundSoundEffect", "BreathInSound"}, {"BreathOutSoundSoundEffect", "BreathOutSound"},
      {"MeleeStartHitSoundEffect1_MP40", "MeleeStartHit1"}, {"MeleeStartHitSoundEffect2_MP40", "MeleeStartHit2"},
      {"MeleeAttackStartSoundEffect", "MeleeAttackStartSound"}, {"MeleeAttack1SoundEffect", "MeleeAttack1"},
      {"MeleeAttack2SoundEffect", "MeleeAttack2"}, {"AaaMeleeSoundSoundEffect", "AaaMeleeSound"},
      {"DogCrawlingSoundEffect", "DogCrawlingSound"}, {"GUIEffectSoundEffect", "GUIEffectSound"},
      {"TreeHitSoundEffect", "TreeHitSound"}, {"BushesSoundEffect", "BushesSound"},
      {"TreeFallSoundEffect", "TreeFallSound"}, {"ImpactSoundEffect", "ImpactSound"},
      {"GermanShepherdBarkEffect", "GermanShepherdBark"}, {"WolfHowlEffect", "WolfHowl"},
      {"PitBullBarkEffect", "PitbullBark"}, {"DobermanEffect", "DobermanBark"},
      {"SniperHitSoundEffect", "SniperHitSound"}, {"Die1Effect", "Die1"}, {"Die2Effect", "Die2"},
      {"Die3Effect", "Die3"}, {"RevolverSoundEffect", "revolverSound"}, {"Destroy1Effect", "Destroy1"},
      {"Destroy2Effect", "Destroy2"}, {"DogBarkSoundEffect", "DogBarkSound"},
      {"EnemyDogBiteSoundEffect", "EnemyDogBiteSound"}, {"GoGoSoundEffect", "GoGoSound"},
      {"Chinese_GoGoSoundEffect", "Chinese_GoGoSound"}, {"HealthPickupSoundEffect", "HealthPickupSound"},
      {"AmmoPickupSoundEffect", "AmmoPickupSound"}, {"ThrowingAGrenadeSoundEffectSoundEffect", "ThrowingAGrenade"},
      {"NiceEffect", "Nice"}, {"CarInEffect", "CarIn"}, {"CarOutEffect", "CarOut"},
      {"RocketBlastEffect", "RocketBlastSoundClip"}, {"GrenadeBlastEffect", "GrenadeBlastSoundClip"},
      {"ButtonClickSoundEffect", "ButtonClick"}, {"DeadSound", "Dead"}, {"ArrowReleaseSound", "ArrowRelease"},
      {"VictorySound", "Victory"}, {"GameOverSound", "GameOver"}, {"NoSound", "No"},
      {"ClickSoundEffect", "ClickSound"}, {"ActionSoundEffect", "ActionSound"},
      {"EnemySound_WhatEffect", "EnemySound_What"}, {"PlayerDieSoundEffect", "PlayerDieSound"},
  };
  for (const auto& [method, clip] : table) {
    SCOPED_TRACE(method);
    source->ClearPlayed();
    Call(method);
    // Compares the whole record, so an effect that plays a second clip or plays its own twice
    // fails as well.
    ASSERT_EQ(Played(), std::vector<std::string>{clip});
    EXPECT_EQ(source->lastPlayed()->kind, PlayKind::OneShot);
    EXPECT_FLOAT_EQ(source->lastPlayed()->volume, 1);
  }
  // These two play nothing. For ExcelentEffect that is not for want of a clip, since SetUp fills
  // the Excelent field.
  for (const char* silent : {"ExcelentEffect", "RPGBlastEffect"}) {
    source->ClearPlayed();
    Call(silent);
    EXPECT_TRUE(Played().empty()) << silent;
  }
  source->ClearPlayed();
  Call("Destroy1Effect_TimeLine");
  ASSERT_EQ(Played(), std::vector<std::string>{"Destroy1"});
  // The same clip as Destroy1Effect, but at volume 0.4 instead of 1.
  EXPECT_FLOAT_EQ(source->lastPlayed()->volume, 0.4f);
}

TEST_F(SoundEffectsTest, MusicSettingOneDoublesEveryEffectWithAPositionalCopy) {
  struct Case {
    int music;
    bool set;
    int heard;
  };
  // The case without a stored value has to come first, because the preference stays set for the
  // cases after it. Only the value 1 adds a copy; 2 behaves like no setting.
  for (Case c : {Case{0, false, 1}, Case{2, true, 1}, Case{1, true, 2}}) {
    SCOPED_TRACE(c.music);
    if (c.set) PlayerPrefs::SetInt("Music", c.music);
    // Empties the list so that HeardCount covers just the one call below.
    AudioSystem::Get()->ClearHeard();
    helper->DogBarkSoundEffect();
    EXPECT_EQ(AudioSystem::Get()->HeardCount("DogBarkSound"), c.heard);
    if (c.heard == 2) {
      // The copy is the last entry, so it is made after the sound on the shared source. Its volume
      // is the helper's static Volume.
      const HeardSound& copy = AudioSystem::Get()->heard().back();
      EXPECT_EQ(copy.kind, PlayKind::AtPoint);
      EXPECT_FLOAT_EQ(copy.volume, SoundEffectsHelper::Volume);
    }
  }
}

TEST_F(SoundEffectsTest, SoundFuncCutsTheLineStillPlayingWhileMakeSoundOverlapsIt) {
  AudioClip longLine("long line", 3), shortLine("short line", 0.2f);
  helper->SoundFunc(&longLine);
  w.StepFrames(10);
  helper->SoundFunc(&shortLine);
  // 0.4 s is enough for the 0.2 s line to end. Had the 3 s line not been cut, the source would
  // still be playing.
  w.StepFrames(20);
  EXPECT_FALSE(source->isPlaying());  // the long line was cut

  helper->SoundFunc(&longLine);
  w.StepFrames(10);
  helper->MakeSound(&shortLine);
  w.StepFrames(20);
  // After 0.6 s in all the short line is over and the 3 s line has more than 2 s left, so it alone
  // keeps the source playing.
  EXPECT_TRUE(source->isPlaying());  // the long line goes on
}

TEST_F(SoundEffectsTest, RandomPickersPlayOnlyTheirClips) {
  struct Case {
    const char* method;
    std::set<std::string> clips;
  };
  for (const Case& c : {Case{"MeleeStartHitSoundEffect_Kar98", {"MeleeStartHit1", "MeleeStartHit2"}},
                        Case{"PlayerMovementSounds", {"Alright", "AsYouWish", "YesSir", "Affirmative"}},
                        Case{"PlayerAttackSounds", {"Attack", "EnemySpotted"}}}) {
    SCOPED_TRACE(c.method);
    std::map<std::string, int> counts;
    // 300 draws make a missed clip practically impossible: with four about equally likely clips
    // the chance is around 4 times 0.75 to the power of 300.
    for (int i = 0; i < 300; ++i) {
      source->ClearPlayed();
      Call(c.method);
      ASSERT_EQ(source->played().size(), 1u);
      const std::string clip = source->lastPlayed()->clip;
      ++counts[clip];
      if (std::string(c.method) == "MeleeStartHitSoundEffect_Kar98") {
        // Rvalue keeps the last draw, so each played clip can be checked against the number that
        // chose it: 0 for the first, anything else for the second.
        EXPECT_EQ(clip, helper->Rvalue == 0 ? "MeleeStartHit1" : "MeleeStartHit2");
      }
    }
    std::set<std::string> seen;
    for (const auto& [clip, n] : counts) seen.insert(clip);
    // Equality works both ways: no clip outside the list is played, and none on it is left out.
    EXPECT_EQ(seen, c.clips);
    if (std::string(c.method) == "PlayerAttackSounds") {
      // With odds of 2 in 3, about 200 of the 300 draws are EnemySpotted and 100 Attack, a gap
      // wide enough for a plain comparison.
      EXPECT_GT(counts["EnemySpotted"], counts["Attack"]);  // 2 in 3
    }
  }
}

TEST_F(SoundEffectsTest, DelayedDeathSoundsComeByName) {
  helper->Die2Effect(0.5f);
  // 20 frames are 0.4 s, still short of the 0.5 s delay; the 10 frames after the check bring it to
  // 0.6 s.
  w.StepFrames(20);
  EXPECT_TRUE(Played().empty());
  w.StepFrames(10);
  EXPECT_EQ(Played(), std::vector<std::string>{"Die2"});
}

TEST_F(SoundEffectsTest, HeadShotVoiceDependsOnTheLanguage) {
  struct Case {
    const char* current;   // Localize.currentLanguage
    const char* language;  // the "Language" preference
    const char* voice;     // "" for none
  };
  // The current language decides first: English gives the English voice whatever the preference
  // says. Otherwise a Chinese preference gives the Chinese voice, even with German loaded.
  // Everything else is silent, and the Arabic row shows that an English preference alone is not
  // enough.
  for (Case c : {Case{"English", "English", "HeadShoot"}, Case{"English", "German", "HeadShoot"},
                 Case{"ChineseSimplified", "ChineseSimplified", "ChineseHeadShoot"},
                 Case{"German", "ChineseTraditional", "ChineseHeadShoot"}, Case{"German", "German", ""},
                 Case{"Arabic", "English", ""}}) {
    SCOPED_TRACE(std::string(c.current) + "/" + c.language);
    game::Localize::currentLanguage = c.current;
    PlayerPrefs::SetString("Language", c.language);
    // Switched off again for each row, or the row before would already satisfy the check on the
    // HUD.
    hud->SetActive(false);
    source->ClearPlayed();
    helper->HeadShootEffect();
    EXPECT_EQ(Played(), *c.voice ? std::vector<std::string>{c.voice} : std::vector<std::string>{});
    // The HUD appears in each case, including those without a voice.
    EXPECT_TRUE(hud->activeSelf());
  }
}

TEST_F(SoundEffectsTest, SparrowsAreSilentWhileTheHudIsHidden) {
  GameObject* canvas = GameObject::Create("MainCanvas");
  auto* group = canvas->AddComponent<CanvasGroup>();
  auto* manager = GameObject::Create("TempGameManager")->AddComponent<game::TempGameManager>();
  // The helper finds the HUD's CanvasGroup through the manager's MainCanvas, so the manager must
  // exist and be filled in before the effect is called.
  manager->MainCanvas = canvas;
  struct Case {
    float alpha;
    bool heard;
  };
  // Only an alpha of 0 counts as hidden; a HUD faded to 0.3 still lets the sound through.
  for (Case c : {Case{1, true}, Case{0, false}, Case{0.3f, true}}) {
    SCOPED_TRACE(c.alpha);
    group->SetAlpha(c.alpha);
    source->ClearPlayed();
    helper->ScareSparrowSoundEffect();
    EXPECT_EQ(Played(), c.heard ? std::vector<std::string>{"ScareSparrowSound"} : std::vector<std::string>{});
  }
}

}  // namespace sound_effects_test
