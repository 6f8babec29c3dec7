// The player's state: set-up, damage, blocking, healing, the revive states and the death fade.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/SeededRandom.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/CameraShake.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/LeanColliderDamage.h"
#include "game/player/LevelLoadFade.h"
#include "game/player/PainFade.h"
#include "game/player/SmoothMouseLook.h"
#include "game/sniper/Gun.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A level with the player, its camera rig, the HUD holder and the fades, set up by Init.
class PlayerLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hit flash depends on this setting: with 2 a hit shows it, while the test that writes 0
    // sees none.
    engine::PlayerPrefs::SetInt("Blood", 2);
    w_.world().CreateScene("1");

    GameObject* level = GameObject::Create("Level");
    manager_ = level->AddComponent<TempGameManager>();
    level->AddComponent<GameOverAndCompleteHandler>();
    hud_ = level->AddComponent<ButtonController>();

    // The mouse look sits on the camera's parent, not on the camera. Init is expected to find it
    // there.
    GameObject* pivot = GameObject::Create("Look Pivot");
    pivot->AddComponent<SmoothMouseLook>();
    cam_ = GameObject::Create("Main Camera");
    cam_->transform()->SetParent(pivot->transform(), false);
    rig_ = cam_->AddComponent<CameraControl>();
    cam_->AddComponent<CameraShake>();
    manager_->CamObj = cam_;

    player_ = GameObject::Create("FPS Player");
    player_->layer = 11;
    fps_ = player_->AddComponent<FPSPlayer>();
    input_ = player_->AddComponent<InputControl>();
    walker_ = player_->AddComponent<FPSRigidBodyWalker>();
    // The order of these two lines matters: the Init test expects the first source added to be
    // otherfx and the second to be hitmarkfx.
    otherfx_ = player_->AddComponent<AudioSource>();
    hitmarkfx_ = player_->AddComponent<AudioSource>();
    // Starts fully spatial, so that the change to 0 made by Init can be seen.
    otherfx_->spatialBlend = 1;
    rig_->playerObj = player_;
    manager_->Control = player_;

    GameObject* weaponObj = GameObject::Create("Weapon");
    weapon_ = weaponObj->AddComponent<WeaponBehavior>();
    weapon_->blockSound = Clip("block");
    fps_->WeaponBehaviorComponent = weapon_;

    bar_ = GameObject::Create("Healthbar")->AddComponent<engine::Slider>();
    bar_->SetMaxValue(100);
    bar_->SetValue(100);
    hud_->HealthbarObj = bar_->gameObject();
    hud_->WatchAddButtonObj = GameObject::Create("WatchAdd");
    hud_->EarnGrenadeButtonObj = GameObject::Create("EarnGrenade");
    hud_->EarnHealthButtonObj = GameObject::Create("EarnHealth");
    // Hidden at the start, so a test can see a hit that leaves the bar at 40 or less turn it on.
    hud_->EarnHealthButtonObj->SetActive(false);
    hud_->EarnHealth_ButtonShow = true;

    GameObject* pain = GameObject::Create("PainFade");
    painImage_ = pain->AddComponent<engine::Image>();
    // Half transparent on purpose of the checks: Init must keep this exact colour in PainColor,
    // and the tests then expect an alpha above 0.4 right after a hit.
    painImage_->color = Color(0.8f, 0, 0, 0.5f);
    pain->AddComponent<PainFade>();
    fps_->painFadeObj = pain;

    GameObject* fade = GameObject::Create("LevelFade");
    fadeImage_ = fade->AddComponent<engine::Image>();
    fade->AddComponent<LevelLoadFade>();
    fps_->levelLoadFadeObj = fade;

    // Only whether the player opens the offer matters here; the offer itself has its own tests.
    fps_->ReviveObj = GameObject::Create("Revive");
    fps_->ReviveObj->SetActive(false);

    // Just one source is listed although the player carries two; after Init both otherfx and
    // hitmarkfx must be set.
    fps_->aSources = {otherfx_};
    fps_->painLittle = Clip("painLittle");
    fps_->painBig = Clip("painBig");
    fps_->painDrown = Clip("painDrown");
    fps_->die = Clip("die");
    fps_->dieDrown = Clip("dieDrown");

    w_.StepFrames(1);
    // Init comes last because it reads what is wired above, such as the flash's colour and the
    // player's sound sources. Whatever a test adds later is not seen by this call.
    fps_->Init();
  }

  int GameOvers() const {
    int n = 0;
    // The comparison adds 0 or 1 per log line. A count, rather than a flag, lets the tests tell
    // one game over from two.
    for (const auto& line : w_.logs()) n += line.text == "Game over";
    return n;
  }

  AudioClip* Clip(const std::string& name) {
    clips_.push_back(std::make_unique<AudioClip>(name, 0.5f));
    return clips_.back().get();
  }

  // An attacker straight in front of the player.
  engine::Transform* AttackerInFront() {
    GameObject* a = GameObject::Create("Attacker");
    // Being exactly along the player's forward axis is what makes the expected blockAngle 1.
    a->transform()->SetPosition(player_->transform()->position() + player_->transform()->forward() * 5.0f);
    return a->transform();
  }

  // Counts on otherfx alone; a clip played on hitmarkfx would not be noticed here.
  int Played(const std::string& clip) const { return otherfx_->PlayCount(clip); }

  // The camera rotation a hit of `fraction` gives, drawing the kick from the random state `state`.
  Quaternion ExpectedKick(const engine::Random::State& state, const Quaternion& before, float fraction) {
    // The helper rewinds the random stream to the state taken before the hit, repeats the draws,
    // then puts the stream back so that later draws are not disturbed. It holds only if the kick's
    // pitch and yaw are the first two draws after that state, in that order.
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::SetState(state);
    // Small draws are pushed out to 50 on their own side, so a kick is never faint by a little: 12
    // becomes 50, -30 becomes -50, 73 stays 73. A draw of 0 stays 0.
    auto offset = [](int v) { return (v >= 1 && v <= 49) ? 50 : (v <= -1 && v >= -49) ? -50 : v; };
    const int pitch = offset(engine::Random::Range(100, -100));
    const int yaw = offset(engine::Random::Range(100, -100));
    engine::Random::SetState(saved);
    const Vector3 e = engine::EulerAngles(before);
    // The camera goes just a fraction of the way to the offset rotation. With a pitch draw of 80,
    // a yaw draw of 0 and a fraction of 0.025, it turns by 2 degrees.
    return engine::Slerp(before, engine::Euler(e.x - pitch, e.y - yaw, e.z), fraction);
  }

  void Seconds(float s) { w_.StepSeconds(s); }

  testing_support::TestWorld w_;
  testing_support::MemoryPrefs prefs_;
  testing_support::SeededRandom seeded_{7};
  std::vector<std::unique_ptr<AudioClip>> clips_;
  TempGameManager* manager_ = nullptr;
  ButtonController* hud_ = nullptr;
  GameObject* cam_ = nullptr;
  CameraControl* rig_ = nullptr;
  GameObject* player_ = nullptr;
  FPSPlayer* fps_ = nullptr;
  InputControl* input_ = nullptr;
  FPSRigidBodyWalker* walker_ = nullptr;
  AudioSource* otherfx_ = nullptr;
  AudioSource* hitmarkfx_ = nullptr;
  WeaponBehavior* weapon_ = nullptr;
  engine::Slider* bar_ = nullptr;
  engine::Image* painImage_ = nullptr;
  engine::Image* fadeImage_ = nullptr;
};

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so this limit accepts a difference of up to about
// 0.16 degrees.
bool Near(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

TEST_F(PlayerLevel, InitCachesTheRigAndSetsUpFadesSoundsAndLayers) {
  EXPECT_EQ(FPSPlayer::Instance, fps_);
  EXPECT_EQ(fps_->CamObj, cam_);
  EXPECT_EQ(fps_->CameraControlComponent, rig_);
  EXPECT_EQ(fps_->FPSWalkerComponent, walker_);
  EXPECT_NE(fps_->MouseLookComponent, nullptr);
  EXPECT_TRUE(input_->sprintHold);
  EXPECT_FLOAT_EQ(fps_->useReleaseTime, -8);

  // The flash keeps its authored colour and waits hidden for the first hit.
  EXPECT_EQ(fps_->PainColor, Color(0.8f, 0, 0, 0.5f));
  EXPECT_FALSE(fps_->painFadeObj->activeSelf());
  ASSERT_NE(fps_->painFadeComponent, nullptr);
  EXPECT_EQ(fps_->painFadeComponent->painImageComponent, painImage_);

  // Both sources re-read from the player and made non-spatial.
  EXPECT_EQ(fps_->otherfx, otherfx_);
  EXPECT_EQ(fps_->hitmarkfx, hitmarkfx_);
  EXPECT_EQ(otherfx_->spatialBlend, 0);

  // Each pair is asked for in both orders, since ignoring a collision must not depend on which
  // layer is named first.
  for (auto [a, b] : {std::pair{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}}) {
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(a, b)) << a << "/" << b;
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(b, a)) << b << "/" << a;
  }
  // A pair that must still collide, to show that the layers above were not all simply switched
  // off.
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(11, 15));

  // The level opens black and clears after the scene's first 0.8 s, in 1.5 s.
  EXPECT_TRUE(fps_->levelLoadFadeObj->activeSelf());
  EXPECT_EQ(fadeImage_->color, Color(0, 0, 0, 1));
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(fadeImage_->color.a, 1);
  // About 1.6 s into the scene, so the fade has run some 0.8 of its 1.5 s and the alpha should be
  // near the middle. The next second takes it past 2.3 s, where the fade ends and its object is
  // hidden.
  Seconds(0.9f);
  EXPECT_GT(fadeImage_->color.a, 0.2f);
  EXPECT_LT(fadeImage_->color.a, 0.8f);
  Seconds(1.0f);
  EXPECT_FALSE(fps_->levelLoadFadeObj->activeSelf());
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(PlayerLevel, InSniperModeInitStopsAfterSettingTheInstance) {
  // An existing Gun instance is what puts the player in sniper mode. The level still has a camera
  // to find, so the null CamObj below shows that Init returned early.
  Gun::Instance = GameObject::Create("Rifle")->AddComponent<Gun>();
  FPSPlayer* other = GameObject::Create("Other")->AddComponent<FPSPlayer>();
  other->Init();
  EXPECT_EQ(FPSPlayer::Instance, other);
  EXPECT_EQ(other->CamObj, nullptr);
}

