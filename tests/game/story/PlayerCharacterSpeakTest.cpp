// The player's spoken lines in the shipped scene "1": the level 5 trigger line and its chained
// follow-up, who becomes the current line when lines meet, pausing while the HUD is hidden or from
// outside, the briefing dropping a line, the cutscene stop cutting a chain, the line queues and the
// grenade lines.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/device/SystemLanguage.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/missions/TempGameManager.h"
#include "game/story/DialogueHandling.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/story/PlayerDamageSpeakQueue.h"
#include "game/story/PlayerSound.h"
#include "game/story/QueuePlayerCharacterSpeak.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/Briefing.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::GameObject;
using testing_support::Obj;

// The English text of the level 5 trigger line. The language test also uses it in reverse: a
// Chinese subtitle must differ from it.
constexpr const char* kSandbags = "They are dug in behind the sandbags. Stay low.";

// A plain struct rather than a gtest fixture, so one test body can build several in turn, each
// with its own world and preferences. Load must run first, because Player, Subtitle and Enter work
// on the objects of the loaded scene.
struct Speech {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // The second argument is the voice's length in seconds, which the tests count with. Lines built
  // by TriggerLine hold the address of their clip, so the clips are members that live as long as
  // the test uses the lines.
  engine::AudioClip voiceA{"voice_a", 1.5f}, voiceB{"voice_b", 1.0f}, voiceC{"voice_c", 2.0f};

  // Stores the preferences before the scene loads, so that its start-up code already finds the
  // level, the language and the speech switch. A different setting therefore takes a new Speech
  // and a new Load.
  void Load(int level, const std::string& language = "English", int canSpeak = 1) {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetString("Language", language);
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", canSpeak);
    // the stored choice: every label switched on reloads it
    engine::PlayerPrefs::SetInt("locale", engine::SystemLanguageFromName(language));
    w.world().LoadSceneNow("1");
    // The briefing is pressed through as a player would, so the HUD is back before any line.
    testing_support::PlayThroughBriefing(w);
    w.StepSeconds(2);
  }

  // Splits the path at its first slash: "Level_5/Speech/Sandbags Line" looks up the root "Level_5"
  // and then its descendant "Speech/Sandbags Line". Without a slash, the whole string is the
  // root's name. A miss records a failure that names the path, and returns null without ending the
  // test.
  static GameObject* Find(const std::string& path) {
    const size_t cut = path.find('/');
    GameObject* found = GameObject::Find(path.substr(0, cut));
    if (found && cut != std::string::npos) {
      engine::Transform* child = found->transform()->Find(path.substr(cut + 1));
      found = child ? child->gameObject() : nullptr;
    }
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  static GameObject* Player() { return GameObject::Find("FPS Player"); }
  static engine::Text* Subtitle() { return Find("Level HUD/Speech Subtitle")->GetComponent<engine::Text>(); }
  // Asks for a label that is active and practically opaque. A subtitle that is still fading counts
  // as not shown, so a false result doesn't prove that the screen is empty.
  static bool SubtitleShown() {
    engine::Text* label = Subtitle();
    return label->gameObject()->activeInHierarchy() && label->GetAlpha() > 0.99f;
  }

  // Walks the player into a trigger volume: out of every volume first, then onto its centre.
  void Enter(GameObject* volume) {
    // Going out first makes the move a fresh entry, even when the player already stands in the
    // volume. The three frames on either side give the physics time to notice the exit and then
    // the entry.
    Player()->transform()->SetPosition({-60, 1, -60});
    w.StepFrames(3);
    Player()->transform()->SetPosition(volume->transform()->position());
    w.StepFrames(3);
  }

  // A hand-made trigger line far from the level's own, with a voice of `clip`.
  GameObject* TriggerLine(const std::string& name, float x, engine::AudioClip& clip, float delay = 0,
                          bool important = false) {
    GameObject* line = Obj(name).At({x, 1, -60})
                           .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                             b.isTrigger = true;
                             b.size = {2, 4, 2};
                           })
                           .With<AudioSource>([](AudioSource& a) { a.playOnAwake = false; })
                           .With<PlayerCharacterSpeak>([&](PlayerCharacterSpeak& s) {
                             // Hand-made lines write to the level's own label, so two of them
                             // compete for one subtitle as shipped lines do.
                             s.CharacterTextToSpeak = Subtitle();
                             // The text is the same for every hand-made line. Tests tell them
                             // apart by the current instance and by their voices, not by the
                             // subtitle.
                             s.TextToShow = "speech_level5_onebyone";
                             s.TextToSpeak_AudioClip = &clip;
                             // The same clip serves both languages, so the stored language makes
                             // no difference to which voice is heard.
                             s.Chinese_TextToSpeak_AudioClip = &clip;
                             s.DelayOnStart_TextToSpeak = delay;
                             s.ImportantDontOverwrite = important;
                           })
                           .Build();
    // One frame lets the new components start before the player can walk in.
    w.StepFrames(1);
    return line;
  }
  static PlayerCharacterSpeak* Speak(GameObject* line) { return line->GetComponent<PlayerCharacterSpeak>(); }
  static AudioSource* VoiceOf(GameObject* line) { return line->GetComponent<AudioSource>(); }
  static bool Playing(GameObject* line) { return VoiceOf(line)->isPlaying(); }

  // Steps the world a frame at a time until the condition holds or the given game time has passed.
  // The condition is tested before each step, so one that already holds costs no frame, and once
  // more at the deadline. A timeout is reported as false, not as a failure, so callers wrap the
  // call in an assertion.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    const float end = engine::Time::time + seconds;
    while (engine::Time::time < end) {
      if (done()) return true;
      w.StepFrames(1);
    }
    return done();
  }
};

