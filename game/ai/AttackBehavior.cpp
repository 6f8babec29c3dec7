#include "game/ai/AttackBehavior.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/CoverBase.h"

namespace game {

float AttackBehavior::baseOffset = 3;
float AttackBehavior::selectedBaseOffset = 0;

KESTREL_STATICS(AttackBehavior) {
  AttackBehavior::baseOffset = 3;
  AttackBehavior::selectedBaseOffset = 0;
}

int AttackBehavior::ObjectDistanceComparer::Compare(engine::Transform*, engine::Transform*) const { return 0; }
void AttackBehavior::Init() {}
void AttackBehavior::HasTargetBehaviour() {}
void AttackBehavior::DecideAttackBehaviorByStats() {}
void AttackBehavior::AttackBehaviour() {}
void AttackBehavior::ShootingBehaviour() {}
void AttackBehavior::BulletHit() {}
void AttackBehavior::ReloadWeapon() {}
void AttackBehavior::SpawnBulletTrail(engine::Vector3, engine::Vector3) {}
void AttackBehavior::RemoveFromDogSigth(engine::GameObject*) {}
void AttackBehavior::BloodEffect() {}
void AttackBehavior::DisableBloodEffect() {}
void AttackBehavior::CoverBehavior() {}
void AttackBehavior::FindCover() {}
void AttackBehavior::SortPosition(std::vector<engine::Ref<engine::Transform>>&) {}
void AttackBehavior::GoTowards_Specified_Cover() {}
void AttackBehavior::AttackFromCover() {}
void AttackBehavior::ReEvaluateCover() {}

KESTREL_COMPONENT(AttackBehavior, Behaviour) {
}

}  // namespace game
