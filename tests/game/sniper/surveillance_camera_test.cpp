// The alarm camera: arming and raising the alarm (lamp, siren, spawners and soldiers set on the
// player, once), the end of the alarm period, its destruction counting the cameras down, and the
// view cone's sighting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/InstantiateEnemies.h"
#include "game/missions/CameraCount.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/FieldOfView.h"
#include "game/sniper/SurvalanceCamera.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::SurvalanceCamera;
using testing_support::Obj;

// Opaque red is what the alarm test expects on the lamp; the colour is read through Post::Lamp().
bool Red(const engine::Color& c) { return c == engine::Color{1, 0, 0, 1}; }

// One level with a camera at {0, 2, 0} looking along +z and a player ten units in front of it. A
// test builds its own Post, so alarm state never carries over from one case to the next. The
// siren's source holds the address of sirenClip, so a Post has to stay where it was built and must
// not be copied.
struct Post {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* player = nullptr;
  GameObject* cam = nullptr;
  SurvalanceCamera* camera = nullptr;
  game::FieldOfView* view = nullptr;
  engine::AudioClip sirenClip{"siren", 60};
  GameObject* green = nullptr;
  GameObject* red = nullptr;
  GameObject* siren = nullptr;
  GameObject* wreck = nullptr;
  GameObject* blast = nullptr;

  Post() {
    w.world().CreateScene("level");
    // Layer 11 has to match the bit in the view's targetMask below, or the cone could not pick the
    // player out. Stats and FPSPlayer are switched off, so the player stands still and serves
    // purely as a target.
    player = Obj("FPS Player").Layer(11).At({0, 0, 10})
                 .With<engine::CapsuleCollider>()
                 .With<game::CharacterStats>([](game::CharacterStats& s) { s.team = 0; s.SetEnabled(false); })
                 .With<game::FPSPlayer>([](game::FPSPlayer& p) { p.SetEnabled(false); }).Build();
    // Instance is static, so each Post points it at its own player; otherwise it would still refer
    // to the one from an earlier case.
    game::FPSPlayer::Instance = player->GetComponent<game::FPSPlayer>();
    // Green starts lit and red dark. The alarm has to swap the two, so either one left unchanged
    // shows that it did not run.
    green = Obj("Green").Build();
    red = Obj("Red").Inactive().Build();
    siren = Obj("Siren").Inactive().With<engine::AudioSource>([&](engine::AudioSource& a) { a.clip = &sirenClip; }).Build();
    blast = Obj("Blast").Inactive().With<engine::ParticleSystem>().Build();
    GameObject* lamp = Obj("Lamp").With<engine::MeshRenderer>().Build();
    // The order of the children matters: index 0 is the model and index 1 the wreck, and both are
    // fetched by index later.
    cam = Obj("Camera").At({0, 2, 0}).With<engine::AudioSource>()
              .Children({Obj("Model"), Obj("Wreck").Inactive()})
              .With<SurvalanceCamera>([&](SurvalanceCamera& c) {
                c.LightObj = lamp;
                c.GreenLight = green;
                c.RedLight = red;
                c.AlarmSound = siren->GetComponent<engine::AudioSource>();
                c.BlastParticle = blast->GetComponent<engine::ParticleSystem>();
              })
              .With<game::FieldOfView>([](game::FieldOfView& v) {
                v.viewRadius = 20;
                v.viewAngle = 60;
                // A mask holds one bit per layer: 1 << 11 is 2048, the bit of the player's layer
                // 11. The bare number 11 would select layers 0, 1 and 3 instead.
                v.targetMask.value = 1 << 11;
              }).Build();
    // The wreck exists only after Build() has returned, so it cannot be set in the callback above.
    // It is handed to the camera here, before the first frame runs.
    wreck = cam->transform()->GetChild(1)->gameObject();
    camera = cam->GetComponent<SurvalanceCamera>();
    camera->DestroyedModel = wreck;
    view = cam->GetComponent<game::FieldOfView>();
    w.StepFrames(1);
  }

