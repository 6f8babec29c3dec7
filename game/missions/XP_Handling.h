#pragma once
// The kill feed: three line slots on the HUD that slide along a row of anchor places, the newest
// line shining at the top place, and the multi-kill banner. On the HUD a place's local position
// is its rect's anchored position (a plain object's local position otherwise).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One line slot of the feed.
struct XpObjs {
  engine::Ref<engine::RectTransform> Obj;
  engine::Ref<engine::Text> TextObj;  // carries a Localize label
  int Index = 0;                      // 1: the slot that takes the next line
  bool Active = false;
  bool Move = false;
  // The slide's smoothing velocity, the slot's own: a velocity shared by slots that slide at once
  // throws each off its course and holds the list from settling before the next line comes.
  engine::Vector3 buttonVelocity{0, 0, 0};
};

class XP_Handling : public engine::Behaviour {
 public:
  static engine::Ref<XP_Handling> Instance;  // set on the first frame

  std::vector<XpObjs> Objs;
  // The slot that takes the next line, as an index into Objs (-1: none yet).
  int CurrentXpObj = -1;
  std::vector<engine::Ref<engine::GameObject>> Positions;
  float smoothTime = 0.05f;
  bool TimerStart = false;  // a multi-kill window is open
  float timer = 3;
  float DefTimer = 0;
  int CounterForKillsInTimer = 0;
  engine::Ref<engine::Text> KillsText;  // the multi-kill banner
  engine::Color colr{1, 1, 1, 1};

  void Start() override;
  void FixedUpdate() override;

  void ActiveXPHandlingPanel();
  void DeativeXPHandlingPanel();
  void DeativeXP_HandlingPanel();
  void XpObj_LatestActive();
  void MoveTheList();
  void DeativeKillsText();
  void DeativeText();
  // One sliding step of slot 0, 1 and 2.
  void Tick1();
  void Tick2();
  void Tick3();

  // The slot CurrentXpObj names; throws std::out_of_range when it names none.
  XpObjs& CurrentSlot() { return Objs.at(static_cast<std::size_t>(CurrentXpObj)); }

  // One line of a reporter: the panel shows, the current slot's text takes the colour (and is
  // emptied when asked) and the key's text when there is a key, then the list moves on.
  void ReportLine(const engine::Color& colour, const std::string& key, bool clearText);
  // The reporters' kill count in the multi-kill window: the first kill opens it, the second to
  // fourth show "doublekill", "triplekill", "frizzykill" on the banner.
  void CountKillInWindow();

 private:
  void SetPanelAlpha(float alpha);
  void SlideStep(XpObjs& slot);
};

}  // namespace game
