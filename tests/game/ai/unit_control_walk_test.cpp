// A soldier walking on a real walkable mesh: arrival, the speeds for each posture and side, and
// what the movement tells the animator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/HandleOffMeshLinks.h"
#include "game/player/FPSPlayer.h"
#include "stats_rig.h"

namespace {

using ai_rig::Soldier;
using ai_rig::SoldierWorld;
using engine::GameObject;
using engine::Vector3;

// Steps the character every frame, as its soldier AI would.
class Stepper : public engine::Behaviour {
 public:
  void Update() override {
    // The Ref is tested because the stats can be destroyed before this component.
    if (stats) stats->Tick();
  }
  engine::Ref<game::CharacterStats> stats;
};

// The box is placed by its centre and sized by full lengths: the floor's centre at y -0.5 with
// height 1 puts its top at y 0, where the soldiers stand.
engine::BoxCollider* Block(const std::string& name, Vector3 centre, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(centre);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->size = size;
  return box;
}

class UnitWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
  }
  // The side is chosen before the stats are initialised, and the Stepper comes last, so no tick
  // can run on a half-prepared soldier.
  Soldier Walker(Vector3 at, bool ally = false) {
    Soldier s = rig.Make(ally ? "Ally" : "Enemy", at);
    s.ai->PlayerSoldier = ally;
    s.stats->Init();
    s.root->AddComponent<Stepper>()->stats = s.stats;
    return s;
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // Time is counted at 60 frames a second. The condition is tested before each step, so one that
    // already holds costs no frame, and once more after the last step.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      rig.w.StepFrames(1);
    }
    return done();
  }
  SoldierWorld rig;
};

TEST_F(UnitWalkTest, AnArrivingUnitStopsAskingAndStopsRunning) {
  Soldier s = Walker({-6, 0, 0});
  ASSERT_TRUE(s.agent->isOnNavMesh());
  s.stats->run = true;
  s.stats->MoveToPosition({6, 0, 0});
  rig.w.StepFrames(30);
  EXPECT_TRUE(s.unit->moveToPosition);
  // The start is x -6, so passing -5.5 asks for at least half a metre of progress in the first 30
  // frames.
  EXPECT_GT(s.root->transform()->position().x, -6.5f + 1) << "on its way";
  ASSERT_TRUE(StepUntil([&] { return !s.unit->moveToPosition; }, 15));
  EXPECT_LT(engine::Distance(s.root->transform()->position(), {6, 0, 0}), s.unit->stopDistance);
  EXPECT_FALSE(s.stats->run);
  // The tick that drops the request need not be the one that halts the agent, so two more frames
  // pass before the agent is checked.
  rig.w.StepFrames(2);
  EXPECT_TRUE(s.agent->isStopped());
  EXPECT_FALSE(s.agent->updateRotation);
}

TEST_F(UnitWalkTest, SpeedFollowsPostureSideAndThePlayersDistance) {
  struct Row {
    const char* label;
    bool ally, run, crouch;
    float playerDistance;  // negative: no player
    float speed;
  };
  // The two ally rows at 9 and 11 enclose the distance at which a running ally drops from 4 to 2.
  // The enemy at 5 gets 2, so being near the player raises only the ally's speed.
  const Row rows[] = {{"walking", false, false, false, 5, 1},
                      {"crouching", false, false, true, 5, 0.8f},
                      {"running enemy", false, true, false, 5, 2},
                      {"running ally near the player", true, true, false, 9, 4},
                      {"running ally farther off", true, true, false, 11, 2},
                      {"running ally without a player", true, true, false, -1, 7}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Clearing the instance first keeps a player from an earlier row out of the row that must have
    // none.
    game::FPSPlayer::Instance = nullptr;
    if (r.playerDistance >= 0) {
      GameObject* player = GameObject::Create("FPS Player");
      player->transform()->SetPosition({0, 0, r.playerDistance});
      game::FPSPlayer::Instance = player->AddComponent<game::FPSPlayer>();
    }
    Soldier s = Walker({0, 0, 0}, r.ally);
    // No posture in the table yields 7, so reading 7 afterwards means the tick left the agent's
    // speed alone, as the last row expects.
    s.agent->speed = 7;
    s.unit->crouch = r.crouch;
    s.stats->run = r.run;
    s.stats->MoveToPosition({-20, 0, 0});
    rig.w.StepFrames(1);
    EXPECT_FLOAT_EQ(s.agent->speed, r.speed);
    // Both objects go at once rather than at a frame's end, so the next row starts with neither
    // the old soldier nor the old player in the world.
    engine::DestroyImmediate(s.root);
    if (game::FPSPlayer::Instance) engine::DestroyImmediate(game::FPSPlayer::Instance->gameObject());
  }
}

