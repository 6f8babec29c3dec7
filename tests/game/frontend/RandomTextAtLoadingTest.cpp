// The loading screen's hint line and the English-only label follow the loaded text table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/frontend/EnglishLanguageSelectedOrNot.h"
#include "game/frontend/RandomTextAtLoading.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace randomtextatloading_test {

using testing_support::Obj;

// Checks that two loading-screen components follow the static language name in Localize: one
// writes hint texts, the other hides its label outside English. Each test sets the language before
// building the objects, because the value is static and would otherwise carry over from an earlier
// test.
class LoadingHints : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

TEST_F(LoadingHints, InEnglishAHintShowsAtOnceAndChangesEveryTwoSeconds) {
  game::Localize::currentLanguage = "English";
  w.world().CreateScene("loading");
  auto* label = Obj("Hint").With<engine::Text>().With<game::RandomTextAtLoading>().Build()->GetComponent<engine::Text>();
  w.StepFrames(1);
  const std::set<std::string> hints = {"Hint : You can change graphic quality from setting.",
                                       "Hint : You can change difficulty level from setting.",
                                       "Hint : You can Adjust aimming sensitivity."};
  EXPECT_TRUE(hints.count(label->text)) << label->text;
  std::set<std::string> seen;
  int changes = 0;
  for (int i = 0; i < 40; ++i) {
    // Emptied before each wait so that a rewrite is noticed even when the same hint is drawn twice
    // running.
    label->text.clear();
    // Each step is one full period, so 40 steps must give exactly 40 rewrites.
    w.StepSeconds(2.0f);
    if (!label->text.empty()) ++changes;
    seen.insert(label->text);
  }
  EXPECT_EQ(changes, 40);
  for (const auto& s : seen) EXPECT_TRUE(hints.count(s)) << s;
  // If the three hints are drawn evenly and independently, the chance that one is missing after 40
  // draws is about 3 * (2/3)^40, roughly 3 in 10 million.
  EXPECT_EQ(seen.size(), 3u) << "every hint comes up";
}

TEST_F(LoadingHints, OtherLanguagesShowABlankAndHideTheEnglishOnlyLabel) {
  game::Localize::currentLanguage = "French";
  w.world().CreateScene("loading");
  auto* hint = Obj("Hint").With<engine::Text>([](engine::Text& t) { t.text = "x"; }).With<game::RandomTextAtLoading>()
                   .Build()->GetComponent<engine::Text>();
  auto* english = Obj("Tip").With<engine::Text>().With<game::EnglishLanguageSelectedOrNot>().Build()
                      ->GetComponent<engine::Text>();
  // Five seconds covers two hint periods, so the blank must also survive the timed changes.
  w.StepSeconds(5.0f);
  EXPECT_EQ(hint->text, " ");
  EXPECT_FALSE(english->enabled());

  // A new label is built after the switch, so this checks the choice made for a fresh component,
  // not whether the hidden one comes back.
  game::Localize::currentLanguage = "English";
  auto* kept = Obj("Tip2").With<engine::Text>().With<game::EnglishLanguageSelectedOrNot>().Build()
                   ->GetComponent<engine::Text>();
  w.StepFrames(1);
  EXPECT_TRUE(kept->enabled());
}

}  // namespace randomtextatloading_test
