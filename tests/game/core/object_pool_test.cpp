// The pool hands out pre-made copies in a ring; positional sounds ride on entry 0 and switch
// their copy off when the clip has played (in game time).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/OrnObjectPool.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/core/TempAudioTimer.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using game::MultiDimensionalPool;
using game::OrnObjectPool;
using game::PlayAudioAtPos;
using game::TempAudioTimer;

// Sets up a pool by hand and follows its copies as they are handed out, put back, destroyed and
// reused. Init makes the copies from the registry, so the entries must be filled before it runs.
// Each spawn then takes the slot at nextActive and moves it on, wrapping at the end of the ring.
// PlayClipAt reaches the pool through its static instance, takes a copy from entry 0 and leaves it
// to the copy's timer to switch it off, which is why those tests count frames against the 2.5 s
// clip.
constexpr float kDt = 0.02f;

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");

    soundTemplate = GameObject::Create("PooledSound");
    auto* src = soundTemplate->AddComponent<AudioSource>();
    src->playOnAwake = false;
    soundTemplate->AddComponent<TempAudioTimer>()->aSource = src;
    // Templates are switched off, so they take no part in the scene themselves.
    soundTemplate->SetActive(false);
    shellTemplate = GameObject::Create("Shell");
    shellTemplate->SetActive(false);

    GameObject* poolObj = GameObject::Create("Pool");
    poolObj->transform()->SetPosition(Vector3{0, -100, 0});
    pool = poolObj->AddComponent<OrnObjectPool>();
    // Only entries 0 to 2 get a blueprint. The rest stay empty, which gives the tests a valid
    // index without copies (5) beside one past the end (99).
    pool->objRegistry.resize(22);
    pool->objRegistry[0].blueprint = soundTemplate;
    pool->objRegistry[0].poolSize = 3;
    for (int e : {1, 2}) {
      pool->objRegistry[e].blueprint = shellTemplate;
      pool->objRegistry[e].poolSize = 2;
    }
    // The creation calls run in this frame, and only then does Init make the copies.
    w.StepFrames(1);  // creation calls
    pool->Init();
  }
  void Run(float seconds) { w.StepFrames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Checked access on both levels: a wrong entry or slot throws instead of reading past the end.
  GameObject* Copy(int entry, int i) { return pool->objRegistry.at(entry).pooledObjs.at(i).get(); }

  testing_support::TestWorld w{kDt};
  testing_support::MemoryPrefs prefs;
  GameObject* soundTemplate = nullptr;
  GameObject* shellTemplate = nullptr;
  OrnObjectPool* pool = nullptr;
  AudioClip clip{"blast", 2.5f};
};

TEST_F(ObjectPoolTest, InitMakesInactiveCopiesUnderThePoolAndLeavesEmptyEntriesEmpty) {
  EXPECT_EQ(OrnObjectPool::instance, pool);
  ASSERT_EQ(pool->objRegistry[0].pooledObjs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    GameObject* c = Copy(0, i);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform()->parent(), pool->transform());
    EXPECT_EQ(c->GetName(), "PooledSound(Clone)");
  }
  EXPECT_TRUE(pool->objRegistry[5].pooledObjs.empty());
  // An entry without copies cannot hand one out: an error for the caller, not a crash.
  EXPECT_THROW(pool->SpawnPooledObj(5, Vector3{}, kIdentity), std::out_of_range);
  // An empty entry and an index outside the registry give the same exception, so a caller needs
  // only one handler.
  EXPECT_THROW(pool->SpawnPooledObj(99, Vector3{}, kIdentity), std::out_of_range);
}

