#pragma once
// A weapon panel of the menu (primary weapons, pistols or sniper rifles): shows one weapon of its
// list at a time, sells weapons for points and stores the chosen one for the level's armoury.
// One instance sits on each of the three panels; they share the shown index.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace engine {
class Animator;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class Button_Which_Show_Weapon_OneByOne : public engine::Behaviour {
 public:
  static int CounterForWeapon;  // the weapon shown in the live list, shared by the three panels
  static engine::Ref<Button_Which_Show_Weapon_OneByOne> Instance;

  std::vector<engine::Ref<engine::GameObject>> ButtonWeaponObj;  // child 3 highlight, child 2 pointing hand
  std::vector<engine::Ref<engine::GameObject>> WeaponLock;       // each marker's parent is its list button
  std::vector<engine::Ref<engine::GameObject>> WeaponImgInMainDisplay;
  std::vector<engine::Ref<engine::GameObject>> WeaponImgInWeaponInfo;
  std::vector<engine::Ref<engine::GameObject>> WeaponInHand;
  std::vector<engine::Ref<engine::GameObject>> WeaponIk;  // entry 0: the soldier's default left-hand target
  engine::Ref<engine::Text> SelectedWeaponName;
  engine::Ref<engine::GameObject> PlayerWeaponHolder;
  engine::Ref<engine::Text> LockText;  // its parent is the price label
  engine::Ref<engine::GameObject> SecondaryWeapon;
  engine::Ref<engine::GameObject> BuyButtonObj;  // child 1: the buy hint's pointing hand
  engine::Ref<engine::GameObject> SelectButtonObj;
  engine::Ref<engine::GameObject> LockObj;
  engine::Ref<engine::ScrollRect> rect;
  engine::Ref<engine::GameObject> CrossBuyButton;
  bool SniperWeaponPanel = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Purchase and choice.
  void BuyButton();
  void SecondaryWeaponActive();
  void SelectButton();
  void SniperBuyButton();
  void SniperWeaponActive();
  void LoadLevelFunc();
  void LockHandle();
  void DeactiveLock();
  void LockAndUnlockHandling();
  void SniperLockAndUnlockHandling();

  // Display operations: primary index 0-15, pistol 0-6, rifle 0-2.
  void Weapon1Active();
  void Weapon2Active();
  void Weapon3Active();
  void Weapon4Active();
  void Weapon5Active();
  void Weapon6Active();
  void Weapon7Active();
  void Weapon8Active();
  void Weapon9Active();
  void Weapon10Active();
  void Weapon11Active();
  void Weapon12Active();
  void Weapon13Active();
  void Weapon14Active();
  void Weapon15Active();
  void Weapon16Active();
  void SWeapon1Active();
  void SWeapon2Active();
  void SWeapon3Active();
  void SWeapon4Active();
  void SWeapon5Active();
  void SWeapon6Active();
  void SWeapon7Active();
  void SniperWeapon1Active();
  void SniperWeapon2Active();
  void SniperWeapon3Active();

  // List buttons: i is the primary list position + 1, or the pistol / rifle index + 1.
  void WeaponActive(int i);
  void WeaponActive2(int i);
  void SniperWeaponActive(int i);
  // The sniper panel's Select (no argument) and its list buttons (an int) share one name.
  void SniperWeaponActiveByName(engine::Value i);

  void NextButton();
  void PreviousButton();
  void DoNotWantToBuyWeaponFunctionality();
  void LatestWeaponActive();
  void LatestSniperWeaponActive();
  void DeactiveAllButtons();
  void ActiveAllButtons();
  void DeactiveAllPointingHandForWeapons();
  void DisableAllWeapons();

  static bool PrimaryListLive();

 private:
  void ShowPrimary(int w);
  void ShowPistol(int k);
  void ShowRifle(int k);
  void ShowDownloadedModel(int index);
  void OwnedState();
  void ForSaleState(int price, int listPosition);
  void PriceLabelOff();
  void ShowBuyHint();
  void BrowseTo(int n, bool next);
  void BrowsePistolTo(int k);
  engine::Animator* HolderAnimator() const;
  bool started_ = false;
};

}  // namespace game
