#pragma once
// The soldier's weapon: aims at the target, fires bursts, resolves each shot with a ray a tenth of
// a second later, counts the magazine and reloads; also holds the cover search.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class EnemyAI;
class CharacterStats;
struct CoverBase;
namespace AI {
class IKHandler;
}

class AttackBehavior : public engine::Behaviour {
 public:
  // Orders transforms by straight-line distance from the reference, nearest first.
  struct ObjectDistanceComparer {
    engine::Ref<engine::Transform> referenceObject;
    int Compare(engine::Transform* x, engine::Transform* y) const;
  };

  // Aim spread of every enemy soldier; the difficulty and run buttons write it.
  static float baseOffset;
  static float selectedBaseOffset;

  engine::Ref<engine::Animator> modelAnim;
  bool startShooting = false;
  float attackRate = 1.5f;
  float shootRate = 0.3f;
  bool MP40_Enemy = false;
  float MagazineCapacity = 0;
  float MagazineCapacity_DefaultValue = 0;
  float shootR = 0;
  float attackR = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> muzzleFire;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<EnemyAI> enAI_main;
  float delayTillNewBehaviour = 3;
  float _timerTillNewBehaviour = 0;
  bool OnlyOnce = true;
  bool BulletTrail_Enable = false;
  engine::Ref<engine::GameObject> StartingPos_BulletTrail;
  engine::Ref<AI::IKHandler> ikHandler;
  bool firstTimeCover = true;
  bool FullyAutomaticRifle = false;
  bool VisibleToSigth = false;
  bool ReloadTriggerOn = true;
  float Distance = 0;
  float attackRatePenalty = 1;
  bool Do_ReEvaluateCover = true;
  float _delayAnim = 0;
  bool validCover = false;
  int timesToShoot = 0;
  int timesShot = 0;
  bool onAimingAnimation = false;
  bool findCoverPositions = false;
  std::vector<engine::Ref<engine::Transform>> coverPositions;
  std::vector<engine::Ref<engine::Transform>> ignorePositions;
  std::shared_ptr<ObjectDistanceComparer> objectDistanceComparer;
  // The spot held or sought; it lives in its cover marker.
  CoverBase* currentCoverPosition = nullptr;
  int maxTries = 3;
  int _curTries = 0;
  float distance = 0;
  float previous_distance = 0;

  void Init();

  // Sighting and decision.
  void HasTargetBehaviour();
  void DecideAttackBehaviorByStats();

  // Attack in the open.
  void AttackBehaviour();
  void ShootingBehaviour();
  void BulletHit();
  void ReloadWeapon();
  void SpawnBulletTrail(engine::Vector3 hitPoint, engine::Vector3 shootPoint);
  void RemoveFromDogSigth(engine::GameObject* obj);
  void BloodEffect();
  void DisableBloodEffect();

  // Cover.
  void CoverBehavior();
  void FindCover();
  void SortPosition(std::vector<engine::Ref<engine::Transform>>& positions);
  void GoTowards_Specified_Cover();
  void AttackFromCover();
  void ReEvaluateCover();

 private:
  // The player's and the side's part of one character on a shot's ray.
  void ResolveCharacterHit(CharacterStats& c, bool sniperMode);
  // The cover steps' shared parts.
  void SetCoverAnim(bool cover);
  bool RunToCover();  // true once the soldier is at its spot
  void TakeCover();
  void LeaveCoverSpot();
};

}  // namespace game
