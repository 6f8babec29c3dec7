// The chapter carousel: where it opens from the completion keys, the arrows' steps and limits,
// the incoming card's lock, picture and typed text, the slide clips and the chapter badges.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/arabic/ArabicFixer.h"
#include "engine/device/SystemLanguage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/StagesSelectionWithAnimation.h"
#include "game/story/TypeWriterEffect.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SystemLanguage;
using game::StagesSelectionWithAnimation;

// Two pairs, outgoing card first: the next arrow plays the first two names, the previous arrow the
// last two. SetUp writes a file for each name and Card loads the same files, so a name added here
// reaches both.
const char* const kChapterCardClips[] = {"CenterToRight", "LeftToCenter", "CenterToLeft", "RightToCenter"};

// A test sets its completion keys with Complete first and then calls Open, because the carousel
// picks its opening chapter from those keys as it starts. The static helpers read a card through
// the child order that Card builds.
class ChapterCarouselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* clip : kChapterCardClips)
      w.WriteFile(std::string("anim/") + clip + ".anim.json", std::string(R"({ "name": ")") + clip + R"(", "length": 0.5 })");
    // Chapter texts of the fixture's own tables: "Chapter N" in English, "Capitulo N" in Spanish.
    static const char* const keys[] = {
        "chapterone", "chaptertwo", "chapterthree", "chapterfour", "chapterfive", "chaptersix", "chapterseven",
        "chaptereight", "chapternine", "chapterten", "chaptereleven", "chaptertwelve", "chapterthirteen",
        "chapterfourteen", "chapterfifteen", "chaptersixteen", "chapterseventeen", "chaptereighteen",
        "chapternineteen", "chaptertwenty", "chaptertwentyone", "chaptertwentytwo", "chaptertwentythree",
        "chaptertwentyfour", "chaptertwentyfive", "chaptertwentysix", "chaptertwentyseven", "chaptertwentyeight",
        "chaptertwentynine", "chapterthirty", "chapterthirtyone"};
    std::string en, es, ar;
    // Entry i holds the text of chapter i + 1, the same offset as between Counter and the chapter
    // number: Counter 12 uses "chapterthirteen", which reads "Chapter 13". The 31 keys match the
    // 31 pictures made below.
    for (int i = 0; i < 31; ++i) {
      en += std::string(keys[i]) + "=Chapter " + std::to_string(i + 1) + "\n";
      es += std::string(keys[i]) + "=Capitulo " + std::to_string(i + 1) + "\n";
      // The Arabic table keeps the English words, so the Arabic case says nothing about shaped
      // chapter text; only its badge is checked.
      ar += std::string(keys[i]) + "=Chapter " + std::to_string(i + 1) + "\n";
    }
    w.WriteFile("localization/English.txt", en);
    w.WriteFile("localization/Spanish.txt", es);
    w.WriteFile("localization/Arabic.txt", ar);
    w.world().CreateScene("MainMenu");
    // The fixture owns the sprites and the carousel is handed plain pointers to them, so the tests
    // can compare pictures by address.
    for (int i = 0; i < 31; ++i) pictures.push_back(std::make_unique<engine::Sprite>("chapter" + std::to_string(i)));
    GameObject* sound = GameObject::Create("SoundManager");
    auto* helper = sound->AddComponent<game::SoundEffectsHelper>();
    helper->audioSource = sound->AddComponent<engine::AudioSource>();
  }

  // The order of the children is a contract: 0 is the picture, 1 the label, 2 the badge with its
  // number as a child, and 3 the lock. Picture, Label, Badge and Locked find them by index, so a
  // child added in between would break them. In Open only the second card's label gets a Localize
  // component.
  GameObject* Card(const char* name, bool withLocalize) {
    GameObject* card = GameObject::Create(name);
    auto* legacy = card->AddComponent<engine::Animation>();
    legacy->playAutomatically = false;
    for (const char* clip : kChapterCardClips) legacy->clips.push_back(engine::Assets::Load<engine::AnimationClip>(std::string("anim/") + clip));
    auto child = [&](GameObject* parent, const char* n) {
      GameObject* o = GameObject::Create(n);
      o->transform()->SetParent(parent->transform(), false);
      return o;
    };
    child(card, "Picture")->AddComponent<engine::Image>();
    GameObject* label = child(card, "Label");
    label->AddComponent<engine::Text>();
    if (withLocalize) label->AddComponent<game::Localize>();
    child(child(card, "Badge"), "Number")->AddComponent<engine::Text>();
    child(card, "Lock");
    return card;
  }

  // The carousel in `language`, after its first frame.
  void Open(engine::SystemLanguage language) {
    // Has to come before the holder is activated, as the carousel fills its texts in the current
    // language when it starts.
    game::Localize::SetCurrentLanguage(static_cast<int>(language));  // the player's stored choice
    first = Card("FirstButton", false);
    second = Card("SecondButton", true);
    previous = GameObject::Create("Previous");
    // The arrows need an Image because Alpha reads the image's colour to see whether an arrow is
    // clear.
    previous->AddComponent<engine::Image>();
    next = GameObject::Create("Next");
    next->AddComponent<engine::Image>();
    GameObject* holder = GameObject::Create("Chapters");
    // Held inactive until the cards, arrows and pictures are assigned, so that the carousel's
    // first frame finds them all.
    holder->SetActive(false);
    carousel = holder->AddComponent<StagesSelectionWithAnimation>();
    // Sits on the carousel's own object and is not assigned to any of its fields here; the tests
    // read its fullText to see what is being typed.
    typing = holder->AddComponent<game::TypeWriterEffect>();
    carousel->FirstButton = first;
    carousel->SecondButton = second;
    carousel->PreviousButton = previous;
    carousel->NextButton = next;
    // Position in this list is the chapter index, so pictures.at(Counter) is the expected picture
    // throughout.
    for (const auto& p : pictures) carousel->StagesTextures.push_back(p.get());
    holder->SetActive(true);
    w.StepFrames(1);
  }

  static GameObject& Child(GameObject* card, int i) { return *card->transform()->GetChild(i)->gameObject(); }
  static const engine::Sprite* Picture(GameObject* card) { return Child(card, 0).GetComponent<engine::Image>()->sprite.get(); }
  static engine::Text& Label(GameObject* card) { return *Child(card, 1).GetComponent<engine::Text>(); }
  static const std::string& Badge(GameObject* card) {
    return Child(card, 2).transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
  }
  // A locked chapter is one whose "Lock" child is switched on.
  static bool Locked(GameObject* card) { return Child(card, 3).activeSelf(); }
  static bool Playing(GameObject* card, const char* clip) { return card->GetComponent<engine::Animation>()->IsPlaying(clip); }
  float Alpha(GameObject* arrow) const { return arrow->GetComponent<engine::Image>()->color.a; }
  // Completing level n opens chapter n + 1, which has index n: Complete(12) makes the carousel
  // open with Counter 12 on chapter 13.
  void Complete(int level) { PlayerPrefs::SetInt("Level" + std::to_string(level) + "Completed", 1); }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::vector<std::unique_ptr<engine::Sprite>> pictures;
  GameObject *first = nullptr, *second = nullptr, *previous = nullptr, *next = nullptr;
  StagesSelectionWithAnimation* carousel = nullptr;
  game::TypeWriterEffect* typing = nullptr;
};

