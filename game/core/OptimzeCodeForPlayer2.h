#pragma once
// The player's second dispatcher: while RunUpdate is set it ticks input first, then the player,
// sights, walker, pain arrow, weapon slots and sway. Intro timelines clear RunUpdate; the end of
// the level-start dialogue sets it again.
#include "engine/scene/Component.h"

namespace game {

class InputControl;
class FPSPlayer;
class Ironsights;
class FPSRigidBodyWalker;
class DragRigidbody;
class PainDirectionIndicator;
class GunSway;
class PlayerWeapons;

class OptimzeCodeForPlayer2 : public engine::Behaviour {
 public:
  static bool RunUpdate;

  engine::Ref<InputControl> inputControl;
  engine::Ref<FPSPlayer> fpsPlayer;
  engine::Ref<Ironsights> ironSights;
  engine::Ref<FPSRigidBodyWalker> fpsRigidBodyWalker;
  engine::Ref<DragRigidbody> dragRigidbody;  // copied, never ticked
  engine::Ref<PainDirectionIndicator> painDirectionIndicator;
  engine::Ref<GunSway> gunSway;
  engine::Ref<PlayerWeapons> playerWeapons;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
