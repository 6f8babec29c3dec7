#pragma once
// The main menu's three level lists (soldier 37 entries with the end entry, sniper 12, tank 11 with
// the end entry): unlock from the progress keys, select and centre the newest playable level.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ScrollRect;
}

namespace game {

class LevelButtonHandler;

// The scene of a soldier level's environment: "1" temperate, "2" snow, "3" desert; "" outside 1-36.
std::string SoldierLevelSceneName(int level);

struct LevelsObj {
  engine::Ref<engine::GameObject> LevelButton;  // its first child is the entry's highlight
};

class LevelSelection : public engine::Behaviour {
 public:
  static engine::Ref<LevelSelection> Instance;

  std::vector<LevelsObj> Objs;
  std::vector<LevelsObj> SniperLevelObjs;
  std::vector<LevelsObj> TanksLevelObjs;
  engine::Ref<engine::ScrollRect> rect;
  engine::Ref<engine::ScrollRect> Sniperrect;
  engine::Ref<engine::ScrollRect> Tankrect;

  void Awake() override;

  void NewlyActiveLevel();
  void SniperNewlyActiveLevel();
  void TankNewlyActiveLevel();
  void LevelActive(int length);
  void SniperLevelActive(int length);
  void TankLevelActive(int length);

 private:
  struct ListKind {
    std::vector<LevelsObj> LevelSelection::*list;
    engine::Ref<engine::ScrollRect> LevelSelection::*view;
    engine::Ref<engine::GameObject> LevelButtonHandler::*selectButton;
    void (LevelSelection::*countSetter)(int);
    const char* allDoneKey;
    const char* keyPrefix;
    int endEntry;
  };
  static const ListKind kSoldier, kSniper, kTank;
  void Refresh(const ListKind& kind);
  void CountSetter(std::vector<LevelsObj>& list, int length);
};

}  // namespace game
