/*
 * Works out which levels of three lists are playable from the completion keys in PlayerPrefs. A
 * refresh takes one ListKind record, finds the highest completed level and hands the count of
 * playable entries to that list's setter. The setter selects the newest entry through
 * LevelButtonHandler and makes the entries up to it clickable, after which the view is scrolled
 * there. The index of the selection is shared by the three lists in
 * StagesSelectionWithAnimation::Counter, so each setter call overwrites the one before.
 */
#include "game/frontend/LevelSelection.h"

#include <exception>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/LevelButtonHandler.h"
#include "game/frontend/StagesSelectionWithAnimation.h"
#include "game/frontend/UIExtensions.h"

namespace game {

using engine::PlayerPrefs;

engine::Ref<LevelSelection> LevelSelection::Instance;

KESTREL_STATICS(LevelSelection) { LevelSelection::Instance = nullptr; }

KESTREL_RECORD(LevelsObj) { t.Field("LevelButton", &LevelsObj::LevelButton); }

std::string SoldierLevelSceneName(int level) {
  if (level < 1 || level > 36) return "";
  if (level == 1) return "1";
  if (level == 2) return "3";
  // Levels 3 to 30 go round by remainder: 3 gives "2", 4 gives "3", 5 gives "1". Levels 1 and 2
  // are answered above because the table would give them "3" and "1".
  if (level <= 30) {
    static const char* const kByRemainder[] = {"2", "3", "1"};
    return kByRemainder[level % 3];
  }
  static const char* const kLast[] = {"1", "3", "2", "1", "3", "2"};  // levels 31-36
  // The range check above keeps this index within 0 to 5.
  return kLast[level - 31];
}

namespace {

engine::GameObject* EntryHighlight(const LevelsObj& entry) { return entry.LevelButton->transform()->GetChild(0)->gameObject(); }

}  // namespace

void LevelSelection::Awake() { Instance = this; }

// endEntry is an index, so entry 36 follows the entries of levels 1 to 36, which sit at 0 to 35.
const LevelSelection::ListKind LevelSelection::kSoldier{
    &LevelSelection::Objs, &LevelSelection::rect, &LevelButtonHandler::SelectButton, &LevelSelection::LevelActive,
    "Level36Completed", "Level", 36};
const LevelSelection::ListKind LevelSelection::kSniper{
    &LevelSelection::SniperLevelObjs, &LevelSelection::Sniperrect, &LevelButtonHandler::SelectButtonSniper,
    &LevelSelection::SniperLevelActive, "SniperLevel11Completed", "SniperLevel", 11};
const LevelSelection::ListKind LevelSelection::kTank{
    &LevelSelection::TanksLevelObjs, &LevelSelection::Tankrect, &LevelButtonHandler::SelectButtonTank,
    &LevelSelection::TankLevelActive, "TankLevel10Completed", "TankLevel", 10};

// One procedure for the three lists: the all-done key shows the end entry; otherwise the highest
// completed level decides the newest playable one, whatever lower keys say.
void LevelSelection::Refresh(const ListKind& kind) {
  std::vector<LevelsObj>& list = this->*kind.list;
  auto centre = [&](int index) {
    engine::ScrollRect* view = (this->*kind.view).get();
    if (!view) return;
    UIExtensions::ScrollToCenter(*view, list.at(index).LevelButton->GetComponent<engine::RectTransform>(), 0);
  };
  if (PlayerPrefs::GetInt(kind.allDoneKey) == 1) {
    for (const LevelsObj& entry : list) EntryHighlight(entry)->SetActive(false);
    // Select is hidden as well, because the end entry stands for no level.
    EntryHighlight(list.at(kind.endEntry))->SetActive(true);
    engine::Ref<LevelButtonHandler> handler(GetComponent<LevelButtonHandler>());
    ((*handler).*kind.selectButton)->SetActive(false);
    centre(kind.endEntry);
    return;
  }
  // With keys set for levels 2 and 5 only, the scan stops at 5: six entries become playable and
  // index 5, level 6, is centred. With no key set, completed stays 0 and the first entry alone is
  // playable.
  int completed = 0;
  for (int k = kind.endEntry - 1; k >= 1; --k) {
    if (PlayerPrefs::GetInt(kind.keyPrefix + std::to_string(k) + "Completed") == 1) {
      completed = k;
      break;
    }
  }
  (this->*kind.countSetter)(completed + 1);
  centre(completed);
}

// length counts playable entries, so the newest one has index length - 1; an entry without a
// Button is passed over.
void LevelSelection::CountSetter(std::vector<LevelsObj>& list, int length) {
  StagesSelectionWithAnimation::Counter = length - 1;
  engine::Ref<LevelButtonHandler>(GetComponent<LevelButtonHandler>())
      ->ButtonLevelSelected(StagesSelectionWithAnimation::Counter);
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto* button = list[i].LevelButton->GetComponent<engine::Button>())
      button->interactable = static_cast<int>(i) < length;
  }
}

// The soldier list's steps end silently on any failure, as its menu always did.
void LevelSelection::NewlyActiveLevel() {
  try {
    Refresh(kSoldier);
  } catch (const std::exception&) {
  }
}

void LevelSelection::SniperNewlyActiveLevel() { Refresh(kSniper); }
void LevelSelection::TankNewlyActiveLevel() { Refresh(kTank); }

// Failures stop here, so a Refresh that came through this setter still goes on to centre the
// entry.
void LevelSelection::LevelActive(int length) {
  try {
    CountSetter(Objs, length);
  } catch (const std::exception&) {
  }
}

void LevelSelection::SniperLevelActive(int length) { CountSetter(SniperLevelObjs, length); }
void LevelSelection::TankLevelActive(int length) { CountSetter(TanksLevelObjs, length); }

KESTREL_COMPONENT(LevelSelection, Behaviour) {
  t.Field("Objs", &LevelSelection::Objs);
  t.Field("SniperLevelObjs", &LevelSelection::SniperLevelObjs);
  t.Field("TanksLevelObjs", &LevelSelection::TanksLevelObjs);
  t.Field("rect", &LevelSelection::rect);
  t.Field("Sniperrect", &LevelSelection::Sniperrect);
  t.Field("Tankrect", &LevelSelection::Tankrect);
  t.Method("NewlyActiveLevel", &LevelSelection::NewlyActiveLevel);
  t.Method("SniperNewlyActiveLevel", &LevelSelection::SniperNewlyActiveLevel);
  t.Method("TankNewlyActiveLevel", &LevelSelection::TankNewlyActiveLevel);
  t.Method("LevelActive", &LevelSelection::LevelActive);
  t.Method("SniperLevelActive", &LevelSelection::SniperLevelActive);
  t.Method("TankLevelActive", &LevelSelection::TankLevelActive);
}

}  // namespace game
