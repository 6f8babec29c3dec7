// The effect half of WeaponEffects: impact bursts re-aimed along the surface, tracers and
// bubbles, the explosion effect, the set-up, and the dog forgetting a soldier.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "support/SeededRandom.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;
using testing_support::Obj;

// Holds one WeaponEffects wired by hand to three particle systems that emit only when told to, so
// a test can call a single effect and count exactly what came out.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() {
    fx = Obj("Weapons").With<WeaponEffects>().Build()->GetComponent<WeaponEffects>();
    // Read by the tracers only; inactive, so nothing of theirs runs.
    walker = Obj("Walker").Inactive().With<FPSRigidBodyWalker>().Build()->GetComponent<FPSRigidBodyWalker>();
    look = Obj("Look").Inactive().With<SmoothMouseLook>().Build()->GetComponent<SmoothMouseLook>();
    weapon = Obj("Rifle").Inactive().With<WeaponBehavior>().Build()->GetComponent<WeaponBehavior>();
    weapon->MouseLookComponent = look;
    fx->WeaponBehaviorComponent = weapon;
    fx->FPSWalkerComponent = walker;
    // Rate 1 makes one particle per shot, and the different start speeds (300 and 250) tell from a
    // particle's velocity which system it came from.
    fx->playerTracerParticles = System("Player tracers", 1, 300);
    fx->npcTracerParticles = System("NPC tracers", 1, 250);
    // A rate halfway between two whole numbers, so the bubble test also goes through the rounding:
    // 3.5 gives 4.
    fx->bubbleParticles = System("Bubbles", 3.5f, 2);
  }

  // Play on awake is turned off and the system stopped, so particles come from explicit emits and
  // the counts stay exact. The limit of 2000 leaves room for the 300-particle bursts of the buffer
  // test.
  ParticleSystem* System(const char* name, float rate, float startSpeed) {
    auto* ps = Obj(name).Build()->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->Stop(false);
    ps->main.startSpeed.constant = startSpeed;
    ps->main.maxParticles = 2000;
    ps->emission.rateOverTime.constant = rate;
    return ps;
  }
  // Copies the live particles in index order, older ones first. The array is as long as the limit
  // set in System, then cut down to the number really read.
  static std::vector<Particle> Read(const ParticleSystem& ps) {
    std::vector<Particle> all(2000);
    all.resize(static_cast<std::size_t>(ps.GetParticles(all.data(), 2000)));
    return all;
  }

  // Declared before the other members, so the world exists by the time the constructor body builds
  // objects in it.
  testing_support::TestWorld w;
  // A fixed seed makes the random speeds of re-aimed particles the same on every run.
  testing_support::SeededRandom seeded{7};
  WeaponEffects* fx = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  SmoothMouseLook* look = nullptr;
  WeaponBehavior* weapon = nullptr;
};

float Speed(const Particle& p) { return engine::Magnitude(p.velocity); }

TEST_F(EffectsTest, AnImpactBurstIsTheRateRoundedHalfToEven) {
  struct Case {
    float rate;
    int emitted;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {2.49f, 2}, {7, 7}};
  for (const Case& c : cases) {
    ParticleSystem* ps = System("Chips", c.rate, 10);
    fx->rotateParticle = false;
    fx->EmitRotatedParticle(ps, {0, 1, 0});
    EXPECT_EQ(ps->particleCount(), c.emitted) << "rate " << c.rate;
    // A burst that rounds to zero must not reach the system at all, so even the number of emit
    // calls stays 0.
    EXPECT_EQ(ps->emitCalls(), c.emitted > 0 ? 1 : 0) << "rate " << c.rate;
  }
}

