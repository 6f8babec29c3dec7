// The objective point chain on a small rig: the cursor, the next point, the objective lines, the
// closing line's wait before the level completes, and the entries from outside (kills, the timed
// bomb, the terminal).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/Bomb.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/HackSystem.h"
#include "game/missions/PointCollision.h"
#include "game/missions/PointsCollection.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/Gun.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace objective_chain_test {

using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::Obj;

// The two lengths differ from each other and from the 2 s wait used without a voice, so the moment
// of completion shows which wait was taken.
constexpr float kEnglishLine = 4.0f;
constexpr float kChineseLine = 6.0f;

// A chain root with `points` points (each a point object holding its zone with the PointCollision),
// an objectives panel with one entry per point (children: the closing message, the go-on message).
struct Chain {
  // Declared first, so the world exists before the constructor body builds objects in it, and it
  // is destroyed after the prefs and clips below.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::AudioClip english{"closing line", kEnglishLine};
  engine::AudioClip chinese{"closing line zh", kChineseLine};
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  std::vector<GameObject*> points;
  // Holds a zone only for points made under the root, so it is shorter than points and entries
  // when the root has fewer children than the chain has points.
  std::vector<PointCollision*> zones;
  std::vector<GameObject*> entries;

  // With rootChildren left at -1 the root gets one child per point. Chain(3, 1) still lists three
  // points, but only point 0 is a child of the root; points 1 and 2 are loose, inactive objects
  // without a zone.
  explicit Chain(int count, int rootChildren = -1) {
    TempGameManager::Instance = Obj("Level").Inactive().With<TempGameManager>().Build()->GetComponent<TempGameManager>();
    Obj("End Screens").With<GameOverAndCompleteHandler>().Build();
    std::vector<Obj> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(Obj("Entry " + std::to_string(i)).Children({Obj("Done").Inactive(), Obj("Go On").Inactive()}));
    // The panel starts hidden, so finding it active later proves that a completion opened it.
    panel = Obj("Objectives").Inactive().Children({Obj("Lines").Children(lines)}).Build();
    std::vector<Obj> kids;
    const int made = rootChildren < 0 ? count : rootChildren;
    for (int i = 0; i < made; ++i) {
      Obj point("Point " + std::to_string(i));
      if (i > 0) point.Inactive();
      kids.push_back(point.Children({Obj("Zone").With<PointCollision>()}));
    }
    // The root stays inactive until the loop below has filled Points and given each zone its
    // entry; only then is it switched on, with the whole chain in place.
    root = Obj("Chain").Inactive().With<PointsCollection>().Children(kids).Build();
    auto* chain = root->GetComponent<PointsCollection>();
    for (int i = 0; i < count; ++i) {
      // Points beyond the root's children stand outside it (a root with fewer children).
      GameObject* p = i < made ? root->transform()->GetChild(i)->gameObject() : Obj("Loose " + std::to_string(i)).Inactive().Build();
      points.push_back(p);
      chain->Points.push_back(p);
      entries.push_back(panel->transform()->GetChild(0)->GetChild(i)->gameObject());
      if (i < made) {
        zones.push_back(p->transform()->GetChild(0)->gameObject()->GetComponent<PointCollision>());
        zones.back()->Objective_Which_Is_Completed = entries.back();
      }
    }
    root->SetActive(true);
    // One frame lets the first point start up, so a test can read the cursor and the current zone
    // as soon as the constructor returns.
    w.StepFrames(1);
  }

