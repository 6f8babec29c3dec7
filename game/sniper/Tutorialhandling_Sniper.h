#pragma once
// The sniper tutorial: zoom button, then zoom slider, then aim at "Boss" and fire. Its presence
// (`Instance`) tells the rifle to run its tutorial hooks; the rifle's zoom, slider, aim check and
// shot advance the steps, this component shows each step's pointer, panel and voice line once per
// opening of `OnlyOnce`.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class Tutorialhandling_Sniper : public engine::Behaviour {
 public:
  static engine::Ref<Tutorialhandling_Sniper> Instance;
  static bool OnlyOnce;  // lets the current step show itself once; the steps reopen it after 1 s

  // 0 zoom-button panel, 1 zoom-slider panel (children 0 and 2 are its hints), 2 fire panel, 4 final panel
  std::vector<engine::Ref<engine::GameObject>> TutorialObjs;
  // 0 at the zoom button, 1 at the zoom slider, 2 at the fire button
  std::vector<engine::Ref<engine::GameObject>> AllHands;
  // HUD buttons hidden while the tutorial runs; 0 (fire) comes back last
  std::vector<engine::Ref<engine::GameObject>> AllButtons;
  // Voice lines: 1 zoom button, 2 zoom slider, 3 fire; 0 an earlier line the slider step silences
  std::vector<engine::Ref<engine::GameObject>> CharacterSpeak;
  bool SniperZoomButton = false;              // waits for the zoom button
  bool SniperZoomInAndZoomOutSlider = false;  // waits for the zoom slider
  bool SniperFireButton = false;              // the crosshair rests on the target
  bool RunUpdateFORCharacterSpeak = false;    // the step display is live

  void Start() override;
  void Update() override;

  void SniperZoomButtonTrue();
  void SniperZoomButtonFunc();
  void OnlyOnceTrue();
  void OnlyOncetrue();
  void ActiveShootButton();
  void DeactiveAllButtons();
  virtual void ActiveAllButtons();
  void CancelDeactiveSensitivity();

 private:
  void StepWithVoice();
  void StepWithoutVoice();
  void SliderStep(bool voice);
};

}  // namespace game
