// The crosshair along the player's view: green and small over the world, red and large over a live
// target, unchanged over what is already dead; the visit of the view's hits ends at the first live
// target. Also the hit marker and the look sensitivity over layer-7 objects.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/ModelDestroy.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/RagdollEnable.h"
#include <cmath>

#include "engine/physics/Physics.h"
#include "game/player/SmoothMouseLook.h"
#include "engine/scene/World.h"
#include "game/weapons/PlayerWeapons.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_armoury::ArmouryLevel;
using testing_support::Obj;

// What one tick did to the crosshair: nothing, green and shrinking, red and shrinking, or a mix
// that no case expects.
enum class Look { Unchanged, Plain, Target, Other };

// What stands along the view, nearest first.
enum class Thing { Wall, Soldier, DeadSoldier, DeadBodyPart, LiveBodyPart, Head, Gunner, KilledGunner, Tank,
                   DestroyedTank, EnemyTank, Model, AimModel, Layer24 };

// Soldiers set their health on their first frame; `dying` collects the stats to empty after it.
GameObject* Place(Thing thing, float z, std::vector<CharacterStats*>* dying = nullptr) {
  // Things stand at one height and differ only in z, so several of them line up behind each other
  // along the view.
  Obj o("Thing");
  o.At({0, 1.9f, z}).With<engine::BoxCollider>();
  switch (thing) {
    case Thing::Wall: break;
    case Thing::Soldier: o.With<EnemyAI>().With<CharacterStats>(); break;
    // The two dead kinds write to the list, so they need a non-null one; the default null suits
    // the other kinds.
    case Thing::DeadSoldier:
      o.With<EnemyAI>().With<CharacterStats>([=](CharacterStats& s) { dying->push_back(&s); });
      break;
    case Thing::DeadBodyPart:
    case Thing::LiveBodyPart: {
      // The body holds the health but has no collider, so the view can meet only the part and must
      // follow its link to learn whether the soldier lives.
      GameObject* body = Obj("Body").With<CharacterStats>().Build();
      if (thing == Thing::DeadBodyPart) dying->push_back(body->GetComponent<CharacterStats>());
      o.With<HitAtBodyPart>([=](HitAtBodyPart& p) { p.ParentObj = body; });
      break;
    }
    case Thing::Head: o.With<EnemyHead>(); break;
    case Thing::Gunner: o.With<RagdollEnable>(); break;
    case Thing::KilledGunner: o.With<RagdollEnable>([](RagdollEnable& r) { r.Killed = true; }); break;
    case Thing::Tank: o.With<DestroyTank>(); break;
    case Thing::DestroyedTank: o.With<DestroyTank>([](DestroyTank& t) { t.Destroyed = true; }); break;
    case Thing::EnemyTank: o.With<DestroyTank1>(); break;
    // The two models differ in this flag alone, which decides whether a model counts as a target.
    case Thing::Model: o.With<ModelDestroy>([](ModelDestroy& m) { m.Cursor_ChangeColor = false; }); break;
    case Thing::AimModel: o.With<ModelDestroy>([](ModelDestroy& m) { m.Cursor_ChangeColor = true; }); break;
    case Thing::Layer24: o.Layer(24); break;
  }
  return o.Build();
}

class Crosshair : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hit marker must stay the first child, since marker() fetches it by index 0. It starts
    // inactive, so a test can see it being switched on.
    cursor_ = Obj("Crosshair").With<engine::Image>()
                  .Children({Obj("Hit Marker").Inactive().With<engine::Image>()})
                  .Build()
                  ->GetComponent<engine::Image>();
    l_.r.player->crosshairUiImage = cursor_;
    FPSPlayer::Instance = l_.r.player;
    l_.r.armoury->NormalCamera = l_.r.camera->GetComponent<engine::Camera>();
    l_.r.armoury->ChangeCursorBehaviour = true;
    l_.r.armoury->_layerMask = engine::Physics::DefaultRaycastLayers;
    // This flag is static and outlives a single test, so it is set here each time and not left to
    // what an earlier test made of it.
    TempGameManager::CutsceneOver = true;
    l_.Start({4}, 4);
  }
  engine::Image* marker() { return cursor_->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>(); }
  Look Seen() const {
    // The exact comparisons work because the tests put the crosshair back to scale 1 and white
    // first. A single tick moves the scale only part of the way, so a shrinking crosshair is
    // recognised by being below 1.
    const float scale = cursor_->transform()->localScale().x;
    if (scale == 1 && cursor_->color == engine::Color(1, 1, 1, 1)) return Look::Unchanged;
    if (cursor_->color == engine::Color(0, 1, 0, 1) && scale < 1) return Look::Plain;
    if (cursor_->color == engine::Color(1, 0, 0, 1) && scale < 1) return Look::Target;
    return Look::Other;
  }

  ArmouryLevel l_;
  engine::Image* cursor_ = nullptr;
};

