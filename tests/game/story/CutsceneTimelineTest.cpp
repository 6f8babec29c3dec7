// Cutscenes on the timeline player: the faction set-ups pick actors, the shot's target and the
// sounding tracks and restart the cutscene; only its own director's stop completes it; the
// player is frozen while it plays; voice tracks by language; the signals' small helpers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/story/CutsceneHelpers.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/story/Timeline_Complete.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {

// A speech line that records being cut by a cutscene.
class CutSpeechProbe : public PlayerCharacterSpeak {
 public:
  // Counts the calls instead of running the base behaviour, so a test can tell how often a
  // cutscene cut the line.
  int cuts = 0;
  void DeactiverThisCharacterSpeak_For_Timeline() override { ++cuts; }
};

namespace {

using engine::GameObject;
using engine::PlayableDirector;
using testing_support::Obj;

// A timeline of `count` empty signal tracks named "T0", "T1", ...
std::string Tracks(int count, double duration = 5) {
  // Builds the timeline as JSON text. The number in each track name equals its index, which lets a
  // test match a logged name such as "T8" to track 8. The comma goes before every entry but the
  // first, so a count of 0 still gives a valid empty list.
  std::string j = "{ \"duration\": " + std::to_string(duration) + ", \"tracks\": [";
  for (int i = 0; i < count; ++i) j += std::string(i ? "," : "") + "{ \"type\": \"signal\", \"name\": \"T" + std::to_string(i) + "\" }";
  return j + "] }";
}

// Handles to the objects of one cutscene. The director and the `Timeline_Complete` sit together on
// `root`, so switching `root` on or off affects both.
struct Rig {
  GameObject* root = nullptr;
  PlayableDirector* director = nullptr;
  Timeline_Complete* tc = nullptr;
  GameObject *american = nullptr, *chinese = nullptr, *chineseGun = nullptr, *snowAmerican = nullptr,
             *snowChinese = nullptr, *camera = nullptr, *black = nullptr, *hideAtAwake = nullptr,
             *cutsceneProp = nullptr, *levelProp = nullptr;
};

class CutsceneTimeline : public ::testing::Test {
 protected:
  // The last rig's director events; declared before the world, whose teardown still stops directors.
  int played = 0, stopped = 0;
  // Loops build several rigs in one world and the earlier directors stay alive. The listeners
  // compare against this pointer, so an older director's events do not reach the counters.
  PlayableDirector* last_ = nullptr;
  // An eighth of a second is exact in binary, so frame times add up without rounding and director
  // times can be compared exactly.
  testing_support::TestWorld w{0.125f};

  // Writes the timeline file first, then loads it through the asset path without its extension.
  // Tests that build several rigs pass a new name for each, so every case loads its own file.
  engine::TimelineAsset* Asset(const std::string& name, const std::string& json) {
    w.WriteFile("timelines/" + name + ".timeline.json", json);
    return engine::Assets::Load<engine::TimelineAsset>("timelines/" + name);
  }

