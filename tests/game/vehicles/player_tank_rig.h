#pragma once
// A player tank that only has to exist (for what shoots at it, or what its gun starts): the hull's
// controller with the arrow and the centre of mass its first frame asks for, and no wheels. It is
// the level's tank from that first frame on.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/TankController.h"

namespace testing_support {

inline game::TankController* AddPlayerTank(engine::GameObject* hull) {
  if (!hull->GetComponent<engine::Rigidbody>()) hull->AddComponent<engine::Rigidbody>()->isKinematic = true;
  if (!hull->GetComponent<game::PainDirectionIndicator>()) hull->AddComponent<game::PainDirectionIndicator>();
  engine::GameObject* com = engine::GameObject::Create("COM");
  com->transform()->SetParent(hull->transform(), false);
  auto* tank = hull->AddComponent<game::TankController>();
  tank->COM = com->transform();
  return tank;
}

}  // namespace testing_support
