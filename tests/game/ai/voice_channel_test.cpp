// The enemy voice channel: which offered line plays, how loud, for how long, the rotation of
// priorities and clips, the fade at a death and its cut by an alert soldier, the Japanese lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/player/FPSPlayer.h"
#include "stats_rig.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::EnemyVoiceClips;
using game::EnemyVoiceManager;
using game::OfferVoice;
using game::VoiceType;
using testing_support::Obj;

constexpr VoiceType kAllTypes[] = {VoiceType::seesThePlayer, VoiceType::attacking,     VoiceType::chassing,
                                   VoiceType::goingToCover,  VoiceType::getOutFromCover, VoiceType::dogAttacking,
                                   VoiceType::meeleAttack,   VoiceType::reloading,     VoiceType::allertingOtherEnemies};

class VoiceChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* m = Obj("Enemy Manager").Inactive().Build();
    source = m->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    manager = m->AddComponent<game::EnemiesManager>();
    voice = m->AddComponent<EnemyVoiceManager>();
    // One slot per type in the order of the types; a line of 1 s and a pause of 0.5 s.
    for (VoiceType t : kAllTypes) voice->audioClipsToBePlayed.push_back({t, nullptr});
    int* indexes[] = {&voice->IndexOf_seesThePlayer, &voice->IndexOf_attacking, &voice->IndexOf_chassing,
                      &voice->IndexOf_goingToCover,  &voice->IndexOf_getOutFromCover, &voice->IndexOf_dogAttacking,
                      &voice->IndexOf_meeleAttack,   &voice->IndexOf_reloading, &voice->IndexOf_allertingOtherEnemies};
    for (int i = 0; i < 9; ++i) *indexes[i] = i;
    voice->Priority = {"chassing", "seesThePlayer", "attacking", "reloading", "goingToCover", "dogAttacking",
                       "getOutFromCover", "meeleAttack", "allertingOtherEnemies"};
    voice->delayBetweenOtherSound = 0.5f;
    Lines(voice->seesThePlayer, "spotted", 1);
    Lines(voice->attacking, "attack", 3);
    Lines(voice->chassing, "chase", 1);
    Lines(voice->meeleAttacking, "melee", 2);
    Lines(voice->Japanese_seesThePlayer, "jp spotted", 1);
    Lines(voice->Japanese_attacking, "jp attack", 1);

    GameObject* p = Obj("FPS Player").Tag("Player").With<game::FPSPlayer>().Build();
    game::FPSPlayer::Instance = p->GetComponent<game::FPSPlayer>();
  }

  // The registry's first frame initialises the channel.
  void Start() {
    manager->gameObject()->SetActive(true);
    w.StepFrames(1);
  }

  void Lines(EnemyVoiceClips& set, const std::string& name, int count, float length = 1) {
    for (int i = 0; i < count; ++i) {
      clips.push_back(std::make_unique<engine::AudioClip>(name + " " + std::to_string(i), length));
      set.audioclips.emplace_back(clips.back().get());
    }
  }

  game::EnemyAI* Soldier(float metres) {
    GameObject* go = Obj("Enemy").At({metres, 0, 0}).With<game::CharacterStats>().Build();
    auto* ai = go->AddComponent<ai_rig::TestSoldierAI>();
    ai->charStats = go->GetComponent<game::CharacterStats>();
    ai->charStats->alert = false;  // calm unless a test says so
    manager->AllEnemies.emplace_back(ai);
    return ai;
  }

  std::string Playing() const {
    return source->isPlaying() && source->clip ? source->clip->GetName() : std::string("(nothing)");
  }
  // Steps until the line and its pause are over.
  void WaitTillFree() {
    for (int i = 0; i < 600 && !voice->AudioCanPlay; ++i) w.StepFrames(1);
    ASSERT_TRUE(voice->AudioCanPlay);
  }
  bool Offered(VoiceType t) const {
    for (const auto& slot : voice->audioClipsToBePlayed)
      if (slot.voiceType == t && slot.audioClip) return true;
    return false;
  }

  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  engine::AudioSource* source = nullptr;
  game::EnemiesManager* manager = nullptr;
  EnemyVoiceManager* voice = nullptr;
};

