/*
 * Gives one soldier a label built from a blueprint. Start creates it and hands out its texts, so
 * it has to run before Update, which uses the label without checking it. Each frame Update either
 * hides the label or writes the state name read from the soldier's AI and moves the label to
 * follow him.
 */
#include "game/ai/EnemyUI.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/EnemyAI.h"

namespace game {

namespace {

const std::string& StateName(EnemyAI::AIstates state) {
  // The order is the contract: the state's number picks the name, so 0 reads "patrol" and 14 reads
  // "dead". A value of 15 or more gives "?", as would a negative one, which turns huge as a
  // size_t.
  static const std::array<std::string, 15> kNames = {
      "patrol", "chase",  "alert",     "onAlertBehaviours", "hastarget",       "deciding",       "specifiedcover",
      "cover",  "attack", "moveToPos", "Airborne",          "jumpingFromTruck", "meeleAttack", "onlymeeleattack",
      "dead"};
  static const std::string kUnknown = "?";
  const auto i = static_cast<size_t>(state);
  return i < kNames.size() ? kNames[i] : kUnknown;
}

}  // namespace

void EnemyUI::Start() {
  if (!enAI) enAI = GetComponent<EnemyAI>();
  engine::GameObject* canvas = engine::GameObject::FindWithTag("Canvas");
  enUI = engine::Instantiate(&*enUIblueprint, transform()->position(), engine::kIdentity,
                             canvas ? canvas->transform() : nullptr);
  const std::vector<engine::Text*> texts = enUI->GetComponentsInChildren<engine::Text>(true);
  engine::Ref<engine::Text>* slots[] = {&textUI, &morale, &suppresion, &stamina};
  // Slots fill in the order the texts are found: with only two, textUI and morale are set and the
  // other two keep their old values.
  for (size_t i = 0; i < 4 && i < texts.size(); ++i) *slots[i] = texts[i];
  if (texts.size() < 4)
    engine::Log::Error("EnemyUI on \"" + GetName() + "\": the label has " + std::to_string(texts.size()) +
                       " texts, four are needed");
}

void EnemyUI::Update() {
  if (!show) {
    enUI->SetActive(false);
    return;
  }
  enUI->SetActive(true);
  if (textUI) textUI->text = StateName(enAI->aiStates);
  engine::Camera& cam = *engine::Ref<engine::Camera>(engine::Camera::main());
  enUI->transform()->SetPosition(cam.WorldToScreenPoint(transform()->position()));
}

void EnemyUI::EnableDisableUI() { show = !show; }

KESTREL_COMPONENT(EnemyUI, Behaviour) {
  t.Field("show", &EnemyUI::show);
  t.Field("enUIblueprint", &EnemyUI::enUIblueprint);
  t.Field("enUI", &EnemyUI::enUI);
  t.Field("textUI", &EnemyUI::textUI);
  t.Field("morale", &EnemyUI::morale);
  t.Field("suppresion", &EnemyUI::suppresion);
  t.Field("stamina", &EnemyUI::stamina);
  t.Field("enAI", &EnemyUI::enAI);
  t.Method("EnableDisableUI", &EnemyUI::EnableDisableUI);
}

}  // namespace game
