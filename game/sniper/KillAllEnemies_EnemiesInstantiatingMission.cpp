#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> KillAllEnemies_EnemiesInstantiatingMission::Instance;

KESTREL_STATICS(KillAllEnemies_EnemiesInstantiatingMission) {
  KillAllEnemies_EnemiesInstantiatingMission::Instance = nullptr;
}

void KillAllEnemies_EnemiesInstantiatingMission::Awake() { Instance = this; }

void KillAllEnemies_EnemiesInstantiatingMission::HeadShootVoiceOver() {
  if (!OnlyOnceHeadShootVoiceOver) return;
  OnlyOnceHeadShootVoiceOver = false;
  if (!PlayerSpeakObj_HeadShoot.empty() && PlayerSpeakObj_HeadShoot[0]) PlayerSpeakObj_HeadShoot[0]->SetActive(true);
}

using KillAllEnemies_EnemiesInstantiatingMission_EnemiesInstantiation =
    KillAllEnemies_EnemiesInstantiatingMission::EnemiesInstantiation;
KESTREL_DESCRIBE_NAMED(KillAllEnemies_EnemiesInstantiatingMission_EnemiesInstantiation,
                       "KillAllEnemies_EnemiesInstantiatingMission.EnemiesInstantiation", "") {
  using R = KillAllEnemies_EnemiesInstantiatingMission_EnemiesInstantiation;
  t.Field("PositionsOfInstantiation", &R::PositionsOfInstantiation);
}

KESTREL_COMPONENT(KillAllEnemies_EnemiesInstantiatingMission, Behaviour) {
  using M = KillAllEnemies_EnemiesInstantiatingMission;
  t.Field("enemiesInstantiation", &M::enemiesInstantiation);
  t.Field("Loop", &M::Loop);
  t.Field("EnemiesCounter", &M::EnemiesCounter);
  t.Field("HowManyEnemies", &M::HowManyEnemies);
  t.Field("NormalSniperLevel", &M::NormalSniperLevel);
  t.Field("PlayerDamagelevel", &M::PlayerDamagelevel);
  t.Field("MeeleAttacklevel", &M::MeeleAttacklevel);
  t.Field("GoingToAttackPlayer", &M::GoingToAttackPlayer);
  t.Field("TargetOtherThenPlayer", &M::TargetOtherThenPlayer);
  t.Field("PlayerSpeakObj_HeadShoot", &M::PlayerSpeakObj_HeadShoot);
}

}  // namespace game