// Three old sparks and a burst of four make seven: indices 0 to 2 keep their velocity along +x,
// and 3 to 6 are turned to the normal.
TEST_F(EffectsTest, OnAReAimedSurfaceOnlyTheNewestBurstFliesAlongTheNormal) {
  ParticleSystem* ps = System("Sparks", 4, 10);
  ps->transform()->SetRotation(engine::Euler(0, 90, 0));  // emits along +x
  ps->Emit(3);                                            // older sparks, left alone
  fx->rotateParticle = true;
  const Vector3 normal{0, 0, -1};
  fx->EmitRotatedParticle(ps, normal);
  const std::vector<Particle> all = Read(*ps);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(fx->numParticlesAlive, 7);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(all[i].velocity.x, 10, 1e-4f);
  for (std::size_t i = 3; i < 7; ++i) {
    const float speed = Speed(all[i]);
    // The dot product with a unit normal equals the speed only when the velocity points exactly
    // along that normal, so this checks direction whatever speed was drawn.
    EXPECT_NEAR(engine::Dot(all[i].velocity, normal), speed, 1e-3f);
    // Either the slow band (1 to 10) or the fast one (12.5 to 17.5).
    EXPECT_TRUE((speed >= 1 - 1e-4f && speed <= 10 + 1e-4f) || (speed >= 12.5f - 1e-4f && speed <= 17.5f + 1e-4f))
        << speed;
  }
  // Re-aiming walks from the newest index down, 6 to 3, so the speed left in randvel belongs to
  // index 3.
  EXPECT_NEAR(fx->randvel, Speed(all[3]), 1e-4f);  // the last one chosen, at the lowest index

  // A burst larger than what is alive re-aims what there is and stops at index 0.
  ParticleSystem* few = System("Few", 5, 10);
  // The burst asks for 5 but only 2 can live, so the walk down from index 1 would run below 0 if
  // it counted the burst alone.
  few->main.maxParticles = 2;
  fx->EmitRotatedParticle(few, normal);
  for (const Particle& p : Read(*few)) EXPECT_NEAR(engine::Dot(p.velocity, normal), Speed(p), 1e-3f);
}

// 300 old and 2 new particles make 302, but 256 fit the buffer. The walk starts at the buffer's
// end, so it turns 254 and 255 instead of the new 300 and 301. With an upward normal, a turned
// particle has no z velocity and an untouched one keeps 10.
TEST_F(EffectsTest, BeyondTheBufferOnlyTheFirst256AreReadAndWrittenBack) {
  ParticleSystem* ps = System("Dust", 2, 10);
  ps->Emit(300);
  fx->rotateParticle = true;
  fx->EmitRotatedParticle(ps, {0, 1, 0});
  const std::vector<Particle> all = Read(*ps);
  ASSERT_EQ(all.size(), 302u);  // nothing is lost past the buffer
  EXPECT_EQ(fx->numParticlesAlive, 256);
  // The buffer's last two (old particles) are re-aimed; the two new ones keep the emission speed.
  for (std::size_t i : {std::size_t{254}, std::size_t{255}}) EXPECT_NEAR(all[i].velocity.z, 0, 1e-4f) << i;
  for (std::size_t i : {std::size_t{253}, std::size_t{300}, std::size_t{301}}) EXPECT_NEAR(all[i].velocity.z, 10, 1e-4f) << i;

  // The tracer's own particle past the buffer keeps its emitted velocity: an old one is aimed.
  ParticleSystem* tracers = fx->playerTracerParticles.get();
  // The shot's own tracer lands at index 300, out of the buffer's reach, so it still flies along
  // +z at 300. Index 255, the last one read, is sent along the shot's +x instead.
  tracers->Emit(300);
  fx->BulletTracers({1, 0, 0}, {0, 0, 0}, 2, 1, true);
  const std::vector<Particle> shot = Read(*tracers);
  EXPECT_NEAR(shot[255].velocity.x, 300, 1e-3f);
  EXPECT_NEAR(shot[300].velocity.z, 300, 1e-3f);
}

