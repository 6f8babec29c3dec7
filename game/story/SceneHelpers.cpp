/*
 * Bundles independent scene components that share no state. Most do their work once in Start;
 * forward motion and the turn to a target run every frame. Where a needed component is absent,
 * GunRestAnimation, PositionScenenode and DropObj throw an error naming the object, while
 * SpriteFromAtlas returns quietly when it has no image.
 */
#include "game/story/SceneHelpers.h"

#include "engine/core/Errors.h"
#include "engine/packages/touch_controls/TouchButtonSprites.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"

namespace game {

// ---- MeshCombiner ----

void MeshCombiner::Start() { CombineMeshes(); }

// Each mesh is paired with its local-to-world matrix, so the merged vertices are in world space.
// The target's own transform applies on top when it is drawn, so the target needs to sit at the
// origin, unrotated and unscaled, for the result to line up with the sources. The source objects
// are left as they are.
void MeshCombiner::CombineMeshes() {
  std::vector<engine::CombineInstance> entries;
  entries.reserve(sourceMeshFilters.size());
  for (auto& source : sourceMeshFilters) {
    entries.push_back({source->mesh(), source->transform()->localToWorldMatrix()});
  }
  targetMeshFilter->SetMesh(engine::CombineMeshes(entries));
}

// ---- GunRestAnimation ----

void GunRestAnimation::Start() {
  auto* group = CanvasObj->GetComponent<engine::CanvasGroup>();
  // Thrown before the switches below, so a wrong canvas object leaves the others as they were.
  if (!group) throw engine::MissingReference("GunRestAnimation: " + CanvasObj->GetName() + " has no canvas group");
  group->SetAlpha(1);
  EnableObj->SetActive(true);
  for (auto& obj : DisableObjs) obj->SetActive(false);
}

// ---- MakeChild ----

void MakeChild::Start() {
  Child->SetParent(Parent.get(), true);
  Child2->SetParent(Parent.get(), true);
  Child3->SetParent(Parent.get(), true);
}

// ---- MoveForward ----

void MoveForward::OnEnable() {
  transform()->SetPosition(StartingPos);
  // Coming last, this call decides: StartingPos counts from the parent, and equals the world
  // position only when there is no parent or the parent has no offset, rotation or scale.
  transform()->SetLocalPosition(StartingPos);
}

void MoveForward::Update() {
  engine::Transform* t = transform();
  // The direction is in world space and the speed is in units per second: 10 with a frame of 0.02
  // seconds moves 0.2 units.
  t->SetPosition(t->position() + t->forward() * engine::Time::deltaTime * static_cast<float>(movementSpeed));
}

void MoveForward::OnDisable() { transform()->SetPosition({0, 0, 0}); }

void MoveForward::DeativeObj() { gameObject()->SetActive(false); }

// ---- PositionScenenode ----

void PositionScenenode::Start() {
  if (!Obj) return;
  // The static flag is lifted while the object moves, and the renderer stays off until all three
  // values are in. The flag ends up true whatever it was before.
  Obj->isStatic = false;
  auto* renderer = Obj->GetComponent<engine::MeshRenderer>();
  if (!renderer) throw engine::MissingReference("PositionScenenode: " + Obj->GetName() + " has no mesh renderer");
  renderer->SetEnabled(false);
  engine::Transform* t = Obj->transform();
  t->SetLocalPosition(Position);
  t->SetLocalEulerAngles(Rotation);
  t->SetLocalScale(Scale);
  renderer->SetEnabled(true);
  Obj->isStatic = true;
}

// ---- RotateTowardsOtherScenenodeOnlyOnYAxis ----

void RotateTowardsOtherScenenodeOnlyOnYAxis::Update() {
  engine::Transform* t = transform();
  t->LookAt(target->transform()->position(), engine::Vec3::up);
  t->SetEulerAngles(t->eulerAngles());
}

// ---- SecondWeaponActive ----

void SecondWeaponActive::OnEnable() {
  if (SecondWeapon) SecondWeapon->SetActive(true);
}

void SecondWeaponActive::OnDisable() {
  if (SecondWeapon) SecondWeapon->SetActive(false);
}

// ---- DropObj ----

void DropObj::Start() {
  // Only the chosen object is dereferenced, so the other may stay empty.
  engine::GameObject& dropped = engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0 ? *DropObject2 : *DropObject;
  dropped.transform()->SetParent(nullptr, true);
  auto* body = dropped.GetComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference("DropObj: " + dropped.GetName() + " has no rigid body");
  body->isKinematic = false;
  // A kinematic body ignores forces, so that flag has to be cleared first. The push follows this
  // object's up axis, not the dropped one's, and an impulse is divided by the mass: 6 on a mass of
  // 2 adds 3 units per second.
  body->AddForce(transform()->up() * thrust, engine::ForceMode::Impulse);
}

// ---- SpriteFromAtlas ----

void SpriteFromAtlas::Start() {
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  engine::Sprite* sprite = atlas->GetSprite(spriteName);
  image->sprite = sprite;
  // When the atlas gives no sprite, the image has already been emptied, but the button keeps the
  // two it had.
  if (!sprite) return;
  if (auto* button = GetComponent<engine::touch::TouchButtonSprites>()) {
    button->neutralSprite = sprite;
    button->pressedSprite = sprite;
  }
}

KESTREL_COMPONENT(MeshCombiner, Behaviour) {
  t.Field("sourceMeshFilters", &MeshCombiner::sourceMeshFilters);
  t.Field("targetMeshFilter", &MeshCombiner::targetMeshFilter);
  t.Method("CombineMeshes", &MeshCombiner::CombineMeshes);
}

KESTREL_COMPONENT(GunRestAnimation, Behaviour) {
  t.Field("CanvasObj", &GunRestAnimation::CanvasObj);
  t.Field("EnableObj", &GunRestAnimation::EnableObj);
  t.Field("DisableObjs", &GunRestAnimation::DisableObjs);
}

KESTREL_COMPONENT(MakeChild, Behaviour) {
  t.Field("Child", &MakeChild::Child);
  t.Field("Child2", &MakeChild::Child2);
  t.Field("Child3", &MakeChild::Child3);
  t.Field("Parent", &MakeChild::Parent);
}

KESTREL_COMPONENT(MoveForward, Behaviour) {
  t.Field("movementSpeed", &MoveForward::movementSpeed);
  t.Field("StartingPos", &MoveForward::StartingPos);
  t.Method("DeativeObj", &MoveForward::DeativeObj);
}

KESTREL_COMPONENT(PositionScenenode, Behaviour) {
  t.Field("Obj", &PositionScenenode::Obj);
  t.Field("Position", &PositionScenenode::Position);
  t.Field("Rotation", &PositionScenenode::Rotation);
  t.Field("Scale", &PositionScenenode::Scale);
}

KESTREL_COMPONENT(RotateTowardsOtherScenenodeOnlyOnYAxis, Behaviour) {
  t.Field("target", &RotateTowardsOtherScenenodeOnlyOnYAxis::target);
}

KESTREL_COMPONENT(SecondWeaponActive, Behaviour) {
  t.Field("SecondWeapon", &SecondWeaponActive::SecondWeapon);
}

KESTREL_COMPONENT(DropObj, Behaviour) {
  t.Field("DropObject", &DropObj::DropObject);
  t.Field("DropObject2", &DropObj::DropObject2);
  t.Field("thrust", &DropObj::thrust);
}

KESTREL_COMPONENT(SpriteFromAtlas, Behaviour) {
  t.Field("atlas", &SpriteFromAtlas::atlas);
  t.Field("spriteName", &SpriteFromAtlas::spriteName);
}

KESTREL_COMPONENT(CastingARay, Behaviour) { t.Field("distance", &CastingARay::distance); }

KESTREL_COMPONENT(InitializeAnalytics, Behaviour) {}

}  // namespace game
