#pragma once
// Small helpers that scenes put on their objects: set-up on the first frame (parenting, placing,
// combining meshes, switching objects, sprites from an atlas), motion every frame (forward,
// turning to a target) and an object that follows this component's enabled state.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class MeshFilter;
class SpriteAtlas;
class Transform;
}  // namespace engine

namespace game {

// Merges the source meshes, placed in the world, into the target filter's mesh.
class MeshCombiner : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::MeshFilter>> sourceMeshFilters;
  engine::Ref<engine::MeshFilter> targetMeshFilter;

  void Start() override;
  void CombineMeshes();
};

// Shows the HUD and one object, hides the others.
class GunRestAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> CanvasObj;
  engine::Ref<engine::GameObject> EnableObj;
  std::vector<engine::Ref<engine::GameObject>> DisableObjs;

  void Start() override;
};

// Puts three objects under a parent, keeping where they are in the world.
class MakeChild : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Child, Child2, Child3, Parent;

  void Start() override;
};

// Sets off from its start position along its own forward each time it is enabled.
class MoveForward : public engine::Behaviour {
 public:
  int movementSpeed = 10;
  engine::Vector3 StartingPos{0, 0, 0};

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void DeativeObj();
};

// Places another object (local position, angles and scale) on the first frame.
class PositionScenenode : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Obj;
  engine::Vector3 Position{0, 0, 0};
  engine::Vector3 Rotation{0, 0, 0};
  engine::Vector3 Scale{1, 1, 1};

  void Start() override;
};

// Faces its target every frame; despite the name the turn is a full look-at.
class RotateTowardsOtherScenenodeOnlyOnYAxis : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;

  void Update() override;
};

// The second weapon is shown while this component is enabled.
class SecondWeaponActive : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> SecondWeapon;

  void OnEnable() override;
  void OnDisable() override;
};

// Lets one of two objects fall with a push: the second when there are no German soldiers.
class DropObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DropObject;
  engine::Ref<engine::GameObject> DropObject2;
  float thrust = 0;

  void Start() override;
};

// Gives the object's image (and its touch button) a sprite of an atlas by name.
class SpriteFromAtlas : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteAtlas> atlas;
  std::string spriteName;

  void Start() override;
};

// Scene leftovers that do nothing.
class CastingARay : public engine::Behaviour {
 public:
  float distance = 5;
};

class InitializeAnalytics : public engine::Behaviour {};

}  // namespace game