TEST(SpeechLines, TheSandbagsLineSpeaksOnEntryAndItsFollowUpComesASecondAfterItsEnd) {
  Speech s;
  s.Load(5);
  GameObject* first = s.Find("Level_5/Speech/Sandbags Line");
  GameObject* next = s.Find("Level_5/Speech/One By One Line");
  EXPECT_FALSE(s.SubtitleShown());

  s.Enter(first);
  ASSERT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(first));
  EXPECT_TRUE(s.Playing(first));
  EXPECT_EQ(s.VoiceOf(first)->lastPlayed()->clip, "level5_sandbags_en");
  EXPECT_EQ(s.VoiceOf(first)->priority, 0);
  EXPECT_TRUE(s.SubtitleShown());
  EXPECT_EQ(s.Subtitle()->text, kSandbags);
  // The line's running time, from which the later times in this test are counted.
  EXPECT_FLOAT_EQ(s.Speak(first)->TextVisibleOnScreenTime, 2.6f);

  // Taken after Enter has already run three frames inside the volume, so the line is slightly
  // older than this mark. The 0.1 s tolerances below absorb that.
  const float started = engine::Time::time;
  ASSERT_TRUE(s.StepUntil([&] { return !s.Speak(first)->fadingIn; }, 4));
  EXPECT_NEAR(engine::Time::time - started, 2.6f, 0.1f) << "the line runs as long as its voice";
  // 0.6 s after the end lies before the handover at 1 s, so the fade is seen while the first line
  // is still in charge.
  s.w.StepSeconds(0.6f);
  EXPECT_LT(s.Subtitle()->GetAlpha(), 0.5f) << "the ended line's subtitle fades";

  // One second after the end the chain hands over; the next line waits its own half second.
  ASSERT_TRUE(s.StepUntil([&] { return next->activeSelf(); }, 2));
  EXPECT_NEAR(engine::Time::time - started, 2.6f + 1, 0.1f);
  EXPECT_FALSE(first->activeSelf());
  s.w.StepFrames(1);  // its first frame makes it current
  EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(next));
  ASSERT_TRUE(s.StepUntil([&] { return s.Playing(next); }, 1));
  // Counted from the start: 2.6 s of voice, 1 s until the handover and 0.5 s of the next line's
  // own delay make 4.1 s.
  EXPECT_NEAR(engine::Time::time - started, 2.6f + 1 + 0.5f, 0.1f);
  EXPECT_EQ(s.VoiceOf(next)->lastPlayed()->clip, "level5_onebyone_en");
  EXPECT_EQ(s.Subtitle()->text, "Take them out one at a time.");

  // Its end leaves it spent: walking back into the first volume brings nothing.
  s.w.StepSeconds(3);
  // The flag is true while a line still has its speech to give and false once it has ended. The
  // pause test reads it the same way.
  EXPECT_FALSE(s.Speak(next)->OnlyOnceSpeak);
  EXPECT_FALSE(s.SubtitleShown());
}

