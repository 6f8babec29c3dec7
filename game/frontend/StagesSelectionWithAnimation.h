#pragma once
// The chapter carousel of the soldier campaign: chapters 1-31 on two cards that slide in and out.
// Its static `Counter` is the menu's shared 0-based level index, which the level lists write too.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Sprite;
}

namespace game {

class TypeWriterEffect;

class StagesSelectionWithAnimation : public engine::Behaviour {
 public:
  static int Counter;  // lives for the whole run

  engine::Ref<engine::GameObject> FirstButton;
  engine::Ref<engine::GameObject> SecondButton;
  std::vector<engine::Ref<engine::Sprite>> StagesTextures;
  std::vector<std::string> StagesObjectiveText;
  engine::Ref<engine::GameObject> PreviousButton;
  engine::Ref<engine::GameObject> NextButton;
  bool Formation = true;
  bool FirstButtonAtCenter = true;
  engine::Ref<TypeWriterEffect> typeWriterEffect;

  void Start() override;

  void PreviousButtonFunc();
  void NextButtonFunc();
  void ActiveButton();
  void NumberOfChaper();

  void StartFocusOnLevelNewlyActivated();
  void LevelButtonHandling(int counter);
  void LockUnlockHandling(int counter);
  void DeactiveButton();
  // The chapter text of `Counter`, put on the second card's label at once; "" for no chapter.
  std::string FirstButtonLocalize();
  std::string SecondButtonLocalize();
};

}  // namespace game
