// The shipped paratrooper: its eased descent from the drop point, the landing that hands it back
// to its brain and drops the parachute, and its fall going on while the field is frozen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "game/ai/AirborneLogic.h"
#include "wave_rig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AirborneLogic;
using AIstates = game::EnemyAI::AIstates;

// Drops the paratrooper prefab from a high point to a landing point and checks the whole descent
// against the world's clock. SetUp places the two points, Drop spawns a soldier and wires its
// AirborneLogic to them, and the tests then step frames and read what the logic did to the
// transform, agent, animator and stats. Drop itself steps no frame, so a test must step at least
// one before it looks at the result. A descent lasts π divided by moveSpeed seconds, which is
// where the expected times come from.
class AirborneTest : public wave_rig::WaveField {
 protected:
  GameObject* drop = nullptr;
  GameObject* landing = nullptr;

  // The points differ in height and z but share x = 0, so a sideways drift shows as an x other
  // than zero.
  void SetUp() override {
    WaveField::SetUp();
    drop = Point("Drop", {0, 20, 0});
    landing = Point("Landing", {0, 0, 4});
  }

  // What the trigger volume does with its paratrooper slot.
  AirborneLogic* Drop(float moveSpeed) {
    // The airborne flag, both end points and the speed are filled in right after the spawn, before
    // the next stepped frame, so the descent runs with the test's values from that frame on.
    GameObject* soldier = engine::Instantiate(Prefab("soldiers/Paratrooper"), drop->transform()->position(),
                                              engine::Quaternion{1, 0, 0, 0});
    soldier->GetComponent<game::CharacterStats>()->airborne = true;
    auto* airborne = soldier->GetComponent<AirborneLogic>();
    airborne->current = drop->transform();
    airborne->target = landing->transform();
    airborne->moveSpeed = moveSpeed;
    return airborne;
  }

  // An empty collider list would pass the loop with nothing looked at and return true, so it is
  // reported as a failure of its own.
  static bool BodyCollidersOn(const AirborneLogic* a) {
    const auto& colliders = a->GetComponent<game::CharacterStats>()->BodyColliders;
    EXPECT_FALSE(colliders.empty());
    for (const auto& c : colliders)
      if (!c->enabled()) return false;
    return true;
  }
};

