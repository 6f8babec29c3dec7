// The mode rotation of the main menu: after a level and for the Play button, which mode to
// offer next (a detour at a checkpoint, or a campaign still open) and which panel to open.
#include <string>
#include <vector>

#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/CanvasPanelHandlerPanels.h"
#include "game/frontend/ModeSelectionAccordingToLevelComplete.h"

namespace game {

namespace {

int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }

// Builds a preference key, for example prefix "C_Level", 4 and "Completed" give
// "C_Level4Completed".
std::string LevelKey(const char* prefix, int n, const char* suffix) {
  return prefix + std::to_string(n) + suffix;
}

// The first checkpoint whose marker equals the stored completion of its level and whose detour
// was not taken yet; 0 when none.
int DueCheckpoint(const std::vector<int>& markers, const std::vector<int>& levels, const char* progressPrefix,
                  const char* detourPrefix) {
  // The order of the levels is the priority, as the first match returns.
  for (int n : levels) {
    // Level n has its marker at index n - 1. The list must reach that far, or at() throws
    // std::out_of_range.
    const int marker = markers.at(static_cast<std::size_t>(n - 1));
    // With marker 1 for level 4, Level4Completed at 1 and C_Level4Completed not 1, the result is
    // 4. The first test is for equality, so a marker of 0 matches a stored 0.
    if (marker == Pref(LevelKey(progressPrefix, n, "Completed")) &&
        Pref(LevelKey(detourPrefix, n, "Completed")) != 1) {
      return n;
    }
  }
  return 0;
}

// Only marks the detour as in progress. DueCheckpoint looks at the key without that ending, so the
// same checkpoint stays due until the completion itself is stored as 1.
void OpenDetour(const char* detourPrefix, int n) {
  engine::PlayerPrefs::SetInt(LevelKey(detourPrefix, n, "Completed_InProgress"), 1);
}

}  // namespace

void CanvasPanelHandler::ModesLogic() { RunModeRotation(true); }

void CanvasPanelHandler::ModesLogicPlayBtn() { RunModeRotation(false); }

// Resets the carousel's tweens, then either runs the rotation for the stored mode or, when no mode
// was chosen yet, offers soldier mode.
void CanvasPanelHandler::ModesLogicPlayButton() {
  const auto tweens = panels::PanelTweens(ModeSelectionObjs_ForSwaylo);
  for (engine::TweenAnimation* t : tweens) t->Rewind();
  if (tweens.size() >= 2) {
    // Plays the first half, rounded down: of 5 tweens, 0 and 1 play and the others stay rewound.
    for (std::size_t i = 0; i < tweens.size() / 2; ++i) tweens[i]->Play();
  }
  if (Pref("SoldierMode") != 0 || Pref("SniperMode") != 0 || Pref("TankMode") != 0) {
    ModesLogicPlayBtn();
  } else {
    ModeSelectionAccordingToLevelComplete::Instance->Soldier_ModeActive();
  }
}