TEST_F(PlayerLevel, LeanColliderForwardsItsDamageToThePlayerOfTheRig) {
  auto* lean = GameObject::Create("Lean")->AddComponent<LeanColliderDamage>();
  lean->Init();
  ASSERT_EQ(lean->FPSPlayerComponent, fps_);
  // Health goes from 100 to 90, so the amount is passed on unscaled.
  lean->ApplyDamage(10);
  EXPECT_FLOAT_EQ(fps_->hitPoints, 90);
}

struct DamageCase {
  // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
  // underscores.
  const char* name;
  float health;
  float damage;
  float after;
  // The bar shows health rounded to a whole number, with halves going to the even neighbour, so
  // 72.5 left gives 72 on the bar while hitPoints keeps the half.
  float bar;
  const char* sound;
  bool earnHealthShown;
};

// GoogleTest finds this function through the argument's namespace and prints the case by name on
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamageTable : public PlayerLevel, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTable, SubtractsUpdatesTheBarAndPicksThePainSound) {
  const DamageCase& c = GetParam();
  fps_->hitPoints = c.health;
  const Quaternion before = cam_->transform()->localRotation();
  Seconds(0.5f);
  fps_->ApplyDamage(c.damage, nullptr, false);
  EXPECT_FLOAT_EQ(fps_->hitPoints, c.after);
  EXPECT_FLOAT_EQ(bar_->value(), c.bar);
  EXPECT_EQ(Played(c.sound), 1);
  // Together with the line above: the expected clip played once, and no other clip played with it.
  EXPECT_EQ(otherfx_->played().size(), 1u);
  EXPECT_FLOAT_EQ(fps_->timeLastDamaged, engine::Time::time);
  // gotHitTimer is the time until which further hits stay without a pain sound, set 0.5 to 0.75 s
  // ahead.
  EXPECT_GE(fps_->gotHitTimer, engine::Time::time + 0.5f);
  EXPECT_LE(fps_->gotHitTimer, engine::Time::time + 0.75f);
  EXPECT_EQ(hud_->EarnHealthButtonObj->activeSelf(), c.earnHealthShown);
  // The two offers change places at 40. A bar of exactly 40 already hides this one and shows the
  // health offer, as the Exactly40 case checks.
  EXPECT_EQ(hud_->WatchAddButtonObj->activeSelf(), c.bar > 40);
  // The flash shows at once; the camera is kicked.
  EXPECT_TRUE(fps_->painFadeObj->activeSelf());
  EXPECT_GT(painImage_->color.a, 0.4f);
  EXPECT_FALSE(Near(cam_->transform()->localRotation(), before));
  EXPECT_FALSE(fps_->ReviveObj->activeSelf());
}

