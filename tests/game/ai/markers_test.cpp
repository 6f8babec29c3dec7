// The soldier's markers and small helpers: the point-of-interest alarm volume, the body markers,
// the renderer switch and the debug state label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ai/ActivateDeactivateRenderers.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyUI.h"
#include "game/ai/POI_Deadbody.h"
#include "game/ai/POI_Unconsious.h"
#include "game/ai/PointOfInterest.h"
#include "game/ai/UnitControl.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::EnemyAI;
using AIstates = game::EnemyAI::AIstates;
using testing_support::Obj;

// A soldier brain without its first-frame set-up.
class IdleAI : public EnemyAI {
 public:
  // Overriding with an empty body leaves the state at its initial patrol until a test or the code
  // under test changes it.
  void Start() override {}
};

// A character with a kinematic body and `colliders` colliders on its own object; a soldier when
// `soldier` (stats wired to a brain and legs), else a plain character such as the player.
CharacterStats* Character(const std::string& name, Vector3 at, bool soldier, int colliders = 1) {
  GameObject* go = Obj(name).At(at).Build();
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Kinematic bodies are not moved by gravity or contacts, so a character stays where a test puts
  // it, even several at the same spot.
  body->isKinematic = true;
  go->AddComponent<engine::CapsuleCollider>();
  // Raised by 1.5 but on the same object, so one character can produce two trigger contacts with
  // the volume.
  if (colliders > 1) go->AddComponent<engine::SphereCollider>()->center = {0, 1.5f, 0};
  auto* stats = go->AddComponent<CharacterStats>();
  // Links stats and brain both ways. For a plain character enAI and plControl stay unset, the case
  // the alarm has to cope with.
  if (soldier) {
    auto* ai = go->AddComponent<IdleAI>();
    stats->enAI = ai;
    stats->plControl = go->AddComponent<game::UnitControl>();
    ai->charStats = stats;
  }
  return stats;
}

class PointOfInterestTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  game::PointOfInterest* volume = nullptr;

  void SetUp() override {
    GameObject* go = Obj("Alarm").At({0, 0, 10})
                         .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                           // Centred on z = 10, the box spans z from 8 to 12 and x and y from -2
                           // to 2. Characters at z = 30 or 40 are well outside.
                           b.size = {4, 4, 4};
                           // As a trigger it reports overlaps without pushing characters away.
                           b.isTrigger = true;
                         })
                         .Build();
    volume = go->AddComponent<game::PointOfInterest>();
  }

  // Jumps the character and then runs a few frames, so that physics can notice the overlap
  // beginning or ending before a test reads the list.
  void MoveTo(CharacterStats* c, Vector3 at) {
    c->transform()->SetPosition(at);
    w.StepFrames(3);
  }
};

