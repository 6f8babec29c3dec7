#pragma once
// The tap-to-win close-combat scene: the timeline plays the struggle and calls this component by
// signals; a touch before the decision wins, none jumps to the losing part and ends the level.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class MeleeCombatTimelineControl : public engine::Behaviour {
 public:
  static constexpr double kLosingPartStart = 24.02;

  engine::Ref<engine::PlayableDirector> currentTimeline;
  bool EnemyKilled = true;
  int TrackNumberFromMute = 0;
  int TrackNumberToMute = 0;
  engine::Ref<engine::GameObject> TapButtonObj;
  engine::Ref<engine::GameObject> ButtonObj;
  engine::Ref<engine::GameObject> TextObj;
  engine::Color defaultColor{1, 1, 1, 1};
  engine::Color TxtdefaultColor{1, 1, 1, 1};
  int TapCounter = 0;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> PlayerMoveDestinationAfterTimeline;
  engine::Ref<engine::GameObject> CameraObj;
  engine::Ref<engine::GameObject> BirdsObj;  // optional
  std::vector<engine::Ref<engine::GameObject>> DeadBodiesOfEnemies;
  engine::Ref<engine::GameObject> NextPoint;  // optional
  std::vector<engine::Ref<engine::GameObject>> ObjectsYouWantToDisableAtStart_And_EnableAfterTimelineComplete;
  engine::Ref<engine::GameObject> FadeToBlackScreen;

  void Start() override;
  void Update() override;

  void EnemyKilled_SignalReciver();
  void TapButton();
  void EnemyKilledOrPlayer();
  void TurnOffPhyscialCamera();
  void PlayerActiveAndWeaponActive();
  void EnemyIsKilled();
  void PlayerIsKilled();
  void GameOver();
  void Timeline_Complete_Func();
  void MuteUnmuteTrack(int trackIndex);
  void ClipMuteInTimeline();
  void ButtonToItsOriginalState();

 private:
  engine::TrackAsset& Track(int index);
  void Paint(const engine::Color& image, const engine::Color& text);
};

// A button that turns red while a pointer holds it.
class ButtonColorChangeWhenPress : public engine::Behaviour,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> ButtonObj;
  engine::Ref<engine::GameObject> TextObj;
  engine::Color defaultColor{1, 1, 1, 1};
  engine::Color TxtdefaultColor{1, 1, 1, 1};

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
};

// Slides `Target` from `StartPosition` straight to `TargetPosition` at `speed` units a second.
class MoveObj : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::Transform> StartPosition;
  engine::Ref<engine::Transform> TargetPosition;
  float speed = 0;

  void Start() override;
  void Update() override;
};

// Removes its object `lifeTime` seconds after it starts (enabled, it starts on its next frame).
class TimedSelfDestruct : public engine::Behaviour {
 public:
  float lifeTime = 5;

  void Start() override;
};

}  // namespace game
