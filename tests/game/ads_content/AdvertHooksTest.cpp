// The level-end advert hooks on the shipped soldier level, the loading-advert overlay's frame count
// and the reward popup.
#include <gtest/gtest.h>

#include "engine/ads/Mediation.h"
#include "engine/packages/tween/TweenAnimation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ads_content/LoadingAdDeactive.h"
#include "game/ads_content/RewardedPoints.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "support/Briefing.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::AdFormat;
using engine::Mediation;
using testing_support::Obj;

// Looks only at what is on screen at the moment of the call, so the answer depends on how far the
// world has been stepped.
bool Showing(AdFormat format) {
  for (const engine::ShownAdvert& ad : Mediation::Shown())
    if (ad.format == format) return true;
  return false;
}

// The end screens of soldier level 5 ask the scene's advert manager for the interstitial and the
// medium rectangle: game over after its overlay, and a level-complete panel closed again at once
// asks for nothing.
TEST(AdvertHooks, TheEndScreensOfTheShippedLevelShowTheInterstitialAndTheMediumRectangle) {
  // The first flag picks the panel and its overlay, the second closes the panel again 0.1 s after
  // opening, and the last is the expectation for the overlay and both adverts alike.
  struct Case {
    const char* label;
    bool complete;
    bool closedAtOnce;
    bool adverts;
  };
  for (Case c : {Case{"GameOver", false, false, true}, Case{"Complete", true, false, true},
                 Case{"CompleteClosedAtOnce", true, true, false}}) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    // Filled before the scene loads, so that the manager's first requests already find an advert
    // of each format.
    for (int k = 0; k < engine::kAdFormatCount; ++k) Mediation::SetFill(static_cast<AdFormat>(k), true);
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    w.world().LoadSceneNow("1");
    testing_support::PlayThroughBriefing(w);
    w.StepSeconds(6);  // every first load is in
    auto* end = game::GameOverAndCompleteHandler::Instance.get();
    ASSERT_NE(end, nullptr);
    engine::GameObject* panel = c.complete ? end->GameComplete.get() : end->GameOver.get();
    engine::GameObject* overlay = c.complete ? end->LoadingAd.get() : end->LoadingAdOver.get();
    ASSERT_TRUE(panel && overlay);
    // Shown as the end screen shows it: with the canvases above it.
    for (engine::Transform* t = panel->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
    if (c.closedAtOnce) {
      w.StepSeconds(0.1f);
      panel->SetActive(false);
    }
    // The checks fall 0.3 s, 0.85 s and 1.45 s after the panel opens: overlay up, adverts shown,
    // overlay gone. A panel closed at once is checked 0.1 s later each time.
    w.StepSeconds(0.3f);
    EXPECT_EQ(overlay->activeSelf(), c.adverts) << "the loading-advert overlay";
    w.StepSeconds(0.55f);
    EXPECT_EQ(Showing(AdFormat::Interstitial), c.adverts);
    EXPECT_EQ(Showing(AdFormat::MRec), c.adverts);
    EXPECT_EQ(engine::Time::timeScale, 1);
    w.StepSeconds(0.6f);
    EXPECT_FALSE(overlay->activeSelf()) << "hidden once the adverts are asked for";
  }
}

// The overlay counts frames and not seconds: 47 frames last about 0.78 s at 60 a second and 2.35 s
// at 20, and both rates must hide it on the same frame.
TEST(LoadingAdDeactiveTest, HidesItsOverlayInIts47thActiveFrameAndASecondShowingAtOnce) {
  for (float dt : {1.0f / 60, 1.0f / 20}) {
    SCOPED_TRACE(dt);
    testing_support::TestWorld w(dt);
    w.world().CreateScene("Level");
    engine::GameObject* overlay = Obj("LoadingAd").With<game::LoadingAdDeactive>().Build();
    w.StepFrames(46);
    EXPECT_TRUE(overlay->activeSelf());
    w.StepFrames(1);
    EXPECT_FALSE(overlay->activeSelf());
    // The counter has already run out, so a single active frame is enough to hide the overlay this
    // time.
    overlay->SetActive(true);
    w.StepFrames(1);
    EXPECT_FALSE(overlay->activeSelf()) << "the count is not set again";
  }
}

TEST(RewardedPointsTest, EachShowingPlaysThePopupsTweenAndHidesIt1Point2SecondsLater) {
  testing_support::TestWorld w;
  w.world().CreateScene("Menu");
  // Built inactive and with a tween that does not play by itself, so a playing tween later on can
  // only come from the popup being shown.
  engine::GameObject* popup =
      Obj("RewardPopup").Inactive().With<game::RewardedPoints>().Children({Obj("Box").With<engine::TweenAnimation>(
          [](engine::TweenAnimation& t) {
            t.autoPlay = false;
            t.duration = 0.5f;
          })}).Build();
  auto* tween = popup->transform()->GetChild(0)->gameObject()->GetComponent<engine::TweenAnimation>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    // The tween lasts 0.5 s and has ended by the second showing; it is put back to its start
    // before each one.
    tween->Rewind();
    popup->SetActive(true);
    EXPECT_TRUE(tween->isPlaying());
    // The two steps end at 1.15 s and 1.25 s, on either side of the 1.2 s limit.
    w.StepSeconds(1.15f);
    EXPECT_TRUE(popup->activeSelf());
    w.StepSeconds(0.1f);
    EXPECT_FALSE(popup->activeSelf());
  }
  // Game time: paused, the popup stays.
  popup->SetActive(true);
  w.SetTimeScale(0);
  // Two seconds would be well past the 1.2 s limit if the popup counted real time.
  w.StepSeconds(2);
  EXPECT_TRUE(popup->activeSelf());
}

}  // namespace