  // A cutscene set up by `init` before it is created.
  Rig Make(const std::function<void(Timeline_Complete&)>& init, const std::string& asset = "cut") {
    Rig r;
    r.american = Obj("American").Build();
    r.chinese = Obj("Chinese").Build();
    r.chineseGun = Obj("ChineseGun").Build();
    r.snowAmerican = Obj("SnowAmerican").Build();
    r.snowChinese = Obj("SnowChinese").Build();
    r.camera = Obj("VCam").With<engine::VirtualCamera>().Build();
    // Objects that a cutscene should show start hidden and those it should hide start visible, so
    // each check sees a real change and not the initial state.
    r.black = Obj("Black").Inactive().Build();
    r.hideAtAwake = Obj("Hud").Build();
    r.cutsceneProp = Obj("CutProp").Build();
    r.levelProp = Obj("LevelProp").Inactive().Build();
    r.root = Obj("Cutscene").Inactive().Build();
    r.director = r.root->AddComponent<PlayableDirector>();
    // 42 tracks give indices 0 to 41, and 41 is the highest one that the faction set-ups mute.
    r.director->playableAsset = Asset(asset, Tracks(42));
    r.director->extrapolationMode = engine::DirectorWrapMode::None;
    played = stopped = 0;
    // The listeners and `last_` must be in place before activation, because the set-ups restart
    // the director during it and those events would otherwise go uncounted.
    r.director->played.AddListener([this, d = r.director](PlayableDirector*) { if (d == last_) ++played; });
    r.director->stopped.AddListener([this, d = r.director](PlayableDirector*) { if (d == last_) ++stopped; });
    last_ = r.director;
    r.tc = r.root->AddComponent<Timeline_Complete>();
    r.tc->director = r.director;
    r.tc->IntroAmericanSoldier = r.american;
    r.tc->IntroChineseSoldier = r.chinese;
    r.tc->IntroChineseSoldierGun = r.chineseGun;
    r.tc->SnowAmericanSoldier = r.snowAmerican;
    r.tc->SnowChineseSoldier = r.snowChinese;
    r.tc->IntroVirtualCamera = r.camera;
    r.tc->BlackScreen = r.black;
    r.tc->ObjectsYouWantToDisableAtAwake = {r.hideAtAwake, nullptr};
    // The null entry comes first on purpose: the prop behind it must still be hidden, so an empty
    // slot may not end the pass over the list.
    r.tc->ObjectsYouWantToDisable = {nullptr, r.cutsceneProp};
    r.tc->ObjectsYouWantToEnable = {r.levelProp};
    if (init) init(*r.tc);
    r.root->SetActive(true);
    return r;
  }