TEST(SpeechLines, TheVoiceAndTheSubtitleFollowTheLanguage) {
  // Both Chinese variants share one voice clip, played at volume 0.6. The last row pairs French
  // with speech switched off, so its silence is checked for that combination.
  struct Case {
    const char* language;
    int canSpeak;
    bool speaks;
    const char* clip;
    float volume;
  } cases[] = {
      {"English", 1, true, "level5_sandbags_en", 1.0f},
      {"ChineseSimplified", 1, true, "level5_sandbags_zh", 0.6f},
      {"ChineseTraditional", 1, true, "level5_sandbags_zh", 0.6f},
      {"French", 0, false, "", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Speech s;
    s.Load(5, c.language, c.canSpeak);
    GameObject* first = s.Find("Level_5/Speech/Sandbags Line");
    s.Enter(first);
    s.w.StepFrames(2);
    if (!c.speaks) {
      // A refused line doesn't even become current, and its subtitle object stays switched off.
      EXPECT_FALSE(PlayerCharacterSpeak::Instance);
      EXPECT_FALSE(s.Playing(first));
      EXPECT_FALSE(s.Subtitle()->gameObject()->activeSelf());
      continue;
    }
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(first));
    ASSERT_TRUE(s.VoiceOf(first)->lastPlayed());
    EXPECT_EQ(s.VoiceOf(first)->lastPlayed()->clip, c.clip);
    EXPECT_FLOAT_EQ(s.VoiceOf(first)->volume, c.volume);
    // The expected text comes through the same lookup as the game's, so no translation has to be
    // kept here. The next check gives this one its teeth: a lookup that fell back to English for
    // Chinese would pass here but fail there.
    EXPECT_EQ(s.Subtitle()->text, Localize::DisplayText(Localize::GetLocalizedString("speech_level5_sandbags")));
    EXPECT_EQ(s.Subtitle()->text == kSandbags, c.language == std::string("English"));
  }
}