TEST_F(VoiceChannelTest, TheHigherPriorityOfTwoWaitingOffersPlaysAtTheCallersDistance) {
  Start();
  OfferVoice(VoiceType::seesThePlayer, Soldier(5));
  EXPECT_EQ(Playing(), "spotted 0");
  // Busy: both offers wait in their slots.
  OfferVoice(VoiceType::attacking, Soldier(12));
  OfferVoice(VoiceType::chassing, Soldier(40));
  EXPECT_EQ(Playing(), "spotted 0");
  EXPECT_TRUE(Offered(VoiceType::attacking));
  EXPECT_TRUE(Offered(VoiceType::chassing));

  WaitTillFree();
  voice->PlaySound(Soldier(33));
  EXPECT_EQ(Playing(), "chase 0");
  EXPECT_FLOAT_EQ(voice->Distance, 33);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_FALSE(Offered(VoiceType::attacking));  // withdrawn, not played later
  WaitTillFree();
  voice->PlaySound(Soldier(5));
  EXPECT_EQ(Playing(), "(nothing)");
}

TEST_F(VoiceChannelTest, TheChannelKeepsSilentForTheLineAndItsPause) {
  Start();
  OfferVoice(VoiceType::seesThePlayer, Soldier(5));
  EXPECT_FALSE(voice->AudioCanPlay);
  EXPECT_FLOAT_EQ(voice->Timer, 1.5f);
  w.StepSeconds(1.4f);
  OfferVoice(VoiceType::attacking, Soldier(5));
  EXPECT_EQ(Playing(), "(nothing)");  // the line is over, the pause is not
  EXPECT_TRUE(Offered(VoiceType::attacking));
  w.StepSeconds(0.15f);
  EXPECT_TRUE(voice->AudioCanPlay);
  EXPECT_FALSE(voice->RunUpdate);
  voice->PlaySound(Soldier(5));
  EXPECT_EQ(Playing(), "attack 0");
}

TEST_F(VoiceChannelTest, ThePlayedTypeGoesLastAndTheSlotIndexesFollowTheSlots) {
  // A second attacking slot after the others: the later one becomes the type's slot.
  voice->audioClipsToBePlayed.push_back({VoiceType::attacking, nullptr});
  Start();
  OfferVoice(VoiceType::attacking, Soldier(5));
  EXPECT_EQ(Playing(), "attack 0");
  EXPECT_EQ(voice->Priority.back(), "attacking");
  EXPECT_EQ(voice->Priority.front(), "chassing");
  EXPECT_EQ(voice->Priority.size(), 9u);
  EXPECT_EQ(voice->IndexOf_attacking, 9);
  EXPECT_EQ(voice->IndexOf_chassing, 2);
  EXPECT_EQ(voice->voiceTypeThatPlaysPreviously, VoiceType::attacking);
}

TEST_F(VoiceChannelTest, EachTypeRotatesItsOwnClips) {
  Start();
  std::vector<std::string> heard;
  for (int i = 0; i < 4; ++i) {
    OfferVoice(VoiceType::attacking, Soldier(5));
    heard.push_back(Playing());
    WaitTillFree();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"attack 0", "attack 1", "attack 2", "attack 0"}));

  // Melee lines are offered by no one in the game; played by hand they leave the rotation alone.
  voice->audioClipsToBePlayed[6].audioClip = voice->meeleAttacking.audioclips[0];
  voice->PlaySound(Soldier(5));
  EXPECT_EQ(Playing(), "melee 0");
  EXPECT_EQ(voice->meeleAttacking.counter, 0);
  EXPECT_EQ(voice->voiceTypeThatPlaysPreviously, VoiceType::attacking);
  EXPECT_EQ(voice->Priority.back(), "meeleAttack");
}

TEST_F(VoiceChannelTest, TheVolumeFollowsTheSpeakersDistanceInBands) {
  for (auto& c : clips) c->length = 0.05f;
  voice->delayBetweenOtherSound = 0;
  Start();
  struct Row {
    float metres, volume;
  };
  // The band from 31 m to 35 m is louder than the one before it.
  for (const Row r : {Row{19.9f, 0.4f}, Row{20, 0.3f}, Row{25, 0.3f}, Row{28, 0.2f}, Row{31, 0.25f}, Row{33, 0.25f},
                      Row{35, 0.25f}, Row{35.1f, 0.2f}}) {
    SCOPED_TRACE(r.metres);
    OfferVoice(VoiceType::seesThePlayer, Soldier(r.metres));
    EXPECT_EQ(Playing(), "spotted 0");
    EXPECT_FLOAT_EQ(source->volume, r.volume);
    EXPECT_FLOAT_EQ(voice->vol, r.volume);
    WaitTillFree();
  }
}

