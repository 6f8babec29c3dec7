/*
 * Advances the planting a little on each PlantBombProcess call and finishes it once the bar is
 * full. Progress is held only in the fill of the bar that ButtonController refers to; this
 * component keeps just the finished flag. Finishing removes the other side's bomb, swaps the two
 * child objects, activates the next objective and destroys this component.
 */
#include "game/missions/bombPlanting.h"

#include "engine/core/Errors.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/missions/ButtonController.h"

namespace game {

namespace {
engine::Image& Bar(engine::GameObject& bar) {
  engine::Image* image = bar.GetComponent<engine::Image>();
  // Names the object in the error, which a plain null dereference would not.
  if (!image) throw engine::MissingReference("\"" + bar.GetName() + "\" has no Image for the progress bar");
  return *image;
}
}  // namespace

void bombPlanting::PlantBombProcess() {
  if (bombIsPlanted) return;
  ButtonController& hub = *ButtonController::Instance;
  if (engine::GameObject* line = PlayerSpeak.get()) line->SetActive(true);
  if (engine::GameObject* beam = hub.BombBeemObj.get()) beam->SetActive(false);
  engine::GameObject& barObj = *hub.PlantingBombBar;
  barObj.SetActive(true);
  engine::Image& bar = Bar(barObj);
  // Scaled by frame time, so the duration depends on speed alone: at 0.25, four seconds of
  // per-frame calls fill the bar.
  bar.SetFillAmount(bar.fillAmount() + speed * engine::Time::deltaTime);
  if (bar.fillAmount() < 1) return;
  if (engine::GameObject* line = PlayerSpeakComplete.get()) line->SetActive(true);
  if (engine::GameObject* other = DeactiveOtherSideBomb.get()) engine::Destroy(other);
  transform()->GetChild(0)->gameObject()->SetActive(false);
  transform()->GetChild(1)->gameObject()->SetActive(true);
  hub.BombBeemObj = nullptr;
  // The bar holds the progress, so it is emptied for the next planting that uses it.
  bar.SetFillAmount(0);
  barObj.SetActive(false);
  bombIsPlanted = true;
  if (engine::GameObject* next = ActiveNextObjective.get()) next->SetActive(true);
  // Removes only the component; the object stays, showing its second child.
  engine::Destroy(this);
}

KESTREL_COMPONENT(bombPlanting, Behaviour) {
  t.Field("bombIsPlanted", &bombPlanting::bombIsPlanted);
  t.Field("speed", &bombPlanting::speed);
  t.Field("DeactiveOtherSideBomb", &bombPlanting::DeactiveOtherSideBomb);
  t.Field("ActiveNextObjective", &bombPlanting::ActiveNextObjective);
  t.Field("PlayerSpeak", &bombPlanting::PlayerSpeak);
  t.Field("PlayerSpeakComplete", &bombPlanting::PlayerSpeakComplete);
  t.Method("PlantBombProcess", &bombPlanting::PlantBombProcess);
}

}  // namespace game
