// The gun-interior slow-motion scene: what the weapon does before the scene, and the six hooks
// its timeline calls (track 6 muted and unmuted, the camera, the time scale, the bullet at the end).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/packages/flock/Flock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/ai/CollissionEnemyInstantiation.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/BulletTimeRig.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/weapons/effects_rig.h"
#include "support/TempPrefs.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayableDirector;
using testing_support::Obj;

// Seven tracks; the hooks are signals on track 0, bound to the weapon. The SlowTime at 2 lies in
// the part NormalTime jumps over.
const char* kScene = R"({ "duration": 4, "tracks": [
  { "type": "signal", "markers": [
      { "time": 0, "method": "GunInterior_When_SlowMooStart" },
      { "time": 0.3, "method": "GunInterior_When_SlowMooStart" },
      { "time": 0.5, "method": "CameraNearClippingPlane_Increase" },
      { "time": 0.75, "method": "SlowTime" },
      { "time": 1.0, "method": "NormalTime" },
      { "time": 2.0, "method": "SlowTime" },
      { "time": 3.0, "method": "CameraNearClippingPlaneDegrease" },
      { "time": 3.5, "method": "GunInterior_After_SlowMooStart" } ] },
  { "type": "signal" }, { "type": "signal" }, { "type": "signal" }, { "type": "signal" }, { "type": "signal" },
  { "type": "activation", "clips": [ { "start": 0, "end": 4 } ] } ] })";
// The same tracks without signals, for calling the hooks by hand.
const char* kQuietScene = R"({ "duration": 4, "tracks": [
  { "type": "signal" }, { "type": "signal" }, { "type": "signal" }, { "type": "signal" }, { "type": "signal" },
  { "type": "signal" }, { "type": "signal" } ] })";

// Members are built in declaration order, and the order matters: the world has to exist before the
// rig is built in it, and `weapon` refers into `r`, so it must stay below it. Teardown runs in
// reverse, with the world going last.
struct GunInteriorScene {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  testing_rig::EffectsRig r = testing_rig::BuildEffectsRig("Kar98");
  WeaponBehavior& weapon = *r.weapon;
  BulletTimeController* bulletTime = nullptr;
  GameObject* interior = nullptr;
  PlayableDirector* director = nullptr;
  engine::Camera* interiorCamera = nullptr;
  GameObject* soldier = nullptr;
  bullet_time_rig::Equipment bulletTimeRails;

  // The timeline file is written first because the director's asset is loaded from that same path
  // further down. The default is the scene with signals; a test that calls the hooks by hand
  // passes kQuietScene, so that no marker gets in between its calls.
  explicit GunInteriorScene(const char* timeline = kScene) {
    w.WriteFile("timelines/gun_interior.timeline.json", timeline);
    bulletTime = Obj("Bullet Time").With<BulletTimeController>().Build()->GetComponent<BulletTimeController>();
    bulletTimeRails.Equip(*bulletTime);
    bulletTime->MusicObj = Obj("Music").Build();
    bulletTime->DisableObjectsAndThenEnableAfterComplete = {Obj("Rain").Build(), Obj("Radio").Build()};
    interiorCamera = Obj("Gun Interior Camera").With<engine::Camera>().Build()->GetComponent<engine::Camera>();
    // Built inactive so that the director does not play during set-up; Start() activates it once
    // the weapon has been prepared.
    interior = Obj("Gun Interior").Inactive().With<PlayableDirector>([&](PlayableDirector& d) {
                 d.playableAsset = engine::Assets::Load<engine::TimelineAsset>("timelines/gun_interior");
                 // Track 0 carries the signal markers, and this binding makes the weapon's object
                 // their receiver. Without it the hooks named in the JSON would have no target.
                 d.SetGenericBinding(0, weapon.gameObject());
               }).Build();
    director = interior->GetComponent<PlayableDirector>();
    weapon.GunInterior = interior;
    weapon.GunInteriorCamera = interiorCamera->gameObject();

    GameObject* blueprint = Obj("Slow Bullet").Inactive().With<BulletSlowMoo>().Build();
    r.armoury->bulletBlueprint = blueprint->GetComponent<BulletSlowMoo>();
    r.armoury->bulletSpawnTransform = Obj("Bullet Spawn").At({0, 1.5f, 0.5f}).Build()->transform();
    r.armoury->shootingForce = 40;
    weapon.playerWeapons = r.armoury;
    soldier = testing_rig::Target("Soldier", {0, 1.5f, 20});
    // The collider and the point are set by hand in place of a real shot. They are separate
    // values, which matters when the soldier is destroyed: the point outlives the collider.
    weapon.hit.collider = soldier->GetComponent<engine::Collider>();
    weapon.hit.point = {0, 1.6f, 19.5f};
    weapon.Num = 3;
    w.StepFrames(1);
  }
  // What the slow-motion start does for a soldier shown through the gun's interior.
  void Start() {
    // The preparation comes before the activation, since activating the interior sets the director
    // playing.
    weapon.CodeWhichRunBefore_GUNINTERIOR();
    interior->SetActive(true);
  }
  // The index is zero-based, so this is the seventh track. The result is dereferenced unchecked:
  // call it only with a timeline of at least seven tracks.
  engine::TrackAsset& Track6() { return *director->GetOutputTrack(6); }
};