// Who is current when a newcomer meets the current line, on hand-made trigger lines in level 1.
TEST(SpeechLines, ANewcomerStopsAnUnprotectedLineAndIsTurnedAwayByAProtectedOrWaitingOne) {
  {
    SCOPED_TRACE("an unprotected running line is stopped at once");
    Speech s;
    s.Load(1);
    GameObject* a = s.TriggerLine("A", 40, s.voiceA);
    // The half-second delay separates becoming current from speaking, so the two can be checked
    // one after the other.
    GameObject* b = s.TriggerLine("B", 50, s.voiceB, 0.5f);
    s.Enter(a);
    ASSERT_TRUE(s.Playing(a));
    s.Enter(b);
    EXPECT_FALSE(s.Playing(a));
    EXPECT_FALSE(a->activeSelf());
    // The newcomer is current as soon as it is entered, while it is still silent.
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(b));
    EXPECT_FALSE(s.SubtitleShown()) << "the newcomer waits for its own delay";
    EXPECT_TRUE(s.StepUntil([&] { return s.Playing(b); }, 1));
    s.w.StepFrames(1);
    EXPECT_TRUE(s.SubtitleShown());
  }
  {
    SCOPED_TRACE("a protected line turns one newcomer away for good and is replaced by the next");
    Speech s;
    s.Load(1);
    // The 2 s voice leaves the protected line still running when both newcomers arrive.
    GameObject* a = s.TriggerLine("A", 40, s.voiceC, 0, true);
    GameObject* b = s.TriggerLine("B", 50, s.voiceB);
    GameObject* c = s.TriggerLine("C", 60, s.voiceB);
    s.Enter(a);
    ASSERT_TRUE(s.Playing(a));
    s.Enter(b);
    EXPECT_TRUE(s.Playing(a));
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(a));
    // The refusal stays on the newcomer as a cleared flag, which is why a later entry doesn't make
    // it speak.
    EXPECT_FALSE(s.Speak(b)->EveryThinkIsFine);
    EXPECT_FALSE(s.Speak(a)->ImportantDontOverwrite) << "its protection is used up";
    // The first newcomer used up the protection, so the second one meets an ordinary running line
    // and replaces it.
    s.Enter(c);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(c));
    EXPECT_TRUE(s.Playing(c));
    // The turned-away line never plays; entering it again still stops the running line.
    s.Enter(b);
    EXPECT_FALSE(c->activeSelf());
    // The stopped line remains the current instance although its object is now inactive. Being
    // current therefore doesn't mean that a line is speaking.
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(c));
    s.w.StepSeconds(1);
    EXPECT_EQ(s.VoiceOf(b)->PlayCount("voice_b"), 0);
  }
  {
    SCOPED_TRACE("a line still waiting for its start turns a trigger newcomer away, not an on-start one");
    Speech s;
    s.Load(1);
    // With a 2 s delay the line is current but silent when the newcomer arrives. It has no
    // protection flag, so what turns the newcomer away is the waiting itself.
    GameObject* a = s.TriggerLine("A", 40, s.voiceA, 2);
    GameObject* b = s.TriggerLine("B", 50, s.voiceB);
    s.Enter(a);
    ASSERT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(a));
    s.Enter(b);
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(a));
    EXPECT_TRUE(a->activeSelf());
    // Built inactive so that its fields are set before it starts. Activation then begins the line
    // without a trigger volume.
    GameObject* onStart = Obj("On Start").Inactive()
                              .With<AudioSource>([](AudioSource& src) { src.playOnAwake = false; })
                              .With<PlayerCharacterSpeak>([&](PlayerCharacterSpeak& line) {
                                line.CharacterTextToSpeak = s.Subtitle();
                                line.TextToShow = "speech_level5_sandbags";
                                line.TextToSpeak_AudioClip = &s.voiceC;
                                line.Chinese_TextToSpeak_AudioClip = &s.voiceC;
                                line.OnStart_TextToSpeak = true;
                              })
                              .Build();
    onStart->SetActive(true);
    s.w.StepFrames(3);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(onStart));
    EXPECT_TRUE(s.Playing(onStart));
    // 2.5 s goes past the 2 s delay of the stopped line, so its silence can't be put down to a
    // start that is still to come.
    s.w.StepSeconds(2.5f);
    EXPECT_EQ(s.VoiceOf(a)->PlayCount("voice_a"), 0) << "the stopped line never starts";
  }
}

// Hiding the HUD and pausing from outside stop the clock of the line; it still runs its full length.
TEST(SpeechLines, APausedLineGoesOnWhereItStoodAndEndsAfterItsRunningTime) {
  // The actions look up the instances when they are called, so the bullet time case acts on
  // whichever line is current then.
  struct Case {
    const char* name;
    std::function<void()> pause, resume;
  };
  Speech s;
  s.Load(1);
  const Case cases[] = {
      {"the HUD hidden", [] { TempGameManager::Instance->DisableCanvases(); },
       [] { TempGameManager::Instance->EnableCanvases(); }},
      {"bullet time", [] { PlayerCharacterSpeak::Instance->PauseVoiceOver(); },
       [] { PlayerCharacterSpeak::Instance->ResumeVoiceOver(); }},
  };
  float x = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One scene serves both cases: x is raised before use, which puts the lines at 50 and 60. The
    // first line has ended before the second is built.
    GameObject* line = s.TriggerLine(c.name, x += 10, s.voiceC);
    s.Enter(line);
    ASSERT_TRUE(s.Playing(line));
    s.w.StepSeconds(0.5f);
    // The part of the line already run, about 0.5 s. It must stand still during the pause, and it
    // is taken off the full length at the end.
    const float ran = s.Speak(line)->fadeTime;
    c.pause();
    s.w.StepFrames(2);
    EXPECT_TRUE(s.VoiceOf(line)->isPaused());
    EXPECT_FALSE(s.Subtitle()->GetAlpha() > 0.01f);
    // Longer than the 2 s voice, so a clock that kept running through the pause would have ended
    // the line by now.
    s.w.StepSeconds(3);
    EXPECT_TRUE(s.Speak(line)->OnlyOnceSpeak) << "paused, not ended";
    EXPECT_NEAR(s.Speak(line)->fadeTime, ran, 0.05f);
    c.resume();
    // The voice need not be back in the same frame as the resume call, so the remaining time is
    // measured from the moment it is.
    ASSERT_TRUE(s.StepUntil([&] { return !s.VoiceOf(line)->isPaused(); }, 3));
    s.w.StepFrames(1);
    EXPECT_TRUE(s.SubtitleShown());
    const float back = engine::Time::time;
    ASSERT_TRUE(s.StepUntil([&] { return !s.Speak(line)->fadingIn; }, 3));
    // With about 0.5 s run before the pause, about 1.5 s of the 2 s voice is left. A restart from
    // the beginning would take the full 2 s and fail.
    EXPECT_NEAR(engine::Time::time - back, 2.0f - ran, 0.1f);
    EXPECT_FALSE(s.Speak(line)->OnlyOnceSpeak);
  }
}

