// The revive offer: its fade and countdown on a quarter-second clock, Yes and No in each mode's
// health, the empty-entry decline, and the soldier rig's offer as content wires it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ReviveCountdown.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/player/LevelLoadFade.h"
#include "game/sniper/DamageManager.h"
#include "game/vehicles/PlayerHealth1.h"
#include "game/weapons/placed_rig.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace revive_countdown_test {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

constexpr float kStep = 0.25f;  // exact in binary, so the clock's sums are too

enum class Mode { Soldier, Sniper, Tank };

struct ModeCase {
  const char* name;
  Mode mode;
};

// Serves both as the parameters of the per-mode tests and as the list one of them walks to check
// the modes that are not being played.
const ModeCase kModes[] = {{"Soldier", Mode::Soldier}, {"Sniper", Mode::Sniper}, {"Tank", Mode::Tank}};

// Gives the preference that selects a mode. The final return is reached just for a value outside
// the three enumerators.
const char* ModeKey(Mode m) {
  switch (m) {
    case Mode::Soldier: return "SoldierMode";
    case Mode::Sniper: return "SniperMode";
    case Mode::Tank: return "TankMode";
  }
  return "";
}

// A level with a HUD, the end screens, a revive offer and the health of all three modes, so a
// test can also see that the other modes' health is left alone.
class ReviveOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    hud_ = Obj("HUD").With<engine::CanvasGroup>().Children({
        Obj("Healthbar").With<engine::Slider>(), Obj("Crosshair"), Obj("GrenadeButton")}).Build();
    crosshair_ = hud_->transform()->Find("Crosshair")->gameObject();
    grenade_ = hud_->transform()->Find("GrenadeButton")->gameObject();
    hudBar_ = hud_->transform()->Find("Healthbar")->gameObject()->GetComponent<engine::Slider>();
    hudBar_->SetMaxValue(100);
    hudBar_->SetValue(100);

    // Both the parent and the screen start hidden, so showing game over takes both. That is why
    // GameOverShown() looks at the whole hierarchy.
    GameObject* ends = Obj("EndScreens").Inactive().Children({Obj("GameOver").Inactive()}).Build();
    GameObject* endCamera = Obj("GameCompleteCamera").Inactive().Build();
    GameObject* level = Obj("Level").With<TempGameManager>([&](TempGameManager& m) {
                                      m.MainCanvas = hud_;
                                      m.HUDCanvas = hud_;
                                      m.CanvasesObjs = {hud_};
                                    })
                            .With<GameOverAndCompleteHandler>([&](GameOverAndCompleteHandler& h) {
                              h.GameOver = ends->transform()->GetChild(0)->gameObject();
                              h.GameCompleteCamera = endCamera;
                              h.RateUsPanel = Obj("RateUs").Inactive().Build();
                            })
                            .With<ButtonController>()
                            .Build();
    handler_ = level->GetComponent<GameOverAndCompleteHandler>();
    ButtonController::Instance->HealthbarObj = hudBar_->gameObject();

    fader_ = Obj("Fader").Inactive().Build();
    // The revive sound has a source outside the offer, so it can still play after the offer has
    // been hidden by a choice.
    reviveSound_ = Obj("ReviveSound").With<engine::AudioSource>().Build()->GetComponent<engine::AudioSource>();
    revive_ = Obj("Revive").Inactive().With<engine::AudioSource>().Children({
        Obj("Fade").Inactive().With<engine::Image>(),
        Obj("Panel").Inactive().Children({Obj("Fill").With<engine::Image>(), Obj("Count").With<engine::Text>()})}).Build();
    // Added while the offer is inactive, so the fields below are filled before a death opens it
    // for the first time.
    offer_ = revive_->AddComponent<ReviveCountdown>();
    // One source serves both the heartbeat and the death sound; the tests tell them apart by clip
    // name.
    voice_ = revive_->GetComponent<engine::AudioSource>();
    fade_ = revive_->transform()->Find("Fade")->gameObject()->GetComponent<engine::Image>();
    panel_ = revive_->transform()->Find("Panel")->gameObject();
    fill_ = panel_->transform()->Find("Fill")->gameObject()->GetComponent<engine::Image>();
    count_ = panel_->transform()->Find("Count")->gameObject()->GetComponent<engine::Text>();
    offer_->circularFillBar = fill_;
    offer_->countdownText = count_;
    offer_->heartbeatAudioSource = voice_;
    offer_->heartbeatClip = Clip("heartbeat");
    offer_->fadeImage = fade_;
    // The full alpha here differs from the clear start that the fade must have, so a test can see
    // that the colour is taken over while the alpha is driven separately.
    offer_->fadeColor = engine::Color(0.2f, 0.1f, 0, 1);
    offer_->countdownPanel = panel_;
    offer_->ObjectsWhichYouWantToDisable = {crosshair_, grenade_};
    offer_->FaderObj = fader_;
    offer_->sfxAudioSource = voice_;
    offer_->playerDeathClip = Clip("death");
    offer_->playerReviveAudioSource = reviveSound_;
    offer_->playerReviveClip = Clip("revive");

    // The soldier: its death runs the rig's fade into the game-over screen.
    GameObject* levelFade = Obj("LevelFade").Inactive().With<engine::Image>().With<LevelLoadFade>().Build();
    levelFade_ = levelFade->GetComponent<LevelLoadFade>();
    levelFade_->LevelLoadFadeobj = levelFade;
    levelFade_->fadeImage = levelFade->GetComponent<engine::Image>();
    soldier_ = Obj("FPS Player").With<FPSPlayer>().Build()->GetComponent<FPSPlayer>();
    soldier_->levelLoadFadeObj = levelFade;
    soldier_->levelLoadFadeRef = levelFade_;
    // All three health components point to the same offer, so the mode preference has to decide
    // whose health a choice acts on.
    soldier_->ReviveObj = revive_;
    FPSPlayer::Instance = soldier_;

    GameObject* sniperBar = Obj("SniperHealth").With<engine::Slider>().Build();
    sniperBar_ = sniperBar->GetComponent<engine::Slider>();
    sniperBar_->SetMaxValue(100);
    sniper_ = Obj("Sniper").With<DamageManager>([&](DamageManager& d) {
                              d.HealthBar = sniperBar;
                              d.ReviveObj = revive_;
                            }).Build()->GetComponent<DamageManager>();

    tankBar_ = Obj("TankHealth").With<engine::Image>().Build()->GetComponent<engine::Image>();
    tank_ = Obj("Tank").With<PlayerHealth1>([&](PlayerHealth1& p) {
                         p.HealthBar = tankBar_;
                         p.ReviveObj = revive_;
                       }).Build()->GetComponent<PlayerHealth1>();

    Step(1);  // first frames: the health components take their instances
  }

  void Play(Mode m) { engine::PlayerPrefs::SetInt(ModeKey(m), 1); }

  void Step(int frames) { w_.StepFrames(frames); }
  // Rounds to whole frames of kStep: 1.5 s gives 6. It does not follow SetDeltaTime(), so after a
  // change of step the frame count would no longer match the seconds.
  void Seconds(float s) { Step(static_cast<int>(s / kStep + 0.5f)); }

  // The mode's health runs out the way its own damage path meets zero.
  void Kill(Mode m) {
    switch (m) {
      // 50 more than the hit points left, so the hit is deadly whatever the current health.
      case Mode::Soldier: soldier_->ApplyDamage(soldier_->hitPoints + 50, nullptr, false); break;
      case Mode::Sniper:
        sniper_->hp = 0;
        sniperBar_->SetValue(0);
        sniper_->Dead(0);
        break;
      case Mode::Tank:
        // Leaves so little of the bar that one ReduceHealth() call empties it.
        tankBar_->SetFillAmount(0.05f);
        tank_->ReduceHealth();
        break;
    }
  }

  // Each mode keeps its health on its own scale: hit points and a slider of 100 for soldier and
  // sniper, and an image fill of 1 for the tank.
  void ExpectFullHealth(Mode m) {
    switch (m) {
      case Mode::Soldier:
        EXPECT_FLOAT_EQ(soldier_->hitPoints, 100);
        EXPECT_FLOAT_EQ(hudBar_->value(), 100);
        break;
      case Mode::Sniper:
        EXPECT_EQ(sniper_->hp, 100);
        EXPECT_FLOAT_EQ(sniperBar_->value(), 100);
        break;
      case Mode::Tank: EXPECT_FLOAT_EQ(tankBar_->fillAmount(), 1); break;
    }
  }

  // Whether the mode's health has given up its revive and died.
  bool DiedFor(Mode m) const {
    // isReviving stays true while a revive can still be offered, also for a mode that has not been
    // hurt, and turns false on a decline. The soldier must also have started the level fade, and
    // the tank must be flagged dead with an empty bar.
    switch (m) {
      case Mode::Soldier: return !soldier_->isReviving && levelFade_->gameObject()->activeSelf();
      case Mode::Sniper: return !sniper_->isReviving;
      case Mode::Tank: return !tank_->isReviving && tank_->Die && tankBar_->fillAmount() == 0;
    }
    return false;
  }

  bool GameOverShown() const { return handler_->GameOver->activeInHierarchy(); }
  float HudAlpha() const { return hud_->GetComponent<engine::CanvasGroup>()->alpha(); }
  bool PanelShown() const { return panel_->activeInHierarchy(); }

  // From the death to the panel, and then until the number reads `shown`.
  void OpenAndWaitFor(Mode m, const std::string& shown) {
    Kill(m);
    ASSERT_TRUE(revive_->activeSelf());
    // The limit of 40 frames is 10 s, more than the 1 s fade plus the 5 s count, so a number that
    // does not appear fails the assertion below instead of looping forever. A failed ASSERT leaves
    // this helper but not the calling test.
    for (int i = 0; i < 40 && count_->text != shown; ++i) Step(1);
    ASSERT_EQ(count_->text, shown);
  }

  engine::AudioClip* Clip(const std::string& name) {
    // Held through unique_ptr so the raw pointers given to the components stay valid when the
    // vector grows.
    clips_.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
    return clips_.back().get();
  }

  testing_support::MemoryPrefs prefs_;
  // Frames last a quarter second, so Step(4) is one second throughout these tests.
  testing_support::TestWorld w_{kStep};
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  GameObject* hud_ = nullptr;
  GameObject* crosshair_ = nullptr;
  GameObject* grenade_ = nullptr;
  engine::Slider* hudBar_ = nullptr;
  GameOverAndCompleteHandler* handler_ = nullptr;
  GameObject* fader_ = nullptr;
  engine::AudioSource* reviveSound_ = nullptr;
  GameObject* revive_ = nullptr;
  ReviveCountdown* offer_ = nullptr;
  engine::AudioSource* voice_ = nullptr;
  engine::Image* fade_ = nullptr;
  GameObject* panel_ = nullptr;
  engine::Image* fill_ = nullptr;
  engine::Text* count_ = nullptr;
  LevelLoadFade* levelFade_ = nullptr;
  FPSPlayer* soldier_ = nullptr;
  engine::Slider* sniperBar_ = nullptr;
  DamageManager* sniper_ = nullptr;
  engine::Image* tankBar_ = nullptr;
  PlayerHealth1* tank_ = nullptr;
};

