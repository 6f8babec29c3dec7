// The head-shot counter on the shipped level scene "1" (level 5): a head shot shows the display,
// whose number races 1..35 one frame a number with its bullet holes at 10, 20 and 30, and the
// display hides itself 0.5 s after the count ends. Later head shots reset it through the sound
// service.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/story/TextIncrementer.h"
#include "game/weapons/WeaponEffects.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Follows the head-shot display from the hit that shows it to the delayed hide that ends it. A
// shot is simulated by passing the collider found under this bone path to the weapon effects,
// after which the display appears and its counter runs. The count is tied to frames and the hide
// to seconds, so tests step single frames for the numbers and spans of time for the hide. Shots
// fired during a count, just after one, or after the HUD was frozen show which state a reset
// touches and which it leaves alone.
constexpr const char* kHead = "Rig/Armature/Hips/Spine/Chest/UpperChest/Neck/Head";

class HeadShotCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    w.world().LoadSceneNow("1");
    w.StepSeconds(1);
    ASSERT_TRUE(SoundEffectsHelper::Instance);
    banner = SoundEffectsHelper::Instance->HeadShootObj;
    ASSERT_TRUE(banner);
    ASSERT_FALSE(banner->activeSelf()) << "hidden until the first head shot";
    engine::Transform* counterObj = banner->transform()->Find("Counter");
    ASSERT_NE(counterObj, nullptr);
    counter = counterObj->GetComponent<TextIncrementer>();
    label = counterObj->GetComponent<engine::Text>();
    ASSERT_TRUE(counter && label);
    ASSERT_EQ(counter->BulletHolesObjs.size(), 3u);
  }

  void HeadShot(const char* soldier) {
    GameObject* enemy = GameObject::Find("Level_5")->transform()->Find(std::string("Enemies/") + soldier)->gameObject();
    auto* head = enemy->transform()->Find(kHead)->gameObject()->GetComponent<engine::Collider>();
    // The hit must be accepted for the display to react. An ASSERT in a helper ends only the
    // helper, so the calling test goes on to its own checks.
    ASSERT_TRUE(WeaponEffects::Instance->ImpactEffects(head, head->transform()->position(), false, false, {0, 0, -1}));
  }

  // Gives one character per hole in list order, 'o' for shown and '-' for hidden, so "oo-" means
  // the first two are visible.
  std::string Holes() const {
    std::string s;
    for (const auto& hole : counter->BulletHolesObjs) s += hole->activeSelf() ? 'o' : '-';
    return s;
  }

  // Steps one frame; returns what the counter shows then.
  std::string Frame() {
    w.StepFrames(1);
    return label->text;
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::Ref<GameObject> banner;
  engine::Ref<TextIncrementer> counter;
  engine::Ref<engine::Text> label;
};

