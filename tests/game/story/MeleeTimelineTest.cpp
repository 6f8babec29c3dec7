// The tap-to-win melee scene on a small rig: which tracks sound at the start, the decision by
// touches, the winning and losing steps that only act on their own outcome, the button's
// flashes, and the two small helpers of these scenes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/TempGameManager.h"
#include "game/story/MeleeCombatTimelineControl.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {

// Counts the HUD freezes instead of running them.
class MeleeCanvasProbe : public TempGameManager {
 public:
  // Each Make adds a new probe, so both counts start from 0 for every scene and an exact 1 can be
  // expected even inside a loop.
  int frozen = 0, restored = 0;
  void DisableCanvases() override { ++frozen; }
  void EnableCanvases() override { ++restored; }
};

namespace {

using engine::Color;
using engine::GameObject;
using testing_support::Obj;

// Red is the flash; the button starts blue and the label white, so a restore that mixed up the two
// colours would show.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

// Builds 34 signal tracks, Track0 to Track33, so a track's number is also its index. That covers
// the highest index the mute checks use.
std::string MeleeTrackJson() {
  std::string j = R"({ "duration": 30, "tracks": [)";
  // The raw string stops right after "Track" so that the number can be added. For i = 1 the piece
  // is a comma followed by { "type": "signal", "name": "Track1" }; only the first has no comma.
  for (int i = 0; i < 34; ++i) j += std::string(i ? "," : "") + R"({ "type": "signal", "name": "Track)" + std::to_string(i) + "\" }";
  return j + "] }";
}

class MeleeTimeline : public ::testing::Test {
 public:
  // A frame lasts 1/8 s, which a float holds exactly, so sums of frames have no rounding error
  // near the timed marks: 3.75 s is exactly 30 frames.
  testing_support::TestWorld w{0.125f};
  MeleeCanvasProbe* hud = nullptr;
  GameObject *root = nullptr, *player = nullptr, *prompt = nullptr, *button = nullptr, *label = nullptr,
             *camera = nullptr, *fade = nullptr, *hidden = nullptr;
  engine::PlayableDirector* director = nullptr;
  MeleeCombatTimelineControl* melee = nullptr;
  // Numbers the timeline files, so each scene loads its own asset and mute flags set in one case
  // can't carry over to the next.
  int n_ = 0;

  // Builds a whole scene and can run several times in one test; the members then point to the
  // newest scene. The preferences are stored first, because the first frame already chooses tracks
  // by them.
  void Make(const std::function<void()>& prefs = {}) {
    if (prefs) prefs();
    hud = Obj("Level").Build()->AddComponent<MeleeCanvasProbe>();
    // Both files have to be written before the Assets::Load calls below that read them.
    w.WriteFile("anim/fade.controller.json", R"({ "layers": [ { "states": [
      { "name": "Clear", "length": 1.5 }, { "name": "FadeToBlackScreen", "length": 2 } ] } ] })");
    w.WriteFile("timelines/melee" + std::to_string(n_) + ".timeline.json", MeleeTrackJson());
    player = Obj("Player").Build();
    hidden = Obj("Objective").Build();
    camera = Obj("MeleeCamera").With<engine::Camera>([](engine::Camera& c) { c.usePhysicalProperties = true; }).Build();
    fade = Obj("Fade").Inactive().With<engine::Animator>([](engine::Animator& a) {
      a.controller = engine::Assets::Load<engine::AnimatorController>("anim/fade");
    }).Build();
    // The root stays switched off until the control has all its fields. The lines below fetch the
    // prompt, button and label by child index, so their order here matters.
    root = Obj("Melee").Inactive().Children({Obj("TapPrompt").Children({
        Obj("TapButton").Inactive().With<engine::Image>([](engine::Image& i) { i.color = kBlue; }),
        Obj("TapText").With<engine::Text>([](engine::Text& t) { t.color = kWhite; })})}).Build();
    prompt = root->transform()->GetChild(0)->gameObject();
    button = prompt->transform()->GetChild(0)->gameObject();
    label = prompt->transform()->GetChild(1)->gameObject();
    director = root->AddComponent<engine::PlayableDirector>();
    // The number goes up only here, after the file was written under the same number above.
    director->playableAsset = engine::Assets::Load<engine::TimelineAsset>("timelines/melee" + std::to_string(n_++));
    melee = root->AddComponent<MeleeCombatTimelineControl>();
    melee->currentTimeline = director;
    // TapButtonObj takes the whole prompt, while ButtonObj is the image inside it that changes
    // colour.
    melee->TapButtonObj = prompt;
    melee->ButtonObj = button;
    melee->TextObj = label;
    melee->Player = player;
    melee->CameraObj = camera;
    melee->FadeToBlackScreen = fade;
    melee->ObjectsYouWantToDisableAtStart_And_EnableAfterTimelineComplete = {hidden};
    // Activating the root and stepping one frame runs the start-up, so every test begins with the
    // timeline already playing.
    root->SetActive(true);
    w.StepFrames(1);
  }

  // Reads only the flags on the tracks. A flag can change without the playing graph being rebuilt,
  // so this doesn't tell what is heard.
  std::set<int> Muted() const {
    std::set<int> out;
    for (int i = 0; i < director->playableAsset->outputTrackCount(); ++i)
      if (director->GetOutputTrack(i)->muted) out.insert(i);
    return out;
  }
  // Static, so the capture-free lambdas handed to Make can call it.
  static void Prefs(int canSpeak, const char* language, int noGerman) {
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", canSpeak);
    engine::PlayerPrefs::SetString("Language", language);
    engine::PlayerPrefs::SetInt("NoGermanSoldier", noGerman);
  }
  static engine::InputSystem& input() { return *engine::Input::Store(); }
};

