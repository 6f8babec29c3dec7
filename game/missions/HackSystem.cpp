/*
 * Fills the shared HUD bar a little on each Hacking call and, once it is full, switches the linked
 * system off, ticks the objective and advances the chain through PointCollision. The object's tag
 * and SystemHacked then end further hacking, and a delayed Disable_Obj_Panel hides the panel and
 * removes this component.
 */
#include "game/missions/HackSystem.h"

#include "engine/core/Errors.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/missions/PointCollision.h"

namespace game {

void HackSystem::Hacking() {
  if (SystemHacked) return;
  engine::GameObject& barObj = *ButtonController::Instance->PlantingBombBar;
  barObj.SetActive(true);
  engine::Image* bar = barObj.GetComponent<engine::Image>();
  if (!bar) throw engine::MissingReference("\"" + barObj.GetName() + "\" has no Image for the progress bar");
  // Progress lives in the bar image, not here, and grows by frame time: at speed 0.25 the bar
  // needs about 4 seconds of calls.
  bar->SetFillAmount(bar->fillAmount() + speed * engine::Time::deltaTime);
  if (bar->fillAmount() < 1) return;
  if (engine::GameObject* system = SystemOff.get()) system->SetActive(false);
  bar->SetFillAmount(0);
  barObj.SetActive(false);
  engine::GameObject& entry = *Objective_Which_Is_Completed;
  objectives::Panel(entry).SetActive(true);
  entry.transform()->GetChild(1)->gameObject()->SetActive(true);
  PointCollision& point = *PointCollision::Instance;
  // MainFunctionality raises the chain index that NextObjAfterTimeBomb reads, so swapping the two
  // calls would pick the point before.
  point.MainFunctionality(gameObject());
  point.NextObjAfterTimeBomb();
  Invoke("Disable_Obj_Panel", 2);
  gameObject()->tag = "Untagged";  // the use ray no longer calls it
  SystemHacked = true;
}

void HackSystem::Disable_Obj_Panel() {
  objectives::Panel(*Objective_Which_Is_Completed).SetActive(false);
  // Destroys this component, not the terminal's object, and must come after the panel lookup that
  // uses its field.
  engine::Destroy(this);
}

void HackSystem::LevelComplete() {
  GameOverAndCompleteHandler::Instance->GameCompleteFunc();
  engine::Time::timeScale = 0;
}

KESTREL_COMPONENT(HackSystem, Behaviour) {
  t.Field("Objective_Which_Is_Completed", &HackSystem::Objective_Which_Is_Completed);
  t.Field("SystemOff", &HackSystem::SystemOff);
  t.Field("speed", &HackSystem::speed);
  t.Field("SystemHacked", &HackSystem::SystemHacked);
  t.Method("Hacking", &HackSystem::Hacking);
  t.Method("Disable_Obj_Panel", &HackSystem::Disable_Obj_Panel);
  t.Method("LevelComplete", &HackSystem::LevelComplete);
}

}  // namespace game