TEST_F(ChapterCarouselTest, AFreshInstallOpensOnChapterOneWithoutPreviousAndNumbersItLater) {
  // Counter is static and outlives any one carousel, so an old value has to be replaced on
  // opening. With no completed level it must become 0, not stay at 17.
  StagesSelectionWithAnimation::Counter = 17;  // left over from a level list
  Open(SystemLanguage::English);
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 0);
  EXPECT_EQ(Picture(first), pictures.at(0).get());
  EXPECT_FALSE(Locked(first));
  EXPECT_FALSE(previous->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(Badge(first), "");  // the number comes 0.4 s later
  w.StepSeconds(0.5f);
  EXPECT_EQ(Badge(first), "1");
  EXPECT_EQ(Badge(second), "1");
  // Two seconds in all since opening, enough for the typing to finish.
  w.StepSeconds(1.5f);
  EXPECT_EQ(Label(first).text, "Chapter 1");  // typed out in full
}

// The highest completed level decides, even with gaps below it: levels 3 and 12 are done and 4 to
// 11 are not, yet it opens at index 12. Both cards get that picture, although only the first is at
// the centre.
TEST_F(ChapterCarouselTest, ItOpensOnTheChapterAfterTheNewestCompletedLevel) {
  Complete(3);
  Complete(12);
  Open(SystemLanguage::English);
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 12);
  EXPECT_EQ(Picture(first), pictures.at(12).get());
  EXPECT_EQ(Picture(second), pictures.at(12).get());
  EXPECT_TRUE(previous->activeSelf());  // the scene's state: neither end
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(typing->fullText, "Chapter 13");
  w.StepSeconds(2);
  EXPECT_EQ(Label(first).text, "Chapter 13");
  EXPECT_EQ(Badge(first), "13");
}