  // Post never sets rend, so this relies on the camera having filled it in itself. Calling it on a
  // camera that has not started up yet would follow an unset pointer.
  engine::Color Lamp() const { return camera->rend->material()->color(); }

  // Makes a shipped soldier with a known team and alert flag. The alert level is forced to 0, so a
  // later 100 can only have come from the alarm.
  GameObject* Soldier(const std::string& name, Vector3 at, int team, bool alert) {
    GameObject* s = engine::Instantiate(w.world().LoadPrefab("soldiers/EnemySoldier"), at, engine::kIdentity);
    s->SetName(name);
    auto* stats = s->GetComponent<game::CharacterStats>();
    stats->team = team;
    stats->alert = alert;
    stats->alertLevel = 0;
    // Their own behaviours stay off: what a test reads is what the alarm set.
    stats->SetEnabled(false);
    s->GetComponent<game::EnemyAI>()->SetEnabled(false);
    return s;
  }
};

// Alert() is first called unarmed, then after EnableAlarm(), then once more while the alarm is
// already up. The unarmed call must leave no trace, or the later checks would not show what the
// armed call did.
TEST(SurveillanceCamera, TheAlarmNeedsArmingAndAlertsOnlyOnce) {
  Post p;
  p.camera->Alert();
  EXPECT_FALSE(p.red->activeSelf()) << "never armed: nothing";
  EXPECT_FALSE(p.siren->activeSelf());

  // The two spawners stand 30 and 40 units ahead, on either side of the alarm's reach. Their
  // components are off, so InstantiateEnemy keeps the value the alarm gave it and no soldier
  // appears.
  GameObject* near = Obj("Near Spawner").At({0, 0, 30}).With<engine::SphereCollider>()
                         .With<game::InstantiateEnemies>([](game::InstantiateEnemies& s) { s.SetEnabled(false); }).Build();
  GameObject* far = Obj("Far Spawner").At({0, 0, 40}).With<engine::SphereCollider>()
                        .With<game::InstantiateEnemies>([](game::InstantiateEnemies& s) { s.SetEnabled(false); }).Build();
  struct Expect {
    GameObject* soldier;
    bool retargeted;
  };
  // Each soldier left alone has a single reason for it: already alert, on the player's team 0, or
  // too far away. Distances of 140 and 160 bracket the reach for soldiers, which is much longer
  // than the one for spawners.
  const std::vector<Expect> soldiers = {
      {p.Soldier("Sentry", {5, 0, 5}, 1, false), true},
      {p.Soldier("Distant", {0, 0, 140}, 1, false), true},
      {p.Soldier("Already Alert", {-5, 0, 5}, 1, true), false},
      {p.Soldier("Friend", {5, 0, -5}, 0, false), false},
      {p.Soldier("Out Of Range", {0, 0, 160}, 1, false), false},
  };
  // The spawners and soldiers were created after Post's own first frame, so they get one here
  // before the alarm looks for them.
  p.w.StepFrames(1);

  p.camera->EnableAlarm();
  p.camera->Alert();
  EXPECT_TRUE(Red(p.Lamp()));
  EXPECT_TRUE(p.siren->activeSelf());
  EXPECT_TRUE(p.siren->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FALSE(p.green->activeSelf());
  EXPECT_TRUE(p.red->activeSelf());
  EXPECT_TRUE(near->GetComponent<game::InstantiateEnemies>()->InstantiateEnemy);
  EXPECT_FALSE(far->GetComponent<game::InstantiateEnemies>()->InstantiateEnemy);
  auto* playerStats = p.player->GetComponent<game::CharacterStats>();
  for (const Expect& e : soldiers) {
    SCOPED_TRACE(e.soldier->GetName());
    auto* ai = e.soldier->GetComponent<game::EnemyAI>();
    // Comparing two truth values catches both mistakes: a soldier who should have been set on the
    // player and was not, and one who was set on the player by error.
    EXPECT_EQ(ai->target.get() == playerStats, e.retargeted);
    EXPECT_EQ(e.soldier->GetComponent<game::CharacterStats>()->alertLevel, e.retargeted ? 100 : 0);
  }

  // The lamp is red: a second alarm does nothing, even with the lamp's lights put back.
  p.green->SetActive(true);
  p.camera->Alert();
  EXPECT_TRUE(p.green->activeSelf());
  EXPECT_FALSE(p.camera->OnlyOnce2);
}

// The readings at 6.8 s and 7.2 s bracket the seven seconds. The period completes in both runs;
// the sighting decides whether the alarm stays armed afterwards.
TEST(SurveillanceCamera, TheAlarmPeriodEndsAfterSevenSecondsUnlessThePlayerIsSeen) {
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    Post p;
    // The camera looks along +z, so a negative z is behind it. The move comes before any time
    // passes, so the view has no chance to pick the player up first.
    if (!seen) p.player->transform()->SetPosition({0, 0, -10});  // behind the camera
    p.camera->EnableAlarm();
    p.camera->Alert();
    p.w.StepSeconds(6.8f);
    EXPECT_FALSE(p.camera->AlarmTimeCompleted);
    EXPECT_EQ(p.view->EnemySeesThePlayer, seen);
    p.w.StepSeconds(0.4f);
    EXPECT_TRUE(p.camera->AlarmTimeCompleted);
    // AlarmEnable ends up equal to the sighting: a player in view keeps the camera armed past the
    // period, an unseen one lets it disarm.
    EXPECT_EQ(p.camera->AlarmEnable, seen);
    EXPECT_TRUE(p.siren->GetComponent<engine::AudioSource>()->isPlaying()) << "the siren is not stopped";
  }
}

