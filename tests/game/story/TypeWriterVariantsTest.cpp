// The two other typers: the reduced copy types like the briefings' one but only stops its sound at
// the end; the word revealer shows the first k words of its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/story/DialogueHandling.h"
#include "game/story/DialogueHandling2.h"
#include "game/story/TypeWriterEffect1.h"
#include "game/story/TypeWriterEffectScript2.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

// Two typers are checked in separate worlds. TypeWriterEffect1 runs on its own once ShowText is
// called, so its test steps frames and watches the label and the sound. TypeWriterEffectScript2 is
// moved on by explicit WriteText calls, one after each frame, and finds its label through the
// briefing it is given. GetWords is also checked alone, since it needs no label.
TEST(TypeWriterEffect1, TypesEachCharacterAfterTheDelayAndOnlyStopsTheSoundAtTheEnd) {
  testing_support::TestWorld w{0.05f};
  testing_support::MemoryPrefs prefs;
  w.world().CreateScene("level");
  GameObject* go = GameObject::Create("Tutorial Text");
  auto* sound = go->AddComponent<engine::AudioSource>();
  sound->SetEnabled(false);
  sound->playOnAwake = false;
  auto* typer = go->AddComponent<game::TypeWriterEffect1>();
  auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();

  typer->ShowText("xyz", label);
  std::vector<std::string> seen{label->text};
  EXPECT_TRUE(sound->enabled());
  EXPECT_FALSE(sound->playOnAwake) << "switched on, not set to play when enabled";
  // Seven frames of 0.05 s reach 0.35 s: the letters come at 0.1, 0.2 and 0.3, and the wait after
  // "z" ends at 0.4.
  for (int i = 0; i < 7; ++i) {
    w.StepFrames(1);
    if (label->text != seen.back()) seen.push_back(label->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "x", "xy", "xyz"}));
  EXPECT_TRUE(sound->enabled()) << "the last step's wait";
  w.StepSeconds(0.15f);
  EXPECT_FALSE(sound->enabled());

  // A new text replaces the typing under way.
  typer->ShowText("abcdef", label);
  w.StepSeconds(0.12f);
  typer->ShowText("q", label);
  EXPECT_EQ(label->text, "");
  // Long enough for the old typing to write more of "abcdef" over the "q" if it were still
  // running.
  w.StepSeconds(0.5f);
  EXPECT_EQ(label->text, "q");
}

TEST(TypeWriterEffectScript2, GetWordsGivesTheFirstKWordsWithoutTheirTrailingSpace) {
  testing_support::TestWorld w;
  w.world().CreateScene("level");
  auto* typer = GameObject::Create("Tank Briefing")->AddComponent<game::TypeWriterEffectScript2>();
  struct Case {
    const char* text;
    int k;
    const char* shown;
  } cases[] = {
      {"one two three", -1, ""},      {"one two three", 0, ""},          {"one two three", 1, "one"},
      {"one two three", 2, "one two"}, {"one two three", 3, "one two three"}, {"one two three", 9, "one two three"},
      {"one  two", 2, "one "},         {" lead", 1, ""},                   {"", 1, ""},
  };
  // Each space ends a word, so the two in "one  two" enclose an empty second word and k=2 keeps
  // the first space; the leading space of " lead" makes its first word empty. A k beyond the last
  // word gives the whole text.
  for (const Case& c : cases) EXPECT_EQ(typer->GetWords(c.text, c.k), c.shown) << '"' << c.text << "\" k=" << c.k;
}

// Each call adds the frame's time; two words a second; armed, the text starts over once when
// complete. The label is the tank briefing's TextObj.
TEST(TypeWriterEffectScript2, WriteTextRevealsWordsByTimeAndStartsOverOnceWhenArmed) {
  // At two words a second, a quarter-second frame reveals a word on every second call.
  testing_support::TestWorld w{0.25f};
  w.world().CreateScene("level");
  GameObject* line = GameObject::Create("Line");
  auto* label = line->AddComponent<engine::Text>();
  GameObject* go = GameObject::Create("Tank Briefing");
  auto* briefing = go->AddComponent<game::DialogueHandling2>();
  briefing->TextObj = line;
  auto* typer = go->AddComponent<game::TypeWriterEffectScript2>();
  typer->dialogueHandling = briefing;
  typer->fullText = "one two three";
  typer->Erasebool = true;
  std::vector<std::string> seen;
  for (int i = 0; i < 9; ++i) {
    w.StepFrames(1);
    typer->WriteText();
    seen.push_back(label->text);
  }
  // The sixth call, at 1.5 s, completes the text. The seventh counts as 0.25 s of a new pass and
  // shows nothing, and the eighth shows "one" again.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "one", "one", "one two", "one two", "one two three", "", "one",
                                            "one"}));
  EXPECT_FALSE(typer->Erasebool) << "only once";
  // These calls finish the second pass and go five beyond it; another restart would leave "one
  // two" at the end.
  for (int i = 0; i < 8; ++i) {
    w.StepFrames(1);
    typer->WriteText();
  }
  EXPECT_EQ(label->text, "one two three") << "then it stays whole";
}

}  // namespace
