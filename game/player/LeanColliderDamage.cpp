#include "game/player/LeanColliderDamage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"

namespace game {

void LeanColliderDamage::Init() {
  // The player is found through the camera rig of the level's camera; outside a level there is none.
  TempGameManager* level = TempGameManager::Instance.get();
  if (!level || !level->CamObj) return;
  CameraControl* rig = level->CamObj->GetComponent<CameraControl>();
  if (rig && rig->playerObj) FPSPlayerComponent = rig->playerObj->GetComponent<FPSPlayer>();
}

void LeanColliderDamage::ApplyDamage(float damage) { FPSPlayerComponent->ApplyDamage(damage, nullptr, false); }

KESTREL_COMPONENT(LeanColliderDamage, Behaviour) {
  t.Field("FPSPlayerComponent", &LeanColliderDamage::FPSPlayerComponent);
  t.Method("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

}  // namespace game