TEST_F(EffectsTest, TracersComeFromThePlayerSystemOnlyInFirstPersonAndFlyAlongTheShot) {
  struct Case {
    bool isPlayer, thirdPerson;
    ParticleSystem* expected;
  } cases[] = {
      {true, false, fx->playerTracerParticles.get()},
      {true, true, fx->npcTracerParticles.get()},
      {false, false, fx->npcTracerParticles.get()},
  };
  // The NPC system serves two rows, so its count is compared with the one before the shot and not
  // with a fixed number.
  for (const Case& c : cases) {
    look->thirdPerson = c.thirdPerson;
    const int before = c.expected->particleCount();
    fx->BulletTracers({0, 0, 1}, {1, 1, 1}, 3, 1, c.isPlayer);
    EXPECT_EQ(fx->tracerParticles.get(), c.expected);
    ASSERT_EQ(c.expected->particleCount(), before + 1);
    const Particle newest = Read(*c.expected).back();
    // The shot starts at z 1 and the tracer distance is 3, which gives 4; the particle is placed
    // ahead of the start point.
    EXPECT_NEAR(newest.position.z, 4, 1e-4f);  // tracerDist along the shot
    EXPECT_NEAR(newest.velocity.z, c.expected->main.startSpeed.constant, 1e-3f);
  }
  // The walker is not holding its breath in these rows, so no shot may take the bubble path.
  EXPECT_EQ(fx->bubbleParticles->particleCount(), 0);

  // Without a walker or a look (no first-person rig) the shot still draws its tracer.
  fx->FPSWalkerComponent = nullptr;
  // The last row left the NPC system chosen, so finding the player system afterwards shows that
  // this shot made its own choice without the missing parts.
  fx->WeaponBehaviorComponent = nullptr;
  fx->BulletTracers({0, 0, 1}, {0, 0, 0}, 3, 1, true);
  EXPECT_EQ(fx->tracerParticles.get(), fx->playerTracerParticles.get());
}

// With breath held, the bubble system itself is moved 2 units back along the shot and turned to
// face it: from x and z 10 to about 8.59. The tracer distance of 5 plays no part in the position.
TEST_F(EffectsTest, UnderWaterBubblesRiseBehindThePointInsteadOfATracer) {
  walker->holdingBreath = true;
  const Vector3 direction = engine::Normalized(Vector3{1, 0, 1});
  fx->BulletTracers(direction, {10, 2, 10}, 5, 2, true);
  ParticleSystem& bubbles = *fx->bubbleParticles;
  const Vector3 at = bubbles.transform()->position();
  const Vector3 expected = Vector3{10, 2, 10} - direction * 2.0f;
  EXPECT_NEAR(engine::Distance(at, expected), 0, 1e-4f);
  EXPECT_NEAR(engine::Dot(bubbles.transform()->forward(), direction), 1, 1e-4f);
  EXPECT_EQ(bubbles.particleCount(), 4);  // 3.5 rounds to 4
  EXPECT_EQ(fx->playerTracerParticles->particleCount(), 0);
  EXPECT_EQ(fx->npcTracerParticles->particleCount(), 0);

  // A missing bubble system must not make the shot fall back to a tracer.
  fx->bubbleParticles = nullptr;  // no bubble system: nothing at all
  fx->BulletTracers(direction, {0, 0, 0}, 5, 2, true);
  EXPECT_EQ(fx->playerTracerParticles->particleCount(), 0);
}

// Each child's rate is the size of its burst: 20 for the fire, and 6.5 rounds to the even 6 for
// the smoke. The light between them has no particle system, which puts a gap in the walk over the
// children.
TEST_F(EffectsTest, TheExplosionEffectMovesTheObjectAndShowsOnlyWhenItIsOn) {
  GameObject* explosion = Obj("Explosion").Children({Obj("Fire"), Obj("Light"), Obj("Smoke")}).Build();
  auto add = [&](int child, float rate) {
    auto* ps = explosion->transform()->GetChild(child)->gameObject()->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->Stop(false);
    ps->emission.rateOverTime.constant = rate;
    return ps;
  };
  ParticleSystem* fire = add(0, 20);
  ParticleSystem* smoke = add(2, 6.5f);
  fx->explosion = explosion;

  fx->ExplosionEffect({3, 0, 4});
  EXPECT_EQ(fx->explosionObj.get(), explosion);
  EXPECT_EQ(explosion->transform()->position(), (Vector3{3, 0, 4}));
  EXPECT_EQ(fire->particleCount(), 20);
  EXPECT_EQ(smoke->particleCount(), 6);
  // The children are taken in order, so the last system found, the smoke, is the one left in
  // partSys.
  EXPECT_EQ(fx->partSys.get(), smoke);  // the child without a system is skipped

  // Emptied first, so a total of 0 after the second call proves that a switched-off explosion
  // emitted nothing, although it was still moved.
  fire->Clear();
  smoke->Clear();
  explosion->SetActive(false);
  fx->ExplosionEffect({-1, 0, 0});
  EXPECT_EQ(explosion->transform()->position(), (Vector3{-1, 0, 0}));
  EXPECT_FALSE(explosion->activeSelf());
  EXPECT_EQ(fire->particleCount() + smoke->particleCount(), 0);
}