TEST_F(ObjectPoolTest, HandOutsGoRoundTheRingAndPlaceTheCopy) {
  GameObject* got[4];
  for (int i = 0; i < 4; ++i) got[i] = pool->SpawnPooledObj(0, Vector3{float(i), 1, 0}, kIdentity);
  EXPECT_EQ(got[0], Copy(0, 0));
  EXPECT_EQ(got[1], Copy(0, 1));
  EXPECT_EQ(got[2], Copy(0, 2));
  EXPECT_EQ(got[3], Copy(0, 0));  // a full ring reuses the oldest copy
  // Four hand-outs from three copies leave the ring at slot 1. The first and fourth results are
  // the same object, so its position is the later one, x = 3.
  EXPECT_EQ(pool->objRegistry[0].nextActive, 1);
  EXPECT_TRUE(got[3]->activeSelf());
  EXPECT_FLOAT_EQ(got[3]->transform()->position().x, 3);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileOutIsMadeAnewWhenItsTurnComes) {
  // A launcher slug blows itself up; the arrow in a body that is removed goes with it.
  GameObject* first = pool->SpawnPooledObj(1, Vector3{5, 0, 0}, kIdentity);
  Destroy(first);
  // Destruction takes effect with the frame; from here on the old pointer must not be used.
  w.StepFrames(1);
  // Uses slot 1 of the two, so the next spawn comes back to slot 0, where the destroyed copy was.
  pool->SpawnPooledObj(1, Vector3{}, kIdentity);
  GameObject* again = pool->SpawnPooledObj(1, Vector3{7, 0, 0}, kIdentity);
  ASSERT_TRUE(Alive(again));
  EXPECT_EQ(again, Copy(1, 0)) << "the slot holds the new copy";
  EXPECT_EQ(again->GetName(), "Shell(Clone)");
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->parent(), pool->transform());
  EXPECT_FLOAT_EQ(again->transform()->position().x, 7);
  // Recycling throws for an object that the entry doesn't hold, so getting the copy back proves it
  // was registered in the slot.
  EXPECT_EQ(pool->RecyclePooledObj(1, again), again) << "the new copy belongs to the entry";
  EXPECT_EQ(pool->objRegistry[1].pooledObjs.size(), 2u);
}

TEST_F(ObjectPoolTest, RecyclingPutsACopyBackAndLeavesThrownGrenadesAlone) {
  GameObject* shell = pool->SpawnPooledObj(1, Vector3{5, 0, 0}, kIdentity);
  // A copy may be attached elsewhere while it is out; recycling has to bring it back under the
  // pool as well as switch it off.
  shell->transform()->SetParent(nullptr);
  EXPECT_EQ(pool->RecyclePooledObj(1, shell), shell);
  EXPECT_FALSE(shell->activeSelf());
  EXPECT_EQ(shell->transform()->parent(), pool->transform());

  // Neither this object nor the stranger below belongs to the entry, and here they differ only in
  // name. The grenade gives null and stays as it is, while the stranger throws.
  GameObject* grenade = GameObject::Create("Grenade(Clone)");
  EXPECT_EQ(pool->RecyclePooledObj(1, grenade), nullptr);
  EXPECT_TRUE(grenade->activeSelf());
  EXPECT_EQ(grenade->transform()->parent(), nullptr);

  GameObject* stranger = GameObject::Create("Stranger");
  EXPECT_THROW(pool->RecyclePooledObj(1, stranger), std::invalid_argument);
  EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(ObjectPoolTest, ShellsArePutAwayOnlyInSoldierMode) {
  struct Case {
    int soldierMode;
    bool putAway;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.soldierMode);
    PlayerPrefs::SetInt("SoldierMode", c.soldierMode);
    // Two spawns from a ring of two switch both copies on again, so the second case doesn't start
    // with copies the first one put away.
    for (int e : {1, 2})
      for (int i = 0; i < 2; ++i) pool->SpawnPooledObj(e, Vector3{}, kIdentity);
    pool->DisableBulletShell();
    for (int e : {1, 2})
      for (int i = 0; i < 2; ++i) EXPECT_EQ(Copy(e, i)->activeSelf(), !c.putAway);
  }
}

TEST_F(ObjectPoolTest, PositionalSoundConfiguresThePooledSourceAndStopsAfterTheClipInGameTime) {
  // After clip and position come volume, spatial blend, pitch, minimum distance and maximum
  // distance, as the checks below show.
  AudioSource* src = PlayAudioAtPos::PlayClipAt(&clip, Vector3{1, 2, 3}, 0.6f, 1, 1.2f, 2, 40);
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->gameObject(), Copy(0, 0));
  EXPECT_EQ(src->clip, &clip);
  EXPECT_FLOAT_EQ(src->spatialBlend, 1);
  EXPECT_FLOAT_EQ(src->minDistance, 2);
  EXPECT_FLOAT_EQ(src->maxDistance, 40);
  EXPECT_FLOAT_EQ(src->volume, 0.6f);
  EXPECT_FLOAT_EQ(src->pitch, 1.2f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->transform()->position().z, 3);

  Run(2.4f);
  // At pitch 1.2 the 2.5 s clip would last about 2.1 s, yet the copy is still on at 2.4 s: the
  // timer uses the clip's length without dividing by pitch.
  EXPECT_TRUE(Copy(0, 0)->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(Copy(0, 0)->activeSelf());
}

TEST_F(ObjectPoolTest, SlowMotionStretchesTheSoundTimerInRealTime) {
  Time::timeScale = 0.5f;
  PlayAudioAtPos::PlayClipAt(&clip, Vector3{}, 1, 1, 1, 1, 50);
  Run(4.8f);  // 2.4 s of game time
  EXPECT_TRUE(Copy(0, 0)->activeSelf());
  // Brings the total to 5.2 s of real time, which is 2.6 s of game time and past the clip's 2.5 s.
  Run(0.4f);
  EXPECT_FALSE(Copy(0, 0)->activeSelf());
}