TEST_F(UnitWalkTest, TheAnimatorHearsAimShotsAlertStanceAndPace) {
  Soldier s = Walker({0, 0, 0});
  s.stats->aim = true;
  s.stats->shooting = true;
  s.stats->alert = false;
  s.stats->crouch = true;
  rig.w.StepFrames(1);
  EXPECT_TRUE(s.anim->GetBool("Aim"));
  EXPECT_EQ(s.anim->TriggerCount("Shoot"), 1);
  EXPECT_FALSE(s.stats->shooting);
  EXPECT_FALSE(s.anim->GetBool("Alert"));
  // The stance closes a share of 3 x dt of the gap to its target: from 0 towards 1 in a frame of
  // 1/60 s that is 0.05. After the further 120 frames about 0.95^121, or 0.002, of the gap is
  // left, which is why 0.99 is passed below.
  EXPECT_NEAR(s.unit->stance, 3.0f / 60, 1e-4f) << "a twentieth of the way to crouching in one frame";
  EXPECT_FLOAT_EQ(s.anim->GetFloat("Stance"), s.unit->stance);
  rig.w.StepSeconds(2);
  EXPECT_GT(s.unit->stance, 0.99f);
  // The tick cleared the shooting flag when it fired the trigger, so 120 more frames must not add
  // a second shot.
  EXPECT_EQ(s.anim->TriggerCount("Shoot"), 1);

  // Walking forward the pace is held to half; running it is not.
  s.stats->crouch = false;
  s.stats->alert = true;
  // The target is far enough that the unit is still walking when the pace is read: at speed 1, two
  // seconds cover about 2 of the 25 metres.
  s.stats->MoveToPosition({0, 0, 25});
  rig.w.StepSeconds(2);
  EXPECT_TRUE(s.anim->GetBool("Alert"));
  EXPECT_NEAR(s.anim->GetFloat("Forward"), 0.5f, 0.05f);
  s.stats->run = true;
  rig.w.StepSeconds(1);
  EXPECT_GT(s.anim->GetFloat("Forward"), 0.9f);
  // This flag is set on top of run, and the pace then goes beyond the ordinary running value to
  // 1.5.
  s.stats->meeleRun = true;
  rig.w.StepSeconds(1);
  EXPECT_NEAR(s.anim->GetFloat("Forward"), 1.5f, 0.05f);
}

TEST_F(UnitWalkTest, ASoldierThatCrouchesWhenItSeesThePlayerStopsRunningUnlessInCover) {
  struct Row {
    const char* label;
    bool hasCover, seekingCover, crouches;
  };
  // Having cover and looking for it are tried separately, since either one alone must stop the
  // crouch. In the open the crouch also clears run, so the two flags end up opposite in each row.
  for (const Row& r : {Row{"in the open", false, false, true}, Row{"in cover", true, false, false},
                       Row{"seeking cover", false, true, false}}) {
    SCOPED_TRACE(r.label);
    Soldier s = Walker({0, 0, 0});
    auto* attack = s.root->AddComponent<game::AttackBehavior>();
    // The link from the AI to its attack behaviour is set by hand, because the component is added
    // only after Walker has initialised the soldier.
    s.ai->attackBehavior = attack;
    attack->findCoverPositions = r.seekingCover;
    s.ai->Crouch_whenSeesPlayer = true;
    s.stats->hasCover = r.hasCover;
    s.stats->run = true;
    rig.w.StepFrames(1);
    EXPECT_EQ(s.stats->crouch, r.crouches);
    EXPECT_EQ(s.stats->run, !r.crouches);
    engine::DestroyImmediate(s.root);
  }
}

TEST_F(UnitWalkTest, NoStepWhileDeadUnconsciousOrOnItsParachute) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    Soldier s = Walker({0, 0, 0});
    // Each pass sets exactly one of the three flags, so each state must block the step by itself.
    s.stats->dead = which == 0;
    s.stats->unconsious = which == 1;
    s.stats->airborne = which == 2;
    s.stats->aim = true;
    s.stats->MoveToPosition({10, 0, 0});
    rig.w.StepSeconds(1);
    // A walking soldier would cover about a metre in this second; the 5 cm only allow for settling
    // on the mesh.
    EXPECT_LT(std::abs(s.root->transform()->position().x), 0.05f);
    EXPECT_FALSE(s.anim->GetBool("Aim"));
    engine::DestroyImmediate(s.root);
  }
}

// A 2 m ledge whose only way down is a drop link at its edge.
TEST(OffMeshLinkJump, TheAnimatorIsToldOnceTheAgentIsOnALink) {
  SoldierWorld rig;
  // The ledge's top lies at y 2 and ends at x 0, where the ground begins at y 0. The link runs
  // from 0.6 m inside that edge to 1.2 m beyond it, so both ends rest on walkable surfaces.
  Block("Ledge", {-5, 1, 0}, {10, 2, 10});
  Block("Ground", {5, -0.5f, 0}, {10, 1, 10});
  GameObject* top = GameObject::Create("Top");
  top->transform()->SetPosition({-0.6f, 2, 0});
  GameObject* bottom = GameObject::Create("Bottom");
  bottom->transform()->SetPosition({1.2f, 0, 0});
  auto* link = GameObject::Create("Drop")->AddComponent<engine::OffMeshLink>();
  link->startTransform = top->transform();
  link->endTransform = bottom->transform();
  link->biDirectional = false;
  GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
  Soldier s = rig.Make("Jumper", {-5, 2, 0});
  s.root->AddComponent<game::HandleOffMeshLinks>();
  ASSERT_TRUE(s.agent->isOnNavMesh());
  ASSERT_TRUE(s.agent->SetDestination({5, 0, 0}));
  bool onLinkSeen = false;
  // The loop ends near the target at x 5 or after ten seconds, so a soldier stuck on the ledge
  // fails the checks below instead of hanging the test.
  for (int i = 0; i < 60 * 10 && s.root->transform()->position().x < 4; ++i) {
    rig.w.StepFrames(1);
    if (s.agent->isOnOffMeshLink()) {
      onLinkSeen = true;
    } else if (!onLinkSeen) {
      // The flag is checked only until the link is first seen, because it stays set after the
      // drop.
      ASSERT_FALSE(s.anim->GetBool("onAir")) << "not before the link";
    }
  }
  ASSERT_TRUE(onLinkSeen);
  EXPECT_GT(s.root->transform()->position().x, 3);
  EXPECT_TRUE(s.anim->GetBool("onAir")) << "left for the landing to clear";
}

}  // namespace
