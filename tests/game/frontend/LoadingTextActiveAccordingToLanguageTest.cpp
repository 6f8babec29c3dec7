// The loading screen's per-language texts: one object shown for the stored language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/frontend/LoadingTextActiveAccordingToLanguage.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace loadingtextactiveaccordingtolanguage_test {

using engine::GameObject;
using game::LoadingTextActiveAccordingToLanguage;
using testing_support::Obj;

// These are the field names as the component spells them, including "Norwien" and "Ukranian". The
// order must match `slots` in Build, because index i names the object that goes into slot i.
const char* kFields[17] = {"English", "Arabic", "Russian", "Vietnameze", "German", "Spanish", "Portuguese", "French",
                           "Turkish", "Japanese", "ChineseSimplified", "ChineseTraditional", "Italian", "Indonesian",
                           "Norwien", "Thai", "Ukranian"};

class LoadingTextByLanguage : public ::testing::Test {
 protected:
  // A loading text with its 17 objects (all shown to begin with); `missing` is left unset.
  LoadingTextActiveAccordingToLanguage* Build(const std::string& missing = "") {
    // Each call starts a new scene and replaces `root`, so a test can call Build repeatedly and
    // Shown looks only at the latest set.
    w.world().CreateScene("loading");
    root = Obj("Texts").Build();
    // Built inactive so that the references are in place before the component wakes; SetActive
    // below starts it.
    auto* texts = Obj("Loading").Inactive().With<LoadingTextActiveAccordingToLanguage>().Build();
    auto* c = texts->GetComponent<LoadingTextActiveAccordingToLanguage>();
    engine::Ref<GameObject>* slots[17] = {&c->English, &c->Arabic, &c->Russian, &c->Vietnameze, &c->German, &c->Spanish,
                                          &c->Portuguese, &c->French, &c->Turkish, &c->Japanese, &c->ChineseSimplified,
                                          &c->ChineseTraditional, &c->Italian, &c->Indonesian, &c->Norwien, &c->Thai,
                                          &c->Ukranian};
    for (int i = 0; i < 17; ++i) {
      // The object is created even when its slot stays empty. It remains shown, out of the
      // component's reach, which is how a gap becomes visible in Shown.
      GameObject* go = Obj(kFields[i]).Build(root->transform());
      if (missing != kFields[i]) *slots[i] = go;
    }
    texts->SetActive(true);
    return c;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int i = 0; i < root->transform()->childCount(); ++i)
      if (root->transform()->GetChild(i)->gameObject()->activeSelf())
        shown.push_back(root->transform()->GetChild(i)->gameObject()->GetName());
    return shown;
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* root = nullptr;
};

TEST_F(LoadingTextByLanguage, TheStoredLanguageShowsItsOwnText) {
  // Most stored names equal the field name. The rest are the rules to keep: "Chinese" shares the
  // simplified text, "Norwegian" and "Ukrainian" map to differently spelt fields, and unknown
  // names fall back to English. That includes "Vietnamese", because the stored spelling is
  // "Vietnameze".
  const std::pair<const char*, const char*> cases[] = {
      {"English", "English"}, {"Arabic", "Arabic"}, {"Russian", "Russian"}, {"Vietnameze", "Vietnameze"},
      {"German", "German"}, {"Spanish", "Spanish"}, {"Portuguese", "Portuguese"}, {"French", "French"},
      {"Turkish", "Turkish"}, {"Japanese", "Japanese"}, {"ChineseSimplified", "ChineseSimplified"},
      {"Chinese", "ChineseSimplified"}, {"ChineseTraditional", "ChineseTraditional"}, {"Italian", "Italian"},
      {"Indonesian", "Indonesian"}, {"Norwegian", "Norwien"}, {"Thai", "Thai"}, {"Ukrainian", "Ukranian"},
      {"", "English"}, {"Vietnamese", "English"}, {"Klingon", "English"}};
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetString("Language", stored);
    Build();
    w.StepFrames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{shown});
  }
}

// Two kinds of gap. With Norwegian stored and its own text unset, the other sixteen are still
// hidden and a specific message is logged. With Thai stored and the Russian text unset, a slot
// that merely had to be hidden is missing, and the step ends with the general exception message.
TEST_F(LoadingTextByLanguage, AMissingNorwegianTextIsLoggedAndOtherGapsEndTheStep) {
  engine::PlayerPrefs::SetString("Language", "Norwegian");
  Build("Norwien");
  w.StepFrames(1);
  EXPECT_TRUE(Shown() == std::vector<std::string>{"Norwien"}) << "left as it was";
  bool logged = false;
  for (const auto& line : w.logs()) logged |= line.text == "Norwien is null";
  EXPECT_TRUE(logged);

  engine::PlayerPrefs::SetString("Language", "Thai");
  Build("Russian");
  w.StepFrames(1);
  bool failed = false;
  for (const auto& line : w.logs()) failed |= line.text == "Exception in Loading Text Active According To Language";
  EXPECT_TRUE(failed);
}

}  // namespace loadingtextactiveaccordingtolanguage_test
