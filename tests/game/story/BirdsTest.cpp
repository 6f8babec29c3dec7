// Birds of the temperate levels: the flock sits on its perches, flies up when the player walks
// into its volume, flies on while the player is near and is gone for good from 70 m; a swap
// volume trades flocks; bushes fall under the tank only.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/flock/Flock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/FPSPlayer.h"
#include "game/story/BushesDestroy.h"
#include "game/story/DeactiveBirds.h"
#include "game/story/MoveBirds.h"
#include "game/story/ScareBirds.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::flock::FlockChild;
using engine::flock::FlockController;
using engine::flock::LandingSpot;
using testing_support::Obj;

// Runs the tests on the real first level, with its flock, scare volume and player. The tests act
// by moving the player or the flock and then stepping frames, so the level's own objects do the
// work.
class LevelOneBirds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The prefs are written before the scene loads, so that whatever reads them at start-up finds
    // the soldier mode and level 1.
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 1);
    w.world().LoadSceneNow("1");
    w.StepFrames(3);
    birds = GameObject::Find("Flock");
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use these
    // pointers without checking them again.
    ASSERT_NE(birds, nullptr);
    flock = birds->GetComponent<FlockController>();
    volume = GameObject::Find("Scare Birds");
    ASSERT_NE(volume, nullptr);
    player = game::FPSPlayer::Instance.get();
    ASSERT_NE(player, nullptr);
  }
  // Counts the birds that are not flying. Empty slots in the list are skipped, so a flock that has
  // lost birds can still be counted.
  int Sitting() const {
    int n = 0;
    for (const auto& b : flock->birds())
      if (b && !b->GetComponent<FlockChild>()->flying()) ++n;
    return n;
  }
  // Puts the player (the rigid body it rides on) at `at`.
  void MovePlayer(const Vector3& at) {
    // Climbs from the player's own transform to the nearest ancestor with a rigid body, or to the
    // root if there is none. Moving the child alone would leave the body behind.
    engine::Transform* body = player->transform();
    while (body->parent() && !body->gameObject()->GetComponent<engine::Rigidbody>()) body = body->parent();
    body->SetPosition(at);
  }

  // The sparrows' clip on the sound service; its source.
  engine::AudioSource* SparrowSource() {
    // Replaces the scare clip with one of known name, since the play counts are looked up by
    // "Sparrows". Call it before the player enters the volume, or the scare would play the level's
    // own clip.
    game::SoundEffectsHelper* sounds = game::SoundEffectsHelper::Instance.get();
    sounds->ScareSparrowSound = &sparrowClip;
    return sounds->GetComponentInChildren<engine::AudioSource>();
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::AudioClip sparrowClip{"Sparrows", 1.0f};
  GameObject* birds = nullptr;
  FlockController* flock = nullptr;
  GameObject* volume = nullptr;
  game::FPSPlayer* player = nullptr;
};

// The dispatcher keeps its own references to the flock, its mover, its birds and their landings.
// They must match what the level contains, because the dispatcher ticks these objects from there.
TEST_F(LevelOneBirds, TheFlockSitsOnItsPerchesAndTheDispatcherTicksItsMover) {
  auto* dispatcher = game::CodeOptimizationManager::Instance.get();
  ASSERT_NE(dispatcher, nullptr);
  EXPECT_EQ(dispatcher->flockDriver.get(), flock);
  EXPECT_EQ(dispatcher->moveBirds.get(), birds->GetComponent<game::MoveBirds>());
  ASSERT_EQ(flock->birds().size(), 4u);
  EXPECT_EQ(dispatcher->flockBirds.size(), 4u);
  EXPECT_EQ(dispatcher->flockLandings.size(), 4u);
  EXPECT_EQ(Sitting(), 4);
  // The controller moves ahead by itself while the birds sit, so its distance and the count of
  // sitting birds are checked separately.
  const Vector3 before = birds->transform()->position();
  w.StepSeconds(1);
  EXPECT_NEAR(engine::Distance(birds->transform()->position(), before), 2.0f, 0.1f) << "2 m/s along its forward";
  EXPECT_EQ(Sitting(), 4) << "sitting birds stay on their perches";
}