  // Counts over the world's whole log, so the result is a running total since this chain was
  // built, not the number since the last call.
  int Completions() const {
    return static_cast<int>(std::count_if(w.logs().begin(), w.logs().end(),
                                          [](const testing_support::LogLine& l) { return l.text == "Level complete"; }));
  }
  // Message 0 is the closing message and 1 the go-on message. It reads the message's own active
  // flag, so the answer holds even while the panel around it is hidden.
  bool Shows(int entry, int message) const {
    return entries.at(entry)->transform()->GetChild(message)->gameObject()->activeSelf();
  }
  // The line starts inactive, so a test can see whether a completion switched it on. It points at
  // clips owned by this Chain and must not be used after the Chain is gone.
  GameObject* Line() {
    GameObject* line = Obj("Closing Line").Inactive().With<PlayerCharacterSpeak>().Build();
    auto* speak = line->GetComponent<PlayerCharacterSpeak>();
    speak->TextToSpeak_AudioClip = &english;
    speak->Chinese_TextToSpeak_AudioClip = &chinese;
    return line;
  }
  // The completions seen just before and just after `at` seconds from now.
  std::pair<int, int> CompletionsAround(float at) {
    // For at = 2 the first count is taken on the first frame at or past 1.97 s and the second on
    // the first at or past 2.03 s. A result of {0, 1} means one completion inside that window; an
    // early one gives {1, 1} and a late one {0, 0}.
    const float mark = engine::Time::time;
    while (engine::Time::time < mark + at - 0.03f) w.StepFrames(1);
    const int before = Completions();
    while (engine::Time::time < mark + at + 0.03f) w.StepFrames(1);
    return {before, Completions()};
  }
};

TEST(ObjectiveChain, EachCompletionMovesTheCursorOpensTheNextPointAndTheLastEndsTheLevel) {
  Chain c(3);
  EXPECT_EQ(PointsCollection::Index, 0);
  EXPECT_EQ(PointsCollection::Object.get(), c.points[0]);
  EXPECT_EQ(PointCollision::Instance.get(), c.zones[0]);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    // Goes through the static Instance rather than c.zones[i], so the second pass also proves that
    // the next zone has taken over.
    PointCollision::Instance->MainFunctionality(nullptr);
    EXPECT_EQ(PointsCollection::Index, i + 1);
    EXPECT_TRUE(c.points[i + 1]->activeSelf());
    EXPECT_EQ(PointCollision::NextObj.get(), c.points[i + 1]);
    EXPECT_EQ(PointsCollection::Object.get(), c.points[i + 1]);
    EXPECT_FALSE(c.zones[i]->gameObject()->activeSelf());
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_TRUE(c.Shows(i, 1));
    EXPECT_FALSE(c.Shows(i, 0));
    // Just past the 1 s closing delay, and long enough for the newly opened point to run its first
    // frame and become Instance, which the next pass relies on.
    c.w.StepSeconds(1.1f);
    EXPECT_FALSE(c.panel->activeSelf()) << "the panel closes 1 s later";
    EXPECT_EQ(PointCollision::Instance.get(), c.zones[i + 1]) << "the next point's first frame ran";
  }
  PointCollision::Instance->MainFunctionality(nullptr);
  // After the last completion the cursor stands one past the last index, and the entry shows the
  // closing message instead of the go-on one.
  EXPECT_EQ(PointsCollection::Index, 3);
  EXPECT_TRUE(c.Shows(2, 0));
  EXPECT_EQ(c.CompletionsAround(2.0f), std::make_pair(0, 1)) << "no voice: the level completes 2 s after";
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(c.w.Errors().empty()) << c.w.Errors().front();
}

TEST(ObjectiveChain, ARootWithOneChildEndsTheLevelAtTheFirstCompletion) {
  // Points lists three elements but the root has one child. The level ending with the cursor at 1
  // shows that the root's child count decides which point is last, not the size of Points.
  Chain c(3, 1);
  c.zones[0]->MainFunctionality(nullptr);
  EXPECT_EQ(PointsCollection::Index, 1);
  EXPECT_FALSE(c.points[1]->activeSelf());
  EXPECT_TRUE(c.Shows(0, 0));
  EXPECT_EQ(c.CompletionsAround(2.0f), std::make_pair(0, 1));
}

