#pragma once
// A cutscene on the timeline player: freezes the player while it plays, picks the enemy faction's
// actors and tracks, and when its own director stops swaps the cutscene's objects for the level's.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace game {

class OptimzeCodeForPlayer2;

class Timeline_Complete : public engine::Behaviour {
 public:
  engine::Ref<engine::PlayableDirector> director;
  std::vector<engine::Ref<engine::GameObject>> ObjectsYouWantToDisableAtAwake;
  std::vector<engine::Ref<engine::GameObject>> ObjectsYouWantToDisable;
  std::vector<engine::Ref<engine::GameObject>> ObjectsYouWantToEnable;
  engine::Ref<OptimzeCodeForPlayer2> optimizeCodeForPlayer2;
  // The sniper rig's input and gun; only switched off here, so any behaviour will do.
  engine::Ref<engine::Behaviour> fpsInputController;
  engine::Ref<engine::Behaviour> gunMecanim;
  engine::Ref<engine::GameObject> BlackScreen;
  bool DisableFogAtStart = false;
  bool Timeline_Level1Intro = false;
  bool Timeline_Level2Desert = false;
  bool Timeline_Level1Normal = false;
  bool Timeline_Level3Snow = false;
  engine::Ref<engine::GameObject> IntroAmericanSoldier;
  engine::Ref<engine::GameObject> IntroChineseSoldier;
  engine::Ref<engine::GameObject> SnowAmericanSoldier;
  engine::Ref<engine::GameObject> SnowChineseSoldier;
  engine::Ref<engine::GameObject> IntroChineseSoldierGun;
  engine::Ref<engine::GameObject> IntroVirtualCamera;
  bool Contains_Blood = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void OnPlayableDirectorStopped(engine::PlayableDirector* d);
  void Timeline_Complete_Func();
  void IntroTimelineComplete();
  void DisableFog();

 private:
  void SetMute(const std::vector<int>& tracks, bool muted);
  void LookAt(engine::GameObject* target);
  void Restart();
  void SwapObjects();
  int stoppedToken_ = 0;
  engine::Ref<engine::PlayableDirector> subscribed_;
};

// Ends the current speech line for a cutscene, chain included (the speech line's own method).
void StopSpeechForTimeline();

}  // namespace game
