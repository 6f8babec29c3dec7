// One shot end to end in the firing range, on one core: the Fire press, the frames until the
// weapon has fired (its clip dropped), the casts and the hits applied to the crate it aims at.
// Between shots, outside the timing, the crate is put back on the table, the fire rate and the
// recoil are left to pass and the clip is refilled, so every shot is alike and really hits.
// Counters "us_per_shot": wall time from the press to the shot; "crate_hit_ratio": the share of
// shots that moved the crate (1 when the benchmark measures what it says).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxShotFrames = 30;  // a shot that takes longer than this did not come
constexpr int kSettleFrames = 45;   // fire rate, recoil and the crate's flight, between shots

void Run(benchmark::State& state, int slot, const std::string& weaponName) {
  engine::Log::SetEcho(false);
  engine::Statics::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  engine::World world;
  world.LoadSceneNow("Range");
  world.StepFrames(60, kDt);  // the Inits, the level fade, the crates settling
  auto& input = world.GetSystem<engine::InputSystem>();
  auto* armoury = engine::FindObjectOfType<game::PlayerWeapons>();
  engine::GameObject* weaponObj = engine::GameObject::Find("Look Pivot/Main Camera/Weapons/" + weaponName);
  engine::GameObject* crateObj = engine::GameObject::Find("Crate 1");
  if (!armoury || !weaponObj || !crateObj) {
    state.SkipWithError("the range scene lacks the armoury, the weapon or the crate");
    return;
  }
  auto* weapon = weaponObj->GetComponent<game::WeaponBehavior>();
  auto* crate = crateObj->GetComponent<engine::Rigidbody>();
  armoury->GiveAllWeaponsAndAmmo();
  armoury->SelectWeaponAccordingToPoint(slot);
  world.StepFrames(90, kDt);  // the draw
  if (armoury->currentWeapon != slot || !weaponObj->activeInHierarchy()) {
    state.SkipWithError("the weapon did not come into hand");
    return;
  }
  const engine::Vector3 crateHome = crate->position();
  const engine::Quaternion crateTurn = crate->rotation();

  long long shots = 0;
  long long crateHits = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int before = weapon->bulletsLeft;
    auto start = std::chrono::steady_clock::now();
    input.SetButton("Fire", true);
    int frames = 0;
    while (weapon->bulletsLeft == before && frames < kMaxShotFrames) {
      world.Step(kDt);
      ++frames;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    state.PauseTiming();
    input.SetButton("Fire", false);
    if (weapon->bulletsLeft == before) {
      state.SkipWithError("the weapon did not fire");
      break;
    }
    ++shots;
    world.StepFrames(kSettleFrames, kDt);
    if ((crate->position() - crateHome).magnitude() > 0.01f) ++crateHits;
    crate->SetPosition(crateHome);
    crate->SetRotation(crateTurn);
    crate->velocity = engine::Vector3{0, 0, 0};
    crate->angularVelocity = engine::Vector3{0, 0, 0};
    weapon->bulletsLeft = weapon->bulletsPerClip;
    world.Step(kDt);
    state.ResumeTiming();
  }
  state.counters["us_per_shot"] = shots ? seconds * 1e6 / static_cast<double>(shots) : 0;
  state.counters["crate_hit_ratio"] = shots ? static_cast<double>(crateHits) / static_cast<double>(shots) : 0;
  if (shots && crateHits != shots) state.SkipWithError("a shot missed the crate the range aims at");
}

void BM_RifleShot(benchmark::State& state) { Run(state, 4, "M1Grand"); }
BENCHMARK(BM_RifleShot)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ShotgunShot(benchmark::State& state) { Run(state, 8, "TenchShootGun"); }
BENCHMARK(BM_ShotgunShot)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