TEST_F(ObjectPoolTest, AReusedSoundIsNotCutByTheTimerOfItsEarlierUse) {
  PlayAudioAtPos::PlayClipAt(&clip, Vector3{}, 1, 1, 1, 1, 50);  // copy 0 at t = 0
  Run(0.5f);
  // These two calls take copies 1 and 2, so the next one comes round to copy 0 while its first
  // sound is still playing.
  PlayAudioAtPos::PlayClipAt(&clip, Vector3{}, 1, 1, 1, 1, 50);
  PlayAudioAtPos::PlayClipAt(&clip, Vector3{}, 1, 1, 1, 1, 50);
  Run(0.5f);
  AudioSource* again = PlayAudioAtPos::PlayClipAt(&clip, Vector3{}, 1, 1, 1, 1, 50);  // copy 0 again at t = 1
  EXPECT_EQ(again->gameObject(), Copy(0, 0));
  Run(1.7f);  // t = 2.7: the first use would have ended here
  // A timer left from the first use would switch the copy off at t = 2.5, so reuse has to restart
  // the count. The new end is at t = 3.5.
  EXPECT_TRUE(Copy(0, 0)->activeSelf());
  EXPECT_TRUE(again->isPlaying());
  Run(1.0f);  // t = 3.7: 2.5 s after the reuse
  EXPECT_FALSE(Copy(0, 0)->activeSelf());
}

TEST_F(ObjectPoolTest, SoundWithoutAClipLeavesItsCopyOn) {
  PlayAudioAtPos::PlayClipAt(nullptr, Vector3{}, 1, 1, 1, 1, 50);
  Run(1);
  // Without a clip there is no length to wait for, so the copy stays on and its slot is simply
  // used again when the ring comes round.
  EXPECT_TRUE(Copy(0, 0)->activeSelf());
}

TEST(ObjectPoolWithoutPoolTest, PositionalSoundDoesNothingWithoutAScenePool) {
  testing_support::TestWorld w;
  w.world().CreateScene("menu");
  AudioClip clip("click", 0.1f);
  // Callers that want to adjust the returned source must check it for null first.
  EXPECT_EQ(PlayAudioAtPos::PlayClipAt(&clip, Vector3{}, 1, 1, 1, 1, 50), nullptr);
}

TEST(ObjectPoolPlayerTest, CopiesMarkedSoNeverCollideWithThePlayersCapsule) {
  testing_support::TestWorld w;
  w.world().CreateScene("level");
  GameObject* body = GameObject::Create("FPS Player");
  auto* capsule = body->AddComponent<CapsuleCollider>();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<game::CameraControl>()->playerObj = body;
  // The pool finds the player's capsule along this chain: the manager's CamObj, the camera's
  // playerObj, then the collider. All of it must be in place before Init.
  GameObject::Create("Level")->AddComponent<game::TempGameManager>()->CamObj = cam;

  GameObject* shell = GameObject::Create("Shell");  // an active template, as a prefab is
  shell->AddComponent<BoxCollider>();
  auto* pool = GameObject::Create("Pool")->AddComponent<OrnObjectPool>();
  pool->objRegistry.resize(3);
  for (int e : {1, 2}) {
    pool->objRegistry[e].blueprint = shell;
    pool->objRegistry[e].poolSize = 1;
  }
  // Entry 2 uses the same blueprint without the flag, so it shows that the pair is ignored because
  // of the entry's setting and not because of the object.
  pool->objRegistry[1].ignorePlayerCollision = true;
  pool->Init();
  EXPECT_EQ(pool->FPSWalkerCapsule, capsule);
  auto* ignored = pool->SpawnPooledObj(1, Vector3{0, 1, 0}, kIdentity)->GetComponent<Collider>();
  auto* kept = pool->SpawnPooledObj(2, Vector3{0, 1, 0}, kIdentity)->GetComponent<Collider>();
  EXPECT_TRUE(Physics::GetIgnoreCollision(ignored, capsule));
  EXPECT_FALSE(Physics::GetIgnoreCollision(kept, capsule));
  // Put away and handed out again: still ignored.
  pool->RecyclePooledObj(1, ignored->gameObject());
  // The entry has a single copy, so this spawn returns the same object and the collider pointer
  // taken above still applies.
  pool->SpawnPooledObj(1, Vector3{0, 1, 0}, kIdentity);
  EXPECT_TRUE(Physics::GetIgnoreCollision(ignored, capsule));
}

}  // namespace