// The armoury sits below the effects object, while the player body is tied in through the level
// manager's camera. These objects are inactive and do not start up, so the static instances are
// set by hand.
TEST_F(EffectsTest, SetUpFindsTheArmouryWeaponAndWalkerAndMakesTheBuffer) {
  GameObject* armouryObj = Obj("Armoury").With<PlayerWeapons>().Build(fx->transform());
  auto* armoury = armouryObj->GetComponent<PlayerWeapons>();
  armoury->CurrentWeaponBehaviorComponent = weapon;
  GameObject* body = Obj("Player").Inactive().With<FPSPlayer>().With<FPSRigidBodyWalker>().Build();
  FPSPlayer::Instance = body->GetComponent<FPSPlayer>();
  GameObject* cam = Obj("Camera").Inactive().With<CameraControl>().Build();
  cam->GetComponent<CameraControl>()->playerObj = body;
  GameObject* manager = Obj("Level").Inactive().With<TempGameManager>().Build();
  TempGameManager::Instance = manager->GetComponent<TempGameManager>();
  TempGameManager::Instance->CamObj = cam;
  // The fixture has already filled both fields; without clearing them, the checks could pass on
  // the old values.
  fx->WeaponBehaviorComponent = nullptr;
  fx->FPSWalkerComponent = nullptr;

  fx->Init();
  EXPECT_EQ(WeaponEffects::Instance.get(), fx);
  EXPECT_EQ(fx->weaponObj.get(), fx->gameObject());
  EXPECT_EQ(fx->PlayerWeaponsComponent.get(), armoury);
  EXPECT_EQ(fx->WeaponBehaviorComponent.get(), weapon);
  EXPECT_EQ(fx->FPSWalkerComponent.get(), body->GetComponent<FPSRigidBodyWalker>());
  EXPECT_EQ(fx->activeParticles.size(), 256u);

  // Enabling again takes the instance and a fresh buffer, and leaves the rest as it is.
  WeaponEffects::Instance = nullptr;
  // Instance and buffer are both emptied, and the component is switched off and on, so whatever is
  // there afterwards can only come from enabling.
  fx->activeParticles.clear();
  fx->SetEnabled(false);
  fx->SetEnabled(true);
  EXPECT_EQ(WeaponEffects::Instance.get(), fx);
  EXPECT_EQ(fx->activeParticles.size(), 256u);
  EXPECT_EQ(fx->PlayerWeaponsComponent.get(), armoury);
}

TEST_F(EffectsTest, TheDogForgetsTheSoldierOnlyWhenThereIsADog) {
  GameObject* soldier = Obj("Enemy").With<CharacterStats>().Build();
  auto* stats = soldier->GetComponent<CharacterStats>();
  // The list is static, so the size of 1 expected below relies on it being empty up to here.
  DogSigth::trackingTargets.emplace_back(stats);
  fx->RemoveFromDogSigth(soldier);  // no dog: nothing changes
  EXPECT_EQ(DogSigth::trackingTargets.size(), 1u);

  auto* dog = Obj("Dog").With<DogScript>().Build()->GetComponent<DogScript>();
  auto* sight = Obj("Dog Sight").With<DogSigth>().Build()->GetComponent<DogSigth>();
  // Both instances have to be set before the second call; with the same soldier as target of dog
  // and sight, both targets and the list entry are cleared.
  DogScript::Instance = dog;
  DogSigth::Instance = sight;
  dog->Target = soldier;
  sight->DogTarget = soldier;
  fx->RemoveFromDogSigth(soldier);
  EXPECT_FALSE(dog->Target);
  EXPECT_FALSE(sight->DogTarget);
  EXPECT_TRUE(DogSigth::trackingTargets.empty());
}

}  // namespace
}  // namespace game
