/*
 * Adds to the fill of an image for each plane entering the trigger, ends the game once it reaches
 * 1, and lets the plane finish itself through AircraftMissionSuccessful.
 */
#include "game/vehicles/AircraftMissionFail.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/vehicles/Aircraft.h"

namespace game {

void AircraftMissionFail::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Aircraft* plane = other->gameObject()->GetComponent<Aircraft>();
  if (!plane) return;
  // From empty, the fifth plane brings the fill to 1.
  img->SetFillAmount(img->fillAmount() + 0.2f);
  if (img->fillAmount() >= 1) {
    GameOverAndCompleteHandler::Instance->GameOverFunc();
  }
  plane->AircraftMissionSuccessful();
}

KESTREL_COMPONENT(AircraftMissionFail, Behaviour) { t.Field("img", &AircraftMissionFail::img); }

}  // namespace game