TEST_F(HeadShotCounter, AHeadShotRacesTheNumberOneFrameEachWithItsHolesThenHidesTheDisplay) {
  HeadShot("Enemy 2");
  EXPECT_TRUE(banner->activeSelf());
  struct Seen {
    int frame;
    const char* text;
    const char* holes;
  };
  // The marks sit on both sides of each threshold, such as 9 and 10, to catch a hole that appears
  // a frame early or late. They must stay in rising frame order, because the loop below moves
  // through them once.
  const Seen marks[] = {{1, "1", "---"},   {9, "9", "---"},   {10, "10", "o--"}, {19, "19", "o--"},
                        {20, "20", "oo-"}, {29, "29", "oo-"}, {30, "30", "ooo"}, {35, "35", "ooo"}};
  size_t next = 0;
  for (int frame = 1; frame <= 35; ++frame) {
    const std::string shown = Frame();
    EXPECT_EQ(shown, std::to_string(frame)) << "frame " << frame;
    if (next < std::size(marks) && marks[next].frame == frame) {
      EXPECT_EQ(Holes(), marks[next].holes) << "frame " << frame;
      ++next;
    }
  }
  EXPECT_EQ(TextIncrementer::Instance.get(), counter.get());
  // This is frame 36: the counter needs one more frame after its last number to notice the end and
  // clear RunLoop.
  EXPECT_EQ(Frame(), "35") << "the count ends one frame after 35 without changing the text";
  EXPECT_FALSE(counter->RunLoop);
  EXPECT_EQ(Frame(), "35") << "and stays ended";
  // The two steps, 0.45 s and then 0.1 s, bracket the half-second delay: still shown before it,
  // hidden after it.
  w.StepSeconds(0.45f);
  EXPECT_TRUE(banner->activeSelf()) << "the display stays up for half a second";
  w.StepSeconds(0.1f);
  EXPECT_FALSE(banner->activeSelf()) << "then hides itself";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(HeadShotCounter, AHeadShotDuringACountNeitherRestartsNorLengthensIt) {
  HeadShot("Enemy 2");
  for (int frame = 1; frame <= 25; ++frame) Frame();
  ASSERT_EQ(label->text, "25");
  ASSERT_EQ(Holes(), "oo-");
  HeadShot("Enemy 3");
  // Read without stepping a frame, so the reset takes effect within the shot itself.
  EXPECT_EQ(Holes(), "---") << "the reset hides the holes";
  EXPECT_EQ(Frame(), "26") << "the count goes on from where it was";
  // At 26 both the 10 and the 20 hole return, so a hole depends on the number having passed its
  // mark, not on landing exactly on it.
  EXPECT_EQ(Holes(), "oo-") << "the holes below the number come back within a frame";
  for (int frame = 27; frame <= 35; ++frame) EXPECT_EQ(Frame(), std::to_string(frame));
  EXPECT_EQ(Frame(), "35");
  w.StepSeconds(0.55f);
  EXPECT_FALSE(banner->activeSelf()) << "hidden 0.5 s after the one count's end";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(HeadShotCounter, AHeadShotJustAfterACountStartsANewOneThatTheFirstHideCutsShort) {
  HeadShot("Enemy 2");
  // 36 frames cover the 35 numbers and the frame that ends the count, which is also when the delay
  // to the first hide begins.
  for (int frame = 1; frame <= 36; ++frame) Frame();
  ASSERT_FALSE(counter->RunLoop);
  w.StepSeconds(0.2f);
  HeadShot("Enemy 3");
  EXPECT_EQ(Holes(), "---");
  EXPECT_EQ(Frame(), "1") << "a new count starts at 1";
  // Together with the earlier 0.2 s and one frame this passes 0.55 s since the first count ended,
  // so its hide is due although the new count is still running.
  w.StepSeconds(0.35f);
  EXPECT_FALSE(banner->activeSelf()) << "the first count's hide still comes 0.5 s after its end";
  const std::string cut = label->text;
  EXPECT_NE(cut, "35") << "the new count was cut short";
  w.StepFrames(5);
  // The text must stay frozen while hidden, so the interrupted count does not go on unseen.
  EXPECT_EQ(label->text, cut) << "a hidden display does not count";

  // The next head shot shows the display again and counts from 1.
  HeadShot("Enemy 4");
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(Frame(), "1");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(HeadShotCounter, FreezingTheHudForACinematicLeavesTheCounterToTheNextHeadShot) {
  HeadShot("Enemy 2");
  // Stops the count at 5, so that after the freeze a resumed count would show 6 and a new one
  // shows 1.
  for (int frame = 1; frame <= 5; ++frame) Frame();
  TempGameManager::Instance->DisableCanvases();
  w.StepSeconds(1);
  HeadShot("Enemy 3");
  // Checks the ancestors too: the display could be switched on itself and still be invisible under
  // a parent hidden by the freeze.
  ASSERT_TRUE(banner->activeInHierarchy());
  EXPECT_TRUE(counter->gameObject()->activeInHierarchy()) << "the freeze hides the display's timeline, not its counter";
  EXPECT_EQ(Frame(), "1");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game