// afterLevel: the rotation on return from a level (opens the current list when no offer is due);
// otherwise the Play button's, which only lays out the carousel and scans one checkpoint more.
void CanvasPanelHandler::RunModeRotation(bool afterLevel) {
  // At most one of the three becomes true, even if several flags are stored; soldier goes before
  // sniper, and sniper before tank.
  const bool soldier = Pref("SoldierMode") != 0;
  const bool sniper = !soldier && Pref("SniperMode") != 0;
  const bool tank = !soldier && !sniper && Pref("TankMode") != 0;
  if (!soldier && !sniper && !tank) return;

  // The instance must be set; Awake assigns it before it calls ModesLogic. The type needs its
  // namespace because the field of the same name hides it.
  game::ModeSelectionAccordingToLevelComplete& carousel = *ModeSelectionAccordingToLevelComplete::Instance;
  // Tells the sniper and tank branches whether the soldier campaign is done. After a level, 29 is
  // enough; the Play button asks for 30.
  const int soldierKey = Pref(afterLevel ? "Level29Completed" : "Level30Completed");

  // With the module switched off, no checkpoint is looked at and the stored mode is simply offered
  // again.
  if (!carousel.ActiveModeModule) {
    if (soldier) {
      carousel.Soldier_ModeActive();
      if (afterLevel) panels::ShowPanel(LevelSelections);
    } else if (sniper) {
      carousel.Sniper_ModeActive();
      if (afterLevel) panels::ShowPanel(LevelSelectionSniperMode);
    } else {
      carousel.Tank_ModeActive();
      if (afterLevel) panels::ShowPanel(LevelSelectionTankMode);
    }
    return;
  }

  if (soldier) {
    if (Pref("SniperLevel10Completed") != 1) {
      std::vector<int> checkpoints{2, 4, 6, 8, 10, 12, 14, 16, 18, 29};
      // The Play button's scan can reach level 30, so it needs 30 markers where the other pass
      // needs 29.
      if (!afterLevel) checkpoints.push_back(30);
      // A due checkpoint sends a soldier player to sniper mode; sniper leads to tank and tank back
      // to soldier in the branches below.
      if (const int n = DueCheckpoint(carousel.soldierModeActive.OtherModeActive_AtLevels, checkpoints, "Level", "C_Level")) {
        OpenDetour("C_Level", n);
        panels::ShowPanel(ModeSelection);
        carousel.Sniper_ModeActive();
      } else {
        carousel.Soldier_ModeActive();
        if (afterLevel) panels::ShowPanel(LevelSelections);
      }
    } else {
      // Sniper is finished, so tank is offered next; once tank has progress stored for level 10 as
      // well, all modes are opened. The mode panel is shown in both passes.
      if (Pref("TankLevel10Completed") == 0) {
        carousel.Tank_ModeActive();
      } else {
        carousel.ActiveAllModesAndDeactiveHand();
      }
      panels::ShowPanel(ModeSelection);
    }
    return;
  }

  const std::vector<int> oneToTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  if (sniper) {
    if (Pref("TankLevel10Completed") != 1) {
      if (const int n = DueCheckpoint(carousel.sniperModeActive.OtherModeActive_AtLevels, oneToTen, "SniperLevel", "S_Level")) {
        OpenDetour("S_Level", n);
        panels::ShowPanel(ModeSelection);
        carousel.Tank_ModeActive();
      } else {
        carousel.Sniper_ModeActive();
        if (afterLevel) panels::ShowPanel(LevelSelectionSniperMode);
      }
    } else {
      // Tank is finished here, so only the soldier campaign can still be open.
      if (soldierKey != 0) {
        carousel.ActiveAllModesAndDeactiveHand();
      } else {
        carousel.Soldier_ModeActive();
      }
      panels::ShowPanel(ModeSelection);
    }
    return;
  }

  // Tank mode.
  if (soldierKey != 1) {
    if (const int n = DueCheckpoint(carousel.tankModeActive.OtherModeActive_AtLevels, oneToTen, "TankLevel", "T_Level")) {
      OpenDetour("T_Level", n);
      panels::ShowPanel(ModeSelection);
      carousel.Soldier_ModeActive();
    } else {
      carousel.Tank_ModeActive();
      if (afterLevel) panels::ShowPanel(LevelSelectionTankMode);
    }
  } else {
    // Reached with soldierKey at 1. After a level that means only level 29 is done, so with sniper
    // finished and Level30Completed at 0 the last branch offers soldier mode for the remaining
    // level. From the Play button soldierKey is already level 30, and that last branch is not
    // taken.
    if (Pref("SniperLevel10Completed") == 0) {
      carousel.Sniper_ModeActive();
    } else if (Pref("Level30Completed") != 0) {
      carousel.ActiveAllModesAndDeactiveHand();
    } else {
      carousel.Soldier_ModeActive();
    }
    panels::ShowPanel(ModeSelection);
  }
}

}  // namespace game
