/*
 * Plays the ending of a rescue as a chain of timed calls, started once by Healed. The hostage sits
 * up at once, is lowered a little after 3 s, and after 4.1 s the stretcher's animator is switched
 * on and the objective panel appears. That panel closes 2 s later, at about 6.1 s, and the level
 * is completed. The scene hierarchy matters: the stretcher must be the hostage's parent, and the
 * panel the grandparent of the objective's tick.
 */
#include "game/ai/InjuredHostage.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

namespace {

engine::GameObject& PanelOf(engine::GameObject& tick) {
  engine::Transform& row = *engine::Ref<engine::Transform>(tick.transform()->parent());
  return *engine::Ref<engine::Transform>(row.parent())->gameObject();
}

}  // namespace

void InjuredHostage::Start() {
  anim = GetComponent<engine::Animation>();
  anim->Play();  // the lying pose
}

// G on an attached keyboard heals at once (a shortcut for testing the level).
void InjuredHostage::Update() {
  if (engine::touch::TouchControls::GetKeyDown(engine::KeyCode::G)) Healed();
}

void InjuredHostage::Healed() {
  // Once only: a second heal would run the ending, and complete the level, again.
  if (healed_) return;
  // Set before the steps that can fail, so a heal that throws below is not started again by the
  // next call.
  healed_ = true;
  transform()->SetLocalPosition({0.283f, -0.034f, -0.762f});
  Invoke("DownModel", 3);
  // The lying-down motion played backwards: the hostage sits up.
  engine::AnimationState* lying = anim->GetState("Lying Down");
  if (!lying) throw engine::MissingReference("InjuredHostage: no \"Lying Down\" state on " + anim->GetName());
  // A clip played backwards has to start at its end: one of 2 s runs from 2 down to 0, whereas
  // from time 0 it would have nothing left to play.
  lying->speed = -1;
  lying->time = lying->length();
  anim->Play("Lying Down");
  Invoke("MoveForword", 4.1f);
}

// Only z differs from the position set in Healed, by 0.1 in the parent's space.
void InjuredHostage::DownModel() { transform()->SetLocalPosition({0.283f, -0.034f, -0.862f}); }

void InjuredHostage::MoveForword() {
  engine::Transform& stretcher = *engine::Ref<engine::Transform>(transform()->parent());
  engine::Ref<engine::Animator>(stretcher.GetComponent<engine::Animator>())->SetEnabled(true);
  engine::GameObject& tick = *Objective_Which_Is_Completed;
  PanelOf(tick).SetActive(true);
  tick.transform()->GetChild(0)->gameObject()->SetActive(true);
  Invoke("Disable_Obj_Panel", 2);
}

void InjuredHostage::Disable_Obj_Panel() {
  PanelOf(*Objective_Which_Is_Completed).SetActive(false);
  LevelComplete();
}

void InjuredHostage::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

// Invoke finds DownModel, MoveForword and Disable_Obj_Panel by these names, so a rename has to
// change the strings in the calls too.
KESTREL_COMPONENT(InjuredHostage, Behaviour) {
  t.Field("anim", &InjuredHostage::anim);
  t.Field("Objective_Which_Is_Completed", &InjuredHostage::Objective_Which_Is_Completed);
  t.Method("Healed", &InjuredHostage::Healed);
  t.Method("DownModel", &InjuredHostage::DownModel);
  t.Method("MoveForword", &InjuredHostage::MoveForword);
  t.Method("Disable_Obj_Panel", &InjuredHostage::Disable_Obj_Panel);
  t.Method("LevelComplete", &InjuredHostage::LevelComplete);
}

}  // namespace game
