#pragma once
// A weapon panel of the menu (primary weapons, pistols or sniper rifles): browse the list and
// choose a weapon for the next level. For now only the weapons the player owns can be chosen
// (the first of each list is free and always owned); buying, prices, the stat bars and the
// weapon models come with the showcase itself.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class Button_Which_Show_Weapon_OneByOne : public engine::Behaviour {
 public:
  static int CounterForWeapon;  // the weapon shown in the live list, shared by the three panels
  static engine::Ref<Button_Which_Show_Weapon_OneByOne> Instance;

  std::vector<engine::Ref<engine::GameObject>> ButtonWeaponObj;
  std::vector<engine::Ref<engine::GameObject>> WeaponLock;
  std::vector<engine::Ref<engine::GameObject>> WeaponImgInMainDisplay;
  std::vector<engine::Ref<engine::GameObject>> WeaponImgInWeaponInfo;
  std::vector<engine::Ref<engine::GameObject>> WeaponInHand;
  std::vector<engine::Ref<engine::GameObject>> WeaponIk;
  engine::Ref<engine::Text> SelectedWeaponName;
  engine::Ref<engine::GameObject> PlayerWeaponHolder;
  engine::Ref<engine::Text> LockText;
  engine::Ref<engine::GameObject> SecondaryWeapon;
  engine::Ref<engine::GameObject> BuyButtonObj;
  engine::Ref<engine::GameObject> SelectButtonObj;
  engine::Ref<engine::GameObject> LockObj;
  engine::Ref<engine::ScrollRect> rect;
  engine::Ref<engine::GameObject> CrossBuyButton;
  bool SniperWeaponPanel = false;

  void OnEnable() override;
  void Start() override;

  // Select of the primary, pistol and sniper panels.
  void SecondaryWeaponActive();
  void SelectButton();
  void SniperWeaponActive();
  void LoadLevelFunc();

  void NextButton();
  void PreviousButton();
  void LatestWeaponActive();
  void LatestSniperWeaponActive();

  // The list buttons: i is the button's place in the list plus 1 (primary 1-16, pistols 1-4).
  void WeaponActive(int i);
  void WeaponActive2(int i);
  // List helpers.
  void DisableAllWeapons();
  void ActiveAllButtons();
  void DeactiveAllButtons();
  void DeactiveAllPointingHandForWeapons();

 private:
  static bool PrimaryListLive();
};

}  // namespace game