TEST_F(ChapterCarouselTest, TheBadgeIsShapedInArabicAndBlankInOtherLanguages) {
  struct Case {
    SystemLanguage language;
    std::string badge;
  };
  const Case cases[] = {
      {SystemLanguage::English, "13"},
      {SystemLanguage::Arabic, engine::arabic::Fix("13", true, true)},
      {SystemLanguage::Spanish, " "},
  };
  // Each pass builds another carousel in the same world. Open points the fixture's fields at the
  // new objects, so the checks read the newest cards and not those of the pass before.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    Complete(12);
    Open(c.language);
    w.StepSeconds(0.5f);
    EXPECT_EQ(Badge(first), c.badge);
    EXPECT_EQ(Badge(second), c.badge);
  }
  // The Arabic case above takes its expected value from this same call, so the result is pinned
  // here to exact bytes.
  EXPECT_EQ(engine::arabic::Fix("13", true, true), "\xD9\xA1\xD9\xA3");  // Eastern Arabic digits
}

// The two cards take turns: the one off centre is filled with the new chapter and slides in while
// the other slides out. FirstButtonAtCenter flips with each move, so the second card comes in on
// the next press and the first card on the way back.
TEST_F(ChapterCarouselTest, NextFillsTheIncomingCardWithItsLockAndSlidesTheCards) {
  Complete(12);  // chapter 13 open, 14 locked
  Open(SystemLanguage::English);
  carousel->NextButtonFunc();
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 13);
  EXPECT_EQ(Picture(second), pictures.at(13).get());
  EXPECT_TRUE(Locked(second));
  // Only the incoming card's label stays enabled, so the outgoing card shows no chapter text
  // during the slide.
  EXPECT_TRUE(Label(second).enabled());
  EXPECT_FALSE(Label(first).enabled());
  EXPECT_TRUE(Playing(first, "CenterToRight"));
  EXPECT_TRUE(Playing(second, "LeftToCenter"));
  EXPECT_FALSE(carousel->FirstButtonAtCenter);
  EXPECT_FALSE(carousel->Formation);
  // Lets the 0.5 s slide clips and the typing finish before the move back.
  w.StepSeconds(2);
  EXPECT_EQ(Label(second).text, "Chapter 14");

  // Back: the first card comes in from the right with chapter 13, unlocked.
  carousel->PreviousButtonFunc();
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 12);
  EXPECT_EQ(Picture(first), pictures.at(12).get());
  EXPECT_FALSE(Locked(first));
  EXPECT_TRUE(Playing(second, "CenterToLeft"));
  EXPECT_TRUE(Playing(first, "RightToCenter"));
  EXPECT_TRUE(carousel->FirstButtonAtCenter);
}