TEST_F(MeleeTimeline, TheFirstFrameSoundsTheTracksOfTheVoiceAndFaction) {
  struct Case {
    int canSpeak;
    const char* language;
    int noGerman;
    bool track20, track30;
  } cases[] = {
      {1, "English", 0, true, false},   {0, "English", 0, false, false}, {1, "ChineseSimplified", 0, false, false},
      {1, "English", 1, true, true},    {0, "Vietnameze", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " speak " + std::to_string(c.canSpeak) + " noGerman " + std::to_string(c.noGerman));
    Make([&] { Prefs(c.canSpeak, c.language, c.noGerman); });
    // Tracks 18 to 33 start muted, and the case takes out those that should sound. Track 20 needs
    // both speech and English; track 30 depends on the faction alone. With {1, "English", 1} both
    // are removed, leaving 18, 19, 21 to 29 and 31 to 33.
    std::set<int> expected = {18, 19};
    for (int i = 20; i < 34; ++i) expected.insert(i);
    if (c.track20) expected.erase(20);
    if (c.track30) expected.erase(30);
    EXPECT_EQ(Muted(), expected);
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hud->frozen, 1);
    // Track 13 is marked muted at 4 s, but the graph is not rebuilt.
    w.StepSeconds(3.75f);
    EXPECT_FALSE(director->GetOutputTrack(13)->muted);
    // Even counting the frame stepped in Make, the time before this step is at most 3.875 s; after
    // it, it is at least 4 s.
    w.StepSeconds(0.25f);
    EXPECT_TRUE(director->GetOutputTrack(13)->muted);
  }
}

