/*
 * Two cards take turns at the centre of the screen. On start, Counter is set from the stored
 * completion flags and the first card is filled. The arrow handlers then move Counter, fill the
 * off-centre card, play one clip on each card and flip FirstButtonAtCenter. That flag decides
 * which card counts as incoming, so the filling has to happen before the flip. Calls delayed by
 * name write the chapter number and fade the arrows back in.
 */
#include "game/frontend/StagesSelectionWithAnimation.h"

#include <array>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/packages/arabic/ArabicFixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/story/TypeWriterEffect.h"

namespace game {

int StagesSelectionWithAnimation::Counter = 0;

KESTREL_STATICS(StagesSelectionWithAnimation) { StagesSelectionWithAnimation::Counter = 0; }

namespace {

// The highest 0-based chapter index. Index n is opened by "Level<n>Completed", so finishing level
// 30 opens index 30, the 31st chapter.
constexpr int kLastChapterKey = 30;

// Indexed by Counter: 0 is "chapterone" and 30 is "chapterthirtyone". The order must match that of
// StagesTextures.
const std::array<const char*, 31> kChapterTextKeys = {
    "chapterone",          "chaptertwo",          "chapterthree",       "chapterfour",
    "chapterfive",         "chaptersix",          "chapterseven",       "chaptereight",
    "chapternine",         "chapterten",          "chaptereleven",      "chaptertwelve",
    "chapterthirteen",     "chapterfourteen",     "chapterfifteen",     "chaptersixteen",
    "chapterseventeen",    "chaptereighteen",     "chapternineteen",    "chaptertwenty",
    "chaptertwentyone",    "chaptertwentytwo",    "chaptertwentythree", "chaptertwentyfour",
    "chaptertwentyfive",   "chaptertwentysix",    "chaptertwentyseven", "chaptertwentyeight",
    "chaptertwentynine",   "chapterthirty",       "chapterthirtyone"};

// A card's parts, by child index.
engine::GameObject& CardPart(engine::GameObject& card, int child) { return *card.transform()->GetChild(child)->gameObject(); }

// Throws with the part's name instead of returning null, so the helpers below can hand out
// references.
template <class T>
T& CardNeed(engine::GameObject& o) {
  T* c = o.GetComponent<T>();
  if (!c) throw std::runtime_error("chapter card part '" + o.GetName() + "' lacks a component");
  return *c;
}

// A card prefab must keep this child order: 0 picture, 1 label, 2 the holder whose first child is
// the number, 3 lock.
engine::Image& CardPicture(engine::GameObject& card) { return CardNeed<engine::Image>(CardPart(card, 0)); }
engine::Text& CardLabel(engine::GameObject& card) { return CardNeed<engine::Text>(CardPart(card, 1)); }
engine::Text& CardNumber(engine::GameObject& card) {
  return CardNeed<engine::Text>(*CardPart(card, 2).transform()->GetChild(0)->gameObject());
}
engine::GameObject& CardLock(engine::GameObject& card) { return CardPart(card, 3); }

bool ChapterCompleted(int level) {
  return engine::PlayerPrefs::GetInt("Level" + std::to_string(level) + "Completed") == 1;
}

void PlayCardClip(engine::GameObject& card, const std::string& clip) { CardNeed<engine::Animation>(card).Play(clip); }

}  // namespace

// The typewriter is fetched first because the focus step already types with it. The focus step
// also sets Counter, so the arrow checks must follow it. For a chapter between the ends neither
// arrow is touched here.
void StagesSelectionWithAnimation::Start() {
  typeWriterEffect = GetComponent<TypeWriterEffect>();
  StartFocusOnLevelNewlyActivated();
  const int last = static_cast<int>(StagesTextures.size()) - 1;
  if (Counter == 0) {
    PreviousButton->SetActive(false);
    NextButton->SetActive(true);
  }
  if (Counter == last) {
    NextButton->SetActive(false);
    PreviousButton->SetActive(true);
  }
}

// Overwrites whatever Counter held before. The scan runs downwards and stops at the first hit, so
// the highest completed level wins and gaps below it do not matter: with levels 1 and 4 done,
// Counter becomes 4, the fifth chapter. With none done it stays 0 and the first picture remains.
void StagesSelectionWithAnimation::StartFocusOnLevelNewlyActivated() {
  Invoke("NumberOfChaper", 0.4f);
  CardPicture(*FirstButton).sprite = StagesTextures.at(0);
  CardLock(*FirstButton).SetActive(false);
  Counter = 0;
  for (int n = kLastChapterKey; n >= 1; --n) {
    if (!ChapterCompleted(n)) continue;
    CardPicture(*FirstButton).sprite = StagesTextures.at(n);
    CardPicture(*SecondButton).sprite = StagesTextures.at(n);
    Counter = n;
    break;
  }
  typeWriterEffect->ShowText(FirstButtonLocalize(), &CardLabel(*FirstButton));
}

// Stepping back from 1 gives 0 and hides this arrow; the other arrow is shown again, since a step
// back leaves the last chapter.
void StagesSelectionWithAnimation::PreviousButtonFunc() {
  SoundEffectsHelper::Instance->ButtonClickSoundEffect();
  DeactiveButton();
  Counter -= 1;
  if (Counter <= 0) {
    Counter = 0;
    PreviousButton->SetActive(false);
  } else {
    PreviousButton->SetActive(true);
  }
  NextButton->SetActive(true);
  // Must run before FirstButtonAtCenter changes below, or the card now leaving the centre would be
  // filled instead of the one arriving.
  LevelButtonHandling(Counter);
  if (FirstButtonAtCenter) {
    PlayCardClip(*FirstButton, "CenterToLeft");
    PlayCardClip(*SecondButton, "RightToCenter");
    FirstButtonAtCenter = Formation = false;
  } else {
    PlayCardClip(*SecondButton, "CenterToLeft");
    PlayCardClip(*FirstButton, "RightToCenter");
    FirstButtonAtCenter = Formation = true;
  }
}

void StagesSelectionWithAnimation::NextButtonFunc() {
  SoundEffectsHelper::Instance->ButtonClickSoundEffect();
  DeactiveButton();
  // The end of the list comes from the pictures: 31 sprites give 30 as the last index.
  const int last = static_cast<int>(StagesTextures.size()) - 1;
  Counter += 1;
  if (Counter >= last) {
    Counter = last;
    NextButton->SetActive(false);
  } else {
    NextButton->SetActive(true);
  }
  PreviousButton->SetActive(true);
  LevelButtonHandling(Counter);
  if (FirstButtonAtCenter) {
    PlayCardClip(*FirstButton, "CenterToRight");
    PlayCardClip(*SecondButton, "LeftToCenter");
    FirstButtonAtCenter = Formation = false;
  } else {
    PlayCardClip(*SecondButton, "CenterToRight");
    PlayCardClip(*FirstButton, "LeftToCenter");
    FirstButtonAtCenter = Formation = true;
  }
}

// Makes both arrows transparent for one second after a press. Both get the previous arrow's
// colour, so they share one tint from then on.
void StagesSelectionWithAnimation::DeactiveButton() {
  engine::Color c = CardNeed<engine::Image>(*PreviousButton).color;
  c.a = 0;
  CardNeed<engine::Image>(*PreviousButton).color = c;
  CardNeed<engine::Image>(*NextButton).color = c;
  Invoke("ActiveButton", 1);
}

// Restores the alpha only. An arrow deactivated at either end of the list stays hidden.
void StagesSelectionWithAnimation::ActiveButton() {
  engine::Color c = CardNeed<engine::Image>(*PreviousButton).color;
  c.a = 1;
  CardNeed<engine::Image>(*PreviousButton).color = c;
  CardNeed<engine::Image>(*NextButton).color = c;
}

// Prepares the off-centre card for its slide in. Only the incoming label is left enabled, and its
// text is typed out rather than set at once.
void StagesSelectionWithAnimation::LevelButtonHandling(int counter) {
  engine::GameObject& incoming = FirstButtonAtCenter ? *SecondButton : *FirstButton;
  engine::GameObject& outgoing = FirstButtonAtCenter ? *FirstButton : *SecondButton;
  LockUnlockHandling(counter);
  Invoke("NumberOfChaper", 0.4f);
  CardPicture(incoming).sprite = StagesTextures.at(counter);
  CardLabel(incoming).SetEnabled(true);
  CardLabel(outgoing).SetEnabled(false);
  typeWriterEffect->ShowText(FirstButtonAtCenter ? SecondButtonLocalize() : FirstButtonLocalize(), &CardLabel(incoming));
}

// The first chapter is open without any stored flag. For the others the lock follows the level
// before: counter 5 is unlocked once "Level5Completed" is 1. An index above 30 leaves the lock as
// it was.
void StagesSelectionWithAnimation::LockUnlockHandling(int counter) {
  engine::GameObject& incoming = FirstButtonAtCenter ? *SecondButton : *FirstButton;
  if (counter == 0)
    CardLock(incoming).SetActive(false);
  else if (counter >= 1 && counter <= kLastChapterKey)
    CardLock(incoming).SetActive(!ChapterCompleted(counter));
}

// Reads Counter when the delayed call fires, not when it was scheduled, so quick presses end on
// the latest chapter. Counter 4 is shown as "5" on both cards; languages other than English and
// Arabic get a blank.
void StagesSelectionWithAnimation::NumberOfChaper() {
  const std::string& language = Localize::curLanguage;
  if (language == "English" || language == "Arabic") {
    if (Counter < 0 || Counter > kLastChapterKey) return;
    std::string number = std::to_string(Counter + 1);
    if (language == "Arabic") number = engine::arabic::Fix(number, true, true);
    CardNumber(*FirstButton).text = number;
    CardNumber(*SecondButton).text = number;
  } else {
    CardNumber(*FirstButton).text = " ";
    CardNumber(*SecondButton).text = " ";
  }
}

// The localizer sits on the second card's label and serves both cards.
std::string StagesSelectionWithAnimation::FirstButtonLocalize() {
  if (Counter < 0 || Counter >= static_cast<int>(kChapterTextKeys.size())) return "";
  return CardNeed<Localize>(CardPart(*SecondButton, 1)).LocalizeText(kChapterTextKeys.at(Counter));
}

// The text depends on Counter and not on the card, so one lookup is enough.
std::string StagesSelectionWithAnimation::SecondButtonLocalize() { return FirstButtonLocalize(); }

KESTREL_COMPONENT(StagesSelectionWithAnimation, Behaviour) {
  t.Field("FirstButton", &StagesSelectionWithAnimation::FirstButton);
  t.Field("SecondButton", &StagesSelectionWithAnimation::SecondButton);
  t.Field("StagesTextures", &StagesSelectionWithAnimation::StagesTextures);
  t.Field("StagesObjectiveText", &StagesSelectionWithAnimation::StagesObjectiveText);
  t.Field("PreviousButton", &StagesSelectionWithAnimation::PreviousButton);
  t.Field("NextButton", &StagesSelectionWithAnimation::NextButton);
  t.Field("Formation", &StagesSelectionWithAnimation::Formation);
  t.Field("FirstButtonAtCenter", &StagesSelectionWithAnimation::FirstButtonAtCenter);
  t.Method("PreviousButtonFunc", &StagesSelectionWithAnimation::PreviousButtonFunc);
  t.Method("NextButtonFunc", &StagesSelectionWithAnimation::NextButtonFunc);
  // These two names are the strings given to Invoke above; a rename has to change both places.
  t.Method("ActiveButton", &StagesSelectionWithAnimation::ActiveButton);
  t.Method("NumberOfChaper", &StagesSelectionWithAnimation::NumberOfChaper);
}

}  // namespace game