  // Returns the full set of muted indices, so a comparison also fails when a track is muted that
  // should be sounding.
  static std::set<int> Muted(PlayableDirector* d) {
    std::set<int> out;
    for (int i = 0; i < d->playableAsset->outputTrackCount(); ++i)
      if (d->GetOutputTrack(i)->muted) out.insert(i);
    return out;
  }
};

TEST_F(CutsceneTimeline, FactionSetUpsPickActorsTargetAndTracks) {
  using Flag = bool Timeline_Complete::*;
  // One row per set-up and enemy faction. `flag` points to the member of `Timeline_Complete` that
  // switches the set-up on, and `n` is the stored `NoGermanSoldier` value, where 0 means German
  // enemies. For example, the snow row with `n` 0 mutes tracks 3, 39, 40 and 41, shows the
  // American actors, hides the Chinese ones and aims the camera at "American".
  struct Case {
    const char* label;
    Flag flag;
    int n;
    std::set<int> muted;
    // -1: left alone, 0 hidden, 1 shown: American, Chinese, ChineseGun, SnowAmerican, SnowChinese
    std::vector<int> shown;
    const char* lookAt;  // "" when the camera is left alone
    const char* log;
  } cases[] = {
      {"intro, German enemies", &Timeline_Complete::Timeline_Level1Intro, 0, {8}, {1, 0, 0, -1, -1}, "American", ""},
      {"intro, Japanese enemies", &Timeline_Complete::Timeline_Level1Intro, 1, {7}, {0, 1, 1, -1, -1}, "Chinese", "T8"},
      {"desert, German enemies", &Timeline_Complete::Timeline_Level2Desert, 0, {5}, {1, 1, 1, -1, -1}, "", ""},
      {"desert, Japanese enemies", &Timeline_Complete::Timeline_Level2Desert, 1, {4}, {1, 1, 1, -1, -1}, "", ""},
      {"normal, German enemies", &Timeline_Complete::Timeline_Level1Normal, 0, {3, 24, 41}, {1, 1, 1, -1, -1}, "", ""},
      {"normal, Japanese enemies", &Timeline_Complete::Timeline_Level1Normal, 1, {2, 12, 23}, {1, 1, 1, -1, -1}, "", ""},
      {"snow, German enemies", &Timeline_Complete::Timeline_Level3Snow, 0, {3, 39, 40, 41}, {1, 0, 1, 1, 0}, "American", "American Timeline"},
      {"snow, Japanese enemies", &Timeline_Complete::Timeline_Level3Snow, 1, {2, 21, 22}, {0, 1, 1, 0, 1}, "Chinese", "Japanese Timeline"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::PlayerPrefs::SetInt("NoGermanSoldier", c.n);
    // Clearing the log here makes sure that a line found later was written by this case and not by
    // an earlier one.
    w.ClearLogs();
    Rig r = Make([&](Timeline_Complete& tc) { tc.*c.flag = true; }, "cut" + std::to_string(k++));
    EXPECT_EQ(Muted(r.director), c.muted);
    GameObject* actors[] = {r.american, r.chinese, r.chineseGun, r.snowAmerican, r.snowChinese};
    for (int i = 0; i < 5; ++i) {
      if (c.shown[static_cast<size_t>(i)] < 0) continue;
      EXPECT_EQ(actors[i]->activeSelf(), c.shown[static_cast<size_t>(i)] == 1) << actors[i]->GetName();
    }
    engine::Transform* target = r.camera->GetComponent<engine::VirtualCamera>()->LookAt.get();
    // A camera without a target is turned into an empty string, so the rows that leave the camera
    // alone can use the same comparison.
    EXPECT_EQ(target ? target->gameObject()->GetName() : std::string(), c.lookAt);
    // An empty text marks a row with no expected log line, and the search is skipped.
    if (*c.log) {
      bool found = false;
      for (const auto& line : w.logs()) found = found || line.text == c.log;
      EXPECT_TRUE(found) << c.log;
    }
    EXPECT_EQ(r.director->state(), engine::PlayState::Playing);
    EXPECT_DOUBLE_EQ(r.director->time(), 0);
    EXPECT_FALSE(r.hideAtAwake->activeSelf());
    EXPECT_FALSE(r.black->activeSelf());  // its own restart does not complete it
  }
}

TEST_F(CutsceneTimeline, TwoSetUpsApplyInOrderAndRestartTwice) {
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    engine::PlayerPrefs::SetInt("NoGermanSoldier", n);
    Rig r = Make([](Timeline_Complete& tc) { tc.Timeline_Level1Normal = tc.Timeline_Level3Snow = true; },
                 "both" + std::to_string(n));
    // Both set-ups mute track 41 for German enemies and neither does for Japanese ones, so its
    // state after the two have run depends on `n` alone.
    EXPECT_EQ(r.director->GetOutputTrack(41)->muted, n == 0);
    EXPECT_EQ(played, 2);
    EXPECT_EQ(stopped, 1);  // the second restart stopped the first run
    // The stop caused by the second restart comes from the cutscene's own director, yet it must
    // not count as the end; otherwise the root would be switched off here.
    EXPECT_TRUE(r.root->activeSelf());
  }
}

TEST_F(CutsceneTimeline, OnlyItsOwnDirectorStoppingCompletesIt) {
  Rig r = Make({});
  auto* other = Obj("OtherCutscene").Build()->AddComponent<PlayableDirector>();
  // The handler is called directly with a foreign director, which must leave the cutscene and its
  // props untouched.
  r.tc->OnPlayableDirectorStopped(other);
  EXPECT_TRUE(r.root->activeSelf());
  EXPECT_TRUE(r.cutsceneProp->activeSelf());

  r.director->Play();
  // Six seconds outlast the default duration of five, so the director reaches its end and stops by
  // itself.
  w.StepSeconds(6);  // wrap None: stops at the end
  EXPECT_FALSE(r.root->activeSelf());
  EXPECT_TRUE(r.black->activeSelf());
  EXPECT_FALSE(r.cutsceneProp->activeSelf());
  EXPECT_TRUE(r.levelProp->activeSelf());
}

TEST_F(CutsceneTimeline, IntroTimelineCompleteOnlySwapsTheObjects) {
  Rig r = Make({});
  r.tc->IntroTimelineComplete();
  EXPECT_FALSE(r.cutsceneProp->activeSelf());
  EXPECT_TRUE(r.levelProp->activeSelf());
  EXPECT_FALSE(r.black->activeSelf());
  EXPECT_TRUE(r.root->activeSelf());
}

TEST_F(CutsceneTimeline, ThePlayerIsFrozenAndTheSpeechLineCutWhileItPlays) {
  // During the briefing its end gives the controls back; after it, the cutscene's own end does.
  for (bool briefingOver : {false, true}) {
    SCOPED_TRACE(briefingOver);
    auto* line = Obj("Line").Build()->AddComponent<CutSpeechProbe>();
    // The current line and the two static flags below carry over from one pass to the next, so
    // each pass sets them again before building its rig.
    PlayerCharacterSpeak::Instance = line;
    auto* second = Obj("FPS Main").Build()->AddComponent<OptimzeCodeForPlayer2>();
    OptimzeCodeForPlayer2::RunUpdate = true;
    TempGameManager::CutsceneOver = briefingOver;
    Rig r = Make([&](Timeline_Complete& tc) { tc.optimizeCodeForPlayer2 = second; }, "frozen" + std::to_string(briefingOver));
    // No frame has been stepped yet: the freeze and the first cut of the speech line happen during
    // activation.
    EXPECT_FALSE(OptimzeCodeForPlayer2::RunUpdate);
    EXPECT_EQ(line->cuts, 1);
    w.StepFrames(1);
    EXPECT_EQ(line->cuts, 2);  // again on the first frame
    r.director->Play();
    w.StepSeconds(6);
    EXPECT_FALSE(r.root->activeSelf());
    // The cutscene is over in both passes, but the controls come back only when the briefing had
    // already ended. With `briefingOver` false the player stays frozen.
    EXPECT_EQ(OptimzeCodeForPlayer2::RunUpdate, briefingOver);
  }
}

TEST_F(CutsceneTimeline, ALineThatHasEndedIsStoppedQuietly) {
  // The last line ended and switched its own object off; it stays the current one.
  GameObject* ended = Obj("Ended Line").Build();
  PlayerCharacterSpeak::Instance = ended->AddComponent<PlayerCharacterSpeak>();
  ended->SetActive(false);
  Make({}, "after the line");
  w.StepFrames(1);
  EXPECT_FALSE(ended->activeSelf());
  // The message after `<<` is evaluated only when the check fails, so `front()` is not called on
  // an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(CutsceneTimeline, VoiceTracksFollowTheLanguage) {
  // For the Chinese settings track `mute` is silenced and track `unmute` sounds; for the others it
  // is the reverse, including the value spelled "Vietnameze". The rows with 1 for both indices
  // show the order of the writes: in English the track is first unmuted and then muted, ending
  // muted, and in Chinese it ends sounding, so the write to `unmute` comes last.
  struct Case {
    const char* language;
    int mute, unmute;
    bool muteMuted, unmuteMuted;
  } cases[] = {
      {"English", 1, 2, false, true},          {"ChineseSimplified", 1, 2, true, false},
      {"Chinese", 1, 2, true, false},          {"ChineseTraditional", 1, 2, true, false},
      {"Vietnameze", 1, 2, false, true},       {"English", 1, 1, true, true},
      {"ChineseSimplified", 1, 1, false, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.mute) + "/" + std::to_string(c.unmute));
    engine::PlayerPrefs::SetString("Language", c.language);
    GameObject* go = Obj("Voices").Inactive().Build();
    auto* d = go->AddComponent<PlayableDirector>();
    d->playableAsset = Asset("voices" + std::to_string(k++), Tracks(3));
    auto* m = go->AddComponent<MuteAndUnMuteTimelineLayer>();
    m->MuteLayers = c.mute;
    m->UnMuteLayers = c.unmute;
    m->director = d;
    go->SetActive(true);
    w.StepSeconds(1);
    EXPECT_EQ(d->GetOutputTrack(c.mute)->muted, c.muteMuted);
    EXPECT_EQ(d->GetOutputTrack(c.unmute)->muted, c.unmuteMuted);
    EXPECT_DOUBLE_EQ(d->time(), 1);  // rewound to 0 on the first frame, then played on
  }
}