TEST_F(ReviveOffer, FadesForASecondThenCountsFiveToZeroWithAHeartbeatEachAndDeclines) {
  Play(Mode::Soldier);
  // A scale other than 1 shows that the pulse starts from the text's own size and returns to it.
  count_->transform()->SetLocalScale({2, 2, 2});
  Kill(Mode::Soldier);

  // Opening: the HUD freezes, the listed objects hide, the fade starts clear in the fade's own
  // colour, and the death sound plays once.
  ASSERT_TRUE(revive_->activeSelf());
  EXPECT_EQ(offer_->originalScale, Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(HudAlpha(), 0);
  EXPECT_FALSE(crosshair_->activeSelf());
  EXPECT_FALSE(grenade_->activeSelf());
  EXPECT_TRUE(fade_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fade_->color.r, 0.2f);
  EXPECT_FLOAT_EQ(fade_->color.g, 0.1f);
  EXPECT_FLOAT_EQ(fade_->color.a, 0);
  EXPECT_EQ(voice_->PlayCount("death"), 1);

  // Three frames are 0.75 s, and the alpha rises evenly with time over the one-second fade.
  Step(3);
  EXPECT_FLOAT_EQ(fade_->color.a, 0.75f);
  EXPECT_FALSE(PanelShown());
  Step(1);  // 1 s: the fade gives way to the panel
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(fade_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fade_->color.a, 0);
  EXPECT_TRUE(offer_->isCounting);
  EXPECT_FLOAT_EQ(offer_->defaultcountdownTime, 5);

  // Each number with its heartbeat, in the frame the number changes (a whole second left already
  // shows the lower number), and its pulse for a frame.
  struct Beat {
    // Frames since the panel opened, starting at 1.
    int frame;
    std::string text;
  };
  std::vector<Beat> beats;
  int heard = 0;
  // 20 frames are the full 5 s. The loop also ends if the offer closes early, in which case the
  // check at frame 19 or the number of beats fails.
  for (int frame = 1; frame <= 20 && revive_->activeSelf(); ++frame) {
    Step(1);
    if (voice_->PlayCount("heartbeat") != heard) {
      heard = voice_->PlayCount("heartbeat");
      beats.push_back({frame, count_->text});
      if (count_->text == "5") {
        // The pulse enlarges the text by 1.3, so 2 becomes 2.6. One frame later it must be back at
        // 2.
        EXPECT_EQ(count_->transform()->localScale(), Vector3(2.6f, 2.6f, 2.6f));
      }
    }
    if (frame == 1) {
      // After one frame 4.75 s of 5 remain, a fill of 0.95. At frame 9 it is 2.75 of 5, or 0.55.
      EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.95f);
    }
    if (frame == 2) {
      EXPECT_EQ(count_->transform()->localScale(), Vector3(2, 2, 2));
    }
    if (frame == 9) {
      EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.55f);
    }
    if (frame == 19) {
      EXPECT_TRUE(revive_->activeSelf()) << "declined before its 5 s";
    }
  }
  // Stops the test on a wrong count, because the loop below indexes two arrays of six entries.
  ASSERT_EQ(beats.size(), 6u);
  const std::vector<std::string> numbers = {"5", "4", "3", "2", "1", "0"};
  // The number is the time left rounded up. Frame 1 has 4.75 s left and shows 5; frame 4 has
  // exactly 4 s left and shows 4. So the first gap is 3 frames and the later ones are 4.
  const std::vector<int> frames = {1, 4, 8, 12, 16, 20};
  for (size_t i = 0; i < beats.size(); ++i) {
    EXPECT_EQ(beats[i].text, numbers[i]);
    EXPECT_EQ(beats[i].frame, frames[i]) << numbers[i];
  }

  // 5 s after the panel: declined on its own, with 0 showing, the player dies into game over.
  EXPECT_FALSE(revive_->activeSelf());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(count_->text, "0");
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0);
  EXPECT_FALSE(offer_->isCounting);
  EXPECT_TRUE(offer_->waitingForPlayerChoice);
  EXPECT_TRUE(crosshair_->activeSelf());
  EXPECT_TRUE(DiedFor(Mode::Soldier));
  // Declining starts the soldier's fade first; the game-over screen follows within the next 1.5 s.
  EXPECT_FALSE(GameOverShown());
  Seconds(1.5f);
  EXPECT_TRUE(GameOverShown());
  EXPECT_FLOAT_EQ(HudAlpha(), 0) << "a decline gives no HUD back";
  EXPECT_FALSE(w_.HasError("ReviveCountdown"));
}