TEST_F(MeleeTimeline, OneTouchAnywhereBeforeTheDecisionWinsAndNoneLoses) {
  struct Case {
    const char* label;
    int noGerman;
    std::function<void(MeleeTimeline&)> act;
    bool won;
  } cases[] = {
      {"no touch", 0, [](MeleeTimeline&) {}, false},
      {"no touch, Japanese enemies", 1, [](MeleeTimeline&) {}, false},
      {"touch before the prompt", 0, [](MeleeTimeline& t) {
         // The touch is held over two frames so that the control sees its first frame before it
         // ends.
         t.input().BeginTouch(0, {10, 10});
         t.w.StepFrames(2);
         t.input().EndTouch(0);
       }, true},
      {"the tap button after the prompt", 0, [](MeleeTimeline& t) {
         // Called by hand in place of the timeline's signal, so the case doesn't have to play up
         // to the prompt.
         t.melee->EnemyKilled_SignalReciver();
         t.melee->TapButton();
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Make([&] { Prefs(1, "English", c.noGerman); });
    // Track 13 is muted by now, so the losing path below also has to bring it back.
    w.StepSeconds(4.5f);  // past the track-13 mark
    c.act(*this);
    w.StepFrames(2);
    melee->EnemyKilledOrPlayer();
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(melee->EnemyKilled, c.won);
    if (c.won) {
      // A win leaves the playback where it was, a few seconds in; the checks below are for the
      // jump to the losing part only.
      EXPECT_LT(director->time(), 24);
      continue;
    }
    EXPECT_DOUBLE_EQ(director->time(), MeleeCombatTimelineControl::kLosingPartStart);
    // The two fields hold the ends of the range that sounds again, both included: 26 is missing
    // from the expected set and 27 is in it.
    EXPECT_EQ(melee->TrackNumberFromMute, 8);
    EXPECT_EQ(melee->TrackNumberToMute, 26);
    // 8-26 sound again (13 and the English voice's 20 among them) but 14; 27 and above stay muted,
    // except the Japanese enemies' 30 and 31.
    std::set<int> expected = {14, 27, 28, 29, 32, 33};
    // Track 31 was muted at the start for either faction, so for the Japanese enemies the decision
    // itself has to switch it on, while 30 has sounded all along.
    if (c.noGerman == 0) expected.insert({30, 31});
    EXPECT_EQ(Muted(), expected);
  }
}

TEST_F(MeleeTimeline, EachPathsStepsActOnlyOnTheirOwnOutcome) {
  // Lost: the winning steps change nothing, the losing step fades out and ends the level later.
  Make([] { Prefs(0, "English", 0); });
  // No touch has been made, so this settles the outcome as lost; the steps after it go by that
  // result.
  melee->EnemyKilledOrPlayer();
  melee->TurnOffPhyscialCamera();
  melee->PlayerActiveAndWeaponActive();
  melee->EnemyIsKilled();
  EXPECT_TRUE(camera->GetComponent<engine::Camera>()->usePhysicalProperties);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_FALSE(player->activeSelf());
  EXPECT_EQ(hud->restored, 0);
  EXPECT_TRUE(root->activeSelf());
  melee->PlayerIsKilled();
  EXPECT_TRUE(fade->activeSelf());
  // Checks only that the call is waiting; no frame is stepped in between, so the level doesn't end
  // inside the test.
  EXPECT_TRUE(melee->IsInvoking("GameOver"));

  // Won: the losing step changes nothing; the last winning step restores the level.
  Make([] { Prefs(0, "English", 0); });
  // The tap has to come before the decision, which looks at the touches counted up to then.
  melee->TapButton();
  melee->EnemyKilledOrPlayer();
  melee->PlayerIsKilled();
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_FALSE(melee->IsInvoking("GameOver"));
  melee->TurnOffPhyscialCamera();
  EXPECT_FALSE(camera->GetComponent<engine::Camera>()->usePhysicalProperties);
  // Kept for last because it switches off the root, and with it the control and its director.
  melee->EnemyIsKilled();
  EXPECT_EQ(hud->restored, 1);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_FALSE(director->enabled());
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(MeleeTimeline, AToggledTrackKeepsThePlaybackMoment) {
  Make([] { Prefs(0, "English", 0); });
  w.StepSeconds(2);
  // No frame passes between this reading and the comparisons, so any difference could only come
  // from the toggle, for instance a playback starting again at 0.
  const double at = director->time();
  melee->MuteUnmuteTrack(5);
  EXPECT_TRUE(director->GetOutputTrack(5)->muted);
  EXPECT_DOUBLE_EQ(director->time(), at);
  EXPECT_EQ(director->state(), engine::PlayState::Playing);
  melee->MuteUnmuteTrack(5);
  EXPECT_FALSE(director->GetOutputTrack(5)->muted);
  // The tracks end at 33. The error has to come before playback is touched, which the unchanged
  // time and the still built graph confirm.
  EXPECT_THROW(melee->MuteUnmuteTrack(99), std::out_of_range);  // no such track: nothing changes
  EXPECT_DOUBLE_EQ(director->time(), at);
  EXPECT_TRUE(director->graphBuilt());
}

TEST_F(MeleeTimeline, TouchesFlashTheButtonRed) {
  Make([] { Prefs(0, "English", 0); });
  auto image = [&] { return button->GetComponent<engine::Image>()->color; };
  auto text = [&] { return label->GetComponent<engine::Text>()->color; };
  // These are the colours taken from the objects at the start, and what each restore goes back to.
  EXPECT_EQ(melee->defaultColor, kBlue);
  EXPECT_EQ(melee->TxtdefaultColor, kWhite);

  // A held, still touch stays red until the half-second restore.
  input().BeginTouch(0, {5, 5});
  w.StepFrames(1);
  EXPECT_EQ(image(), kRed);
  EXPECT_EQ(text(), kRed);
  // The two steps fall on either side of the half second: 0.25 s after the red frame it still
  // holds, and after another 0.375 s, at 0.625 s, it is gone.
  w.StepSeconds(0.25f);
  EXPECT_EQ(image(), kRed);
  w.StepSeconds(0.375f);
  EXPECT_EQ(image(), kBlue);
  EXPECT_EQ(text(), kWhite);
  // Moving restores at once; counting is only on the touch's first frame.
  input().EndTouch(0);
  // Lets the ended touch leave the input before the next finger goes down, so that the new one is
  // seen as a separate touch.
  w.StepFrames(2);
  input().BeginTouch(1, {5, 5});
  w.StepFrames(1);
  EXPECT_EQ(image(), kRed);
  input().MoveTouch(1, {9, 9});
  w.StepFrames(1);
  EXPECT_EQ(image(), kBlue);
  EXPECT_EQ(text(), kWhite);
  // Two fingers went down, so two taps: neither the frames the first was held for nor the move of
  // the second adds to the count.
  EXPECT_EQ(melee->TapCounter, 2);
}

TEST_F(MeleeTimeline, PressColoursAndSlidingObject) {
  GameObject* img = Obj("Btn").With<engine::Image>([](engine::Image& i) { i.color = kBlue; }).Build();
  GameObject* txt = Obj("Lbl").With<engine::Text>([](engine::Text& t) { t.color = kWhite; }).Build();
  GameObject* holder = Obj("Press").Inactive().Build();
  auto* press = holder->AddComponent<ButtonColorChangeWhenPress>();
  press->ButtonObj = img;
  press->TextObj = txt;
  holder->SetActive(true);
  // The original colours have to be stored before the first press, or the release would have
  // nothing right to restore.
  w.StepFrames(1);
  press->OnPointerDown();
  EXPECT_EQ(img->GetComponent<engine::Image>()->color, kRed);
  EXPECT_EQ(txt->GetComponent<engine::Text>()->color, kRed);
  press->OnPointerUp();
  EXPECT_EQ(img->GetComponent<engine::Image>()->color, kBlue);
  EXPECT_EQ(txt->GetComponent<engine::Text>()->color, kWhite);

  // Starts well off the path, so the check near 0.25 also proves that the box was first put on the
  // start point.
  GameObject* box = Obj("Box").At({9, 9, 9}).Build();
  GameObject* from = Obj("From").At({0, 0, 0}).Build();
  GameObject* to = Obj("To").At({1, 0, 0}).Build();
  GameObject* mover = Obj("Mover").Inactive().Build();
  auto* move = mover->AddComponent<MoveObj>();
  move->Target = box->transform();
  move->StartPosition = from->transform();
  move->TargetPosition = to->transform();
  move->speed = 2;
  mover->SetActive(true);
  w.StepFrames(1);  // starts at the start point, then one step of 0.25
  EXPECT_NEAR(box->transform()->position().x, 0.25f, 1e-5);
  // At speed 2 this second would cover 2 units with only 0.75 left, so the exact match shows that
  // the move is cut off at the target.
  w.StepSeconds(1);
  EXPECT_EQ(box->transform()->position(), engine::Vector3(1, 0, 0));  // stops exactly on it
}

}  // namespace
}  // namespace game

using game::MeleeCanvasProbe;
// Stands at global scope, which is why the using-declaration above makes the probe's name
// available without its namespace. The empty body adds nothing for the two counters.
KESTREL_COMPONENT(MeleeCanvasProbe, TempGameManager) {}
