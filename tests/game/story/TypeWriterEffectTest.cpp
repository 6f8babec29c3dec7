// Typing a text into a label: one character per step of `delay`, the typing sound while it runs,
// the OK button at the end; a new text replaces the typing under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/story/TypeWriterEffect.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::TypeWriterEffect;

// Drives a typer by hand through a world that moves 0.05 s per frame and compares the label, the
// sound source and the OK button after each stretch of time. SetUp leaves the sound off and the
// button hidden, so a change in either comes from the typer. ShowText starts the typing, and
// stepping the world moves it on. The last test does not call ShowText: it activates an object
// whose typer starts by itself after a wait.
class TypeWriterEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    GameObject* go = GameObject::Create("Briefing");
    sound = go->AddComponent<engine::AudioSource>();
    sound->SetEnabled(false);
    typer = go->AddComponent<TypeWriterEffect>();
    ok = GameObject::Create("Ok");
    ok->SetActive(false);
    typer->OkButton = ok;
    label = GameObject::Create("Label")->AddComponent<engine::Text>();
  }
  // What the label shows at each of the next `frames` frames, repeats dropped.
  std::vector<std::string> Shown(int frames) {
    // Seeded with the text on entry, so back() is valid and a result begins with what the label
    // showed before the first frame.
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < frames; ++i) {
      w.StepFrames(1);
      if (label->text != seen.back()) seen.push_back(label->text);
    }
    return seen;
  }
  // A frame is half of the 0.1 s delay, so each step lasts two frames and a test can look in the
  // middle of one.
  testing_support::TestWorld w{0.05f};
  testing_support::MemoryPrefs prefs;
  engine::AudioSource* sound = nullptr;
  TypeWriterEffect* typer = nullptr;
  GameObject* ok = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(TypeWriterEffectTest, EachCharacterAppearsAfterTheDelayThenTheSoundStopsAndOkShows) {
  label->text = "old";
  typer->ShowText("abc", label);
  EXPECT_EQ(label->text, "");  // the first step runs at once
  EXPECT_TRUE(sound->enabled());
  EXPECT_TRUE(sound->playOnAwake);
  w.StepFrames(1);
  EXPECT_EQ(label->text, "");  // still the first step's 0.1 s
  // With the frame before, seven frames make 0.35 s: "a" comes at 0.1, "ab" at 0.2 and "abc" at
  // 0.3, whose own wait runs to 0.4.
  EXPECT_EQ(Shown(6), (std::vector<std::string>{"", "a", "ab", "abc"}));  // to 0.35 s
  EXPECT_TRUE(sound->enabled());
  EXPECT_FALSE(ok->activeSelf());
  w.StepSeconds(0.15f);  // the last step's wait
  EXPECT_FALSE(sound->enabled());
  EXPECT_TRUE(ok->activeSelf());
}

TEST_F(TypeWriterEffectTest, CharactersAreWholeCodePoints) {
  typer->delay = 0;  // one step a frame
  // Seven bytes but three code points. Cutting by bytes would show broken characters and more than
  // the four states expected below.
  const std::string text = "\xE4\xBD\xA0\xE5\xA5\xBD!";  // two Chinese characters and "!"
  typer->ShowText(text, label);
  EXPECT_EQ(Shown(5), (std::vector<std::string>{"", "\xE4\xBD\xA0", "\xE4\xBD\xA0\xE5\xA5\xBD", text}));
}

TEST_F(TypeWriterEffectTest, AnEmptyTextEndsAfterOneDelay) {
  typer->ShowText("", label);
  EXPECT_EQ(label->text, "");
  // Half of the single empty step's 0.1 s; the end may come only after the whole of it.
  w.StepSeconds(0.05f);
  EXPECT_FALSE(ok->activeSelf());
  w.StepSeconds(0.1f);
  EXPECT_TRUE(ok->activeSelf());
}

TEST_F(TypeWriterEffectTest, ANewTextReplacesTheTypingWithoutTheOldOnesEnd) {
  typer->ShowText("abcdefgh", label);
  w.StepSeconds(0.25f);
  engine::Text* other = GameObject::Create("Other")->AddComponent<engine::Text>();
  typer->ShowText("xy", other);
  // Taken after the second ShowText, so a late write by the old typing would show as a difference.
  const std::string left = label->text;
  w.StepSeconds(0.25f);
  EXPECT_EQ(label->text, left);  // the old typing stopped
  EXPECT_EQ(other->text, "xy");
  EXPECT_FALSE(ok->activeSelf());  // "xy" still in its last wait
  w.StepSeconds(0.1f);
  EXPECT_TRUE(ok->activeSelf());
}

TEST_F(TypeWriterEffectTest, TypingHaltsWhileTimeStands) {
  typer->ShowText("abc", label);
  w.StepSeconds(0.15f);
  EXPECT_EQ(label->text, "a");
  w.SetTimeScale(0);
  w.StepSeconds(1);
  EXPECT_EQ(label->text, "a");
  w.SetTimeScale(1);
  w.StepSeconds(0.3f);
  EXPECT_EQ(label->text, "abc");
}

TEST_F(TypeWriterEffectTest, TheDelayedStartTypesTheOwnLabelFastInEnglishAndAStepAFrameOtherwise) {
  struct Case {
    const char* language;
    float delay;
    bool activeShown;
  };
  for (const Case& c : {Case{"English", 0.05f, true}, Case{"German", 0, false}}) {
    SCOPED_TRACE(c.language);
    engine::PlayerPrefs::SetString("Language", c.language);
    GameObject* go = GameObject::Create("Intro");
    // Inactive while it is built, so the typer's fields are set before activation starts its wait.
    go->SetActive(false);
    auto* own = go->AddComponent<engine::Text>();
    own->text = "Go";
    own->color.a = 0;
    own->SetEnabled(false);
    auto* intro = go->AddComponent<TypeWriterEffect>();
    intro->Text = own;
    intro->waitForSeconds = 0.5f;
    GameObject* active = GameObject::Create("ActiveObj");
    // Starts in the opposite state, so the check below passes only if the typer switched it.
    active->SetActive(!c.activeShown);
    intro->ActiveObj = active;
    go->SetActive(true);
    w.StepSeconds(0.4f);
    EXPECT_FALSE(own->enabled());
    w.StepSeconds(0.2f);
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(own->color.a, 1);
    EXPECT_FLOAT_EQ(intro->delay, c.delay);
    EXPECT_EQ(active->activeSelf(), c.activeShown);
    EXPECT_EQ(intro->fullText, "Go");
    w.StepSeconds(0.3f);
    EXPECT_EQ(own->text, "Go");
  }
}

}  // namespace