TEST_F(ChapterCarouselTest, TheArrowsStopAtBothEnds) {
  {
    SCOPED_TRACE("the last chapter");
    // Level 30 opens index 30, the last of the 31 chapters, so the next arrow is hidden from the
    // start and a further press must leave Counter and both arrows as they are.
    Complete(30);
    Open(SystemLanguage::English);
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 30);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(previous->activeSelf());
    carousel->NextButtonFunc();
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 30);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(previous->activeSelf());
  }
  {
    SCOPED_TRACE("previous from chapter 2");
    // Without this the key for level 30 would still be the newest, and the carousel would open at
    // the end again instead of on chapter 2.
    PlayerPrefs::DeleteAll();
    Complete(1);
    Open(SystemLanguage::English);
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 1);
    carousel->PreviousButtonFunc();
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 0);
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    // One press has brought in the second card, so it is the one showing chapter 1, which is open
    // without any completed level.
    EXPECT_FALSE(Locked(second));
    // A press at index 0 must not take Counter below zero.
    carousel->PreviousButtonFunc();
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 0);
  }
}

// The presses come at 0 s and 0.5 s. At 0.9 s both arrows are still clear, and at 1.1 s both are
// back. If the second press restarted the wait, they would stay clear until 1.5 s and the last two
// checks would fail.
TEST_F(ChapterCarouselTest, TwoNextPressesWithinASecondKeepTheArrowsClearUntilASecondAfterTheFirst) {
  Open(SystemLanguage::English);
  carousel->NextButtonFunc();
  EXPECT_EQ(Alpha(previous), 0);
  EXPECT_EQ(Alpha(next), 0);
  w.StepSeconds(0.5f);
  carousel->NextButtonFunc();  // still moves while the arrows are clear
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 2);
  w.StepSeconds(0.4f);
  EXPECT_EQ(Alpha(previous), 0);
  EXPECT_EQ(Alpha(next), 0);
  w.StepSeconds(0.2f);
  EXPECT_EQ(Alpha(previous), 1);
  EXPECT_EQ(Alpha(next), 1);
}

}  // namespace

namespace {

// The carousel of the shipped main menu: it opens after the newest
// completed level with that chapter's text from the shipped English table.
TEST(ShippedChapterCarousel, OpensOnTheChapterAfterTheNewestCompletedLevel) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // The language and the completed level are stored before the scene loads, so the carousel finds
  // both when it starts.
  PlayerPrefs::SetString("Language", "English");
  PlayerPrefs::SetInt("Level12Completed", 1);
  w.world().LoadSceneNow("MainMenu");
  auto* carousel = engine::FindObjectOfType<StagesSelectionWithAnimation>(true);
  if (!carousel) GTEST_SKIP() << "the shipped main menu has no chapter carousel yet";
  // An object runs only when all its ancestors are active, so the whole chain up to the root is
  // switched on, whichever menu page the scene opens with.
  for (engine::Transform* t = carousel->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
  w.StepSeconds(1);
  EXPECT_EQ(StagesSelectionWithAnimation::Counter, 12);
  const std::string text = game::Localize::GetLocalizedString("chapterthirteen");
  // Guards the comparison below: a missing entry could otherwise let two empty texts match.
  EXPECT_FALSE(text.empty());
  ASSERT_TRUE(carousel->typeWriterEffect);
  EXPECT_EQ(carousel->typeWriterEffect->fullText, game::Localize::DisplayText(text));  // being typed
  // The typing must go to the label of the first card, child 1, because that card is at the centre
  // when the carousel opens.
  EXPECT_EQ(carousel->typeWriterEffect->Text.get(),
            carousel->FirstButton->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>());
}

}  // namespace
