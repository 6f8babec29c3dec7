// The objective counters: what they count at start, what they show at each report, and when a
// level completes through them (the end screen's "Level complete" line counts the completions).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/missions/CameraCount.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/EnemyTankCount.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::Obj;

// The two lengths differ from each other and from the 2 s default delay, so the moment a level
// completes tells which clip, if either, set the wait.
constexpr float kEnglishLine = 4.0f;
constexpr float kChineseLine = 6.0f;

// The objective panel: panel / list / entry (line text, tick).
struct ObjectivePanel {
  // The panel and the tick start hidden while the entry itself is active. A test can therefore
  // tell the panel being opened from the tick being set.
  GameObject* panel = nullptr;
  GameObject* entry = nullptr;
  GameObject* tick = nullptr;
};

// A counter text under its label.
struct CountText {
  // The label is the hidden parent and `left` is the text component on its child, so showing the
  // number means activating the label.
  GameObject* label = nullptr;
  engine::Text* left = nullptr;
};

// Shared base of the per-counter levels below. The world, the level manager and the end screens
// exist once its constructor returns, so derived structs can build scene objects in their own
// member initialisers.
struct Level {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::AudioClip english{"closing line", kEnglishLine};
  engine::AudioClip chinese{"closing line zh", kChineseLine};
  TempGameManager* manager = nullptr;

  explicit Level(bool sniper = false) {
    // The set-up itself stays asleep: only its sniper rig reference is read.
    manager = Obj("Level").Inactive().With<TempGameManager>().Build()->GetComponent<TempGameManager>();
    // Assigned by hand because the manager's object is inactive. The counters look the manager up
    // through this static, and one test clears it to provoke an error.
    TempGameManager::Instance = manager;
    // A set rig reference is what makes the level a sniper level for EnemyCount. It is separate
    // from the "SniperMode" preference that SniperLevel() writes.
    if (sniper) manager->ControlSniper = Obj("Sniper Rig").Build();
    Obj("End Screens").With<GameOverAndCompleteHandler>().Build();
    // Gives the end-screen handler its first frame before a test adds a counter.
    w.StepFrames(1);
  }

  // Counts exact "Level complete" log lines since the world was created. It is a running total, so
  // a second completion in the same test reads 2, not 1.
  int Completions() const {
    return static_cast<int>(std::count_if(w.logs().begin(), w.logs().end(),
                                          [](const testing_support::LogLine& l) { return l.text == "Level complete"; }));
  }

  // A counter object whose children are what it counts.
  static GameObject* Group(const std::string& name, int children, bool soldiers = false) {
    // Builds children named "Enemies 1", "Enemies 2" and so on. With `soldiers` set they also
    // carry CharacterStats, which EnemyLevel::Kill() needs to report them; the plain counting
    // tests need just the number of children.
    std::vector<Obj> kids;
    for (int i = 0; i < children; ++i) {
      Obj kid(name + " " + std::to_string(i + 1));
      if (soldiers) kid.With<CharacterStats>();
      kids.push_back(kid);
    }
    return Obj(name).Children(kids).Build();
  }

  static ObjectivePanel Panel() {
    ObjectivePanel p;
    // The hidden root holds an active list and entry. The order of the entry's children matters,
    // because the tick is fetched below as child 1, after the line.
    p.panel = Obj("Objectives").Inactive().Children({Obj("List").Children({
        Obj("Kill All").Children({Obj("Line"), Obj("Tick").Inactive()})})}).Build();
    p.entry = p.panel->transform()->Find("List/Kill All")->gameObject();
    p.tick = p.entry->transform()->GetChild(1)->gameObject();
    return p;
  }

  // The label has a text of its own, empty at first, apart from the child's number. That lets a
  // test check whether a counter rewrote the caption or left it alone.
  static CountText Text(const std::string& name) {
    CountText t;
    t.label = Obj(name + " Label").Inactive().With<engine::Text>().Children({Obj(name).With<engine::Text>()}).Build();
    t.left = t.label->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    return t;
  }

  // Starts hidden, so its active flag shows whether a counter played it. Both clips are set, and
  // their different lengths show which one the counter waited for. The clips belong to the Level.
  GameObject* Line() {
    GameObject* line = Obj("Closing Line").Inactive().With<PlayerCharacterSpeak>().Build();
    auto* speak = line->GetComponent<PlayerCharacterSpeak>();
    speak->TextToSpeak_AudioClip = &english;
    speak->Chinese_TextToSpeak_AudioClip = &chinese;
    return line;
  }