TEST_F(CutsceneTimeline, FactionSoldierAndHelpers) {
  for (int n : {0, 1}) {
    engine::PlayerPrefs::SetInt("NoGermanSoldier", n);
    GameObject* german = Obj("German").Build();
    // The Japanese soldier starts hidden and his gun visible, so both passes need a change: with 0
    // the gun must go, with 1 the German must go and the Japanese must appear.
    GameObject* japanese = Obj("Japanese").Inactive().Build();
    GameObject* gun = Obj("JapaneseGun").Build();
    GameObject* holder = Obj("Soldiers").Inactive().Build();
    auto* g = holder->AddComponent<GermanOrJapaneseSoldierForTimeline>();
    g->GermanSoldier = german;
    g->JapanaseSoldier = japanese;
    g->JapaneseSoldierWeapon = gun;  // the German weapon is left unset
    holder->SetActive(true);
    EXPECT_EQ(german->activeSelf(), n == 0);
    EXPECT_EQ(japanese->activeSelf(), n != 0);
    EXPECT_EQ(gun->activeSelf(), n != 0);
  }

  // The aircraft story waits its delay; the explosion shows for 4 s.
  GameObject* boom = Obj("Explosion").Inactive().Build();
  GameObject* planeObj = Obj("PlaneStory").Build();
  auto* plane = planeObj->AddComponent<PlayableDirector>();
  // Without this the director could start by itself, and the paused check below would say nothing
  // about the delay.
  plane->playOnAwake = false;
  plane->playableAsset = Asset("plane", Tracks(1, 20));
  auto* a = Obj("Story").Build()->AddComponent<ActiveObj>();
  a->ExplosionObj = boom;
  a->PlaneStoryObj = plane;
  a->DelayInPlaneStoryObj = 3;
  a->ActivePlaneStory();
  // The two steps bracket the delay of 3 s: 2.875 s is one frame short of it and 3.125 s is one
  // frame past it. The explosion is bracketed the same way around 4 s.
  w.StepSeconds(2.875f);
  EXPECT_EQ(plane->state(), engine::PlayState::Paused);
  w.StepSeconds(0.25f);
  EXPECT_EQ(plane->state(), engine::PlayState::Playing);
  a->ExplosionObjFunc();
  w.StepSeconds(3.875f);
  EXPECT_TRUE(boom->activeSelf());
  w.StepSeconds(0.25f);
  EXPECT_FALSE(boom->activeSelf());
}