TEST_F(PointOfInterestTest, ListsEachCharacterOnceWhileItIsInside) {
  CharacterStats* soldier = Character("Soldier", {0, 0, 30}, true, 2);  // two colliders, two entries
  w.StepFrames(2);
  EXPECT_TRUE(volume->affectedChars.empty());
  MoveTo(soldier, {0, 0, 10});
  // Both colliders are inside by now, yet the character may be listed once.
  ASSERT_EQ(volume->affectedChars.size(), 1u);
  MoveTo(soldier, {0, 0, 30});
  // Both colliders have left, and no entry may remain from either.
  EXPECT_TRUE(volume->affectedChars.empty());
  // A second visit shows that leaving cleared the bookkeeping for good: the character is listed
  // again, and again once.
  MoveTo(soldier, {0, 0, 10});
  ASSERT_EQ(volume->affectedChars.size(), 1u);
  EXPECT_EQ(volume->affectedChars[0].get(), soldier);
  // The text after << is evaluated on failure alone, so Errors()[0] is not read from an empty
  // list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(PointOfInterestTest, TheAlarmAlertsOnlyTheSoldiersInsideThatFrame) {
  CharacterStats* inside = Character("Inside", {0, 0, 30}, true);
  CharacterStats* left = Character("Left", {0, 0, 30}, true);
  CharacterStats* outside = Character("Outside", {0, 0, 40}, true);
  CharacterStats* player = Character("Player", {0, 0, 30}, false);  // stats but no brain
  w.StepFrames(2);
  // The player comes first, so a character without a brain must not stop the others' alarm.
  MoveTo(player, {1, 0, 10});
  MoveTo(inside, {0, 0, 10});
  MoveTo(left, {-1, 0, 10});
  // Was inside and left again, so it tests that the alarm goes by present occupants and not by
  // past ones.
  MoveTo(left, {0, 0, 30});
  // This flag and the alert below are set to the opposite of what the alarm should leave, so the
  // later checks cannot pass by default values.
  inside->plControl->moveToPosition = true;
  inside->alert = false;

  volume->createPointOfInterest = true;
  w.StepFrames(1);
  // The request is a one-shot switch that the volume clears when it has handled it, so one request
  // gives one alarm.
  EXPECT_FALSE(volume->createPointOfInterest);
  EXPECT_EQ(inside->enAI->aiStates, AIstates::alert);
  EXPECT_EQ(inside->enAI->pointOfInterest, Vector3(0, 0, 10));
  EXPECT_TRUE(inside->alert);
  EXPECT_FALSE(inside->plControl->moveToPosition);
  for (CharacterStats* c : {left, outside}) EXPECT_EQ(c->enAI->aiStates, AIstates::patrol) << c->GetName();

  // A character destroyed inside is forgotten, and the next alarm still reaches the others.
  inside->enAI->aiStates = AIstates::patrol;
  engine::Destroy(player->gameObject());
  w.StepFrames(1);
  volume->createPointOfInterest = true;
  w.StepFrames(1);
  EXPECT_EQ(inside->enAI->aiStates, AIstates::alert);
  // The one left is the soldier inside; the destroyed player's entry is gone instead of lingering
  // as a dead reference.
  EXPECT_EQ(volume->affectedChars.size(), 1u);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST(BodyMarkers, RegisterWithTheirCharacterAndWaitDisabled) {
  testing_support::TestWorld w;
  // The markers sit two levels below the stats, so registration has to search up through the model
  // and not just the direct parent.
  GameObject* soldier = Obj("Soldier").With<CharacterStats>().Children({
      Obj("Model").Children({Obj("Dead").With<game::POI_Deadbody>(), Obj("Knocked out").With<game::POI_Unconsious>()})}).Build();
  w.StepFrames(1);
  auto* stats = soldier->GetComponent<CharacterStats>();
  auto* dead = soldier->GetComponentInChildren<game::POI_Deadbody>(true);
  auto* knocked = soldier->GetComponentInChildren<game::POI_Unconsious>(true);
  EXPECT_EQ(dead->owner.get(), stats);
  EXPECT_EQ(knocked->owner.get(), stats);
  // The link runs both ways: the marker knows its owner, and the stats hold each marker in its own
  // slot for later enabling.
  EXPECT_EQ(stats->enableOnDeath.get(), dead);
  EXPECT_EQ(stats->enableOnUnconsious.get(), knocked);
  EXPECT_FALSE(dead->enabled());
  EXPECT_FALSE(knocked->enabled());
  EXPECT_EQ(dead->poiType, game::POI_Base::POIType::deadbody);
  EXPECT_EQ(knocked->poiType, game::POI_Base::POIType::unconsious);
}

TEST(ActivateDeactivateRenderers, TakesEachSwitchOnceAndHidingWins) {
  struct Row {
    const char* name;
    bool activate, deActivate, startShown, endShown;
  };
  // The rows for showing and hiding start in the opposite state. With both switches set, the
  // renderers start shown and must end hidden, which would fail if showing were applied last.
  const Row rows[] = {
      {"show", true, false, false, true},
      {"hide", false, true, true, false},
      {"both in one frame", true, true, false, false},
      {"neither", false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::TestWorld w;
    auto* a = GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
    auto* sw = GameObject::Create("Switch")->AddComponent<game::ActivateDeactivateRenderers>();
    // The gap is in the middle, so stopping at the empty slot would leave b unchanged and fail the
    // check on it.
    sw->meshRens = {a, nullptr, b};  // an empty slot is skipped
    for (auto* r : {a, b}) r->SetEnabled(row.startShown);
    sw->activate = row.activate;
    sw->deActivate = row.deActivate;
    w.StepFrames(1);
    for (auto* r : {a, b}) EXPECT_EQ(r->enabled(), row.endShown);
    EXPECT_FALSE(sw->activate);
    EXPECT_FALSE(sw->deActivate);
    // Showing them by hand is not undone: the switches were taken.
    for (auto* r : {a, b}) r->SetEnabled(true);
    // After a hide row, a switch still set would hide the renderers again in this frame.
    w.StepFrames(1);
    EXPECT_TRUE(a->enabled() && b->enabled());
    EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
  }
}

TEST(EnemyUI, ShowsTheStateNameOverTheSoldierAndTogglesOff) {
  testing_support::TestWorld w;
  GameObject* canvas = Obj("HUD").Tag("Canvas").Build();
  // The order of the children matters: the texts are matched to state, morale, suppression and
  // stamina by position.
  GameObject* label = Obj("Label").Children({Obj("State").With<engine::Text>(), Obj("Morale").With<engine::Text>(),
                                             Obj("Suppression").With<engine::Text>(),
                                             Obj("Stamina").With<engine::Text>()}).Build();
  Obj("Camera").Tag("MainCamera").With<engine::Camera>().Build();
  GameObject* soldier = Obj("Soldier").At({0, 0, 10}).Build();
  // Turned by 90 degrees so that the unrotated label checked below cannot be explained by an
  // unrotated soldier.
  soldier->transform()->SetEulerAngles({0, 90, 0});
  auto* ai = soldier->AddComponent<IdleAI>();
  auto* ui = soldier->AddComponent<game::EnemyUI>();
  ui->enUIblueprint = label;
  ai->aiStates = AIstates::chase;
  w.StepFrames(1);

  // Asserts instead of expecting, since the lines below dereference the label.
  ASSERT_TRUE(ui->enUI);
  GameObject* shown = ui->enUI.get();
  // The shown label is a copy, so the blueprint can serve other soldiers.
  EXPECT_NE(shown, label);
  EXPECT_EQ(shown->transform()->parent(), canvas->transform());
  EXPECT_EQ(shown->transform()->rotation(), engine::kIdentity);
  ASSERT_TRUE(ui->textUI && ui->morale && ui->suppresion && ui->stamina);
  // Checking the first and the last text is enough to catch a reversed or shifted order.
  EXPECT_EQ(ui->textUI->gameObject()->GetName(), "State");
  EXPECT_EQ(ui->stamina->gameObject()->GetName(), "Stamina");
  EXPECT_EQ(ui->enAI.get(), ai);
  EXPECT_EQ(ui->textUI->text, "chase");
  // Straight ahead of the camera: the middle of the screen.
  const Vector3 at = shown->transform()->position();
  EXPECT_NEAR(at.x, engine::Screen::width * 0.5f, 1e-3f);
  EXPECT_NEAR(at.y, engine::Screen::height * 0.5f, 1e-3f);

  ai->aiStates = AIstates::onlymeeleattack;
  // Five units up with the camera still, so the label must follow the soldier to a higher screen y
  // than the middle.
  soldier->transform()->SetPosition({0, 5, 10});
  w.StepFrames(1);
  EXPECT_EQ(ui->textUI->text, "onlymeeleattack");
  EXPECT_GT(shown->transform()->position().y, engine::Screen::height * 0.5f);

  // The call flips the current setting, so the first hides the label and the second shows it. The
  // result is read after a frame has passed.
  ui->EnableDisableUI();
  w.StepFrames(1);
  EXPECT_FALSE(shown->activeSelf());
  ui->EnableDisableUI();
  w.StepFrames(1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST(EnemyUI, ALabelWithoutItsFourTextsIsReported) {
  testing_support::TestWorld w;
  Obj("HUD").Tag("Canvas").Build();
  Obj("Camera").Tag("MainCamera").With<engine::Camera>().Build();
  // One text where four are expected; the remaining three slots have nothing to point at.
  GameObject* label = Obj("Label").Children({Obj("State").With<engine::Text>()}).Build();
  GameObject* soldier = Obj("Soldier").At({0, 0, 10}).Build();
  soldier->AddComponent<IdleAI>();
  auto* ui = soldier->AddComponent<game::EnemyUI>();
  ui->enUIblueprint = label;
  // The second frame runs the update again with the incomplete label, so the missing texts must
  // not stop the state from being written.
  w.StepFrames(2);
  EXPECT_TRUE(w.HasError("four are needed"));
  EXPECT_EQ(ui->textUI->text, "patrol");  // the one there is still shows the state
}

}  // namespace