TEST(SurveillanceCamera, TheViewConeSeesThePlayerInsideItAndNotBehindAWall) {
  struct Case {
    std::string name;
    Vector3 at;
    bool wall;
    bool sees;
  };
  // The second row lies about 15.3 units away, inside the radius of 20, but some 79 degrees off
  // the camera's forward, so the angle alone rules it out. The last row is dead ahead at 25, so
  // there it is the radius alone.
  const std::vector<Case> cases = {
      {"in front, in range", {0, 2, 10}, false, true},
      {"outside the cone", {15, 2, 3}, false, false},
      {"behind a wall", {0, 2, 10}, true, false},
      {"beyond the radius", {0, 2, 25}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Post p;
    // The player's transform goes one unit below the listed point: {0, 2, 10} puts it at {0, 1,
    // 10}.
    p.player->transform()->SetPosition(c.at - Vector3{0, 1, 0});
    // The wall stands halfway to the player and spans x from -2 to 2 and y from 0 to 4, so it
    // covers the straight line between them.
    if (c.wall) Obj("Wall").At({0, 2, 5}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {4, 4, 0.5f}; }).Build();
    p.w.StepSeconds(0.8f);
    EXPECT_EQ(p.view->EnemySeesThePlayer, c.sees);
  }
  // Once seen, a player at exactly the radius keeps the sighting; beyond it loses it.
  Post p;
  p.player->transform()->SetPosition({0, 1, 10});
  p.w.StepSeconds(0.8f);
  ASSERT_TRUE(p.view->EnemySeesThePlayer);
  // The height equals the camera's own, which makes the distance exactly 20. At height 1 it would
  // be about 20.02 and already past the radius.
  p.player->transform()->SetPosition({0, 2, 20});
  p.w.StepSeconds(0.7f);
  EXPECT_TRUE(p.view->EnemySeesThePlayer);
  // Beyond it the sighting is kept only while the first alarm period runs.
  p.player->transform()->SetPosition({0, 2, 20.5f});
  p.w.StepSeconds(0.7f);
  EXPECT_TRUE(p.view->EnemySeesThePlayer);
  // Setting the flag by hand stands in for waiting out the seven seconds; only about two have
  // passed by now. The player does not move, so the flag alone accounts for the lost sighting.
  p.camera->AlarmTimeCompleted = true;
  p.w.StepSeconds(0.7f);
  EXPECT_FALSE(p.view->EnemySeesThePlayer);
}

