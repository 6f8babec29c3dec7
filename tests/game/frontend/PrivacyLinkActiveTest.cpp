// The privacy panel: best fit off for the scripts that need it, the back button after a second,
// the full-policy link once the text was scrolled most of the way; the rate-us flag cleared.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/PrivacyLinkActive.h"
#include "game/frontend/ShowThePanels.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace privacylinkactive_test {

using engine::GameObject;
using testing_support::Obj;

// Builds a small privacy panel by hand and checks how its script reacts to the stored language, to
// elapsed time and to the scrollbar's value. Build returns the component with its references
// filled in, and the tests then step the world so that it can act. A last test covers a separate
// script that resets the rate-us key.
class PrivacyPanel : public ::testing::Test {
 protected:
  game::PrivacyLinkActive* Build() {
    w.world().CreateScene("menu");
    GameObject* root = Obj("Privacy").Children({
        Obj("Scrollbar").With<engine::Scrollbar>(),
        Obj("FullLink").Inactive(),
        Obj("Back").Inactive(),
        Obj("Text").With<engine::Text>([](engine::Text& t) { t.resizeTextForBestFit = true; }),
    }).Build();
    // The indexes follow the order of the list above: scrollbar, link, back button, text.
    // Reordering the children breaks the wiring below.
    auto child = [&](int i) { return root->transform()->GetChild(i)->gameObject(); };
    // Starts at 1, far above the 0.3 limit, so the link cannot appear before a test scrolls.
    child(0)->GetComponent<engine::Scrollbar>()->SetValue(1);
    auto* link = root->AddComponent<game::PrivacyLinkActive>();
    link->scrollbarObj = child(0)->GetComponent<engine::Scrollbar>();
    link->PrivacyFullLinkButtonObj = child(1);
    link->BackButtonObj = child(2);
    link->FullText = child(3);
    return link;
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

TEST_F(PrivacyPanel, BestFitIsSwitchedOffOnlyForJapaneseAndChinese) {
  // The flag is the best fit expected afterwards. Plain "Chinese" keeps it, so the language name
  // must match in full, not by its beginning.
  const std::pair<const char*, bool> cases[] = {{"Japanese", false}, {"ChineseSimplified", false},
                                                {"ChineseTraditional", false}, {"Chinese", true},
                                                {"English", true}, {"Thai", true}};
  for (const auto& [language, bestFit] : cases) {
    SCOPED_TRACE(language);
    engine::PlayerPrefs::SetString("Language", language);
    auto* link = Build();
    w.StepFrames(1);
    EXPECT_EQ(link->FullText->GetComponent<engine::Text>()->resizeTextForBestFit, bestFit);
  }
}

TEST_F(PrivacyPanel, TheBackButtonComesAfterASecondAndTheLinkOnceScrolledDown) {
  auto* link = Build();
  w.StepSeconds(0.9f);
  EXPECT_FALSE(link->BackButtonObj->activeSelf());
  // Brings the total to 1.1 seconds, just past the one-second delay.
  w.StepSeconds(0.2f);
  EXPECT_TRUE(link->BackButtonObj->activeSelf());
  // The limit is inclusive: 0.31 keeps the link hidden and exactly 0.3 shows it.
  link->scrollbarObj->SetValue(0.31f);
  w.StepFrames(1);
  EXPECT_FALSE(link->PrivacyFullLinkButtonObj->activeSelf());
  link->scrollbarObj->SetValue(0.3f);
  w.StepFrames(1);
  EXPECT_TRUE(link->PrivacyFullLinkButtonObj->activeSelf());
  // Scrolling back to the top must not hide the link again.
  link->scrollbarObj->SetValue(1);
  w.StepFrames(1);
  EXPECT_TRUE(link->PrivacyFullLinkButtonObj->activeSelf()) << "it stays";
}

TEST_F(PrivacyPanel, ShowThePanelsClearsTheRateUsRequest) {
  engine::PlayerPrefs::SetInt("ShowRateUsPanel", 1);
  w.world().CreateScene("menu");
  Obj("Panels").With<game::ShowThePanels>().Build();
  w.StepFrames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowRateUsPanel"), 0);
}

}  // namespace privacylinkactive_test