TEST_F(Crosshair, TheViewsHitsAreVisitedUntilTheFirstLiveTarget) {
  struct Case {
    const char* name;
    std::vector<Thing> along;
    Look look;
  };
  // A wall does not end the visit, so a soldier behind it still turns the crosshair red. Dead
  // things do not end it either, and on their own they do not even give the green of the world.
  // Layer 24 in front does end it: the soldier behind is not reached and the look stays plain.
  const std::vector<Case> cases = {
      {"nothing", {}, Look::Unchanged},
      {"a wall", {Thing::Wall}, Look::Plain},
      {"a soldier", {Thing::Soldier}, Look::Target},
      {"a dead soldier", {Thing::DeadSoldier}, Look::Unchanged},
      {"a dead soldier's body part", {Thing::DeadBodyPart}, Look::Unchanged},
      {"a live soldier's body part", {Thing::LiveBodyPart}, Look::Target},
      {"a head", {Thing::Head}, Look::Target},
      {"a gunner", {Thing::Gunner}, Look::Target},
      {"a killed gunner's ragdoll", {Thing::KilledGunner}, Look::Unchanged},
      {"a tank target", {Thing::Tank}, Look::Target},
      {"a destroyed tank", {Thing::DestroyedTank}, Look::Unchanged},
      {"an enemy tank", {Thing::EnemyTank}, Look::Target},
      {"a model", {Thing::Model}, Look::Unchanged},
      {"a model that colours the crosshair", {Thing::AimModel}, Look::Target},
      {"a dead body part, then a soldier", {Thing::DeadBodyPart, Thing::Soldier}, Look::Target},
      {"a soldier, then a wall", {Thing::Soldier, Thing::Wall}, Look::Target},
      {"a wall, then a soldier", {Thing::Wall, Thing::Soldier}, Look::Target},
      {"layer 24 in the centre, then a soldier", {Thing::Layer24, Thing::Soldier}, Look::Plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The crosshair is put back by hand, because its look would otherwise carry over from the case
    // before and hide an unchanged result.
    cursor_->transform()->SetLocalScale({1, 1, 1});
    cursor_->color = engine::Color(1, 1, 1, 1);
    std::vector<GameObject*> placed;
    std::vector<CharacterStats*> dying;
    float z = 5;
    for (Thing t : c.along) {
      placed.push_back(Place(t, z, &dying));
      // The first thing stands at z 5 and the next at 10, so the list order is the order in which
      // the view meets them.
      z += 5;
    }
    l_.w.StepFrames(2);  // the colliders join the physics world
    for (CharacterStats* stats : dying) stats->health = 0;
    l_.Tick();
    EXPECT_EQ(Seen(), c.look);
    // The things are removed and two frames run, so that their colliders have left the physics
    // world before the next case is placed.
    for (GameObject* go : placed) engine::Destroy(go);
    l_.w.StepFrames(2);
  }
}

TEST_F(Crosshair, ScaleStepsTowardsItsTargetByFrameTimeTimesSpeed) {
  Place(Thing::Soldier, 5);
  l_.w.StepFrames(2);
  cursor_->transform()->SetLocalScale({1, 1, 1});
  l_.Tick();
  // One frame of 1/60 s at speed 20 covers a third of the way. From 1 towards 0.5441668 that is a
  // step of about 0.152, so the scale ends near 0.848.
  const float t = 20.0f / 60.0f;
  EXPECT_NEAR(cursor_->transform()->localScale().y, 1 + (0.5441668f - 1) * t, 1e-4f);
  EXPECT_EQ(l_.r.armoury->col, engine::Color(1, 0, 0, 1));
  // Each tick leaves two thirds of the remaining gap. After 31 of them about two millionths are
  // left, far inside the tolerance.
  for (int i = 0; i < 30; ++i) l_.Tick();
  EXPECT_NEAR(cursor_->transform()->localScale().x, 0.5441668f, 1e-4f);
}

TEST_F(Crosshair, ADisabledCrosshairOrBeforeTheCinematicEndsLeavesItAlone) {
  Place(Thing::Soldier, 5);
  l_.w.StepFrames(2);
  TempGameManager::CutsceneOver = false;
  l_.Tick();
  EXPECT_EQ(Seen(), Look::Unchanged);
  // The first switch is put back before the second is turned off, so each of the two is shown to
  // hold the crosshair by itself.
  TempGameManager::CutsceneOver = true;
  l_.r.armoury->ChangeCursorBehaviour = false;
  l_.Tick();
  EXPECT_EQ(Seen(), Look::Unchanged);
}

TEST_F(Crosshair, AimingAtAModelMayStartItsSpeechLine) {
  GameObject* line = Obj("Line").Inactive().Build();
  GameObject* model = Place(Thing::Model, 5);
  // The line starts inactive and is tied to the model by these two fields. The flag permits the
  // speech and the object is what gets switched on.
  model->GetComponent<ModelDestroy>()->PlayerSpeak_WhenFPSPlayerAim = true;
  model->GetComponent<ModelDestroy>()->PlayerSpeak_FPS = line;
  l_.w.StepFrames(2);
  l_.Tick();
  EXPECT_TRUE(line->activeSelf());
}

TEST_F(Crosshair, APlayerHitFlashesTheMarkerWhichFadesOutInHalfASecond) {
  Place(Thing::Wall, 5);
  l_.w.StepFrames(2);
  // The flag is a request for one flash: the tick takes it, clears it and shows the marker at full
  // alpha.
  l_.r.armoury->HitCursorEffect = true;
  l_.Tick();
  EXPECT_FALSE(l_.r.armoury->HitCursorEffect);
  EXPECT_TRUE(marker()->gameObject()->activeSelf());
  EXPECT_EQ(marker()->color.a, 1);
  // Half of the half second has passed, so alpha is near 0.5. The fade loses about 0.033 a frame,
  // and the tolerance allows for one frame more or less.
  l_.w.StepSeconds(0.25f);
  EXPECT_NEAR(marker()->color.a, 0.5f, 0.05f);
  // At 0.55 s the fade is over, and alpha must rest at exactly 0 and not run below it.
  l_.w.StepSeconds(0.3f);
  EXPECT_EQ(marker()->color.a, 0);
  EXPECT_TRUE(l_.r.armoury->IsInvoking("HitCursorEffect_ConditionCheck"));
}

TEST_F(Crosshair, AMissingHitMarkerOrCameraLeavesTheRestOfTheTickRunning) {
  // With the marker destroyed, marker() has no child left to fetch and must not be called again in
  // this test.
  engine::Destroy(marker()->gameObject());
  Place(Thing::Wall, 5);
  l_.w.StepFrames(2);
  l_.r.armoury->HitCursorEffect = true;
  // A start time far in the past means the switch window has already run out, so the next tick
  // clears the switching flag, provided it gets that far.
  l_.r.armoury->switchTime = -10;
  l_.r.armoury->switching = true;
  l_.Tick();
  EXPECT_FALSE(l_.r.armoury->switching) << "the switch windows still close";
  l_.r.armoury->NormalCamera = nullptr;
  // The first tick cleared the flag, so it is raised again to make the tick without a camera prove
  // the same thing.
  l_.r.armoury->switching = true;
  l_.Tick();
  EXPECT_FALSE(l_.r.armoury->switching);
}

TEST_F(Crosshair, StandingOnALayerSevenObjectLowersTheLookSensitivity) {
  InputControl::Instance = &l_.input();
  GameObject* thing = Place(Thing::Wall, 5);
  l_.w.StepFrames(2);
  struct Case {
    int layer;
    engine::Vector2 move;
    float before;
    float after;
  };
  // Standing here means giving no move input. Without it, layer 7 takes the factor from 1 to 0 and
  // another layer brings it from 0 back to 1. While moving, the factor is left alone: 0.5 is a
  // value neither of those outcomes would give, so any write would show.
  for (const Case& c : {Case{7, {0, 0}, 1, 0}, Case{0, {0, 0}, 0, 1}, Case{7, {0, 1}, 0.5f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " moving " << c.move.y);
    // The same object changes layer between the cases, so nothing has to be placed or removed.
    thing->layer = c.layer;
    l_.input().moveInput = c.move;
    l_.input().lessSensitivity_WhenEnemyDetect = c.before;
    l_.Tick();
    EXPECT_EQ(l_.input().lessSensitivity_WhenEnemyDetect, c.after);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The skirmish as shipped: its second enemy stands 8 m straight ahead of the player's start.
TEST(CrosshairInTheSkirmish, ItTurnsRedOverTheShippedSoldierAheadAndNotOnceHeIsDead) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().LoadSceneNow("Skirmish");
  // Three seconds let the scene set itself up and its opening dialogue end; the crosshair does
  // nothing before that, which is why the end is asserted below.
  w.StepSeconds(3);
  PlayerWeapons* armoury = PlayerWeapons::Instance.get();
  ASSERT_NE(armoury, nullptr);
  ASSERT_TRUE(armoury->Cursor);
  engine::Image& cursor = *armoury->Cursor;
  GameObject* enemy = GameObject::Find("Enemy 2");
  ASSERT_NE(enemy, nullptr);
  // Aimed at his chest: the view pitched down onto a point 1.2 m above his feet.
  const engine::Transform& view = *engine::Camera::main()->transform();
  const engine::Vector3 chest = enemy->transform()->position() + engine::Vector3{0, 1.2f, 0};
  const engine::Vector3 to = chest - view.position();
  // The pitch is the angle of the rise over the level distance, in degrees: a point 0.5 m below
  // the eye and 8 m away gives about -3.6. Only the pitch is set, so the test relies on the enemy
  // standing straight ahead.
  GameObject::Find("Look Pivot")->GetComponent<SmoothMouseLook>()->rotationY = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
  // The look script turns the view during these frames. The view is held by reference, so the ray
  // below already uses the new direction.
  w.StepFrames(2);
  engine::RaycastHit hit;
  // The ray uses the armoury's own layer mask, so it meets what the crosshair would meet and a
  // blocked view is reported here, not as a wrong colour.
  ASSERT_TRUE(engine::Physics::Raycast(view.position(), view.forward(), hit, 50, armoury->_layerMask));
  // The hit may be on a body part deep inside the enemy, so the roots are compared.
  ASSERT_EQ(hit.collider->transform()->root(), enemy->transform()) << "the enemy is in the view, not " << hit.collider->GetName();
  auto reset = [&] {
    cursor.transform()->SetLocalScale({1, 1, 1});
    cursor.color = engine::Color(1, 1, 1, 1);
  };
  auto seen = [&] {
    const float scale = cursor.transform()->localScale().x;
    if (scale == 1 && cursor.color == engine::Color(1, 1, 1, 1)) return Look::Unchanged;
    if (cursor.color == engine::Color(1, 0, 0, 1) && scale < 1) return Look::Target;
    if (cursor.color == engine::Color(0, 1, 0, 1) && scale < 1) return Look::Plain;
    return Look::Other;
  };
  ASSERT_TRUE(TempGameManager::CutsceneOver) << "the level-start dialogue has ended";
  // The crosshair has been ticking for seconds by now, so it is put back to have the next frame
  // judged alone.
  reset();
  w.StepFrames(1);
  EXPECT_EQ(seen(), Look::Target);

  // Dead, he is no target any more: what the view meets of him now is the world.
  enemy->GetComponent<CharacterStats>()->health = 0;
  reset();
  w.StepFrames(1);
  // What lies behind or around him is not fixed here, so the check excludes red and does not ask
  // for one particular look.
  EXPECT_NE(seen(), Look::Target);
}

}  // namespace
}  // namespace game
