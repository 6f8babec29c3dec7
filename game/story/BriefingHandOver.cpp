#include "game/story/BriefingHandOver.h"

#include "engine/scene/Reflection.h"
#include "game/missions/TempGameManager.h"

namespace game {

void BriefingHandOver::Update() {
  if (!TempGameManager::CutsceneOver) return;
  for (const auto& obj : PlayerControl)
    if (obj) obj->SetActive(false);
  for (const auto& obj : MachineGunnerControl)
    if (obj) obj->SetActive(true);
  // Once: a later cinematic must not hand the controls over again.
  SetEnabled(false);
}

KESTREL_COMPONENT(BriefingHandOver, Behaviour) {
  t.Field("PlayerControl", &BriefingHandOver::PlayerControl);
  t.Field("MachineGunnerControl", &BriefingHandOver::MachineGunnerControl);
}

}  // namespace game