TEST_F(ReviveOffer, AFrameLongerThanTheTimeLeftStopsTheCountAtZero) {
  Play(Mode::Soldier);
  OpenAndWaitFor(Mode::Soldier, "1");
  // The number 1 first shows with exactly 1 s left, so three more frames leave 0.25 s.
  Step(3);
  ASSERT_FLOAT_EQ(offer_->currentTime, 0.25f);
  // A step of 0.3 s would take the time to -0.05. The count must stop at exactly zero, give the
  // sixth heartbeat and decline in that same frame.
  w_.SetDeltaTime(0.3f);
  Step(1);
  EXPECT_EQ(offer_->currentTime, 0.0f);
  EXPECT_EQ(count_->text, "0");
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0);
  EXPECT_EQ(voice_->PlayCount("heartbeat"), 6);
  EXPECT_FALSE(revive_->activeSelf());
  EXPECT_TRUE(DiedFor(Mode::Soldier));
}

class ReviveOfferPerMode : public ReviveOffer, public ::testing::WithParamInterface<ModeCase> {};

// Covers two deaths in a row, because state left over from the first offer, such as a partly run
// count or hidden objects, would show up in the second.
TEST_P(ReviveOfferPerMode, YesAtThreeRestoresHealthAndHudAndTheNextDeathOffersAgainFromFive) {
  const Mode mode = GetParam().mode;
  Play(mode);
  OpenAndWaitFor(mode, "3");
  offer_->OnYesButtonPressed();

  ExpectFullHealth(mode);
  EXPECT_FALSE(revive_->activeSelf());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(offer_->isCounting);
  // The choice was made with 3 s left, so a value of 5 shows that the countdown length was put
  // back for the next offer.
  EXPECT_FLOAT_EQ(offer_->countdownTime, 5);
  EXPECT_TRUE(crosshair_->activeSelf());
  EXPECT_TRUE(grenade_->activeSelf());
  EXPECT_TRUE(fader_->activeSelf());
  Step(1);
  // Silent after 0.25 s and played at 0.5 s, which pins the delay to the second frame.
  EXPECT_EQ(reviveSound_->PlayCount("revive"), 0);
  Step(1);  // half a second after the choice, though the offer is hidden by then
  EXPECT_EQ(reviveSound_->PlayCount("revive"), 1);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HudAlpha(), 1);
  EXPECT_FALSE(DiedFor(mode));

  // The revive stays on offer for the next death, counting from 5 again.
  Kill(mode);
  ASSERT_TRUE(revive_->activeSelf());
  EXPECT_FLOAT_EQ(HudAlpha(), 0);
  Seconds(1.0f);
  EXPECT_TRUE(PanelShown());
  Step(1);
  EXPECT_EQ(count_->text, "5");
  // A full fade and one frame of counting: 5 - 0.25 = 4.75, the same as on a first offer.
  EXPECT_FLOAT_EQ(offer_->currentTime, 4.75f);
  Seconds(2.0f);
  // Two more seconds leave 2.75 s on the count, so the offer is still open and the player has not
  // died into game over.
  EXPECT_FALSE(GameOverShown());
  EXPECT_EQ(reviveSound_->PlayCount("revive"), 1);
  EXPECT_FALSE(w_.HasError("ReviveCountdown"));
}

