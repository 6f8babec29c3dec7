// The walker's contacts on real physics: riding moving platforms and elevators without slipping,
// steep contacts that carry nobody, leaving a collider, and the landing sound and footstep surface
// taken from the ground's tag.
#include "engine/physics/Rigidbody.h"
#include "game/player/MovingElevator.h"
#include "game/player/MovingPlatform.h"
#include "walker_world.h"

namespace game {
namespace {

class WalkerContactsTest : public WalkerTest {
 protected:
  // A kinematic deck 4 m square and half a metre thick, centred at `at`, moved by `Mover`.
  template <class Mover>
  Mover* Deck(Vector3 at) {
    GameObject* deck = Block("Deck", at, {4, 0.5f, 4});
    deck->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return deck->AddComponent<Mover>();
  }
};

TEST_F(WalkerContactsTest, ARideKeepsThePlayerInPlaceOnTheDeckAndStepsOffFree) {
  struct Case {
    const char* name;
    bool elevator;
  };
  for (Case c : {Case{"platform", false}, Case{"elevator", true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build({0, 4, 0});
    GameObject* deck = nullptr;
    if (c.elevator) {
      MovingElevator* lift = Deck<MovingElevator>({0, 2, 0});
      lift->height = 2;
      lift->speed = 1;
      lift->pauseTime = 0.5f;
      deck = lift->gameObject();
    } else {
      MovingPlatform* platform = Deck<MovingPlatform>({0, 2, 0});
      platform->travel = {6, 0, 0};
      platform->speed = 2;
      platform->pauseTime = 0.5f;
      deck = platform->gameObject();
    }
    ASSERT_TRUE(RunUntil([&] { return walker_->playerParented; }, 2));
    EXPECT_TRUE(walker_->parentState);
    EXPECT_EQ(body_->transform()->parent(), deck->transform());
    EXPECT_EQ(look_->transform()->parent(), deck->transform());
    Run(0.5f);
    const Vector3 offset = Pos() - deck->transform()->position();
    const Vector3 deckStart = deck->transform()->position();
    // Out, a rest, back and another rest.
    float drift = 0, travelled = 0;
    for (int i = 0; i < 6 * 60; ++i) {
      w_->StepFrames(1);
      drift = std::max(drift, engine::Magnitude(Pos() - deck->transform()->position() - offset));
      travelled = std::max(travelled, engine::Magnitude(deck->transform()->position() - deckStart));
    }
    EXPECT_LT(drift, 0.02f);
    EXPECT_GT(travelled, 1.0f);
    EXPECT_TRUE(walker_->playerParented);

    // Off the deck: back under no parent, the camera object too.
    input_->sprintHold = false;
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return !walker_->playerParented; }, 3));
    EXPECT_EQ(body_->transform()->parent(), nullptr);
    EXPECT_EQ(look_->transform()->parent(), nullptr);
    EXPECT_EQ(look_->transform()->localScale(), Vector3(1, 1, 1));
  }
}

TEST_F(WalkerContactsTest, OnlyAContactFlatterThanSeventyDegreesBoardsTheDeck) {
  struct Case {
    float tilt;
    bool boards;
  };
  for (Case c : {Case{60, true}, Case{75, false}}) {
    SCOPED_TRACE(c.tilt);
    Fresh();
    Build({0, 4, 0});
    // Long enough to reach into the floor, so the body slides down onto the floor, not an edge.
    MovingPlatform* still = Deck<MovingPlatform>({0, 1.5f, 0});
    still->speed = 0;
    GameObject* deck = still->gameObject();
    deck->transform()->SetEulerAngles({c.tilt, 0, 0});
    EXPECT_EQ(RunUntil([&] { return walker_->playerParented; }, 2), c.boards);
  }
}

TEST_F(WalkerContactsTest, LeavingAColliderClearsTheWaterAndSteepFlags) {
  Build();
  Run(1);
  walker_->inWater = true;
  walker_->capsuleTooSteep = true;
  walker_->lowpos = -5;
  In().SetButton("Jump", true);
  ASSERT_TRUE(RunUntil([&] { return !walker_->inWater; }, 1));
  EXPECT_FALSE(walker_->capsuleTooSteep);
  EXPECT_GT(walker_->lowpos, 0.9f);  // the body's height as it left the floor
  EXPECT_FALSE(walker_->playerParented);
}

TEST_F(WalkerContactsTest, TheLandingSoundAndFootstepSurfaceComeFromTheGroundsTag) {
  struct Case {
    const char* tag;
    const char* plays;  // "land" is the walker's own clip from before
  };
  const Case cases[] = {{"Metal", "metal"}, {"Stone", "stone"}, {"Glass", "dirt"}, {"Wood", "land"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Fresh();
    Build({0, 1.5f, 0});
    footsteps_->metalLand = Clip("metal");
    footsteps_->stoneLand = Clip("stone");
    footsteps_->dirtLand = Clip("dirt");
    footsteps_->woodLand = nullptr;  // no wood clip: wood keeps the last one
    walker_->landfx = Clip("land");
    Block("Deck", {0, 0.25f, 0}, {6, 0.5f, 6}, c.tag);
    Run(1);
    EXPECT_EQ(walker_->landfx->GetName(), c.plays);
    EXPECT_EQ(footsteps_->materialType, c.tag);
    EXPECT_FALSE(footsteps_->onTerrain);

    In().SetButton("Jump", true);
    ASSERT_TRUE(RunUntil([&] { return walker_->jumping; }, 1));
    ASSERT_TRUE(RunUntil([&] { return !walker_->jumping; }, 2));
    EXPECT_EQ(Plays(c.plays), 1);
  }
}

}  // namespace
}  // namespace game
