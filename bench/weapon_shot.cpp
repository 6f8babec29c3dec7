// One shot end to end in the firing range, on one core: the Fire press, the frames until the
// weapon has fired (its clip dropped), the casts and the hits applied to the crates it aims at.
// Between shots, outside the timing, the crates are put back on the table, the fire rate and the
// recoil are left to pass and the clip is refilled, so every shot is alike.
// Counters "us_per_shot": wall time from the press to the shot; "crate_hit_ratio": the share of
// shots that moved a crate (hip-fire spread sends some past them; none at all fails the run);
// "frames_per_shot": frames from the press to the shot; "us_per_idle_frame": one frame of the
// range with nothing fired, taken between shots (what a shot costs beyond the frames it spans).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxShotFrames = 30;  // a shot that takes longer than this did not come
constexpr int kSettleFrames = 90;   // fire rate, recoil and the crate's flight, between shots

void Run(benchmark::State& state, int slot, const std::string& weaponName) {
  engine::Log::SetEcho(false);
  engine::Statics::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  engine::World world;
  world.LoadSceneNow("Range");
  world.StepFrames(60, kDt);  // the Inits, the level fade, the crates settling
  auto& input = world.GetSystem<engine::InputSystem>();
  auto* armoury = engine::FindObjectOfType<game::PlayerWeapons>();
  engine::GameObject* weaponObj = nullptr;  // in the slot table: it is inactive until drawn
  if (armoury && slot < static_cast<int>(armoury->weaponOrder.size()) && armoury->weaponOrder[slot] &&
      armoury->weaponOrder[slot]->GetName() == weaponName)
    weaponObj = armoury->weaponOrder[slot].get();
  // The loose crates on the table the range aims at; the spread spreads the hits over them.
  struct Crate {
    engine::Rigidbody* body;
    engine::Vector3 home;
    engine::Quaternion turn;
  };
  std::vector<Crate> crates;
  for (const char* name : {"Crate 1", "Crate 2", "Crate 3"})
    if (engine::GameObject* go = engine::GameObject::Find(name))
      if (auto* body = go->GetComponent<engine::Rigidbody>()) crates.push_back({body, {}, {}});
  if (!armoury || !weaponObj || crates.size() != 3) {
    state.SkipWithError(!armoury     ? "the range has no armoury"
                        : !weaponObj ? "the range has no such weapon"
                                     : "the range lacks its crates");
    return;
  }
  auto* weapon = weaponObj->GetComponent<game::WeaponBehavior>();
  armoury->GiveAllWeaponsAndAmmo();
  armoury->SelectWeaponAccordingToPoint(slot);
  world.StepFrames(90, kDt);  // the draw
  if (armoury->currentWeapon != slot || !weaponObj->activeInHierarchy()) {
    state.SkipWithError("the weapon did not come into hand");
    return;
  }
  for (Crate& c : crates) {
    c.home = c.body->position();
    c.turn = c.body->rotation();
  }

  long long shots = 0;
  long long crateHits = 0;
  long long shotFrames = 0;
  double seconds = 0;
  double idleSeconds = 0;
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
    shotFrames += frames;

    state.PauseTiming();
    input.SetButton("Fire", false);
    if (weapon->bulletsLeft == before) {
      state.SkipWithError("the weapon did not fire");
      break;
    }
    ++shots;
    world.StepFrames(kSettleFrames, kDt);
    bool moved = false;
    for (Crate& c : crates) {
      moved = moved || engine::Distance(c.body->position(), c.home) > 0.0001f;  // well above resting jitter
      c.body->SetPosition(c.home);
      c.body->SetRotation(c.turn);
      c.body->velocity = engine::Vector3{0, 0, 0};
      c.body->angularVelocity = engine::Vector3{0, 0, 0};
    }
    if (moved) ++crateHits;
    weapon->bulletsLeft = weapon->bulletsPerClip;
    const auto idleStart = std::chrono::steady_clock::now();
    world.Step(kDt);
    idleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
    state.ResumeTiming();
  }
  state.counters["us_per_shot"] = shots ? seconds * 1e6 / static_cast<double>(shots) : 0;
  state.counters["frames_per_shot"] = shots ? static_cast<double>(shotFrames) / static_cast<double>(shots) : 0;
  state.counters["us_per_idle_frame"] = shots ? idleSeconds * 1e6 / static_cast<double>(shots) : 0;
  state.counters["crate_hit_ratio"] = shots ? static_cast<double>(crateHits) / static_cast<double>(shots) : 0;
  if (shots && crateHits == 0)
    state.SkipWithError(("none of " + std::to_string(shots) + " shots moved a crate").c_str());
}

void BM_RifleShot(benchmark::State& state) { Run(state, 4, "M1Grand"); }
BENCHMARK(BM_RifleShot)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ShotgunShot(benchmark::State& state) { Run(state, 8, "TenchShootGun"); }
BENCHMARK(BM_ShotgunShot)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