TEST_P(ReviveOfferPerMode, NoLetsTheModesHealthDieIntoGameOverAndLeavesTheOthersAlone) {
  const Mode mode = GetParam().mode;
  Play(mode);
  OpenAndWaitFor(mode, "4");
  offer_->OnNoButtonPressed();

  EXPECT_TRUE(DiedFor(mode));
  // The others were not hurt and their mode is not selected, so a decline that reached every
  // health component would be caught here.
  for (const ModeCase& other : kModes) {
    if (other.mode != mode) {
      EXPECT_FALSE(DiedFor(other.mode)) << other.name;
    }
  }
  EXPECT_FALSE(revive_->activeSelf());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(offer_->waitingForPlayerChoice);
  EXPECT_FLOAT_EQ(offer_->countdownTime, 5);
  EXPECT_TRUE(crosshair_->activeSelf());
  EXPECT_TRUE(grenade_->activeSelf());
  // The fader belongs to the Yes path, which shows it; a decline must leave it hidden.
  EXPECT_FALSE(fader_->activeSelf());
  Seconds(2.0f);
  EXPECT_TRUE(GameOverShown());
  EXPECT_FLOAT_EQ(HudAlpha(), 0);
  EXPECT_EQ(reviveSound_->PlayCount("revive"), 0);
  EXPECT_FALSE(w_.HasError("ReviveCountdown"));
}

