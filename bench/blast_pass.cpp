// One explosive's blast among 40 soldiers and 100 props, all inside its radius of 7: the overlap
// query, the pass over every character (alert and falloff damage), the ray per collider, the
// damage by layer and the push of every prop's rigid body. The soldiers (capsule and three hit
// boxes each) have health enough never to die, and the props are put back between blasts, so
// every blast is alike.
// Counters "us_per_blast_pass": thread CPU time of the frame in which the blast happens, less
// "us_per_idle_frame" (the same world's frame without a blast, measured alongside).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSoldiers = 40;
constexpr int kProps = 100;

double ThreadUs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

Vector3 OnRing(int i, int count, float distance) {
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
  return {std::cos(a) * distance, 0, std::sin(a) * distance};
}

struct Prop {
  engine::Rigidbody* body;
  Vector3 home;
};

void BM_BlastPass(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Statics::ResetAll();
  engine::World world;
  engine::AudioClip blastSound("blast", 0.1f);

  GameObject* sfx = GameObject::Create("Sound Effects");
  sfx->AddComponent<engine::AudioSource>()->playOnAwake = false;
  sfx->AddComponent<game::SoundEffectsHelper>()->audioSource = sfx->GetComponent<engine::AudioSource>();

  for (int i = 0; i < kSoldiers; ++i) {
    GameObject* soldier = GameObject::Create("Enemy " + std::to_string(i));
    soldier->layer = 15;
    soldier->transform()->SetPosition(OnRing(i, kSoldiers, 2.0f + 4.5f * static_cast<float>(i % 4) / 3));
    soldier->AddComponent<engine::CapsuleCollider>();
    soldier->AddComponent<game::CharacterStats>()->health = 1e12f;
    for (const char* part : {"Chest", "Arm", "Leg"}) {
      GameObject* box = GameObject::Create(part);
      box->layer = 15;
      box->transform()->SetParent(soldier->transform(), false);
      box->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
      box->AddComponent<game::HitAtBodyPart>()->ParentObj = soldier;
    }
  }
  std::vector<Prop> props;
  for (int i = 0; i < kProps; ++i) {
    GameObject* crate = GameObject::Create("Crate " + std::to_string(i));
    crate->transform()->SetPosition(OnRing(i, kProps, 1.5f + 5.0f * static_cast<float>(i % 5) / 4) + Vector3{0, 1, 0});
    crate->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    crate->AddComponent<game::BreakableObject>()->hitPoints = 1e12f;
    props.push_back({body, crate->transform()->position()});
  }

  GameObject* blueprint = GameObject::Create("Drum");
  blueprint->SetActive(false);
  blueprint->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  blueprint->AddComponent<engine::MeshRenderer>();
  auto* source = blueprint->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = &blastSound;
  blueprint->AddComponent<game::ExplosiveObject>()->damageDelay = 0;
  world.StepFrames(2, kDt);

  long long blasts = 0;
  double blastUs = 0, idleUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* drum = engine::Instantiate(blueprint, {0, 0.5f, 0}, engine::kIdentity);
    drum->SetActive(true);
    auto* explosive = drum->GetComponent<game::ExplosiveObject>();
    world.Step(kDt);  // its first frame
    double start = ThreadUs();
    world.Step(kDt);
    idleUs += ThreadUs() - start;
    explosive->ApplyDamage(1000);  // the blast waits for the next frame's sequences
    state.ResumeTiming();

    start = ThreadUs();
    world.Step(kDt);
    blastUs += ThreadUs() - start;

    state.PauseTiming();
    if (!explosive->audioPlayed) {
      state.SkipWithError("the explosive did not blast");
      break;
    }
    ++blasts;
    world.StepFrames(20, kDt);  // the drum goes
    for (Prop& p : props) {
      p.body->SetPosition(p.home);
      p.body->velocity = Vector3{0, 0, 0};
      p.body->angularVelocity = Vector3{0, 0, 0};
    }
    world.Step(kDt);
    state.ResumeTiming();
  }
  if (blasts == 0) return;
  const double idle = idleUs / static_cast<double>(blasts);
  state.counters["us_per_idle_frame"] = idle;
  state.counters["us_per_blast_pass"] = blastUs / static_cast<double>(blasts) - idle;
}
BENCHMARK(BM_BlastPass)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