// The big sound needs either more than 30 damage or less than 40 health left: 31 from 100 is big
// although 69 remain, and 10 from 45 is big because 35 remain. Leaving exactly 40 is still the
// little one.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageTable,
    ::testing::Values(DamageCase{"Quarter", 100, 25, 75, 75, "painLittle", false},
                      DamageCase{"MoreThan30", 100, 31, 69, 69, "painBig", false},
                      DamageCase{"Below40", 45, 10, 35, 35, "painBig", true},
                      DamageCase{"Exactly40", 50, 10, 40, 40, "painLittle", true},
                      DamageCase{"HalfToEven", 100, 27.5f, 72.5f, 72, "painLittle", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerLevel, PainSoundPlaysAtMostOncePerWindowButEveryHitCounts) {
  fps_->ApplyDamage(5, nullptr, false);
  fps_->ApplyDamage(5, nullptr, false);
  EXPECT_FLOAT_EQ(fps_->hitPoints, 90);
  EXPECT_EQ(otherfx_->played().size(), 1u);
  // Longer than the longest window of 0.75 s, so the third hit must be heard whatever was drawn.
  Seconds(0.8f);
  fps_->ApplyDamage(5, nullptr, false);
  EXPECT_EQ(otherfx_->played().size(), 2u);
}

TEST_F(PlayerLevel, HoldingBreathUnderWaterPlaysTheDrowningPain) {
  // A hit of 5 at full health would otherwise play the little pain sound, so the drowning sound
  // takes its place and is not added to it.
  walker_->holdingBreath = true;
  fps_->ApplyDamage(5, nullptr, false);
  EXPECT_EQ(Played("painDrown"), 1);
  EXPECT_EQ(Played("painLittle"), 0);
}

TEST_F(PlayerLevel, ABlockedHitTakesTheWeaponsShareWithoutFlashAndAFixedKick) {
  weapon_->zoomIsBlock = true;
  // A defence of 0.8 lets a fifth through: 25 becomes 5, and 100 goes to 95.
  weapon_->blockDefenseAmt = 0.8f;
  fps_->zoomed = true;
  auto* first = GameObject::Create("Dispatcher")->AddComponent<OptimizeCodeForPlayer>();
  OptimizeCodeForPlayer::instance = first;
  // The dispatcher keeps a zoom flag of its own beside the player's. A cancelled block has to
  // clear both, which the last two checks confirm.
  first->Zoom = true;
  Seconds(0.5f);
  engine::Transform* attacker = AttackerInFront();
  const Quaternion before = cam_->transform()->localRotation();
  // Taken directly before the hit, because ExpectedKick repeats the draws from this point; a draw
  // in between would shift them.
  const engine::Random::State state = engine::Random::GetState();

  fps_->ApplyDamage(25, attacker, true);

  EXPECT_FLOAT_EQ(fps_->hitPoints, 95);
  EXPECT_TRUE(fps_->blockState);
  EXPECT_NEAR(fps_->blockAngle, 1, 1e-5f);
  EXPECT_EQ(Played("block"), 1);
  EXPECT_EQ(Played("painLittle") + Played("painBig"), 0);
  EXPECT_FALSE(fps_->painFadeObj->activeSelf());
  EXPECT_TRUE(Near(cam_->transform()->localRotation(), ExpectedKick(state, before, 0.025f)));
  // The block is cancelled by the hit.
  EXPECT_FALSE(fps_->zoomed);
  EXPECT_FALSE(first->Zoom);
}

TEST_F(PlayerLevel, NoBlockFromBehindOrWithoutAttackerOrMidShot) {
  weapon_->zoomIsBlock = true;
  weapon_->blockDefenseAmt = 0.8f;
  weapon_->hitCancelsBlock = false;
  Seconds(0.5f);
  struct Case {
    const char* name;
    bool attacker;
    bool behind;
    bool midShot;
  };
  for (const Case& c : {Case{"no attacker", false, false, false}, Case{"behind", true, true, false},
                        Case{"mid-shot", true, false, true}}) {
    // The cases share one player, so the health, zoom and block state left by the previous hit are
    // put back first.
    fps_->hitPoints = 100;
    fps_->zoomed = true;
    fps_->blockState = false;
    // A shot started at this very moment counts as mid-shot, while -16 puts the last one far in
    // the past.
    weapon_->shootStartTime = c.midShot ? engine::Time::time : -16;
    engine::Transform* a = c.attacker ? AttackerInFront() : nullptr;
    if (a && c.behind) a->SetPosition(player_->transform()->position() - player_->transform()->forward() * 5.0f);
    fps_->ApplyDamage(20, a, false);
    // The full 20 is taken. A working block would have let 4 through and left 96.
    EXPECT_FLOAT_EQ(fps_->hitPoints, 80) << c.name;
    EXPECT_FALSE(fps_->blockState) << c.name;
  }
}

TEST_F(PlayerLevel, WithBloodOffNoFlashButSoundAndKickRemain) {
  // Written after Init has run, and no frame passes before the hit, so the setting has to be read
  // at each hit and not cached at set-up.
  engine::PlayerPrefs::SetInt("Blood", 0);
  const Quaternion before = cam_->transform()->localRotation();
  fps_->ApplyDamage(25, nullptr, false);
  EXPECT_FALSE(fps_->painFadeObj->activeSelf());
  EXPECT_EQ(Played("painLittle"), 1);
  EXPECT_FALSE(Near(cam_->transform()->localRotation(), before));
}

TEST_F(PlayerLevel, TheFlashFadesOutAfterTheHit) {
  fps_->ApplyDamage(10, nullptr, false);
  EXPECT_GT(painImage_->color.a, 0.4f);
  Seconds(0.75f);
  EXPECT_FLOAT_EQ(painImage_->color.a, 0);
}

TEST_F(PlayerLevel, BelowOneHitPointTheReviveOpensAndEveryHitReopensIt) {
  fps_->hitPoints = 1.5f;
  fps_->ApplyDamage(1, nullptr, false);
  EXPECT_FLOAT_EQ(fps_->hitPoints, 0.5f);
  // Half a point is still left, but rounding to even shows it as 0.
  EXPECT_FLOAT_EQ(bar_->value(), 0);
  EXPECT_TRUE(fps_->ReviveObj->activeSelf());
  // The bar is well under 40, yet the health offer stays hidden: once the revive opens it takes
  // precedence.
  EXPECT_FALSE(hud_->EarnHealthButtonObj->activeSelf());
  EXPECT_TRUE(fps_->isReviving);

  // Closes the offer without declining it, as isReviving stays true. Health then goes on falling
  // below zero, 0.5 - 3 = -2.5, and the offer opens again instead of ending the game.
  fps_->ReviveObj->SetActive(false);
  fps_->ApplyDamage(3, nullptr, false);
  EXPECT_FLOAT_EQ(fps_->hitPoints, -2.5f);
  EXPECT_TRUE(fps_->ReviveObj->activeSelf());
  EXPECT_EQ(GameOvers(), 0);
}

TEST_F(PlayerLevel, AfterDecliningTheReviveAHitOnlyClampsToZero) {
  fps_->hitPoints = 0.5f;
  // Under 1 hit point with isReviving off is the state a declined offer leaves behind.
  fps_->isReviving = false;
  // A value that does not match the health, so finding it unchanged proves that this hit never
  // wrote to the bar.
  bar_->SetValue(37);
  const Quaternion before = cam_->transform()->localRotation();
  Seconds(0.2f);
  fps_->ApplyDamage(10, AttackerInFront(), false);
  // Held at 0, where the subtraction alone would give -9.5.
  EXPECT_EQ(fps_->hitPoints, 0.0f);
  EXPECT_FLOAT_EQ(bar_->value(), 37);
  EXPECT_TRUE(otherfx_->played().empty());
  EXPECT_TRUE(Near(cam_->transform()->localRotation(), before));
  EXPECT_FALSE(fps_->painFadeObj->activeSelf());
  EXPECT_FALSE(fps_->ReviveObj->activeSelf());
  EXPECT_FLOAT_EQ(fps_->timeLastDamaged, 0);
}

struct HealCase {
  const char* name;
  float health;
  bool reviving;
  float heal;
  bool hungryThirsty;
  float after;
  bool hurt;  // went through the damage entry
};

void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class HealTable : public PlayerLevel, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealTable, HealsWithinTheCaps) {
  const HealCase& c = GetParam();
  fps_->hitPoints = c.health;
  fps_->isReviving = c.reviving;
  fps_->HealPlayer(c.heal, c.hungryThirsty);
  EXPECT_FLOAT_EQ(fps_->hitPoints, c.after);
  // Ten points that leave exactly 40 call for the little sound, so that clip tells whether the
  // loss went through ApplyDamage.
  EXPECT_EQ(Played("painLittle") == 1, c.hurt);
}

