#pragma once
// Small parts of the cutscenes: voice tracks by language, the enemy faction's actor, objects
// shown one per signal, and the aircraft story started after the briefing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace game {

// Sits on the director's own object; mutes one voice track and unmutes another by language.
class MuteAndUnMuteTimelineLayer : public engine::Behaviour {
 public:
  int MuteLayers = 0;
  int UnMuteLayers = 0;
  engine::Ref<engine::PlayableDirector> director;

  void Start() override;
};

class GermanOrJapaneseSoldierForTimeline : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> GermanSoldier;
  engine::Ref<engine::GameObject> JapanaseSoldier;
  engine::Ref<engine::GameObject> GermanSoldierWeapon;    // optional
  engine::Ref<engine::GameObject> JapaneseSoldierWeapon;  // optional

  void Awake() override;
};

class Level2_Timeline_HandlingScript : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Objects;
  int Index = 0;

  void EnableObj();
};

class ActiveObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ExplosionObj;
  engine::Ref<engine::PlayableDirector> PlaneStoryObj;
  int DelayInPlaneStoryObj = 0;
  std::vector<engine::Ref<engine::GameObject>> PlaneParticles;

  void ActivePlaneStory();
  void activeTimlineObj();
  void ExplosionObjFunc();
  void DeactiveExplosionObj();
};

}  // namespace game