TEST_F(VoiceChannelTest, ADeathFadesTheLineOutAndFreesTheChannel) {
  Start();
  OfferVoice(VoiceType::seesThePlayer, Soldier(5));  // at 0.4
  OfferVoice(VoiceType::attacking, Soldier(5));
  voice->DeactiveSound();
  EXPECT_FALSE(Offered(VoiceType::attacking));
  w.StepFrames(5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->volume, 0.4f * std::pow(0.85f, 5.0f), 1e-4);
  EXPECT_FALSE(voice->AudioCanPlay);
  // Below 0.1 after nine frames; the tenth frees the channel.
  w.StepFrames(5);
  EXPECT_FALSE(voice->DeactivatingSound);
  EXPECT_TRUE(voice->AudioCanPlay);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(voice->Timer, 0);
  OfferVoice(VoiceType::attacking, Soldier(5));
  EXPECT_EQ(Playing(), "attack 0");
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
}

// The registry starts the fade only when no soldier is alert; a soldier alert while a fade runs
// cuts it at the next frame and frees the channel at once.
TEST_F(VoiceChannelTest, AnAlertSoldierKeepsTheLineOrCutsAFadeShort) {
  game::EnemyAI* watcher = Soldier(15);
  Start();
  struct Row {
    bool alert;
    bool fades;
  };
  for (const Row r : {Row{false, true}, Row{true, false}}) {
    SCOPED_TRACE(r.alert);
    watcher->charStats->alert = r.alert;
    OfferVoice(VoiceType::seesThePlayer, Soldier(5));
    ASSERT_EQ(Playing(), "spotted 0");
    manager->Check_To_Disable_The_Enemy_Voice();  // as at a death
    EXPECT_EQ(voice->DeactivatingSound, r.fades);
    w.StepFrames(2);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    voice->DeactivatingSound = false;
    WaitTillFree();
  }

  OfferVoice(VoiceType::seesThePlayer, Soldier(5));
  watcher->charStats->alert = false;
  voice->DeactiveSound();
  w.StepFrames(2);
  ASSERT_TRUE(source->isPlaying());
  watcher->charStats->alert = true;
  w.StepFrames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(voice->DeactivatingSound);
  EXPECT_TRUE(voice->AudioCanPlay);
  OfferVoice(VoiceType::attacking, Soldier(5));
  EXPECT_EQ(Playing(), "attack 0");
}

TEST_F(VoiceChannelTest, WithNoGermanSoldiersTheJapaneseLinesPlayOnTheGermanCounters) {
  engine::PlayerPrefs::SetInt("NoGermanSoldier", 1);
  voice->attacking.counter = 2;  // past the end of the one Japanese attacking line
  Start();
  EXPECT_EQ(voice->seesThePlayer.audioclips, voice->Japanese_seesThePlayer.audioclips);
  EXPECT_TRUE(voice->chassing.audioclips.empty());
  OfferVoice(VoiceType::seesThePlayer, Soldier(5));
  EXPECT_EQ(Playing(), "jp spotted 0");
  WaitTillFree();
  OfferVoice(VoiceType::attacking, Soldier(5));
  EXPECT_EQ(Playing(), "jp attack 0");
  EXPECT_EQ(voice->attacking.counter, 0);
  WaitTillFree();
  // No Japanese chase line: nothing is offered and nothing fails.
  OfferVoice(VoiceType::chassing, Soldier(5));
  EXPECT_FALSE(Offered(VoiceType::chassing));
  EXPECT_TRUE(voice->AudioCanPlay);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(VoiceChannelTest, GermanLinesStayWithoutThePreference) {
  Start();
  OfferVoice(VoiceType::seesThePlayer, Soldier(5));
  EXPECT_EQ(Playing(), "spotted 0");
  EXPECT_EQ(voice->chassing.audioclips.size(), 1u);
}

TEST_F(VoiceChannelTest, WithoutThePlayerTheLineIsSkippedAndTheChannelStaysFree) {
  Start();
  game::FPSPlayer* player = game::FPSPlayer::Instance.get();
  game::FPSPlayer::Instance = nullptr;  // on a mounted gun
  OfferVoice(VoiceType::seesThePlayer, Soldier(5));
  EXPECT_EQ(Playing(), "(nothing)");
  EXPECT_TRUE(voice->AudioCanPlay);
  EXPECT_EQ(voice->seesThePlayer.counter, 0);
  game::FPSPlayer::Instance = player;
  voice->PlaySound(Soldier(25));
  EXPECT_EQ(Playing(), "spotted 0");
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
}

}  // namespace