  // Delays are measured from the last Mark().
  float mark = 0;
  // Call it straight after the report that starts a delay. Frames stepped in between would make
  // the measured delay look too short.
  void Mark() { mark = engine::Time::time; }
  // Steps whole frames until the clock reaches the mark plus `at`, so it may overshoot by part of
  // a frame. If that time has already passed it does nothing, so successive calls need rising
  // times.
  void StepTo(float at) {
    while (engine::Time::time < mark + at) w.StepFrames(1);
  }
  // The completions seen just before and just after `at` seconds from the mark.
  std::pair<int, int> CompletionsAround(float at) {
    // The 0.03 s margin on both sides absorbs frame rounding. For a delay of 2 the counts are
    // taken at about 1.97 s and 2.03 s, and {0, 1} means the completion fell between them. Both
    // are totals, so an earlier completion raises both numbers.
    StepTo(at - 0.03f);
    const int before = Completions();
    StepTo(at + 0.03f);
    return {before, Completions()};
  }
};

// Writes the two preferences that decide whether a closing line plays and in which language. The
// completion tests call it after the counter's first frame, so their expected delays need the
// counter to read these values when it reaches zero, not at start.
void Voice(bool on, const std::string& language = "English") {
  PlayerPrefs::SetInt("PlayerCanSpeak", on ? 1 : 0);
  PlayerPrefs::SetString("Language", language);
}

// Sets preferences and leaves the manager's sniper rig alone. A level built without the rig can
// therefore still be sniper level 1 for the completion rules, while its counter counts children as
// on a soldier level.
void SniperLevel(int level) {
  PlayerPrefs::SetInt("SniperMode", 1);
  PlayerPrefs::SetInt("LevelSelected", level);
}

// ---- what the counters count at start ----

