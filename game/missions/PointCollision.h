#pragma once
// An objective point of the level's chain: reached by the player (trigger), or completed from
// outside (hacking, a tanker hit, the mounted gun) through MainFunctionality; killed main-objective
// targets report through BulletHitObjective; the bomb blast and the terminal show the next point
// through NextObjAfterTimeBomb. The component sits on a child of the point; the chain root is the
// point's parent. The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PointCollision : public engine::Behaviour {
 public:
  static engine::Ref<PointCollision> Instance;
  static engine::Ref<engine::GameObject> NextObj;

  engine::Ref<engine::GameObject> Objective_Which_Is_Completed;  // its grandparent is the objectives panel
  engine::Ref<engine::GameObject> MapIcon;
  engine::Ref<engine::GameObject> Bomb;
  engine::Ref<engine::GameObject> ForKillingMajor_RefofParent;
  std::vector<engine::Ref<engine::GameObject>> Hostage;
  engine::Ref<engine::GameObject> ForRef;
  engine::Ref<engine::GameObject> ShowingNextObj;
  engine::Ref<engine::GameObject> OnEnable_ShowingNextObj;
  bool EnablePointOnStart = false;
  engine::Ref<engine::GameObject> EnablePoint;
  engine::Ref<engine::GameObject> EnablePoint2;
  std::vector<engine::Ref<engine::GameObject>> DisableObj;
  bool GameCompleteBool = false;
  bool PlayerRotationEnable = false;
  engine::Ref<engine::GameObject> PlayerPos;
  bool PlayerRotation_GetItFrom_PlayerPos = false;
  float PlayerRotationAngle = 0;
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;
  bool OnTrigger_PlayerSpeak = false;
  bool OnlyOnce = true;      // still pending
  bool ScientistKill = true;  // a kill may still open the next point of ForKillingMajor_RefofParent

  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  virtual void Tick();
  virtual void BulletHitObjective();
  virtual void MainFunctionality(engine::GameObject* col);
  virtual void NextObjAfterTimeBomb();

  void OnEnable_ShowingNextObjFunc();
  void ActiveBomb();
  void Disable_Obj_Panel();
  void LevelComplete();
  void PickUpAnimation(engine::GameObject* col);
  void ReturnToPreviousAnimation() {}

 private:
  void ObjectiveLine(int k);
  void ClosingLine(float defaultDelay);
};

namespace points {
// Places the player at playerPos (or turns the view in place without one) with the point's yaw
// and the pitch -1.
void PlacePlayer(engine::GameObject* playerPos, bool yawFromPos, float angle);
}  // namespace points

}  // namespace game
