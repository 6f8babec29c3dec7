/*
 * Lays out a carousel of three game modes on a centre, a left and a right button. The three
 * ModeActive methods record the current mode in PlayerPrefs and then call Layout with that mode in
 * the centre; the all-modes variant leaves the keys alone. Layout gives each button the picture,
 * the label group and the click action of its mode, and a click goes through OpenModeLevels to
 * CanvasPanelHandler. The listeners added are remembered in clickButtons_ and clickTokens_, so
 * that the next call can take them off before adding its own.
 */
#include "game/frontend/ModeSelectionAccordingToLevelComplete.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/CanvasPanelHandler.h"

namespace game {

using M = ModeSelectionAccordingToLevelComplete;

engine::Ref<M> M::Instance;

KESTREL_STATICS(ModeSelectionAccordingToLevelComplete) { ModeSelectionAccordingToLevelComplete::Instance = nullptr; }

KESTREL_RECORD(SoldierModeActive) { t.Field("OtherModeActive_AtLevels", &SoldierModeActive::OtherModeActive_AtLevels); }
KESTREL_RECORD(SniperModeActive) { t.Field("OtherModeActive_AtLevels", &SniperModeActive::OtherModeActive_AtLevels); }
KESTREL_RECORD(TankModeActive) { t.Field("OtherModeActive_AtLevels", &TankModeActive::OtherModeActive_AtLevels); }

namespace {

// A missing component becomes an exception that names the field, so callers can use the result
// without a null check.
template <class T>
T& CarouselPart(const engine::Ref<engine::GameObject>& obj, const char* field) {
  T* c = obj->GetComponent<T>();
  if (!c) throw engine::MissingReference(std::string("ModeSelectionAccordingToLevelComplete: ") + field + " lacks a needed component");
  return *c;
}

// The callers here pass a single 1, so setting one mode also clears the other two.
void WriteCurrentModeKeys(int soldier, int sniper, int tank) {
  engine::PlayerPrefs::SetInt("SoldierMode", soldier);
  engine::PlayerPrefs::SetInt("SniperMode", sniper);
  engine::PlayerPrefs::SetInt("TankMode", tank);
}

}  // namespace

void M::Awake() { Instance = this; }

// Layout takes the kind of layout first, then the modes for centre, left and right: here sniper is
// left and tank right.
void M::Soldier_ModeActive() {
  WriteCurrentModeKeys(1, 0, 0);
  Layout(CarouselMode::Soldier, CarouselMode::Soldier, CarouselMode::Sniper, CarouselMode::Tank);
}

void M::Sniper_ModeActive() {
  WriteCurrentModeKeys(0, 1, 0);
  Layout(CarouselMode::Sniper, CarouselMode::Sniper, CarouselMode::Tank, CarouselMode::Soldier);
}

// Tank keeps sniper on the left, whereas the sniper layout puts tank there.
void M::Tank_ModeActive() {
  WriteCurrentModeKeys(0, 0, 1);
  Layout(CarouselMode::Tank, CarouselMode::Tank, CarouselMode::Sniper, CarouselMode::Soldier);
}

void M::ActiveAllModesAndDeactiveHand() {
  Layout(CarouselMode::All, CarouselMode::Soldier, CarouselMode::Sniper, CarouselMode::Tank);
}

void M::DeactiveGameCompletePanel() { GameCompletePanel->SetActive(false); }

// The callers give each mode exactly one place, which matters because there is one label group per
// mode and it can hang under only one button.
void M::Layout(CarouselMode layout, CarouselMode centre, CarouselMode left, CarouselMode right) {
  const bool single = layout != CarouselMode::All;

  // Button pictures and label groups.
  const std::pair<engine::Ref<engine::GameObject>*, CarouselMode> cells[] = {
      {&CenterButton, centre}, {&LeftButton, left}, {&RightButton, right}};
  for (const auto& [button, mode] : cells) {
    CarouselPart<engine::Image>(*button, "a carousel button").sprite = ModeSprite(mode);
    engine::Transform* label = LabelGroup(mode)->transform();
    // The group may come from another button with that button's offset and scale, so both are
    // reset after the move.
    label->SetParent((*button)->transform(), false);
    label->SetLocalPosition({0, 0, 0});
    label->SetLocalScale({1.05f, 1.05f, 1.05f});
  }

  // Large pictures.
  const CarouselMode modes[] = {CarouselMode::Soldier, CarouselMode::Sniper, CarouselMode::Tank};
  // With all modes shown, every large picture gets its burning sprite and its active state is left
  // alone. With one mode, the centre picture burns and is made active, and the other two get their
  // default sprites.
  for (CarouselMode mode : modes) {
    engine::Ref<engine::GameObject>& full = FullImage(mode);
    if (!single) {
      CarouselPart<engine::Image>(full, "a large picture").sprite = BurningSprite(mode);
    } else if (mode == centre) {
      CarouselPart<engine::Image>(full, "a large picture").sprite = BurningSprite(mode);
      full->SetActive(true);
    } else {
      CarouselPart<engine::Image>(full, "a large picture").sprite = DefaultSprite(mode);
    }
  }

  // Click actions: the ones an earlier layout added go, so a click runs exactly one transition.
  const std::pair<engine::Ref<engine::GameObject>*, CarouselMode> targets[] = {
      {&SelectButton, centre}, {&CenterButton, centre}, {&LeftButton, left}, {&RightButton, right}};
  // Slot i stands for the same field in each call: 0 Select, 1 centre, 2 left, 3 right. Select and
  // centre both open the centre mode.
  for (std::size_t i = 0; i < 4; ++i) {
    engine::Button& button = CarouselPart<engine::Button>(*targets[i].first, "a carousel button");
    // Token 0 means nothing was added yet. The removal goes to the remembered button, not the
    // current one, since the field may point to another object by now.
    if (clickTokens_[i] != 0 && clickButtons_[i]) clickButtons_[i]->onClick.RemoveListener(clickTokens_[i]);
    clickButtons_[i] = &button;
    // The mode is copied into the listener, because targets is gone once Layout returns.
    clickTokens_[i] = button.onClick.AddListener([mode = targets[i].second] { OpenModeLevels(mode); });
  }

  // Without DeactiveOtherModes, a one-mode layout leaves the buttons' interactable flags as they
  // were.
  if (single) {
    if (DeactiveOtherModes) {
      CarouselPart<engine::Button>(CenterButton, "CenterButton").interactable = true;
      CarouselPart<engine::Button>(LeftButton, "LeftButton").interactable = false;
      CarouselPart<engine::Button>(RightButton, "RightButton").interactable = false;
    }
  } else {
    // Each button opens its own mode here, so a separate Select isn't needed.
    SelectButton->SetActive(false);
    CarouselPart<engine::Button>(CenterButton, "CenterButton").interactable = true;
    CarouselPart<engine::Button>(LeftButton, "LeftButton").interactable = true;
    CarouselPart<engine::Button>(RightButton, "RightButton").interactable = true;
  }
}

// Without a CanvasPanelHandler a click does nothing; the default case takes Soldier.
void M::OpenModeLevels(CarouselMode mode) {
  if (!CanvasPanelHandler::Instance) return;
  switch (mode) {
    case CarouselMode::Sniper:
      CanvasPanelHandler::Instance->ModeToLevelSelectionSniperMode();
      break;
    case CarouselMode::Tank:
      CanvasPanelHandler::Instance->ModeToLevelSelectionTankMode();
      break;
    default:
      CanvasPanelHandler::Instance->ModeToLevelSelection();
      break;
  }
}

// In this and the four lookups below, any value other than Sniper or Tank, All included, yields
// the soldier item.
engine::Ref<engine::Sprite> M::ModeSprite(CarouselMode mode) const {
  return mode == CarouselMode::Sniper ? SniperModeImg : mode == CarouselMode::Tank ? TankModeImg : SoldierModeImg;
}
engine::Ref<engine::Sprite> M::BurningSprite(CarouselMode mode) const {
  return mode == CarouselMode::Sniper ? Burning_FullImg_Sniper
         : mode == CarouselMode::Tank ? Burning_FullImg_Tank
                                      : Burning_FullImg_Soldier;
}
engine::Ref<engine::Sprite> M::DefaultSprite(CarouselMode mode) const {
  return mode == CarouselMode::Sniper ? Default_FullImg_Sniper
         : mode == CarouselMode::Tank ? Default_FullImg_Tank
                                      : Default_FullImg_Soldier;
}
// This lookup and the next return the field itself, not a copy.
engine::Ref<engine::GameObject>& M::LabelGroup(CarouselMode mode) {
  return mode == CarouselMode::Sniper ? Sniper_ModeImgesAndText
         : mode == CarouselMode::Tank ? Tank_ModeImgesAndText
                                      : Solider_ModeImgesAndText;
}
engine::Ref<engine::GameObject>& M::FullImage(CarouselMode mode) {
  return mode == CarouselMode::Sniper ? FullImg_Sniper : mode == CarouselMode::Tank ? FullImg_Tank : FullImg_Soldier;
}

KESTREL_COMPONENT(ModeSelectionAccordingToLevelComplete, Behaviour) {
  t.Field("SelectButton", &M::SelectButton);
  t.Field("CenterButton", &M::CenterButton);
  t.Field("LeftButton", &M::LeftButton);
  t.Field("RightButton", &M::RightButton);
  t.Field("SoldierModeImg", &M::SoldierModeImg);
  t.Field("SniperModeImg", &M::SniperModeImg);
  t.Field("TankModeImg", &M::TankModeImg);
  t.Field("Solider_ModeImgesAndText", &M::Solider_ModeImgesAndText);
  t.Field("Sniper_ModeImgesAndText", &M::Sniper_ModeImgesAndText);
  t.Field("Tank_ModeImgesAndText", &M::Tank_ModeImgesAndText);
  t.Field("FullImg_Soldier", &M::FullImg_Soldier);
  t.Field("FullImg_Sniper", &M::FullImg_Sniper);
  t.Field("FullImg_Tank", &M::FullImg_Tank);
  t.Field("Burning_FullImg_Soldier", &M::Burning_FullImg_Soldier);
  t.Field("Burning_FullImg_Sniper", &M::Burning_FullImg_Sniper);
  t.Field("Burning_FullImg_Tank", &M::Burning_FullImg_Tank);
  t.Field("Default_FullImg_Soldier", &M::Default_FullImg_Soldier);
  t.Field("Default_FullImg_Sniper", &M::Default_FullImg_Sniper);
  t.Field("Default_FullImg_Tank", &M::Default_FullImg_Tank);
  t.Field("GameCompletePanel", &M::GameCompletePanel);
  t.Field("DeactiveOtherModes", &M::DeactiveOtherModes);
  t.Field("ActiveModeModule", &M::ActiveModeModule);
  t.Field("soldierModeActive", &M::soldierModeActive);
  t.Field("sniperModeActive", &M::sniperModeActive);
  t.Field("tankModeActive", &M::tankModeActive);
  t.Method("Soldier_ModeActive", &M::Soldier_ModeActive);
  t.Method("Sniper_ModeActive", &M::Sniper_ModeActive);
  t.Method("Tank_ModeActive", &M::Tank_ModeActive);
  t.Method("ActiveAllModesAndDeactiveHand", &M::ActiveAllModesAndDeactiveHand);
  t.Method("DeactiveGameCompletePanel", &M::DeactiveGameCompletePanel);
}

}  // namespace game
