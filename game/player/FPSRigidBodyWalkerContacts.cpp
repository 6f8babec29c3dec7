// The walker's contact handlers (riding moving platforms and elevators, steep walls) and the
// surfaces its ground casts report to the sounds and footsteps.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/terrain/Terrain.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/MovingElevator.h"
#include "game/player/MovingPlatform.h"
#include "game/player/PlayerCharacter.h"

namespace game {

using engine::Vector3;

namespace {

bool Carries(const engine::GameObject* obj) {
  return obj && (obj->GetComponent<MovingPlatform>() || obj->GetComponent<MovingElevator>());
}

}  // namespace

// The landing sound of the ground under the body; a surface without its own clip keeps the last.
void FPSRigidBodyWalker::SurfaceSound(const std::string& groundTag) {
  if (!FootstepsComponent) return;
  const Footsteps& steps = *FootstepsComponent;
  const engine::Ref<engine::AudioClip>* clip = &steps.dirtLand;
  if (groundTag == "Water") clip = &steps.waterLand;
  else if (groundTag == "Wood") clip = &steps.woodLand;
  else if (groundTag == "Metal") clip = &steps.metalLand;
  else if (groundTag == "Stone") clip = &steps.stoneLand;
  if (*clip) landfx = *clip;
}

void FPSRigidBodyWalker::SurfaceMaterial(const engine::RaycastHit& ground) {
  if (!FootstepsComponent) return;
  Footsteps& steps = *FootstepsComponent;
  const engine::Terrain* terrain = engine::Terrain::activeTerrain();
  if (!terrain || ground.collider->gameObject() != terrain->gameObject()) {
    steps.materialType = ground.collider->gameObject()->tag;
    steps.onTerrain = false;
  } else {
    steps.onTerrain = true;  // the footsteps read the texture underfoot
  }
}

bool FPSRigidBodyWalker::LowContact(const engine::ContactPoint& contact) const {
  return engine::Dot(contact.point, upVec) < engine::Dot(CapsuleBottom(), upVec) + capsuleCheckRadius;
}

// The body, the camera object and the first-person body of the third-person character.
void FPSRigidBodyWalker::SetParents(engine::Transform* parent) {
  engine::Transform* bodyParent = parent;
  if (!parent && !FPSPlayerComponent->removeBlueprintRoot && mainObj) bodyParent = mainObj->transform();
  myTransform->SetParent(bodyParent, true);
  if (CameraObj) {
    CameraObj->transform()->SetParent(parent, true);
    CameraObj->transform()->SetLocalScale(Vector3(1, 1, 1));
  }
  if (PlayerCharacterObj) {
    if (PlayerCharacter* character = PlayerCharacterObj->GetComponent<PlayerCharacter>();
        character && character->fpBodyObj)
      character->fpBodyObj->transform()->SetParent(parent, true);
  }
}

// Contacts before the first Init find nothing to carry or measure yet.
void FPSRigidBodyWalker::OnCollisionEnter(const engine::Collision& collision) {
  if (!myTransform || !FPSPlayerComponent) return;
  for (const engine::ContactPoint& contact : collision.contacts) {
    if (!LowContact(contact) || parentState) continue;
    const bool degenerate = engine::SqrMagnitude(contact.normal) < 1e-10f;
    if ((degenerate || engine::AngleBetween(contact.normal, upVec) < 70) && Carries(collision.gameObject)) {
      SetParents(collision.transform);
      playerParented = parentState = true;
    }
  }
}

void FPSRigidBodyWalker::OnCollisionStay(const engine::Collision& collision) {
  if (!myTransform) return;
  const float bottom = engine::Dot(CapsuleBottom(), upVec);
  for (const engine::ContactPoint& contact : collision.contacts) {
    if (!LowContact(contact)) continue;
    const float height = engine::Dot(contact.point, upVec);
    lowpos = engine::Mathf::Min(lowpos, height);
    capsuleTooSteep = engine::AngleBetween(contact.normal, upVec) > static_cast<float>(slopeLimit) && !inWater &&
                      lowpos < bottom - 0.2f;
  }
}

void FPSRigidBodyWalker::OnCollisionExit(const engine::Collision& collision) {
  if (!myTransform || !FPSPlayerComponent) return;
  if (playerParented && Carries(collision.gameObject)) {
    SetParents(nullptr);
    playerParented = false;
  }
  parentState = false;
  inWater = false;
  capsuleTooSteep = false;
  lowpos = myTransform->position().y;
}

}  // namespace game
