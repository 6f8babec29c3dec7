// The remote detonation of the HUD hub: blows every armed remote bomb at once. It does not move
// the objective chain.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/KillContract.h"
#include "game/missions/Bomb.h"
#include "game/missions/ButtonController.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

// Sweeps twice around each active bomb: 20 units for soldiers, then 5 units for the player and
// characters close by. Entries stay in Bombs after the blast, so the active test is what keeps a
// blown bomb from going off again.
void ButtonController::BlastBomb() {
  for (auto& entry : Bombs) {
    engine::GameObject& bomb = *entry;
    if (bomb.activeInHierarchy()) {
      const engine::Vector3 centre = bomb.transform()->position();
      for (auto& hit : engine::Physics::OverlapSphere(centre, 20)) {
        if (!hit) continue;
        engine::GameObject* obj = hit->gameObject();
        auto* stats = obj->GetComponent<CharacterStats>();
        if (!stats || obj->layer != 15) continue;
        RemoveFromDogSigth(obj);
        bombs::MarkSoldierDead(*stats, 20);
        bombs::CountBombKill();
      }
      // The close sweep does not test the layer and alerts over 40 instead of 20. It counts no
      // kill: a layer 15 soldier 3 units away is met by both sweeps but counted in the first.
      for (auto& hit : engine::Physics::OverlapSphere(centre, 5)) {
        if (!hit) continue;
        engine::GameObject* obj = hit->gameObject();
        if (auto* player = obj->GetComponent<FPSPlayer>()) {
          player->ApplyDamage(100, bomb.transform(), false);
        } else if (auto* stats = obj->GetComponent<CharacterStats>()) {
          bombs::MarkSoldierDead(*stats, 40);
        }
      }
      bomb.SetActive(false);
      // Uses the centre copied before the sweeps.
      WeaponEffects::Instance->ExplosionEffect(centre);
    }
    if (engine::GameObject* button = BombBlastButtonObj.get()) button->SetActive(false);
  }
}

// The game:: prefix selects the free function; without it the name would find this member, which
// would call itself endlessly.
void ButtonController::RemoveFromDogSigth(engine::GameObject* obj) { game::RemoveFromDogSigth(obj); }

KESTREL_COMPONENT_MORE(ButtonController, Bomb) {
  t.Field("BombRemainingTime", &ButtonController::BombRemainingTime);
  t.Field("BombBlastButtonObj", &ButtonController::BombBlastButtonObj);
  t.Field("Bombs", &ButtonController::Bombs);
  t.Method("BlastBomb", &ButtonController::BlastBomb);
  t.Method("RemoveFromDogSigth", &ButtonController::RemoveFromDogSigth);
}

}  // namespace game