// Time is moveSpeed turned into an angle that runs from 0 to π: at π/4 per second the soldier
// lands after 4 seconds, at π after 1.
TEST_F(AirborneTest, TheDescentEasesFromTheDropPointToTheLandingPoint) {
  struct Row {
    float moveSpeed;
    float seconds;  // from the first frame to the landing
  };
  const float pi = engine::Mathf::PI;
  for (const Row& row : {Row{pi / 4, 4}, Row{pi / 2, 2}, Row{pi, 1}}) {
    SCOPED_TRACE(row.seconds);
    AirborneLogic* a = Drop(row.moveSpeed);
    w.StepFrames(1);
    const float start = engine::Time::time;
    Vector3 last = a->transform()->position();
    float fastest = 0, fastestAt = 0, landedAt = -1;
    // The extra second bounds the loop. A soldier that does not land leaves landedAt at -1, which
    // the check on the landing time then rejects.
    while (landedAt < 0 && engine::Time::time - start < row.seconds + 1) {
      w.StepFrames(1);
      // Leaving before `last` is updated keeps the position of the frame before the landing. On
      // the landing frame the agent comes on and shifts the soldier slightly, so only the earlier
      // position can equal the landing point exactly.
      if (a->ReachTarget) {
        landedAt = engine::Time::time - start;
        break;
      }
      const Vector3 now = a->transform()->position();
      const float step = engine::Distance(now, last);
      if (step > fastest) {
        fastest = step;
        fastestAt = engine::Time::time - start;
      }
      EXPECT_LE(now.y, last.y + 1e-5f) << "it only goes down";
      EXPECT_NEAR(now.x, 0, 1e-5f);
      last = now;
    }
    EXPECT_NEAR(landedAt, row.seconds, 0.1f);
    EXPECT_NEAR(fastestAt, row.seconds / 2, 0.05f) << "fastest half-way";
    EXPECT_EQ(last, landing->transform()->position()) << "the descent ends on the landing point";
    // The agent, on again, stands it on the walkable mesh just above.
    EXPECT_NEAR(a->transform()->position().y, 0, 0.15f);
    engine::Destroy(a->gameObject());
    w.StepFrames(1);
  }

  // The curve the descent follows, and the way back up.
  AirborneLogic* a = Drop(pi / 4);
  EXPECT_NEAR(a->evaluate(0), 0, 1e-6f);
  EXPECT_NEAR(a->evaluate(pi / 2), 0.5f, 1e-6f);
  EXPECT_NEAR(a->evaluate(pi), 1, 1e-6f);
  w.StepSeconds(0.5f);
  a->swap();
  EXPECT_EQ(a->target.get(), landing->transform()) << "not on the landing point yet";
  // Together with the half second before it this makes 4.5 seconds, past the end of the 4-second
  // descent.
  w.StepSeconds(4);
  // The agent can leave the soldier a little off the point, so the point is moved to the soldier.
  // swap() then takes it as arrived, exchanges the two ends and starts the angle again from 0.
  landing->transform()->SetPosition(a->transform()->position());  // where the agent stood it
  a->swap();
  EXPECT_EQ(a->target.get(), drop->transform());
  EXPECT_EQ(a->current.get(), landing->transform());
  EXPECT_EQ(a->sinTime, 0);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(AirborneTest, TheLandingDropsTheParachuteAndHandsTheSoldierBack) {
  AirborneLogic* a = Drop(engine::Mathf::PI / 4);
  auto* anim = a->GetComponent<engine::Animator>();
  auto* agent = a->GetComponent<engine::NavMeshAgent>();
  auto* stats = a->GetComponent<game::CharacterStats>();
  auto* ai = a->GetComponent<game::EnemyAI>();
  GameObject* chute = a->Parachute.get();
  ASSERT_NE(chute, nullptr);
  // The reference turns false once the parachute is destroyed, which a raw pointer could not show;
  // the last row below relies on it.
  engine::Ref<GameObject> parachute = chute;
  auto* canopy = chute->transform()->GetChild(0)->GetComponent<engine::Animator>();
  auto* cloth = chute->transform()->GetChild(0)->GetChild(0)->GetComponent<engine::Animator>();
  w.StepFrames(1);
  EXPECT_TRUE(anim->GetBool("Airborne"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Parachuting_Idle"));
  EXPECT_FALSE(agent->enabled());
  EXPECT_EQ(ai->aiStates, AIstates::Airborne);

  // Arrival and landing are two separate frames, so the loop stops on the first flag to inspect
  // the state between them. The frame cap keeps a descent that never arrives from looping forever.
  for (int frame = 0; frame < 300 && !a->sortOfReachTheTarget; ++frame) w.StepFrames(1);
  ASSERT_TRUE(a->sortOfReachTheTarget);
  EXPECT_FALSE(a->ReachTarget) << "the landing comes on the next frame";
  EXPECT_FALSE(agent->enabled());
  w.StepFrames(1);
  const float landed = engine::Time::time;
  EXPECT_TRUE(a->ReachTarget);
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(anim->GetBool("AirborneOnGround"));
  EXPECT_EQ(chute->transform()->parent(), nullptr) << "the parachute stays where it came down";
  EXPECT_TRUE(canopy->enabled());
  EXPECT_TRUE(cloth->GetCurrentAnimatorStateInfo(0).IsName("Dropping"));
  EXPECT_FALSE(a->RunUpdate);

  // Each row: seconds after the landing, then what holds.
  struct Row {
    float at;
    bool colliders, airborne, parachute;
  };
  // The rows sit just either side of three events: the colliders come on at about 0.5 seconds, the
  // airborne flag clears at about 1, and the parachute goes at about 8.
  const Row rows[] = {
      {0.45f, false, true, true}, {0.55f, true, true, true},  {0.95f, true, true, true},
      {1.05f, true, false, true}, {7.95f, true, false, true}, {8.05f, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at);
    // Row times count from the landing, so only the remainder is stepped: from 0.45 to 0.55 that
    // is about 0.1 seconds.
    w.StepSeconds(landed + row.at - engine::Time::time);
    EXPECT_EQ(BodyCollidersOn(a), row.colliders);
    EXPECT_EQ(stats->airborne, row.airborne);
    EXPECT_EQ(static_cast<bool>(parachute), row.parachute);
  }
  // The landing clip's end gave the soldier back to its brain.
  EXPECT_FALSE(a->enabled());
  EXPECT_EQ(ai->aiStates, AIstates::chase);
  EXPECT_LT(engine::Distance(a->transform()->position(), landing->transform()->position()), 0.3f);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(AirborneTest, AParatrooperKeepsFallingWhileTheFieldIsFrozen) {
  GameObject* foot = engine::Instantiate(Prefab("soldiers/EnemySoldier"), {3, 0, 0}, engine::Quaternion{1, 0, 0, 0});
  AirborneLogic* a = Drop(engine::Mathf::PI / 4);
  w.StepSeconds(1);
  registry->FreezeEnemies();
  const float frozenY = a->transform()->position().y;
  w.StepSeconds(1);
  EXPECT_EQ(foot->GetComponent<engine::Animator>()->speed, 0) << "the foot soldier is frozen";
  // Two seconds into a four-second descent the soldier is half-way, at a height of 10, having been
  // at about 17 when the freeze came. That fall of about 7 clears the margin of 5, which a halted
  // soldier would not.
  EXPECT_LT(a->transform()->position().y, frozenY - 5);
  EXPECT_EQ(a->GetComponent<engine::Animator>()->speed, 1);
  // This brings the total to 4.2 seconds, just past the normal landing time, so the freeze has not
  // delayed it either.
  w.StepSeconds(2.2f);
  EXPECT_TRUE(a->ReachTarget);
}

}  // namespace