TEST_F(LevelOneBirds, ThePlayerWalkingInScaresTheFlockUpOnceWithinASecond) {
  engine::AudioSource* sparrows = SparrowSource();
  game::TempGameManager::Instance->MainCanvas->GetComponent<engine::CanvasGroup>()->SetAlpha(0);  // a cinematic
  // The player is placed right in the volume's centre; the frames that follow let physics report
  // the entry.
  MovePlayer(volume->transform()->position());
  w.StepFrames(3);
  EXPECT_FALSE(volume->activeSelf()) << "the volume works once";
  EXPECT_EQ(sparrows->PlayCount("Sparrows"), 0) << "silent while the HUD is hidden";
  // A hidden HUD silences the scare's cry but does not stop the birds' own sounds from being
  // enabled.
  for (const auto& b : flock->birds()) EXPECT_TRUE(b->GetComponent<engine::flock::FlockChildSound>()->SoundEnable);
  w.StepSeconds(1.05f);  // a second environment in a soldier level: take-offs within 1 s
  EXPECT_EQ(Sitting(), 0);
  // A bird's position is compared one second apart, so a bird that is marked as flying but hangs
  // in place would fail.
  const Vector3 at = flock->birds().front()->transform()->position();
  w.StepSeconds(1);
  EXPECT_GT(engine::Distance(flock->birds().front()->transform()->position(), at), 0.5f) << "they fly";
  w.StepSeconds(2);
  EXPECT_EQ(Sitting(), 0) << "scared birds do not settle again";
}

TEST_F(LevelOneBirds, WithTheHudShowingTheScareCriesOnce) {
  engine::AudioSource* sparrows = SparrowSource();
  game::TempGameManager::Instance->MainCanvas->GetComponent<engine::CanvasGroup>()->SetAlpha(1);
  MovePlayer(volume->transform()->position());
  w.StepFrames(3);
  EXPECT_EQ(sparrows->PlayCount("Sparrows"), 1);
  // Steps out ten units and back in, which would be a new entry if the volume were still active.
  // The count of 1 therefore has to hold.
  MovePlayer(volume->transform()->position() + Vector3{0, 0, -10});
  w.StepFrames(3);
  MovePlayer(volume->transform()->position());
  w.StepFrames(3);
  EXPECT_EQ(sparrows->PlayCount("Sparrows"), 1) << "the hidden volume does not scare again";
}

TEST_F(LevelOneBirds, EnabledBirdsSoundUntilTheHudHidesAfterTheBriefing) {
  engine::AudioClip chirp{"Chirp", 0.2f};
  auto* bird = flock->birds().front()->GetComponent<engine::flock::FlockChildSound>();
  bird->idleSound = &chirp;
  // A short interval leaves room for several chirps in each two-second step, so a count of zero
  // means silence and not bad timing.
  bird->soundInterval = 0.2f;
  auto* source = bird->GetComponent<engine::AudioSource>();
  w.StepSeconds(2);
  EXPECT_EQ(source->PlayCount("Chirp"), 0) << "quiet until the flock's sounds are enabled";
  flock->EnableSoundOfChilds();
  w.StepSeconds(2);
  // The count so far becomes the baseline: it has to stay the same while the HUD is hidden and
  // grow again afterwards.
  const int chirps = source->PlayCount("Chirp");
  EXPECT_GT(chirps, 0);

  // The HUD is hidden with the cutscene marked as over, so the silence checked here is the one
  // that follows the briefing.
  game::TempGameManager::CutsceneOver = true;
  auto* hud = game::TempGameManager::Instance->MainCanvas->GetComponent<engine::CanvasGroup>();
  hud->SetAlpha(0);
  w.StepSeconds(2);
  EXPECT_EQ(source->PlayCount("Chirp"), chirps) << "quiet while the HUD is hidden";
  hud->SetAlpha(1);
  w.StepSeconds(2);
  EXPECT_GT(source->PlayCount("Chirp"), chirps);
}