TEST(ObjectiveCounters, EnemyCountStartsFromItsChildrenOrTheSniperWaves) {
  // Where the wave spawner sits: absent, on the counter's own object where the counter has to find
  // it, or on another object and assigned to the counter's field.
  enum class Spawner { None, OnCounter, InField };
  struct Case {
    std::string name;
    bool sniper;
    Spawner spawner;
    bool loop;
    int children;
    // With finite waves this is the sum of the spawn points, 4 + 5 + 6 = 15, and the counter's two
    // children play no part. Without a spawner, or off the sniper level, it is the number of
    // children.
    int counter;
    bool bossLevel;
    std::string label;  // the label's text afterwards ("" untouched)
    bool labelShown;
  };
  // The first row gives a soldier level a spawner as well, to show that it is ignored there: the
  // count stays at the 12 children and the spawner field stays empty.
  const std::vector<Case> cases = {
      {"soldier level counts its 12 children", false, Spawner::OnCounter, false, 12, 12, false, "", true},
      {"sniper waves of 4, 5 and 6 spawn points", true, Spawner::OnCounter, false, 2, 15, false, "Enemy Left : ", true},
      {"sniper waves from the spawner set in the editor", true, Spawner::InField, false, 2, 15, false, "Enemy Left : ",
       true},
      {"endless sniper waves count nothing", true, Spawner::OnCounter, true, 2, 0, false, "", false},
      {"sniper level without waves is a boss level", true, Spawner::None, false, 3, 3, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh level per row, so the counter and the log of one case cannot leak into the next.
    Level l(c.sniper);
    CountText text = Level::Text("Enemies Left");
    GameObject* group = Level::Group("Enemies", c.children);
    KillAllEnemies_EnemiesInstantiatingMission* waves = nullptr;
    if (c.spawner != Spawner::None) {
      // For InField the spawner goes on a separate object, so the counter can reach it just
      // through the field assigned further down.
      GameObject* holder = c.spawner == Spawner::OnCounter ? group : Obj("Waves").Build();
      waves = holder->AddComponent<KillAllEnemies_EnemiesInstantiatingMission>();
      waves->Loop = c.loop;
      for (int size : {4, 5, 6}) {
        KillAllEnemies_EnemiesInstantiatingMission::EnemiesInstantiation wave;
        // One object per spawn position. The waves are not run here; the number of positions is
        // what the counter adds up.
        for (int i = 0; i < size; ++i) wave.PositionsOfInstantiation.push_back(Obj("Spawn").Build());
        waves->enemiesInstantiation.push_back(wave);
      }
    }
    // The fields may be set after the component is added because EnemyCount does its counting on
    // the first frame. Its static instance, in contrast, is expected at once, before a frame is
    // stepped.
    auto* count = group->AddComponent<EnemyCount>();
    count->EnemyLeft = text.left;
    if (c.spawner == Spawner::InField) count->killAllEnemies_EnemiesInstantiatingMission = waves;
    EXPECT_EQ(EnemyCount::Instance.get(), count);
    l.w.StepFrames(1);
    EXPECT_EQ(count->Counter, c.counter);
    EXPECT_EQ(count->BossLevel, c.bossLevel);
    // On a sniper level the counter must end up holding the spawner wherever it was placed, or
    // null if there is none. On a soldier level it must not pick up the one on its own object.
    EXPECT_EQ(count->killAllEnemies_EnemiesInstantiatingMission.get(), c.sniper ? waves : nullptr);
    EXPECT_EQ(text.label->activeSelf(), c.labelShown);
    EXPECT_EQ(text.label->GetComponent<engine::Text>()->text, c.label);
    // The endless and boss rows leave the number's text empty as well as the label hidden, even
    // though the boss row has a Counter of 3.
    EXPECT_EQ(text.left->text, c.labelShown ? std::to_string(c.counter) : "");
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

TEST(ObjectiveCounters, EnemyCountFirstFrameWithoutALevelManagerIsAnErrorNotACount) {
  Level l;
  // Undoes what the Level constructor set, before the counter is added, so the counter's first
  // frame meets a missing manager.
  TempGameManager::Instance = nullptr;
  auto* count = Level::Group("Enemies", 4)->AddComponent<EnemyCount>();
  l.w.StepFrames(1);
  // The four children are there to be counted, so 0 shows that the first frame stopped before
  // counting.
  EXPECT_EQ(count->Counter, 0);
  EXPECT_FALSE(l.w.Errors().empty());
}

TEST(ObjectiveCounters, TheOtherCountersCountTheirChildren) {
  Level l;
  CountText guns = Level::Text("Guns Left");
  CountText cameras = Level::Text("Cameras Left");
  // The gun counter counts on creation: as in a scene, its children and fields are there first.
  GameObject* gunGroup = Level::Group("Guns", 4);
  // Adding the component to an inactive object holds back its creation step, so the text field can
  // be filled first. Reactivating then runs the count at once, as the check before the frame step
  // shows.
  gunGroup->SetActive(false);
  auto* count1 = gunGroup->AddComponent<EnemyCount1>();
  count1->EnemyLeft = guns.left;
  gunGroup->SetActive(true);
  EXPECT_EQ(count1->Counter, 4);
  auto* cameraCount = Level::Group("Cameras", 5)->AddComponent<CameraCount>();
  cameraCount->EnemyLeft = cameras.left;
  GameObject* textObj = Obj("Tanks Text").With<engine::Text>().Build();
  auto* tanks = Level::Group("Tanks", 3)->AddComponent<EnemyTankCount>();
  tanks->TextObj = textObj;
  // CameraCount differs from EnemyCount here: it registers itself on its first frame, so a report
  // made earlier would find no instance.
  EXPECT_FALSE(CameraCount::Instance) << "set on the first frame";
  l.w.StepFrames(1);

  EXPECT_EQ(EnemyCount1::Instance.get(), count1);
  EXPECT_EQ(count1->Counter, 4);
  EXPECT_TRUE(guns.label->activeSelf());
  EXPECT_EQ(guns.left->text, "4");
  EXPECT_EQ(CameraCount::Instance.get(), cameraCount);
  EXPECT_EQ(cameraCount->Counter, 5);
  EXPECT_TRUE(cameras.label->activeSelf());
  EXPECT_EQ(cameras.left->text, "5");
  EXPECT_EQ(EnemyTankCount::Instance.get(), tanks);
  // TankCount is the shared static that goes down with reports, while HowManyTank keeps the
  // starting number. They give the left and right halves of " 3 / 3", whose leading space is part
  // of the text.
  EXPECT_EQ(EnemyTankCount::TankCount, 3);
  EXPECT_EQ(tanks->HowManyTank, 3);
  EXPECT_EQ(textObj->GetComponent<engine::Text>()->text, " 3 / 3");
}

// ---- EnemyCount: reports, the panel and completion ----

struct EnemyLevel : Level {
  // These initialisers run after the Level base has been constructed, so the world is ready when
  // Panel(), Text() and Obj build into it.
  GameObject* group = nullptr;
  EnemyCount* count = nullptr;
  ObjectivePanel panel = Panel();
  CountText text = Text("Enemies Left");
  GameObject* point = Obj("Next Point").Inactive().Build();
  std::vector<GameObject*> markers;
  int reported = 0;

  explicit EnemyLevel(int enemies, int markerCount = 2, bool sniper = false) : Level(sniper) {
    group = Group("Enemies", enemies, true);
    count = group->AddComponent<EnemyCount>();
    // Reports are ignored while this flag is off, which a later test checks by clearing it again.
    count->KillAllEnemies = true;
    count->EnemyLeft = text.left;
    count->ObjectiveKillAllEnemies = panel.entry;
    count->CollisionPoint = point;
    for (int i = 0; i < markerCount; ++i) {
      // Markers are built active, which means done, so a level completes by default at zero. A
      // test opens an objective by deactivating its marker.
      markers.push_back(Obj("Objective " + std::to_string(i + 1) + " Done").Build());
      count->AllObjectivesCompletes.push_back(markers.back());
    }
    // Runs the counter's first frame with the fields in place, so each test starts with the count
    // and its text already set.
    w.StepFrames(1);
  }

  // The next soldier is killed and counted as every killer counts it.
  void Kill() {
    // `reported` moves on with every call, so no soldier is reported twice. The caller must not
    // ask for more kills than there are children.
    CountEnemyKill(group->transform()->GetChild(reported++)->gameObject()->GetComponent<CharacterStats>(), {});
  }
  // Reports the soldiers not yet killed and then sets the mark, so delays in the tests run from
  // the moment the count reached zero. Dead soldiers stay in the group, so childCount remains a
  // fixed bound.
  void KillAll() {
    while (reported < group->transform()->childCount()) Kill();
    Mark();
  }
};

TEST(ObjectiveCounters, EnemyCountShowsEachReportTicksAtZeroAndGoesOnBelow) {
  EnemyLevel l(3);
  EXPECT_EQ(l.text.left->text, "3");
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    // Checked before each kill, at counts 3, 2 and 1, so the panel must stay closed until the
    // report that reaches zero.
    EXPECT_FALSE(l.panel.panel->activeSelf()) << "no tick before zero";
    l.Kill();
    shown.push_back(l.text.left->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_TRUE(l.panel.tick->activeSelf());
  EXPECT_TRUE(l.panel.panel->activeSelf());
  l.Mark();
  l.StepTo(1.9f);
  EXPECT_TRUE(l.panel.panel->activeSelf());
  l.StepTo(2.1f);
  EXPECT_FALSE(l.panel.panel->activeSelf()) << "the panel shows for 2 s";
  // By 2.1 s the level has completed as well, since with the voice off its delay is also 2 s.
  EXPECT_EQ(l.Completions(), 1);

  // Past zero: a soldier that was not among the children still reports, and the level is tested again.
  auto* straggler = Obj("Straggler").With<CharacterStats>().Build()->GetComponent<CharacterStats>();
  CountEnemyKill(straggler, {});
  // The count is not held at zero. A report at or below zero reopens the panel and schedules
  // another completion, which is why the total reaches 2 below.
  EXPECT_EQ(l.text.left->text, "-1");
  EXPECT_TRUE(l.panel.panel->activeSelf());
  l.w.StepSeconds(2.1f);
  EXPECT_EQ(l.Completions(), 2);
}

TEST(ObjectiveCounters, EnemyCountCompletesAfterTheClosingLineOrTwoSeconds) {
  struct Case {
    std::string name;
    bool voice;
    std::string language;
    bool line;
    // Empty leaves the sniper preferences unset, as on a soldier level.
    std::optional<int> sniperLevel;
    float delay;
  };
  // Chinese has its own clip, and both scripts use it, for 6 s. French has none and falls back to
  // the 4 s default clip. With the voice off or no line object the wait is 2 s whatever the
  // language.
  const std::vector<Case> cases = {
      {"voice off", false, "English", true, {}, 2},
      {"voice on without a closing line", true, "English", false, {}, 2},
      {"voice on: the line's length", true, "English", true, {}, kEnglishLine},
      {"simplified Chinese: the Chinese line", true, "ChineseSimplified", true, {}, kChineseLine},
      {"traditional Chinese: the Chinese line", true, "ChineseTraditional", true, {}, kChineseLine},
      {"a language without voice lines keeps the default line", true, "French", true, {}, kEnglishLine},
      {"sniper level 1 with the voice off", false, "English", true, 1, 2},
      {"sniper level 2 with the voice on", true, "English", true, 2, kEnglishLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyLevel l(12);
    EXPECT_EQ(l.count->Counter, 12);
    Voice(c.voice, c.language);
    if (c.sniperLevel) SniperLevel(*c.sniperLevel);
    GameObject* line = c.line ? l.Line() : nullptr;
    l.count->PlayerCharacterSpeakObj = line;
    l.KillAll();
    EXPECT_EQ(l.count->Counter, 0);
    if (line) {
      // The line stays hidden on sniper level 1 or with the voice off. The voiced level 1 case has
      // its own test below, because its timing follows other rules.
      EXPECT_EQ(line->activeSelf(), c.voice && c.sniperLevel.value_or(0) != 1) << "the line plays when voice is on";
    }
    // Nothing may complete just before the delay, and exactly one completion must follow just
    // after it.
    EXPECT_EQ(l.CompletionsAround(c.delay), std::make_pair(0, 1));
    // The next point is for levels with open objectives, so a level that completes must leave it
    // hidden.
    EXPECT_FALSE(l.point->activeSelf());
  }
}

TEST(ObjectiveCounters, AnOpenObjectiveShowsItsPointInsteadOfCompleting) {
  // Opens the first and then the second marker, so a test of the list that looked at just one end
  // would fail one of the rounds.
  for (int open : {0, 1}) {
    SCOPED_TRACE(open);
    EnemyLevel l(2);
    l.markers[static_cast<std::size_t>(open)]->SetActive(false);
    l.KillAll();
    EXPECT_TRUE(l.panel.tick->activeSelf());
    EXPECT_TRUE(l.panel.panel->activeSelf());
    EXPECT_TRUE(l.point->activeSelf());
    // Longer than the 2 s wait used with the voice off, so a completion that was wrongly scheduled
    // would show up. The panel still closes on its own, because its timer does not depend on
    // completing.
    l.w.StepSeconds(5);
    EXPECT_FALSE(l.panel.panel->activeSelf());
    EXPECT_EQ(l.Completions(), 0);

    // Done later: the next report completes it (the point chain calls the test directly likewise).
    l.markers[static_cast<std::size_t>(open)]->SetActive(true);
    // Calls the completion test directly, without another kill. The count is still zero and both
    // markers are now active, so the usual 2 s delay starts here.
    l.count->LevelCompleteOrNot();
    l.Mark();
    EXPECT_EQ(l.CompletionsAround(2), std::make_pair(0, 1));
  }
}

TEST(ObjectiveCounters, AMarkerUnderAHiddenParentIsNotDone) {
  EnemyLevel l(1, 0);
  // The marker is active itself but its parent is not. Looking at the marker's own flag would take
  // it as done; the expected result needs the whole chain of parents to be active.
  GameObject* hidden = Obj("Hidden Group").Inactive().Children({Obj("Done")}).Build();
  l.count->AllObjectivesCompletes = {hidden->transform()->GetChild(0)->gameObject()};
  l.KillAll();
  l.w.StepSeconds(3);
  EXPECT_EQ(l.Completions(), 0);
  EXPECT_TRUE(l.point->activeSelf());
}

TEST(ObjectiveCounters, ALevelWithoutMarkersOrPanelCompletesInTwoSeconds) {
  EnemyLevel l(1, 0);
  // Without a panel entry there is nothing to tick, and an empty marker list counts as everything
  // done. Errors are checked right after zero and again after the delay, to cover both the report
  // and the delayed step.
  l.count->ObjectiveKillAllEnemies = nullptr;
  l.KillAll();
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  EXPECT_EQ(l.CompletionsAround(2), std::make_pair(0, 1));
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

TEST(ObjectiveCounters, SniperLevelOneShowsThePointThenCompletes) {
  // Voice is on in both rounds, so the hidden line and the fixed waits come from the level and not
  // from the voice setting.
  for (const std::string language : {"English", "ChineseTraditional"}) {
    SCOPED_TRACE(language);
    EnemyLevel l(2);
    Voice(true, language);
    SniperLevel(1);
    GameObject* line = l.Line();
    l.count->PlayerCharacterSpeakObj = line;
    l.KillAll();
    l.StepTo(0.97f);
    EXPECT_FALSE(l.point->activeSelf());
    l.StepTo(1.03f);
    EXPECT_TRUE(l.point->activeSelf()) << "1 s after zero";
    EXPECT_FALSE(line->activeSelf()) << "no closing line on this level";
    // The wait is added to the 1 s before the point shows, so completion falls at 4.0 s in English
    // and 4.2 s in Chinese. The 4.2 s shows that the 6 s Chinese clip is not what sets it.
    const float wait = language == "English" ? 3.0f : 3.2f;
    EXPECT_EQ(l.CompletionsAround(1 + wait), std::make_pair(0, 1));
  }
}

TEST(ObjectiveCounters, ACorpseHitAgainIsNotCountedTwice) {
  Level l;
  // Built by hand because Group() would add CharacterStats alone, while these soldiers also carry
  // EnemyAI and a layer and go through KillSoldier().
  GameObject* group = Obj("Enemies").Children({
      Obj("Enemy 1").Layer(15).With<EnemyAI>().With<CharacterStats>(),
      Obj("Enemy 2").Layer(15).With<EnemyAI>().With<CharacterStats>()}).Build();
  CountText text = Level::Text("Enemies Left");
  auto* count = group->AddComponent<EnemyCount>();
  count->KillAllEnemies = true;
  count->EnemyLeft = text.left;
  l.w.StepFrames(1);
  ASSERT_EQ(count->Counter, 2);
  auto* first = group->transform()->GetChild(0)->gameObject()->GetComponent<CharacterStats>();
  auto* second = group->transform()->GetChild(1)->gameObject()->GetComponent<CharacterStats>();

  // Three reports for one soldier must lower the count once, from 2 to 1. Counting the body again
  // would reach zero and complete the level with the second soldier alive.
  KillSoldier(first);
  KillSoldier(first);  // the body takes another shot
  CountEnemyKill(first, {});  // and a blast
  EXPECT_EQ(count->Counter, 1);
  EXPECT_EQ(text.left->text, "1");
  // Outlasts the 2 s completion delay, so a completion scheduled by mistake would have been logged
  // by now.
  l.w.StepSeconds(3);
  EXPECT_EQ(l.Completions(), 0) << "one soldier is still alive";

  KillSoldier(second);
  EXPECT_EQ(count->Counter, 0);
  l.w.StepSeconds(3);
  EXPECT_EQ(l.Completions(), 1);
}

TEST(ObjectiveCounters, ReportsAreIgnoredWhileTheLevelDoesNotCountKills) {
  EnemyLevel l(1);
  // Cleared after the first frame, so the count of 1 is already shown. The kill must then change
  // neither the counter nor the text.
  l.count->KillAllEnemies = false;
  l.Kill();
  EXPECT_EQ(l.count->Counter, 1);
  EXPECT_EQ(l.text.left->text, "1");
  l.w.StepSeconds(3);
  EXPECT_EQ(l.Completions(), 0);
}

// ---- EnemyCount1 ----

struct GunLevel : Level {
  GameObject* group = nullptr;
  EnemyCount1* count = nullptr;
  ObjectivePanel panel = Panel();
  GameObject* point = Obj("Next Point").Inactive().Build();
  GameObject* next = Obj("Next Objective").Inactive().Build();
  GameObject* marker = Obj("Other Objective Done").Build();

  explicit GunLevel(int guns) {
    group = Group("Guns", guns);
    // EnemyCount1 counts as it is created, so the guns must already be children here and no frame
    // step is needed. The remaining fields are set afterwards because they matter from the first
    // CountDown() on.
    count = group->AddComponent<EnemyCount1>();
    count->KillAllEnemies = true;
    count->ObjectiveKillAllEnemies = panel.entry;
    count->CollisionPoint = point;
    count->ShowNextObj = next;
    count->AllObjectivesCompletes = {marker};
  }
};

// EnemyCount1 treats a present Gun instance as the sniper rifle and then completes whatever the
// marker says. Without it, an open marker blocks completion and shows the next point.
TEST(ObjectiveCounters, EnemyCount1CompletesAtZeroTestingOtherObjectivesOnlyOffTheSniperRifle) {
  struct Case {
    std::string name;
    bool sniperRifle;
    bool markerDone;
    bool voice;
    std::string language;
    int completions;
    float delay;
  };
  // The last row sets this counter apart from EnemyCount: in Chinese it still waits for the 4 s
  // default clip, not the 6 s one.
  const std::vector<Case> cases = {
      {"soldier level, all done", false, true, false, "English", 1, 2},
      {"soldier level, an objective open", false, false, false, "English", 0, 2},
      {"sniper level, an objective open", true, false, false, "English", 1, 2},
      {"voice on: the line's length", false, true, true, "English", 1, kEnglishLine},
      {"voice on in Chinese: still the default line's length", false, true, true, "ChineseSimplified", 1,
       kEnglishLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GunLevel l(2);
    ASSERT_EQ(l.count->Counter, 2);
    Voice(c.voice, c.language);
    // The rifle's object is inactive, so the instance is assigned by hand. Its presence is enough;
    // no sniper preference is set.
    if (c.sniperRifle) Gun::Instance = Obj("Rifle").Inactive().With<Gun>().Build()->GetComponent<Gun>();
    l.marker->SetActive(c.markerDone);
    l.count->PlayerCharacterSpeakObj = l.Line();
    // Takes the count from 2 to 1, which must leave the panel closed. The second call reaches zero
    // and starts the delays.
    l.count->CountDown();
    EXPECT_FALSE(l.panel.panel->activeSelf());
    l.count->CountDown();
    l.Mark();
    EXPECT_TRUE(l.panel.tick->activeSelf());
    EXPECT_TRUE(l.panel.panel->activeSelf());
    EXPECT_EQ(l.point->activeSelf(), !c.markerDone && !c.sniperRifle);
    // For the row with an open objective the expected pair is {0, 0}: the same moment is checked,
    // but no completion may appear.
    EXPECT_EQ(l.CompletionsAround(c.delay), std::make_pair(0, c.completions));
    // Brings the clock to at least 4 s after zero, by which time the panel has closed. The next
    // objective shows in every row, including the one whose level did not complete.
    l.w.StepSeconds(2);
    EXPECT_FALSE(l.panel.panel->activeSelf());
    EXPECT_TRUE(l.next->activeSelf()) << "the next objective shows as the panel closes";
  }
}

TEST(ObjectiveCounters, EnemyCount1WithoutAPanelEntryStillCompletes) {
  GunLevel l(1);
  // Removes the entry before the one report. Completion goes ahead without it, but the next
  // objective is tied to the panel closing and so stays hidden.
  l.count->ObjectiveKillAllEnemies = nullptr;
  l.count->CountDown();
  l.Mark();
  EXPECT_EQ(l.CompletionsAround(2), std::make_pair(0, 1));
  l.w.StepSeconds(1);
  EXPECT_FALSE(l.next->activeSelf()) << "no panel to close";
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

// ---- CameraCount ----

struct CameraLevel : Level {
  CameraCount* count = nullptr;
  ObjectivePanel panel = Panel();
  CountText text = Text("Cameras Left");
  GameObject* point = Obj("Next Point").Inactive().Build();
  GameObject* marker = Obj("Other Objective Done").Build();

  explicit CameraLevel(int cameras) {
    // The fields are filled after the component is added and before the frame step, because
    // CameraCount counts and writes its text on its first frame.
    count = Group("Cameras", cameras)->AddComponent<CameraCount>();
    count->EnemyLeft = text.left;
    count->ObjectiveKillAllEnemies = panel.entry;
    count->CollisionPoint = point;
    count->AllObjectivesCompletes = {nullptr, marker};  // empty entries are skipped here
    w.StepFrames(1);
  }
};

TEST(ObjectiveCounters, CameraCountCompletionWithAndWithoutTheOtherObjectives) {
  struct Case {
    std::string name;
    // When set, an open marker no longer blocks completion, and the closing line may play. When
    // clear, the marker decides and the delay is 2 s even with the voice on.
    bool donotCheck;
    bool markerDone;
    bool voice;
    std::optional<int> sniperLevel;
    int completions;
    float delay;
  };
  // The last row adds a second to the line: 4 + 1 = 5 s on sniper level 3. The third row shows
  // that the voice setting alone does not lengthen the wait.
  const std::vector<Case> cases = {
      {"others checked and done", false, true, false, {}, 1, 2},
      {"others checked and open", false, false, false, {}, 0, 2},
      {"others checked, done, voice on: no line", false, true, true, {}, 1, 2},
      {"not checked, open, voice off", true, false, false, {}, 1, 2},
      {"not checked, voice on: the line's length", true, true, true, {}, 1, kEnglishLine},
      {"not checked, voice on, sniper level 3: a second more", true, true, true, 3, 1, kEnglishLine + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraLevel l(2);
    Voice(c.voice);
    if (c.sniperLevel) SniperLevel(*c.sniperLevel);
    l.count->DonotCheckOtherObjective = c.donotCheck;
    l.marker->SetActive(c.markerDone);
    GameObject* line = l.Line();
    l.count->PlayerCharacterSpeakObj = line;
    // Destroyed models: no tick, only the test.
    l.count->CountDown();
    // One camera is still left after the first report, so even 5 s later there must be no
    // completion and no next point.
    l.w.StepSeconds(5);
    EXPECT_EQ(l.Completions(), 0);
    EXPECT_FALSE(l.point->activeSelf());
    l.count->CountDown();
    l.Mark();
    EXPECT_EQ(l.text.left->text, "0");
    // CountDown() updates the number and tests the level but leaves the tick alone. Ticking
    // belongs to ActiveObjectivePanel(), which the next test uses.
    EXPECT_FALSE(l.panel.tick->activeSelf());
    EXPECT_EQ(l.point->activeSelf(), !c.markerDone) << "tested even when not used";
    EXPECT_EQ(line->activeSelf(), c.donotCheck && c.voice);
    EXPECT_EQ(l.CompletionsAround(c.delay), std::make_pair(0, c.completions));
  }
}

TEST(ObjectiveCounters, TheLastCameraTicksTheObjectiveAndCompletes) {
  CameraLevel l(1);
  // This second way to report lowers the counter directly and then calls ActiveObjectivePanel(),
  // which must tick the entry, open the panel and start the completion delay by itself.
  l.count->Counter -= 1;  // as the cameras report
  l.count->ActiveObjectivePanel();
  l.Mark();
  EXPECT_TRUE(l.panel.tick->activeSelf());
  EXPECT_TRUE(l.panel.panel->activeSelf());
  EXPECT_EQ(l.CompletionsAround(2), std::make_pair(0, 1));
  EXPECT_FALSE(l.panel.panel->activeSelf());
}

TEST(ObjectiveCounters, CameraCountPanelNeedsItsEntry) {
  CameraLevel l(1);
  l.count->ObjectiveKillAllEnemies = nullptr;
  l.count->Counter = 0;
  // EnemyCount and EnemyCount1 accept a missing entry, but CameraCount throws here. The exception
  // leaves the call before a completion is scheduled, so the level stays open even with the count
  // at zero.
  EXPECT_THROW(l.count->ActiveObjectivePanel(), engine::MissingReference);
  l.w.StepSeconds(3);
  EXPECT_EQ(l.Completions(), 0) << "a missing entry ends the step";
}

// ---- EnemyTankCount ----

struct TankLevel : Level {
  EnemyTankCount* count = nullptr;
  engine::Text* text = nullptr;

  explicit TankLevel(int tanks) {
    GameObject* textObj = Obj("Tanks Text").With<engine::Text>().Build();
    text = textObj->GetComponent<engine::Text>();
    count = Group("Tanks", tanks)->AddComponent<EnemyTankCount>();
    count->TextObj = textObj;
    w.StepFrames(1);
  }

  // A destroyed tank, reported as the blasts report it.
  void Destroyed() {
    // The reporter lowers the static itself, and UpdateTankCount() then shows the number and tests
    // it. In the opposite order the text would lag one tank behind and the last report would miss
    // zero.
    EnemyTankCount::TankCount -= 1;
    EnemyTankCount::Instance->UpdateTankCount();
  }
};

TEST(ObjectiveCounters, EnemyTankCountShowsLeftOfStartAndCompletesThreeSecondsAfterZero) {
  TankLevel l(3);
  // Seeded with the text from the first frame, so the final comparison covers the starting " 3 /
  // 3" too.
  std::vector<std::string> shown = {l.text->text};
  for (int i = 0; i < 3; ++i) {
    l.Destroyed();
    shown.push_back(l.text->text);
    // Waits 4 s after the first two tanks, longer than the 3 s completion delay, to show that
    // nothing was scheduled. The wait is skipped after the last tank so that Mark() falls right at
    // zero.
    if (i < 2) {
      l.w.StepSeconds(4);
      EXPECT_EQ(l.Completions(), 0);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{" 3 / 3", " 2 / 3", " 1 / 3", " 0 / 3"}));
  l.Mark();
  EXPECT_EQ(l.CompletionsAround(3), std::make_pair(0, 1));
  l.Destroyed();
  l.Mark();
  EXPECT_EQ(l.text->text, " -1 / 3");
  // The pair holds totals: 1 from the first completion, then 2 when the report at -1 has run its
  // own 3 s.
  EXPECT_EQ(l.CompletionsAround(3), std::make_pair(1, 2)) << "scheduled again";
  // Calling the completion step directly has no delay, so the total goes up with no frame stepped.
  l.count->AllTankDestroyed();
  EXPECT_EQ(l.Completions(), 3);
}

// Statics outlive a scene: a level without a tank objective must not be reported against the
// previous level's tanks.
TEST(ObjectiveCounters, ALevelWithoutTanksCannotReportAgainstThePreviousLevelsCount) {
  Level l;
  // The text is referenced by object id 10, and the two child objects are the tanks to count.
  // ACTIVE is a marker that the lambda below replaces with true or false.
  const std::string tanks = R"({ "id": 1, "name": "Tanks", "active": ACTIVE, "components": [
      { "type": "EnemyTankCount", "id": 2, "fields": { "TextObj": { "ref": 10 } } } ],
      "children": [ { "id": 3, "name": "Tank 1" }, { "id": 4, "name": "Tank 2" } ] },
    { "id": 10, "name": "Tanks Text", "components": [ { "type": "Text", "id": 11 } ] })";
  auto scene = [&](const std::string& name, bool active) {
    // Works on a copy, so the template keeps its marker for the second scene. The 6 is the length
    // of the word ACTIVE.
    std::string objects = tanks;
    objects.replace(objects.find("ACTIVE"), 6, active ? "true" : "false");
    l.w.WriteScene(name, R"({ "name": ")" + name + R"(", "objects": [ )" + objects + " ] }");
  };
  scene("With Tanks", true);
  // This scene has the same counter object but inactive, so the counter does not wake and cannot
  // replace the static left by the first scene.
  scene("Without Tanks", false);
  l.w.world().LoadSceneNow("With Tanks");
  l.w.StepFrames(1);
  ASSERT_TRUE(EnemyTankCount::Instance);
  EnemyTankCount::TankCount -= 1;
  EnemyTankCount::Instance->UpdateTankCount();
  // Two tanks less the one reported. The shared count is now above zero, so a stale instance would
  // have something to count down in the next scene.
  EXPECT_EQ(EnemyTankCount::TankCount, 1);

  l.w.world().LoadSceneNow("Without Tanks");
  l.w.StepFrames(1);
  EXPECT_FALSE(EnemyTankCount::Instance) << "the reporters find no counter and report nothing";
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace
}  // namespace game
