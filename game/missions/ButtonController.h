#pragma once
// The in-level HUD buttons and objects of soldier levels. Only the instance and the HUD references
// for now; the buttons' actions come later.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ButtonController : public engine::Behaviour {
 public:
  static engine::Ref<ButtonController> Instance;

  engine::Ref<engine::GameObject> HealthbarObj;  // carries the health slider, 0 to 100
  engine::Ref<engine::GameObject> AmmoObj;
  engine::Ref<engine::Text> RemainingBullets;
  engine::Ref<engine::Text> CurrentBullets;
  engine::Ref<engine::Text> GernadeText;
  engine::Ref<engine::GameObject> WatchAddButtonObj;
  engine::Ref<engine::GameObject> EarnGrenadeButtonObj;
  engine::Ref<engine::GameObject> EarnHealthButtonObj;
  bool EarnBullets_ButtonShow = false;
  bool EarnGernade_ButtonShow = false;
  bool EarnHealth_ButtonShow = false;
  engine::Ref<engine::GameObject> UnderstandingEarnBullets;
  engine::Ref<engine::GameObject> UnderstandingChangeGun;
  engine::Ref<engine::GameObject> Hand_EarnBullets;
  engine::Ref<engine::GameObject> Hand_ChangeGun;
  engine::Ref<engine::GameObject> PickUpText;
  engine::Ref<engine::GameObject> PlantingBombBar;
  engine::Ref<engine::GameObject> BombBeemObj;
  engine::Ref<engine::GameObject> ZoomButtonObj;
  engine::Ref<engine::Image> RunButtonObj;
  engine::Ref<engine::Sprite> RunTexture;
  engine::Ref<engine::Sprite> WalkTexture;
  engine::Ref<engine::GameObject> SecondFireButtonObj;
  engine::Ref<engine::GameObject> AimToRunButtonObj;
  engine::Ref<engine::GameObject> Dog;  // the companion dog; retry removes it before the reload
  bool TimeSlow = false;                // speech triggers stay silent while set

  // ---- bomb: the countdown display, the remote bombs and their detonation (ButtonControllerBomb.cpp) ----
  engine::Ref<engine::Text> BombRemainingTime;  // its parent is the countdown display
  engine::Ref<engine::GameObject> BombBlastButtonObj;
  std::vector<engine::Ref<engine::GameObject>> Bombs;
  void BlastBomb();
  void RemoveFromDogSigth(engine::GameObject* obj);
  // ---- end of bomb ----

  void Awake() override;
  // Closes the out-of-ammunition hints and their pointing hands.
  void CloseButtonForUnderstandingAmmoLessLogic();
};

}  // namespace game