TEST(ObjectiveChain, TheClosingLineWaitsForTheClipOfTheLanguage) {
  struct Case {
    std::string name;
    int canSpeak;
    std::string language;
    bool withLine;
    float wait;
  };
  const std::vector<Case> cases = {
      {"English voice", 1, "English", true, kEnglishLine},
      {"simplified Chinese voice", 1, "ChineseSimplified", true, kChineseLine},
      {"traditional Chinese voice", 1, "ChineseTraditional", true, kChineseLine},
      {"French has no voice of its own", 1, "French", true, kEnglishLine},
      {"voice off", 0, "English", true, 2.0f},
      {"no closing line", 1, "English", false, 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Chain c(1);
    // The prefs are set after the Chain, which owns the in-memory store, and before the completion
    // that has to read them.
    PlayerPrefs::SetInt("PlayerCanSpeak", k.canSpeak);
    PlayerPrefs::SetString("Language", k.language);
    GameObject* line = k.withLine ? c.Line() : nullptr;
    c.zones[0]->PlayerCharacterSpeakObj = line;
    c.zones[0]->MainFunctionality(nullptr);
    if (line) {
      // With the voice off the line stays inactive even though one is assigned, and the wait falls
      // back to 2 s.
      EXPECT_EQ(line->activeSelf(), k.canSpeak == 1);
    }
    EXPECT_EQ(c.CompletionsAround(k.wait), std::make_pair(0, 1));
  }
}

TEST(ObjectiveChain, KillReportsMoveTheCursorEachTimeButNotInSniperMode) {
  Chain c(3);
  c.zones[0]->BulletHitObjective();
  EXPECT_EQ(PointsCollection::Index, 1);
  // The flag stays false after a kill report, which goes with the second report on this same zone
  // being counted.
  EXPECT_FALSE(c.zones[0]->OnlyOnce);
  EXPECT_TRUE(c.Shows(0, 0));
  EXPECT_FALSE(c.points[1]->activeSelf()) << "a kill opens no next point of its own chain";
  c.zones[0]->BulletHitObjective();
  EXPECT_EQ(PointsCollection::Index, 2) << "a second report on the same point moves the cursor again";
  // Runs past the 2 s after which an ordinary last point would have completed the level, so a
  // count of 0 is not just a completion still pending.
  c.w.StepSeconds(2.1f);
  EXPECT_FALSE(c.panel->activeSelf());
  EXPECT_EQ(c.Completions(), 0) << "the counters end the level, not the kill report";

  // Once a Gun instance exists, kill reports are ignored: the cursor stays at the 2 left by the
  // two reports above.
  Gun::Instance = Obj("Sniper Gun").With<Gun>().Build()->GetComponent<Gun>();
  c.zones[0]->BulletHitObjective();
  EXPECT_EQ(PointsCollection::Index, 2);
}

TEST(ObjectiveChain, FreedHostagesEndTheLevelOnceForTheGirlAndOnceForATwoLinePanel) {
  struct Case {
    std::string name;
    std::vector<std::string> hostages;
    int lines;  // children of the objective line's parent
    // The girl adds one completion and a two-line panel adds another: {"girl"} with 2 lines gives
    // 2, {"man"} with 3 lines gives 0.
    int completions;
  };
  const std::vector<Case> cases = {
      {"a man alone leaves the end to the counters", {"man"}, 3, 0},
      {"the girl speaks the closing line", {"man", "girl"}, 3, 1},
      {"the girl and a two-line panel each end the level", {"girl"}, 2, 2},
      {"a two-line panel alone", {"man"}, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Chain c(k.lines);
    PointCollision& last = *c.zones.back();
    std::vector<GameObject*> freed;
    for (const std::string& name : k.hostages) {
      freed.push_back(Obj(name).With<engine::Animator>().Build(last.transform()));
      last.Hostage.push_back(freed.back());
    }
    // Puts the cursor on the last element by hand, 2 for three lines, so the last zone can be
    // completed without playing the points before it.
    PointsCollection::Index = k.lines - 1;
    last.MainFunctionality(nullptr);
    // The hostages were built as children of the zone; they must be detached to stay visible once
    // a completed zone switches itself off.
    for (GameObject* h : freed) EXPECT_EQ(h->transform()->parent(), nullptr) << h->GetName();
    EXPECT_TRUE(c.Shows(k.lines - 1, 1));
    EXPECT_EQ(c.CompletionsAround(3.0f), std::make_pair(0, k.completions));
  }
}

TEST(ObjectiveChain, APointThatEndsTheGameDoesSoOnceWithoutAChain) {
  Chain c(2);
  // This zone is neither under the chain's root nor in Points; it borrows entry 0 only to have an
  // objective line to mark.
  GameObject* loose = Obj("Loose Point").Children({Obj("Zone").With<PointCollision>()}).Build();
  auto* point = loose->transform()->GetChild(0)->gameObject()->GetComponent<PointCollision>();
  point->Objective_Which_Is_Completed = c.entries[0];
  point->GameCompleteBool = true;
  point->MainFunctionality(nullptr);
  EXPECT_FALSE(point->GameCompleteBool);
  EXPECT_FALSE(point->gameObject()->activeSelf());
  EXPECT_TRUE(c.Shows(0, 0));
  EXPECT_EQ(c.CompletionsAround(2.0f), std::make_pair(0, 1));
  // The flag was cleared by the first call, so this one must add nothing; the 2.5 s step outlasts
  // the 2 s wait before the total is read.
  point->MainFunctionality(nullptr);
  c.w.StepSeconds(2.5f);
  EXPECT_EQ(c.Completions(), 1) << "the flag is spent";
}

// The HUD hub with the bar and the countdown display of the bomb.
struct Hub {
  ButtonController* hub = nullptr;
  engine::Image* bar = nullptr;
  GameObject* countdown = nullptr;
  GameObject* blastButton = nullptr;
  explicit Hub() {
    // The order of the children matters: the lookups below take the bar as child 0, the countdown
    // as 1 and the blast button as 2.
    GameObject* canvas = Obj("HUD").With<ButtonController>().Children({
        Obj("Bar").Inactive().With<engine::Image>(), Obj("Countdown").Inactive().Children({Obj("Time").With<engine::Text>()}),
        Obj("Blast").Inactive()}).Build();
    hub = canvas->GetComponent<ButtonController>();
    hub->PlantingBombBar = canvas->transform()->GetChild(0)->gameObject();
    bar = hub->PlantingBombBar->GetComponent<engine::Image>();
    bar->SetFillAmount(0);
    countdown = canvas->transform()->GetChild(1)->gameObject();
    // The text sits on a child of the countdown object, so its value can still be read after the
    // display has been hidden.
    hub->BombRemainingTime = countdown->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    blastButton = canvas->transform()->GetChild(2)->gameObject();
    hub->BombBlastButtonObj = blastButton;
    GameObject* effects = Obj("Effects").With<WeaponEffects>().Build();
    effects->GetComponent<WeaponEffects>()->explosion = Obj("Explosion").Build();
  }
};

TEST(ObjectiveChain, ABombPointResumesTheChainTwoPointsOnWhenTheBombBlowsOnce) {
  for (float wait : {0.0f, 3.0f}) {
    SCOPED_TRACE("wait for boom " + std::to_string(wait));
    // Each pass builds a new chain. The first pass leaves the cursor at 2, yet the second expects
    // 1 after one completion, so setting up a chain has to bring the static cursor back to 0.
    Chain c(4);
    Hub h;
    c.w.StepFrames(1);
    GameObject* holder = Obj("Bomb Holder").Inactive().Children({Obj("Charge").With<Bomb>().Children({Obj("Body")})}).Build(
        c.zones[0]->transform());
    Bomb* bomb = holder->transform()->GetChild(0)->gameObject()->GetComponent<Bomb>();
    bomb->timeRemaining = 3;
    bomb->WaitForBoomInSec = wait;
    c.zones[0]->Bomb = holder;
    c.zones[0]->MainFunctionality(nullptr);
    EXPECT_EQ(PointsCollection::Index, 1);
    EXPECT_FALSE(c.points[1]->activeSelf()) << "the bomb point shows no next point";
    // The steps of 1.7 s and 0.2 s bracket the arming at 1.8 s: still hidden at 1.7, shown at 1.9.
    c.w.StepSeconds(1.7f);
    EXPECT_FALSE(holder->activeSelf());
    c.w.StepSeconds(0.2f);
    EXPECT_TRUE(holder->activeSelf()) << "armed 1.8 s after the point was reached";
    EXPECT_EQ(holder->transform()->parent(), nullptr);
    EXPECT_TRUE(h.blastButton->activeSelf());
    EXPECT_TRUE(h.countdown->activeSelf());
    // About 1.15 s after arming, so one tick has passed and 3 has become 2. The next step reaches
    // about 3.15 s, after the third tick.
    c.w.StepSeconds(1.05f);
    EXPECT_EQ(h.hub->BombRemainingTime->text, "2");
    c.w.StepSeconds(2.0f);
    EXPECT_EQ(h.hub->BombRemainingTime->text, "0");
    EXPECT_FALSE(h.countdown->activeSelf()) << "the display hides at 0";
    if (wait > 0) {
      EXPECT_EQ(PointsCollection::Index, 1) << "the blast waits";
      // With a wait of 3 the blast falls about 6 s after arming, and this step ends at about 6.15
      // s. With a wait of 0 it has already happened.
      c.w.StepSeconds(wait);
    }
    // Reaching the bomb point moved the cursor to 1 without opening points[1]; the blast moves it
    // to 2 and opens points[2]. A chain therefore needs an element after its bomb point that is
    // meant to be skipped.
    EXPECT_EQ(PointsCollection::Index, 2);
    EXPECT_TRUE(c.points[2]->activeSelf());
    EXPECT_FALSE(c.points[1]->activeSelf()) << "the element after the bomb point is passed over";
    EXPECT_FALSE(bomb->transform()->GetChild(0)->gameObject()->activeSelf());
    bomb->BombBlast();
    EXPECT_EQ(PointsCollection::Index, 2) << "a second blast leaves the chain alone";
    c.w.StepSeconds(1.6f);
    EXPECT_FALSE(holder->activeSelf()) << "the holder hides 1.5 s after the blast";
  }
}

TEST(ObjectiveChain, StoppedBombTicksNoLonger) {
  Chain c(2);
  Hub h;
  GameObject* charge = Obj("Charge").With<Bomb>().Build();
  Bomb* bomb = charge->GetComponent<Bomb>();
  // Built active, the bomb ticks without being started. Two one-second ticks fit into 2.05 s, so
  // 58 means a default of 60.
  c.w.StepSeconds(2.05f);
  EXPECT_EQ(bomb->timeRemaining, 58);
  bomb->StopBombTicking();
  c.w.StepSeconds(3.0f);
  EXPECT_EQ(bomb->timeRemaining, 58);
  bomb->StartBombTicking();
  // Counting resumes from the kept 58 rather than from the start value, and the 3 s spent stopped
  // are not made up.
  c.w.StepSeconds(1.0f);
  EXPECT_EQ(bomb->timeRemaining, 57);
}

TEST(ObjectiveChain, HackingFillsTheBarThenCompletesThePointOnceAndIgnoresFurtherUse) {
  Chain c(3);
  Hub h;
  GameObject* terminal = Obj("Terminal").Tag("Usable").With<HackSystem>().Children({Obj("Screen")}).Build();
  auto* hack = terminal->GetComponent<HackSystem>();
  hack->speed = 0.5f;
  hack->SystemOff = terminal->transform()->GetChild(0)->gameObject();
  hack->Objective_Which_Is_Completed = c.entries[0];
  float elapsed = 0;
  // Calls Hacking once per frame, as a held use would. The 5 s cap makes a bar that never fills
  // fail the test instead of hanging it.
  while (!hack->SystemHacked && elapsed < 5) {
    hack->Hacking();
    // The call that finishes the hack also hides the bar, so the bar is expected to be visible
    // only after calls that leave the hack unfinished.
    if (!hack->SystemHacked) {
      EXPECT_TRUE(h.hub->PlantingBombBar->activeSelf());
    }
    c.w.StepFrames(1);
    elapsed += engine::Time::deltaTime;
  }
  EXPECT_NEAR(elapsed, 2.0f, 0.1f) << "a fill speed of 0.5 takes 2 s";
  EXPECT_EQ(PointsCollection::Index, 1) << "the cursor moves once";
  EXPECT_TRUE(c.points[1]->activeSelf());
  EXPECT_FALSE(h.hub->PlantingBombBar->activeSelf());
  EXPECT_EQ(h.bar->fillAmount(), 0);
  EXPECT_FALSE(hack->SystemOff->activeSelf());
  EXPECT_EQ(terminal->tag, "Untagged");
  // This must come before the step below: the component is removed 2 s after the hack, and the
  // hack pointer is not valid after that.
  hack->Hacking();
  EXPECT_EQ(PointsCollection::Index, 1);
  c.w.StepSeconds(2.1f);
  EXPECT_EQ(terminal->GetComponent<HackSystem>(), nullptr) << "the terminal's component goes 2 s later";
  EXPECT_TRUE(c.w.Errors().empty()) << c.w.Errors().front();
}

}  // namespace objective_chain_test
}  // namespace game