// A negative heal of 10 takes 50 to 40 either way. As a plain heal it goes through the damage path
// and is heard; marked as hunger or thirst it is subtracted silently. After a declined revive even
// a heal of 50 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Heals, HealTable,
    ::testing::Values(HealCase{"OverTheMaximumCapsAt100", 90, true, 150, false, 100, false},
                      HealCase{"Plain", 50, true, 30, false, 80, false},
                      HealCase{"Above100CapsAt100", 90, true, 20, false, 100, false},
                      HealCase{"NegativeIsAHit", 50, true, -10, false, 40, true},
                      HealCase{"NegativeHungerIsNoHit", 50, true, -10, true, 40, false},
                      HealCase{"IgnoredAfterDeclining", 0.5f, false, 50, false, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerLevel, DecliningTheReviveFadesToBlackIntoTheGameOverScreen) {
  fps_->hitPoints = 5;
  fps_->bulletTimeActive = true;
  otherfx_->clip = fps_->die;
  Seconds(3.0f);  // the level's opening fade is over
  fps_->ApplyDamage(10, nullptr, false);
  ASSERT_TRUE(fps_->ReviveObj->activeSelf());

  // The offer's "no": the revive is closed and the player dies by message.
  fps_->isReviving = false;
  fps_->DieFunction();
  EXPECT_TRUE(CameraShake::Instance->DisableCameraShake);
  EXPECT_FALSE(fps_->bulletTimeActive);
  EXPECT_EQ(Played("die"), 1);
  EXPECT_TRUE(walker_->cancelSprint);
  EXPECT_TRUE(fps_->levelLoadFadeObj->activeSelf());
  EXPECT_LT(fadeImage_->color.a, 0.1f);

  Seconds(1.0f);
  // The game over comes between 1.0 and 1.3 s after the death, once the screen is fully black.
  // Over the next 1.1 s the fade object is hidden again, and the count must stay at 1.
  EXPECT_EQ(GameOvers(), 0);
  EXPECT_GT(fadeImage_->color.a, 0.7f);
  Seconds(0.3f);
  EXPECT_EQ(GameOvers(), 1);
  EXPECT_FLOAT_EQ(fadeImage_->color.a, 1);
  Seconds(1.1f);
  EXPECT_FALSE(fps_->levelLoadFadeObj->activeSelf());
  EXPECT_EQ(GameOvers(), 1);
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(PlayerLevel, WithoutAReviveOfferThePlayerDiesAtOnce) {
  engine::Destroy(fps_->ReviveObj.get());
  Seconds(3.0f);
  fps_->hitPoints = 5;
  fps_->ApplyDamage(10, nullptr, false);
  // With no offer to open, the player clears the flag itself and goes straight on to dying.
  EXPECT_FALSE(fps_->isReviving);
  Seconds(1.5f);
  EXPECT_EQ(GameOvers(), 1);
  // A hit on the dead player just holds health at 0. The wait after it is longer than a death
  // takes to reach the game over, so a second death would be counted.
  fps_->ApplyDamage(10, nullptr, false);
  EXPECT_EQ(fps_->hitPoints, 0.0f);
  Seconds(1.5f);
  EXPECT_EQ(GameOvers(), 1);
}

TEST_F(PlayerLevel, WithoutTheHudHolderAHitStillReachesTheRevive) {
  engine::Destroy(hud_);
  Seconds(0.1f);
  fps_->hitPoints = 5;
  fps_->ApplyDamage(10, nullptr, false);
  EXPECT_FLOAT_EQ(fps_->hitPoints, -5);
  // Ten damage alone would be the little sound; it is the big one because less than 40 health is
  // left.
  EXPECT_EQ(Played("painBig"), 1);
  EXPECT_TRUE(fps_->ReviveObj->activeSelf());
}

TEST_F(PlayerLevel, BulletTimeRunsForItsDurationAndDoesNotRestartWhileActive) {
  fps_->StartCoroutine("ActivateBulletTime", 1.0f);
  // The coroutine runs up to its first wait as soon as it is started, so the flag is already up
  // without a frame in between.
  EXPECT_TRUE(fps_->bulletTimeActive);
  Seconds(0.5f);
  fps_->StartCoroutine("ActivateBulletTime", 5.0f);  // ends at once
  // Now 1.2 s after the first start, which asked for 1 s. Had the second call taken over, the flag
  // would stay up until 5.5 s.
  Seconds(0.7f);
  EXPECT_FALSE(fps_->bulletTimeActive);
}

TEST_F(PlayerLevel, HitTimeMarksTheHitMarker) {
  // Moves the clock off zero, so that a hitTime left at 0 could not pass for the current time.
  Seconds(0.25f);
  fps_->hitMarkerState = true;
  fps_->UpdateHitTime();
  EXPECT_FLOAT_EQ(fps_->hitTime, engine::Time::time);
  EXPECT_FALSE(fps_->hitMarkerState);
}

}  // namespace
}  // namespace game