// The mode names become part of the test names, so they must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ReviveOfferPerMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveOffer, AnEmptyListEntryNeitherStopsTheOfferNorTheDecline) {
  Play(Mode::Soldier);
  GameObject* gone = Obj("Gone").Build();
  // The null and the destroyed entry stand before the grenade button, so its hiding and return
  // show that the loops go on past both.
  offer_->ObjectsWhichYouWantToDisable = {crosshair_, nullptr, gone, grenade_};
  engine::Destroy(gone);
  // The frame lets the destruction take effect, so the list holds a reference to an object that is
  // gone by the time the offer opens.
  Step(1);

  OpenAndWaitFor(Mode::Soldier, "5");
  EXPECT_FALSE(crosshair_->activeSelf());
  EXPECT_FALSE(grenade_->activeSelf());
  offer_->OnNoButtonPressed();
  EXPECT_TRUE(crosshair_->activeSelf());
  EXPECT_TRUE(grenade_->activeSelf());
  EXPECT_TRUE(DiedFor(Mode::Soldier));
  EXPECT_FALSE(revive_->activeSelf());
  Seconds(1.5f);
  EXPECT_TRUE(GameOverShown());
}

// The rig's offer as the prefab wires it: opened by a deadly hit, Yes and No by their buttons.
TEST(SoldierRigRevive, TheRigsOfferRevivesThenDiesIntoTheGameOverScreen) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w{kStep};
  engine::PlayerPrefs::SetInt("SoldierMode", 1);
  w.world().CreateScene("1");
  // The rig comes with the level object and its managers, so the end screens built below are the
  // part this test still has to supply.
  GameObject* rig = PlaceRigRoot(w);
  ASSERT_NE(rig, nullptr);
  auto* handler = GameObject::Find("Level")->GetComponent<GameOverAndCompleteHandler>();
  GameObject* ends = Obj("EndScreens").Inactive().Children({Obj("GameOver").Inactive()}).Build();
  handler->GameOver = ends->transform()->GetChild(0)->gameObject();
  handler->GameCompleteCamera = Obj("GameCompleteCamera").Inactive().Build();
  handler->RateUsPanel = Obj("RateUs").Inactive().Build();
  // Uses the result of the lookup directly, so every path asked for must exist in the rig.
  auto find = [&](const std::string& path) { return rig->transform()->Find(path)->gameObject(); };
  // As a level scene lists it: the rig's canvas is the HUD that the freezes hide.
  GameObject* canvas = find("Canvas");
  TempGameManager::Instance->HUDCanvas = canvas;
  TempGameManager::Instance->CanvasesObjs = {canvas};
  auto* hud = canvas->GetComponent<engine::CanvasGroup>();
  GameObject* revive = find("Canvas/Revive");
  GameObject* panel = find("Canvas/Revive/Panel");
  auto* yes = find("Canvas/Revive/Panel/Yes")->GetComponent<engine::Button>();
  auto* no = find("Canvas/Revive/Panel/No")->GetComponent<engine::Button>();
  auto* bar = find("Canvas/Healthbar")->GetComponent<engine::Slider>();
  auto* offer = revive->GetComponent<ReviveCountdown>();
  FPSPlayer* player = find("FPS Player")->GetComponent<FPSPlayer>();
  ASSERT_TRUE(offer && yes && no && bar);
  // Lets the rig run through its start-up, after which the player must be registered and the offer
  // still closed.
  w.StepSeconds(2);
  ASSERT_EQ(FPSPlayer::Instance.get(), player);
  EXPECT_FALSE(revive->activeSelf());

  // 150 is more than the 100 hit points of full health, so a single hit opens the offer.
  player->ApplyDamage(150, nullptr, false);
  ASSERT_TRUE(revive->activeSelf());
  EXPECT_FLOAT_EQ(hud->alpha(), 0);
  EXPECT_EQ(revive->GetComponent<engine::AudioSource>()->PlayCount("player_die_sound"), 1);
  // The Yes button's panel is still hidden during the fade, so the click must be refused and the
  // health left as it is.
  EXPECT_FALSE(yes->Click()) << "the buttons wait for the fade";
  // The 1 s fade plus one frame, which is when the count first writes its 5.
  w.StepSeconds(1.25f);
  ASSERT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(offer->countdownText->text, "5");
  ASSERT_TRUE(yes->Click());
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
  EXPECT_FLOAT_EQ(bar->value(), 100);
  EXPECT_FALSE(revive->activeSelf());
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(hud->alpha(), 1);

  w.StepSeconds(1);
  player->ApplyDamage(150, nullptr, false);
  ASSERT_TRUE(revive->activeSelf());
  // One second of fade and one of counting, so the panel is open, the No button accepts the click
  // and the offer has not yet declined by itself.
  w.StepSeconds(2);
  ASSERT_TRUE(no->Click());
  EXPECT_FALSE(player->isReviving);
  EXPECT_FALSE(revive->activeSelf());
  w.StepSeconds(1.5f);
  EXPECT_TRUE(handler->GameOver->activeInHierarchy());
  EXPECT_FALSE(w.HasError("ReviveCountdown")) << w.Errors().front();
}

}  // namespace revive_countdown_test
}  // namespace game
