// Particle systems as live particles: where Emit puts them, how they move and die in the render
// step, the cap, reading and writing them back, clearing, and the content form.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// Particles are put into a system, the world is stepped in frames of 0.1 s, and the live particles
// are copied out and compared. No test starts playback, so the particles come only from Emit and
// SetParticles and their numbers can be exact. Movement, ageing and the trimming to a lowered
// limit happen in the step, so a check right after a call sees the state before them.
class ParticlesTest : public ::testing::Test {
 protected:
  ParticleSystem* MakeSystem(const char* name, Vector3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // Adding the component has already applied the default of playing on awake, so clearing the
    // flag afterwards is not enough and the system is stopped by hand.
    ps->Stop(false);
    return ps;
  }
  // The buffer is made at full size, filled, then cut to the count that GetParticles returns. A
  // system with more live particles than the size given would be read only in part.
  std::vector<Particle> Read(const ParticleSystem& ps, int size = 64) {
    std::vector<Particle> buffer(static_cast<std::size_t>(size));
    buffer.resize(static_cast<std::size_t>(ps.GetParticles(buffer.data(), size)));
    return buffer;
  }
  testing_support::TestWorld w{0.1f};
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ParticlesTest, EmittedParticlesStartAtTheSystemAlongItsForwardAndDieWithTheirLifetime) {
  ParticleSystem* ps = MakeSystem("Sparks", {1, 2, 3});
  ps->transform()->SetRotation(engine::Euler(0, 90, 0));  // forward is +x
  ps->main.startSpeed.constant = 4;
  ps->main.startLifetime.constant = 0.35f;
  ps->Emit(3);
  ASSERT_EQ(ps->particleCount(), 3);
  // No time has passed yet, so position, speed and lifetime are still the starting values. The
  // quarter turn shows that the speed follows the system's rotation.
  for (const Particle& p : Read(*ps)) {
    ExpectNear(p.position, {1, 2, 3});
    ExpectNear(p.velocity, {4, 0, 0});
    EXPECT_FLOAT_EQ(p.remainingLifetime, 0.35f);
  }
  EXPECT_FALSE(ps->isPlaying());  // emitting is not playing

  w.StepFrames(2);  // 0.2 s
  ASSERT_EQ(ps->particleCount(), 3);
  // At 4 units a second, 0.2 s move the particle from x 1 to 1.8 and leave 0.35 - 0.2 = 0.15 s of
  // life. Two more frames reach 0.4 s, past its end.
  ExpectNear(Read(*ps)[0].position, {1.8f, 2, 3});
  EXPECT_NEAR(Read(*ps)[0].remainingLifetime, 0.15f, 1e-5f);
  w.StepFrames(2);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, TheCapDropsWhatDoesNotFitAndAnInactiveObjectEmitsNothing) {
  ParticleSystem* ps = MakeSystem("Smoke");
  ps->main.maxParticles = 5;
  ps->Emit(3);
  ps->Emit(4);
  // Of the second four only two fit beside the first three. The total still counts all 7 asked
  // for, so it cannot serve as a live count.
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->totalEmitted(), 7);  // what was asked for

  ParticleSystem* off = MakeSystem("Hidden");
  off->gameObject()->SetActive(false);
  off->Emit(4);
  EXPECT_EQ(off->particleCount(), 0);
  // The request is recorded although nothing was emitted, so this value does not prove that
  // particles exist.
  EXPECT_EQ(off->lastEmitted(), 4);

  // Particles wait while their object is switched off.
  ParticleSystem* paused = MakeSystem("Paused");
  // A lifetime of 0.15 s would be over after two running frames. It outlasts five frames while
  // switched off, then ends two frames after the object returns.
  paused->main.startLifetime.constant = 0.15f;
  paused->Emit(1);
  paused->gameObject()->SetActive(false);
  w.StepFrames(5);
  paused->gameObject()->SetActive(true);
  EXPECT_EQ(paused->particleCount(), 1);
  w.StepFrames(2);
  EXPECT_EQ(paused->particleCount(), 0);

  // A lowered limit takes away what is above it at the next step.
  ps->main.maxParticles = 2;
  w.StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 2);
  // Zero is a real limit that removes everything, not a sign for no limit.
  ps->main.maxParticles = 0;
  w.StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, ReadingIsCappedByTheBufferAndWritingBackLeavesTheRestAlone) {
  ParticleSystem* ps = MakeSystem("Tracers");
  ps->main.startSpeed.constant = 1;
  ps->Emit(6);
  std::vector<Particle> buffer(4);
  // Six particles are alive but the buffer holds four, so four are copied and that number is
  // returned.
  ASSERT_EQ(ps->GetParticles(buffer.data(), 4), 4);
  for (Particle& p : buffer) p.velocity = {0, 7, 0};
  ps->SetParticles(buffer.data(), 4);
  const std::vector<Particle> now = Read(*ps);
  ASSERT_EQ(now.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // The first four carry the written velocity. The last two keep their start along +z, which
    // shows that a count below the live one neither removes nor touches the rest.
    ExpectNear(now[static_cast<std::size_t>(i)].velocity, i < 4 ? Vector3{0, 7, 0} : Vector3{0, 0, 1});
  }

  // A count above the live count adds particles, up to the cap.
  ps->main.maxParticles = 8;
  std::vector<Particle> more(10, Particle{{5, 5, 5}, {0, 0, 0}, 1});
  // Ten are offered with a limit of 8: the six live ones are overwritten and two are added.
  ps->SetParticles(more.data(), 10);
  EXPECT_EQ(ps->particleCount(), 8);
  ExpectNear(Read(*ps)[7].position, {5, 5, 5});
  // A particle written with no lifetime left dies in the next render step.
  more[0].remainingLifetime = 0;
  // Only the first particle is written. The other seven have a lifetime of 1 s and outlast the
  // single frame of 0.1 s.
  ps->SetParticles(more.data(), 1);
  w.StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticlesTest, ClearWithChildrenEmptiesTheChildSystemsToo) {
  ParticleSystem* root = MakeSystem("Explosion");
  ParticleSystem* child = MakeSystem("Debris");
  child->transform()->SetParent(root->transform());
  root->Emit(2);
  child->Emit(3);
  root->Clear(false);
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 3);
  // The root is filled again so that the second clear has particles to remove in both systems.
  root->Emit(2);
  root->Clear();
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticlesTest, ContentSetsTheMainAndEmissionModules) {
  w.WriteScene("Fx", R"({ "objects": [ { "id": 1, "name": "Dust", "position": [0, 1, 0], "components": [
      { "type": "ParticleSystem", "fields": {
          "main": { "playOnAwake": false, "startSpeed": { "constant": 2.5 }, "startLifetime": { "constant": 0.5 },
                    "maxParticles": 3 },
          "emission": { "rateOverTime": { "constant": 12 } } } } ] } ] })");
  w.world().LoadSceneNow("Fx");
  auto* ps = GameObject::Find("Dust")->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(w.Errors().empty());
  // The rate is only read back as a setting here, since the system is not playing.
  EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant, 12);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(5);
  // Five are asked for and the limit from the content lets three through. With no rotation set
  // they fly along +z at the 2.5 given in the scene.
  ASSERT_EQ(ps->particleCount(), 3);
  ExpectNear(Read(*ps)[0].velocity, {0, 0, 2.5f});
  EXPECT_FLOAT_EQ(Read(*ps)[0].remainingLifetime, 0.5f);
}

}  // namespace
