/*
 * Keeps the kill feed moving and counts quick kills. ReportLine writes into the slot waiting at
 * place 0 and sets Move on all slots; FixedUpdate then slides each one place along with SlideStep
 * until it arrives and stops. A slot's Index names the place it goes to next, so the slot with
 * Index 1 is the waiting one. The kill count is independent of the feed: CountKillInWindow opens a
 * window, and FixedUpdate closes it when the timer runs out.
 */
#include "game/missions/XP_Handling.h"

#include "engine/core/Mathf.h"
#include "engine/packages/tween/TweenAnimation.h"
#include "engine/packages/ui_shine/UIShine.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"

namespace game {

engine::Ref<XP_Handling> XP_Handling::Instance;

namespace {

engine::Vector3 LocalPlace(engine::GameObject& obj) {
  const engine::Vector3 local = obj.transform()->localPosition();
  if (auto* rect = obj.GetComponent<engine::RectTransform>()) {
    return {rect->anchoredPosition.x, rect->anchoredPosition.y, local.z};
  }
  return local;
}

// Counterpart of LocalPlace. The local position is read again after the anchored position is
// written, because that write moves x and y; only z is then replaced.
void PlaceAt(engine::GameObject& obj, const engine::Vector3& at) {
  if (auto* rect = obj.GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {at.x, at.y};
    const engine::Vector3 local = obj.transform()->localPosition();
    obj.transform()->SetLocalPosition({local.x, local.y, at.z});
  } else {
    obj.transform()->SetLocalPosition(at);
  }
}

void RestartTweens(engine::GameObject& obj) {
  for (auto* tween : obj.GetComponents<engine::TweenAnimation>()) tween->Restart();
}

}  // namespace

KESTREL_STATICS(XP_Handling) {
  XP_Handling::Instance = nullptr;
}

KESTREL_RECORD(XpObjs) {
  t.Field("Obj", &XpObjs::Obj);
  t.Field("TextObj", &XpObjs::TextObj);
  t.Field("Index", &XpObjs::Index);
  t.Field("Active", &XpObjs::Active);
  t.Field("Move", &XpObjs::Move);
  t.Field("buttonVelocity", &XpObjs::buttonVelocity);
}

void XP_Handling::Start() {
  // Keeps the configured window length before any countdown changes timer; FixedUpdate restores it
  // from here.
  DefTimer = timer;
  DeativeXPHandlingPanel();
  Instance = this;
  for (XpObjs& slot : Objs) {
    if (engine::Text* text = slot.TextObj.get()) text->SetEnabled(slot.Active);
  }
}

void XP_Handling::FixedUpdate() {
  // The window runs from the first kill, whatever follows.
  if (TimerStart) {
    if (timer > 0) timer -= engine::Time::deltaTime;
    // Tested separately from the countdown, so the tick that reaches zero also closes the window.
    // With a timer of 3, kills at 0 s and 2 s count together, while one at 3.5 s opens a new
    // window.
    if (timer <= 0) {
      timer = DefTimer;
      CounterForKillsInTimer = 0;
      TimerStart = false;
    }
  }
  // Objs needs at least three entries, since .at throws on a shorter list.
  if (Objs.at(0).Move) Tick1();
  if (Objs.at(1).Move) Tick2();
  if (Objs.at(2).Move) Tick3();
}

void XP_Handling::Tick1() { SlideStep(Objs.at(0)); }
void XP_Handling::Tick2() { SlideStep(Objs.at(1)); }
void XP_Handling::Tick3() { SlideStep(Objs.at(2)); }

// Moves a slot towards Positions[Index] and, on arrival, picks its next place. With four places a
// slot goes to 1, 2 and 3, then jumps back to 0 with Index 1. Three slots starting at Index 1, 2
// and 3 therefore always leave one waiting.
void XP_Handling::SlideStep(XpObjs& slot) {
  engine::GameObject& moving = *slot.Obj->gameObject();
  engine::Text& text = *slot.TextObj;
  const engine::Vector3 target = LocalPlace(*Positions.at(static_cast<std::size_t>(slot.Index)));
  if (engine::Distance(LocalPlace(moving), target) < 0.005f) {
    PlaceAt(moving, target);
    engine::UIShine& shine = *engine::Ref<engine::UIShine>(text.GetComponent<engine::UIShine>());
    // Index still names the place just reached. The top place shines and replays its tweens; lower
    // ones are dimmed to 0.7.
    if (slot.Index == 1) {
      shine.SetEnabled(true);
      RestartTweens(*text.gameObject());
    } else {
      text.color.a = 0.7f;
      shine.SetEnabled(false);
    }
    if (slot.Index < static_cast<int>(Positions.size()) - 1) {
      slot.Index += 1;
    } else {
      // Off the bottom: back to the waiting place, to take the next line.
      text.SetEnabled(true);
      slot.Index = 1;
      PlaceAt(moving, LocalPlace(*Positions.at(0)));
    }
    // Also keeps the smoothing below from running this tick, which would pull a slot just put back
    // at place 0 towards its old target.
    slot.Move = false;
  }
  if (slot.Move) {
    PlaceAt(moving, engine::SmoothDamp(LocalPlace(moving), target, slot.buttonVelocity, smoothTime,
                                       engine::Mathf::Infinity, engine::Time::deltaTime));
  }
}

void XP_Handling::SetPanelAlpha(float alpha) {
  engine::Image& panel = *engine::Ref<engine::Image>(GetComponent<engine::Image>());
  colr = panel.color;
  colr.a = alpha;
  panel.color = colr;
}

void XP_Handling::ActiveXPHandlingPanel() { SetPanelAlpha(0.01f); }
void XP_Handling::DeativeXPHandlingPanel() { SetPanelAlpha(0); }

void XP_Handling::DeativeXP_HandlingPanel() {
  // Dropping the pending hide makes each new line restart the 2 s: lines at 0 s and 1.5 s hide the
  // panel at 3.5 s, not at 2 s.
  CancelInvoke("DeativeXPHandlingPanel");
  Invoke("DeativeXPHandlingPanel", 2);
}

// Leaves CurrentXpObj as it was when no slot has Index 1. A slot keeps Index 1 until it reaches
// the top, so a line reported during that slide goes into the same slot.
void XP_Handling::XpObj_LatestActive() {
  for (std::size_t i = 0; i < Objs.size() && i < 3; ++i) {
    if (Objs[i].Index == 1) {
      CurrentXpObj = static_cast<int>(i);
      return;
    }
  }
}

void XP_Handling::MoveTheList() {
  for (XpObjs& slot : Objs) slot.Move = true;
}

void XP_Handling::DeativeKillsText() { Invoke("DeativeText", 2); }

void XP_Handling::DeativeText() { KillsText->gameObject()->SetActive(false); }

// The slot must be chosen and filled before MoveTheList, while it is still the waiting one. The
// new colour also replaces the dimmed alpha from its last trip. With an empty key the text is left
// for the caller to write.
void XP_Handling::ReportLine(const engine::Color& colour, const std::string& key, bool clearText) {
  ActiveXPHandlingPanel();
  XpObj_LatestActive();
  engine::Text& line = *CurrentSlot().TextObj;
  line.color = colour;
  if (clearText) line.text.clear();
  if (!key.empty()) engine::Ref<Localize>(line.GetComponent<Localize>())->LocalizeText(key);
  MoveTheList();
  DeativeXP_HandlingPanel();
}

void XP_Handling::CountKillInWindow() {
  const int before = CounterForKillsInTimer;
  CounterForKillsInTimer = before + 1;
  if (!TimerStart) {
    TimerStart = true;
    return;
  }
  static const char* const kBanner[] = {"doublekill", "triplekill", "frizzykill"};
  // Keeps the banner index within 0 to 2: the second kill has before at 1 and shows entry 0, while
  // a fifth has 4 and shows nothing new.
  if (before < 1 || before > 3) return;
  engine::Text& banner = *KillsText;
  banner.gameObject()->SetActive(true);
  RestartTweens(*banner.gameObject());
  engine::Ref<Localize>(banner.GetComponent<Localize>())->LocalizeText(kBanner[before - 1]);
  DeativeKillsText();
}

KESTREL_COMPONENT(XP_Handling, Behaviour) {
  t.Field("Objs", &XP_Handling::Objs);
  t.Field("Positions", &XP_Handling::Positions);
  t.Field("smoothTime", &XP_Handling::smoothTime);
  t.Field("TimerStart", &XP_Handling::TimerStart);
  t.Field("timer", &XP_Handling::timer);
  t.Field("DefTimer", &XP_Handling::DefTimer);
  t.Field("CounterForKillsInTimer", &XP_Handling::CounterForKillsInTimer);
  t.Field("KillsText", &XP_Handling::KillsText);
  t.Method("ActiveXPHandlingPanel", &XP_Handling::ActiveXPHandlingPanel);
  t.Method("DeativeXPHandlingPanel", &XP_Handling::DeativeXPHandlingPanel);
  t.Method("DeativeXP_HandlingPanel", &XP_Handling::DeativeXP_HandlingPanel);
  t.Method("XpObj_LatestActive", &XP_Handling::XpObj_LatestActive);
  t.Method("MoveTheList", &XP_Handling::MoveTheList);
  t.Method("DeativeKillsText", &XP_Handling::DeativeKillsText);
  t.Method("DeativeText", &XP_Handling::DeativeText);
  t.Method("Tick1", &XP_Handling::Tick1);
  t.Method("Tick2", &XP_Handling::Tick2);
  t.Method("Tick3", &XP_Handling::Tick3);
}

}  // namespace game