TEST_F(CutsceneTimeline, EachSignalShowsTheNextObjectWithABang) {
  w.WriteFile("audio/blast.clip.json", R"({ "length": 1 })");
  GameObject* sfx = Obj("Sound Effects").Inactive().Build();
  auto* source = sfx->AddComponent<engine::AudioSource>();
  // The source must stay silent by itself, so that the play counts below come only from the
  // signals.
  source->playOnAwake = false;
  auto* helper = sfx->AddComponent<SoundEffectsHelper>();
  helper->audioSource = source;
  helper->Destroy1 = engine::Assets::Load<engine::AudioClip>("audio/blast");
  sfx->SetActive(true);
  GameObject* first = Obj("Wall 1").Inactive().Build();
  GameObject* second = Obj("Wall 2").Inactive().Build();
  GameObject* go = Obj("Blasts").Inactive().Build();
  auto* d = go->AddComponent<PlayableDirector>();
  // One signal more than objects: the extra one is a caught error, the rest stays done.
  d->playableAsset = Asset("blasts", R"({ "duration": 4, "tracks": [ { "type": "signal", "markers": [
    { "time": 1, "method": "EnableObj" }, { "time": 2, "method": "EnableObj" }, { "time": 3, "method": "EnableObj" } ] } ] })");
  // The handler sits on the same object as the director, and each marker carries the name of the
  // method to call on it.
  auto* blasts = go->AddComponent<Level2_Timeline_HandlingScript>();
  blasts->Objects = {first, second};
  go->SetActive(true);
  // The checks fall halfway between markers, at 1.5, 2.5 and 3.5 s, so each one sees exactly one
  // more signal than the last.
  w.StepSeconds(1.5f);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(source->PlayCount("blast"), 1);
  w.StepSeconds(1);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(source->PlayCount("blast"), 2);
  EXPECT_NEAR(source->lastPlayed()->volume, 0.4f, 1e-6);
  w.StepSeconds(1);
  // The third signal finds no object at index 2. It must fail before the sound and before the
  // index moves on, so both keep the values left by the second signal.
  EXPECT_EQ(blasts->Index, 2);
  EXPECT_EQ(source->PlayCount("blast"), 2);
  EXPECT_TRUE(w.HasError("EnableObj"));
}

}  // namespace
}  // namespace game

using game::CutSpeechProbe;
// Registers the probe as a kind of `PlayerCharacterSpeak` and exposes the counting override under
// the method's own name. It stands outside the namespaces, which is why the using declaration
// above is needed.
KESTREL_COMPONENT(CutSpeechProbe, PlayerCharacterSpeak) {
  t.Method("DeactiverThisCharacterSpeak_For_Timeline", &CutSpeechProbe::DeactiverThisCharacterSpeak_For_Timeline);
}