TEST(SpeechLines, ALineDueDuringTheBriefingIsDropped) {
  Speech s;
  s.Load(1);
  GameObject* line = s.TriggerLine("Early", 40, s.voiceA, 0.5f);
  // Load has already played the briefing through, so the flag is set back by hand. The line falls
  // due after 0.5 s, inside the second that follows.
  TempGameManager::CutsceneOver = false;
  s.Enter(line);
  // The briefing doesn't keep a line from becoming current; the drop comes when its delay runs
  // out.
  EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), s.Speak(line));
  s.w.StepSeconds(1);
  TempGameManager::CutsceneOver = true;
  // Two more seconds with the briefing over show that the line was dropped and not merely
  // postponed.
  s.w.StepSeconds(2);
  EXPECT_EQ(s.VoiceOf(line)->PlayCount("voice_a"), 0);
  EXPECT_FALSE(s.SubtitleShown());
}

// A sniper shot stops the line but lets its chain follow; a cutscene cuts the chain as well.
TEST(SpeechLines, TheCutsceneStopCutsTheChainTheShotStopDoesNot) {
  for (bool cutscene : {false, true}) {
    SCOPED_TRACE(cutscene ? "cutscene" : "shot");
    Speech s;
    s.Load(5);
    GameObject* first = s.Find("Level_5/Speech/Sandbags Line");
    GameObject* next = s.Find("Level_5/Speech/One By One Line");
    s.Enter(first);
    ASSERT_TRUE(s.StepUntil([&] { return !s.Speak(first)->fadingIn; }, 4));
    // The handover comes 1 s after the end, so about 0.7 s of it remains when the stop arrives.
    s.w.StepSeconds(0.3f);  // ended; the chain step is pending
    if (cutscene) PlayerCharacterSpeak::Instance->DeactiverThisCharacterSpeak_For_Timeline();
    else PlayerCharacterSpeak::Instance->DeactiveThisCharacterSpeak();
    EXPECT_FALSE(first->activeSelf());
    // After a shot, the remaining 0.7 s and the next line's 0.5 s delay take 1.2 s. The 2 s step
    // therefore lands inside the next line's voice. The chain goes on although the first line's
    // object is already inactive.
    s.w.StepSeconds(2);
    EXPECT_EQ(next->activeSelf(), !cutscene);
    EXPECT_EQ(s.Playing(next), !cutscene);
  }
}