TEST_F(LevelOneBirds, FromSeventyMetresTheFlockIsGoneAndNothingOfItIsTicked) {
  struct Row {
    float distance;
    bool kept;
  };
  // The two rows bracket the limit, which is inclusive: 69.9 keeps the flock and exactly 70
  // removes it. They work on the same flock, so the row that removes it has to come last.
  for (const Row row : {Row{69.9f, true}, Row{70.0f, false}}) {
    SCOPED_TRACE(row.distance);
    const Vector3 p = player->transform()->position();
    birds->transform()->SetPosition(p + Vector3{row.distance, 0, 0});
    // Flying upwards hardly changes the distance: a climb of 0.05 at 69.9 gives about 69.90002.
    // Flying along x would add its full length and could carry the first row towards the limit.
    birds->transform()->SetForward({0, 1, 0});  // fly straight up, so the distance holds
    w.StepFrames(1);
    auto* dispatcher = game::CodeOptimizationManager::Instance.get();
    // Not just the birds have to go: the dispatcher's own references must be emptied as well, or
    // it would go on ticking a flock that is gone.
    EXPECT_EQ(static_cast<bool>(dispatcher->flockDriver), row.kept);
    EXPECT_EQ(flock->birds().empty(), !row.kept);
    EXPECT_EQ(dispatcher->flockBirds.empty(), !row.kept);
    EXPECT_EQ(flock->childAmount == 0, !row.kept);
  }
  // At 2 m/s a mover still being ticked would lift the object about two units in the next second,
  // so an unchanged position proves that it has stopped.
  const Vector3 at = birds->transform()->position();
  w.StepSeconds(1);
  EXPECT_EQ(birds->transform()->position(), at) << "the mover is not ticked any more";
}

