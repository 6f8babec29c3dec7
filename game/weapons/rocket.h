#pragma once
// The anti-tank rocket of the "RPG": thrust forward every frame, one blast on the first contact.
// The player caught in its blast takes 1 and sees the pain fade; a soldier the dog is attacking
// is spared; soldiers it kills fall by the blast animation.
#include "game/weapons/ProjectileBlast.h"

namespace game {

class rocket : public ProjectileBlast {
 public:
  rocket();

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
