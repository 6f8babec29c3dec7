#pragma once
// The kennel: four dogs in four cages. The arrows bring one dog at a time out to the front while
// the one shown before runs back in; Select stores the chosen dog and hands over to the level load.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class DogSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> CameraObj;
  engine::Ref<engine::GameObject> Lock;  // while shown, Select does nothing
  std::vector<engine::Ref<engine::GameObject>> Dog;       // dogs 1-4
  std::vector<engine::Ref<engine::GameObject>> MainGate;  // one per cage: animator and audio source
  std::vector<engine::Vector3> CameraTarget;  // world positions, one per dog
  std::vector<engine::Vector3> CageInPos;     // each dog's resting place in its cage
  std::vector<engine::Vector3> CageOutPos;    // each dog's place at the front
  int Counter = 0;  // the dog at the front, 0-3
  float smooth = 0.3f;
  float distance = 5;
  bool NextButtonPressed = true;  // direction of the last step
  engine::Ref<engine::GameObject> NextButtonObj;
  engine::Ref<engine::GameObject> PrevButtonObj;
  bool RunUpdate = false;
  bool AttackAnimOnce = true;  // the front dog's greeting is still due
  engine::Ref<engine::GameObject> TextObj;
  bool moveToPosition = true;
  engine::Ref<engine::NavMeshAgent> agent;
  float stopDistance = 1;
  float distanceToTarget = 0;

  void Start() override;
  void Update() override;

  void NextButton();
  void PreviousButton();
  void SelectButton();
  void NextButtonActive();
  void PrevButtonActive();
  void Dog1Active();
  void Dog2Active();
  void Dog3Active();
  void Dog4Active();
  void InstantlyTurn(engine::Transform& target, const engine::Vector3& destination);
  void LoadLevelFunc();

 private:
  void DogActive(int i);
  void ShowLockFor(int index);
};

}  // namespace game