// One volume's table each, on small rigs.
class BirdVolumes : public ::testing::Test {
 protected:
  // The sound service is wired by hand and made the static Instance, so a rustle can be counted on
  // a known source.
  void SetUp() override {
    w.world().CreateScene("level");
    GameObject* sounds = Obj("Sound Effects").With<engine::AudioSource>().With<game::SoundEffectsHelper>().Build();
    helper = sounds->GetComponent<game::SoundEffectsHelper>();
    helper->audioSource = sounds->GetComponent<engine::AudioSource>();
    helper->BushesSound = &bushes;
    game::SoundEffectsHelper::Instance = helper;
  }
  // Builds something that can enter a volume and returns its collider, which the tests pass
  // straight to OnTriggerEnter without any physics. Layer and player component are set separately,
  // because volumes may judge by either.
  engine::Collider* Walker(const char* name, int layer, bool isPlayer) {
    Obj o(name);
    o.Layer(layer).With<engine::BoxCollider>();
    if (isPlayer) o.With<game::FPSPlayer>();
    return o.Build()->GetComponent<engine::Collider>();
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  game::SoundEffectsHelper* helper = nullptr;
  engine::AudioClip bushes{"Bushes", 0.5f};
};

TEST_F(BirdVolumes, BushesFallWithARustleOnlyUnderTheTankLayer) {
  GameObject* bush = Obj("Bush").Children({Obj("Leaves").With<engine::Animator>()}).With<game::BushesDestroy>().Build();
  auto* fall = bush->GetComponentInChildren<engine::Animator>(true);
  // The animator starts disabled, so finding it enabled means that the bush has been made to fall.
  fall->SetEnabled(false);
  auto* source = helper->audioSource.get();
  // Neither a soldier on layer 9 nor the player on layer 11 may fell the bush. They go first,
  // while the animator is still untouched.
  for (auto [name, layer, player] : {std::tuple{"soldier", 9, false}, std::tuple{"player", 11, true}}) {
    SCOPED_TRACE(name);
    bush->GetComponent<game::BushesDestroy>()->OnTriggerEnter(Walker(name, layer, player));
    EXPECT_FALSE(fall->enabled());
    EXPECT_EQ(source->PlayCount("Bushes"), 0);
  }
  for (int entry = 1; entry <= 2; ++entry) {
    bush->GetComponent<game::BushesDestroy>()->OnTriggerEnter(Walker("tank", 16, false));
    EXPECT_TRUE(fall->enabled());
    EXPECT_EQ(source->PlayCount("Bushes"), entry) << "every tank entry rustles again";
    // Disabled again so that the second entry has to start the fall anew; otherwise the check
    // would pass on what the first one left.
    fall->SetEnabled(false);
  }
}

// One volume type with two modes: without swapOnEntry it trades the flocks on its first frame,
// with it the volume waits for the player.
TEST_F(BirdVolumes, ASwapVolumeTradesFlocksOnItsFirstFrameOrOnEachPlayerEntry) {
  for (bool onEntry : {false, true}) {
    SCOPED_TRACE(onEntry ? "on entry" : "on the first frame");
    auto* oldFlock = Obj("Old").With<FlockController>().Build()->GetComponent<FlockController>();
    auto* newFlock = Obj("New").Inactive().With<FlockController>().Build()->GetComponent<FlockController>();
    GameObject* more = Obj("More").Inactive().Build();
    auto* swap = Obj("Swap").With<game::DeactiveBirds>([&](game::DeactiveBirds& d) {
                   d.flockController = oldFlock;
                   d.replacementFlock = newFlock;
                   d.swapOnEntry = onEntry;
                   d.OtherBirdsController = more;
                 }).Build()->GetComponent<game::DeactiveBirds>();
    w.StepFrames(1);
    EXPECT_EQ(oldFlock->gameObject()->activeSelf(), onEntry);
    EXPECT_EQ(newFlock->gameObject()->activeSelf(), !onEntry);
    // The further birds stay hidden in both modes at this point. They come out with a player's
    // entry, not with the swap on the first frame.
    EXPECT_FALSE(more->activeSelf());
    if (!onEntry) continue;
    // The soldier has to come before the player. After the player's swap the old flock is already
    // off, and a wrong reaction to the soldier would go unnoticed.
    swap->OnTriggerEnter(Walker("soldier", 9, false));
    EXPECT_TRUE(oldFlock->gameObject()->activeSelf()) << "only the player swaps";
    swap->OnTriggerEnter(Walker("player", 11, true));
    EXPECT_FALSE(oldFlock->gameObject()->activeSelf());
    EXPECT_TRUE(newFlock->gameObject()->activeSelf());
    EXPECT_TRUE(more->activeSelf());
    EXPECT_TRUE(swap->gameObject()->activeSelf()) << "it stays for a later entry";
  }
}

TEST_F(BirdVolumes, AFirstFrameScareWaitsItsTimeAndASoldierScaresNothing) {
  GameObject* flockObj = Obj("Flock").With<FlockController>().Build();
  auto* spots = Obj("Spots").With<engine::flock::LandingSpotController>().Children({Obj("Spot").With<LandingSpot>()})
                    .Build()->GetComponent<engine::flock::LandingSpotController>();
  // The landing spots are given their flock by hand, before the first frame.
  spots->_flock = flockObj->GetComponent<FlockController>();
  auto* scare = Obj("Scare").With<game::ScareBirds>([&](game::ScareBirds& s) {
                  s.landingSpotController = spots;
                  // With this set, the scare starts from the volume's first frame without anyone
                  // entering, and TimeToScare delays it by half a second.
                  s.OnStartScare = true;
                  s.TimeToScare = 0.5f;
                  s.ScareSound = false;
                }).Build()->GetComponent<game::ScareBirds>();
  w.StepFrames(1);
  // The pending call is looked up by its name as a string, so renaming the method means changing
  // it here too.
  EXPECT_TRUE(scare->IsInvoking("ScareAllAfterTime"));
  // landOnStart serves as the sign of a scare: it is true beforehand and the scare turns it false.
  EXPECT_TRUE(spots->landOnStart) << "not yet";
  w.StepSeconds(0.6f);
  EXPECT_FALSE(spots->landOnStart) << "scared";
  // Set back by hand, so that a scare set off by the soldier would show as a new change to false.
  spots->landOnStart = true;
  scare->OnTriggerEnter(Walker("soldier", 9, false));
  EXPECT_TRUE(spots->landOnStart);
  // The volume stays active after both the timed scare and the soldier, unlike the level's volume,
  // which is used up when the player walks in.
  EXPECT_TRUE(scare->gameObject()->activeSelf());
}

}  // namespace