TEST(SpeechQueues, EachEnableActivatesTheNextEntryTheDamageQueueOnlyInEnglishAndIntoSilence) {
  // switchesOff tells whether the queue object turns itself off while it is being enabled, and
  // activates whether its entries get switched on. The last row shows that the two can differ.
  struct Case {
    const char* language;
    bool voiceBusy;
    bool damageQueue;
    bool activates;
    bool switchesOff;
  } cases[] = {
      {"English", false, false, true, true},  {"ChineseSimplified", false, false, true, true},
      {"English", true, false, true, true},   {"English", false, true, true, true},
      {"ChineseSimplified", false, true, false, false},  // not English: the damage queue does nothing
      {"English", true, true, false, true},              // met by a playing voice: dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.voiceBusy ? " busy" : " quiet") + (c.damageQueue ? " damage" : " queue"));
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 1);
    engine::PlayerPrefs::SetString("Language", c.language);
    engine::AudioClip clip("busy", 5);
    GameObject* current = Obj("Current").With<AudioSource>().With<PlayerCharacterSpeak>().Build();
    w.StepFrames(1);
    // The current line is set by hand, after a frame in which the component could start. No frame
    // is stepped after this, so a busy voice stays busy and the checks see just what enabling does
    // on the spot.
    PlayerCharacterSpeak::Instance = current->GetComponent<PlayerCharacterSpeak>();
    if (c.voiceBusy) {
      current->GetComponent<AudioSource>()->clip = &clip;
      current->GetComponent<AudioSource>()->Play();
    }
    GameObject* one = Obj("One").Inactive().Build();
    GameObject* two = Obj("Two").Inactive().Build();
    GameObject* queue = Obj("Queue").Inactive().Build();
    // Points at the index of whichever queue type is built, so both share the checks below.
    int* index = nullptr;
    if (c.damageQueue) {
      auto* q = queue->AddComponent<PlayerDamageSpeakQueue>();
      q->PlayerDamageSpeak = {one, two};
      index = &q->Index;
    } else {
      auto* q = queue->AddComponent<QueuePlayerCharacterSpeak>();
      q->PlayerCharacterSpeak = {one, two};
      index = &q->Index;
    }
    queue->SetActive(true);
    EXPECT_EQ(queue->activeSelf(), !c.switchesOff);
    // Changes nothing for a queue that switched itself off. One that stayed on needs it, or the
    // next SetActive(true) would not be a new enable.
    queue->SetActive(false);
    EXPECT_EQ(one->activeSelf(), c.activates);
    // A request that activates nothing uses up no entry: the index stays at 0.
    EXPECT_EQ(*index, c.activates ? 1 : 0);
    queue->SetActive(true);
    EXPECT_EQ(two->activeSelf(), c.activates);
    queue->SetActive(false);
    queue->SetActive(true);  // past the end: nothing
    // The third enable finds two used entries in a list of two. The index stays at 2, with no wrap
    // to the start.
    EXPECT_EQ(*index, c.activates ? 2 : 0);
  }
}

TEST(SpeechLines, GrenadeThrowsRotateTheirLinesInEnglishAndKeepQuietOverAVoice) {
  Speech s;
  s.Load(1);
  ASSERT_TRUE(PlayerSound::Instance);
  AudioSource* voice = PlayerSound::Instance->audioSource.get();
  ASSERT_TRUE(voice);
  // Thrown from the HUD's grenade button handler of the shipped rig.
  PlayerWeapons& armoury = *PlayerWeapons::Instance;
  WeaponBehavior& grenades = *armoury.weaponOrder.at(0)->GetComponent<WeaponBehavior>();
  engine::Button& button = *armoury.GernadeButton->GetComponent<engine::Button>();
  std::string heard;
  for (int i = 0; i < 5; ++i) {
    // Refilled before each throw, so that the ammunition can't run out during the five.
    grenades.ammo = 9;
    // The button locks after a throw, so the next one waits until it can be pressed again.
    ASSERT_TRUE(s.StepUntil([&] { return button.interactable; }, 10)) << "throw " << i;
    // Cleared first, so that the voice found after the throw belongs to this throw and not to the
    // one before.
    voice->ClearPlayed();
    armoury.GernadeThrow();
    ASSERT_TRUE(voice->lastPlayed()) << "throw " << i;
    // Takes the last character of the clip's name, its number. Five throws over three lines read
    // "12312", which shows both the order and the return to the first.
    heard += voice->lastPlayed()->clip.back();
  }
  EXPECT_EQ(heard, "12312");

  GameObject* line = s.TriggerLine("Talking", 40, s.voiceC);
  s.Enter(line);
  ASSERT_TRUE(s.Playing(line));
  voice->ClearPlayed();
  PlayerSound::Instance->GrenadePlayerSpeak();
  EXPECT_EQ(voice->lastPlayed(), nullptr) << "no grenade line over the player's voice";

  engine::PlayerPrefs::SetString("Language", "ChineseSimplified");
  // Three seconds outlast the 2 s voice of the talking line, so the language is what keeps this
  // call quiet. The language changes without a reload, so it has to be looked up at the time of
  // the call.
  s.w.StepSeconds(3);
  PlayerSound::Instance->GrenadePlayerSpeak();
  EXPECT_EQ(voice->lastPlayed(), nullptr) << "grenade lines are English only";
}

}  // namespace
}  // namespace game