// The interior is never activated here, so every change checked below comes from the one direct
// call and none from a timeline hook.
TEST(WeaponGunInteriorTest, BeforeTheSceneTheLevelFallsSilent) {
  GunInteriorScene s;
  engine::PlayerPrefs::SetInt("PlayerCanSpeak", 1);
  GameObject* line = Obj("Voice line").With<PlayerCharacterSpeak>().With<engine::AudioSource>().Build();
  PlayerCharacterSpeak::Instance = line->GetComponent<PlayerCharacterSpeak>();
  auto* voice = line->GetComponent<engine::AudioSource>();
  voice->clip = s.r.Clip("line");
  voice->Play();
  // The manager is disabled so that its own updates do not run; the test needs only its list of
  // bird sounds.
  auto* manager = Obj("Manager").With<CodeOptimizationManager>([](CodeOptimizationManager& m) { m.SetEnabled(false); })
                      .Build()->GetComponent<CodeOptimizationManager>();
  CodeOptimizationManager::Instance = manager;
  auto* bird = Obj("Bird").With<engine::flock::FlockChildSound>().Build()->GetComponent<engine::flock::FlockChildSound>();
  // The null entry stands for an empty slot in the list, which the muting has to pass over.
  manager->flockBirdSounds = {bird, nullptr};
  // Set to true beforehand, so that the false at the end can only come from the call.
  CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = true;

  s.weapon.CodeWhichRunBefore_GUNINTERIOR();
  EXPECT_TRUE(voice->isPaused());
  EXPECT_TRUE(bird->muted);
  EXPECT_FALSE(s.bulletTime->MusicObj->activeSelf());
  for (const auto& obj : s.bulletTime->DisableObjectsAndThenEnableAfterComplete) EXPECT_FALSE(obj->activeSelf());
  EXPECT_FALSE(CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority);
}

TEST(WeaponGunInteriorTest, TheStartHookActsOncePerRunAndTheAfterHookRearmsIt) {
  GunInteriorScene s(kQuietScene);
  s.Start();
  ASSERT_EQ(s.director->state(), engine::PlayState::Playing);
  for (engine::AudioSource* source : {s.r.weapon->firefx.get(), s.r.weapon->otherfx.get(), s.r.oneShot}) {
    source->clip = s.r.fire;
    source->Play();
  }
  // Moves the director off 0; otherwise the time check after the hook would pass even without a
  // rewind.
  s.w.StepSeconds(0.1f);
  s.weapon.GunInterior_When_SlowMooStart();
  EXPECT_TRUE(s.Track6().muted);
  EXPECT_DOUBLE_EQ(s.director->time(), 0);
  EXPECT_FALSE(s.r.weapon->firefx->isPlaying());
  EXPECT_FALSE(s.r.weapon->otherfx->isPlaying());
  EXPECT_TRUE(s.r.oneShot->isPlaying());  // not one of the weapon's shot sources
  EXPECT_FALSE(s.weapon.OnlyOnceStartTimeline);

  // A second call in the same run changes nothing.
  s.Track6().muted = false;
  // After the rewind the director runs on to about 0.1 s. A hook that acted again would put it
  // back to 0 and mute the track, which was unmuted by hand just above.
  s.w.StepSeconds(0.1f);
  const double t = s.director->time();
  s.weapon.GunInterior_When_SlowMooStart();
  EXPECT_FALSE(s.Track6().muted);
  EXPECT_DOUBLE_EQ(s.director->time(), t);

  // This hook sets the once-only flag back to true, mutes the track and deactivates the interior,
  // so the next Start() activates it afresh.
  s.weapon.GunInterior_After_SlowMooStart();
  EXPECT_TRUE(s.weapon.OnlyOnceStartTimeline);
  EXPECT_TRUE(s.Track6().muted);
  EXPECT_FALSE(s.interior->activeSelf());

  // The next run's start hook acts again.
  s.Track6().muted = false;
  s.Start();
  s.w.StepSeconds(0.1f);
  s.weapon.GunInterior_When_SlowMooStart();
  EXPECT_TRUE(s.Track6().muted);
  EXPECT_DOUBLE_EQ(s.director->time(), 0);
}

