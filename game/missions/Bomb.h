#pragma once
// The timed bomb of an objective point: counts down on the HUD from its first frame, then blows,
// killing the soldiers around it, and moves the objective chain on once. Its children are its
// visible parts and carry the tick's audio source; its parent is hidden after the blast.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class Bomb : public engine::Behaviour {
 public:
  float timeRemaining = 60;
  engine::Ref<engine::GameObject> TickObj;
  bool OnlyOnce = true;   // the chain step is still due
  bool OnlyOnce2 = true;  // the expiry is still due
  engine::Ref<engine::GameObject> ShowingNextObj;
  bool RunUpdate = true;
  float WaitForBoomInSec = 0;

  void Start() override;
  void Update() override;

  void decreaseTimeRemaining();
  void BombBlast();
  void ShowNextObjFunc();
  void StopBombTicking();
  void StartBombTicking();
  void RemoveFromDogSigth(engine::GameObject* obj);
};

namespace bombs {
// Soldiers on layer 15 within the radius around the centre; an ally first alerts its neighbours
// toward the player. Death follows from the soldier's own tick (health -1).
void MarkSoldierDead(CharacterStats& stats, float allyAlertRange);
// The kill-all counter's share of a bomb kill (no already-counted test).
void CountBombKill();
}  // namespace bombs

}  // namespace game