// The counter starts at 2 and two cameras are destroyed. The panel has to stay shut at 1 and open
// at 0, and a repeated call on the first camera must not count.
TEST(SurveillanceCamera, DestroyingTheLastCameraOpensThePanelOnce) {
  Post p;
  GameObject* panel = Obj("Objectives").Inactive().Children({Obj("List").Children({
      Obj("Cameras").Children({Obj("Line"), Obj("Tick").Inactive()})})}).Build();
  // The camera count is given the nested entry, not the panel, yet the panel at the top is what
  // has to open. The tick is the entry's child 1.
  GameObject* entry = panel->transform()->Find("List/Cameras")->gameObject();
  auto* count = Obj("Cameras Left").With<engine::Text>().With<game::CameraCount>([](game::CameraCount& c) { c.SetEnabled(false); })
                    .Build()->GetComponent<game::CameraCount>();
  count->Counter = 2;
  count->EnemyLeft = count->GetComponent<engine::Text>();
  count->ObjectiveKillAllEnemies = entry;
  game::CameraCount::Instance = count;

  p.camera->DestroyModel();
  EXPECT_FALSE(p.cam->transform()->GetChild(0)->gameObject()->activeSelf()) << "the model is hidden";
  EXPECT_TRUE(p.wreck->activeSelf());
  // The wreck leaves the camera's hierarchy, so whatever later happens to the camera object no
  // longer carries over to it.
  EXPECT_EQ(p.wreck->transform()->parent(), nullptr);
  EXPECT_TRUE(p.blast->activeSelf());
  EXPECT_FALSE(p.camera->enabled());
  EXPECT_FALSE(p.view->enabled());
  EXPECT_FALSE(p.cam->GetComponent<engine::AudioSource>()->enabled());
  EXPECT_EQ(count->Counter, 1);
  EXPECT_EQ(count->EnemyLeft->text, "1");
  EXPECT_FALSE(panel->activeSelf());
  // If this call counted, the counter would reach 0 and open the panel with a second camera still
  // to come.
  p.camera->DestroyModel();
  EXPECT_EQ(count->Counter, 1) << "a camera is destroyed once";

  // A second camera, the last one.
  SurvalanceCamera* last = Obj("Camera 2").Children({Obj("Model")}).With<SurvalanceCamera>([&](SurvalanceCamera& c) {
    // The second camera borrows the siren, blast and lamp of the first, but needs a wreck of its
    // own because the first has been detached. It has no FieldOfView or AudioSource, so
    // DestroyModel() has to work without them.
    c.AlarmSound = p.siren->GetComponent<engine::AudioSource>();
    c.BlastParticle = p.blast->GetComponent<engine::ParticleSystem>();
    c.DestroyedModel = Obj("Wreck 2").Inactive().Build();
    c.LightObj = p.camera->LightObj;
  }).Build()->GetComponent<SurvalanceCamera>();
  last->DestroyModel();
  EXPECT_EQ(count->Counter, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(entry->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST(SurveillanceCamera, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, out;
  };
  // Traced: -370 + 360 = -10 and 370 - 360 = 10. 200 is within one turn, so it is not wrapped,
  // just clamped to 90. -720 becomes -360 and stays there, which shows a single wrap, and 45 is
  // cut to 30. Whole numbers this small are exact in a float, so plain equality holds.
  for (const Case& c : std::vector<Case>{{-370, -90, 90, -10}, {370, -90, 90, 10}, {200, -90, 90, 90},
                                         {-720, -400, 400, -360}, {45, 0, 30, 30}}) {
    EXPECT_EQ(SurvalanceCamera::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
  }
}

}  // namespace