// The start hook is signalled at 0 and again at 0.3. Had the second signal rewound the director,
// 0.6 s of stepping would leave it near 0.3, short of the camera marker at 0.5, and the near clip
// plane check would fail.
TEST(WeaponGunInteriorTest, TheTimelineRunsTheHooksAndLaunchesTheBulletAtItsEnd) {
  GunInteriorScene s;
  s.Start();
  s.w.StepSeconds(0.6f);
  EXPECT_TRUE(s.Track6().muted);
  EXPECT_FLOAT_EQ(s.interiorCamera->nearClipPlane, 0.05f);
  s.w.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);

  // The scene slows at 0.75 and needs 2.5 s to reach the marker at 1.0, about 3.25 s after the
  // start. These steps end at 3.5 s, so roughly 0.25 s at full speed follows the jump. The bounds
  // below hold the director before the marker at 3.0, and a time scale of 1 shows that the
  // SlowTime at 2.0 was skipped.
  s.w.StepSeconds(2.7f);  // 0.25 s of the scene at a tenth of the speed, then NormalTime's jump
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(s.Track6().muted);
  EXPECT_GE(s.director->time(), 2.72);
  EXPECT_LT(s.director->time(), 3.0);
  EXPECT_EQ(BulletSlowMoo::Instance, nullptr);

  // From about 2.75 this passes the last two markers, at 3.0 and 3.5: the near clip plane drops to
  // 0.01, then the closing hook launches the bullet.
  s.w.StepSeconds(1);
  EXPECT_FLOAT_EQ(s.interiorCamera->nearClipPlane, 0.01f);
  EXPECT_FALSE(s.interior->activeSelf());
  EXPECT_TRUE(s.Track6().muted);
  EXPECT_TRUE(s.bulletTime->GunInterior_SlowMoo);
  ASSERT_NE(BulletSlowMoo::Instance, nullptr);
  BulletSlowMoo& bullet = *BulletSlowMoo::Instance;
  // The bullet number comes from the weapon's Num, the force from the armoury's shootingForce, and
  // the target from the collider of the recorded hit.
  EXPECT_EQ(bullet.BulletNum, 3);
  EXPECT_FLOAT_EQ(bullet.shootingForce, 40);
  EXPECT_EQ(bullet.hitTransform.get(), s.soldier->transform());
  EXPECT_EQ(bullet.transform()->position(), (engine::Vector3{0, 1.5f, 0.5f}));
  EXPECT_FLOAT_EQ(s.bulletTime->HowManySlowMooIsActivated, 1);  // the slow-motion sequence began
  EXPECT_TRUE(s.w.Errors().empty());
}

TEST(WeaponGunInteriorTest, ASoldierGoneDuringTheSceneStillGetsTheBulletSequence) {
  // Otherwise the player would stay frozen, with the music and the hidden objects off.
  GunInteriorScene s(kQuietScene);
  s.Start();
  s.w.StepSeconds(0.2f);
  // Destroyed at once rather than at the end of the frame, so the collider held in the weapon's
  // hit is already gone when the hook runs on the next line.
  engine::DestroyImmediate(s.soldier);
  s.weapon.GunInterior_After_SlowMooStart();
  ASSERT_NE(BulletSlowMoo::Instance, nullptr);
  EXPECT_FLOAT_EQ(BulletSlowMoo::Instance->shootingForce, 40);
  // With no collider left there is no transform to follow, but the recorded hit point still gives
  // the bullet its destination.
  EXPECT_EQ(BulletSlowMoo::Instance->hitTransform, nullptr);
  EXPECT_EQ(BulletSlowMoo::Instance->hitPoint, (engine::Vector3{0, 1.6f, 19.5f}));
  EXPECT_FLOAT_EQ(s.bulletTime->HowManySlowMooIsActivated, 1);
}

// With a single track, index 6 does not exist. Two hooks are still signalled, at 0.25 and 0.5, and
// the test steps through both to show that the scene goes on after the logged error.
TEST(WeaponGunInteriorTest, ASceneWithoutTrackSixIsAnErrorNotACrash) {
  GunInteriorScene s(R"({ "duration": 1, "tracks": [
    { "type": "signal", "markers": [ { "time": 0.25, "method": "GunInterior_When_SlowMooStart" },
                                     { "time": 0.5, "method": "NormalTime" } ] } ] })");
  s.Start();
  s.w.StepSeconds(1);
  EXPECT_TRUE(s.w.HasError("no track 6"));
  EXPECT_TRUE(s.weapon.OnlyOnceStartTimeline);  // the hook ended before it disarmed itself
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
}  // namespace game
