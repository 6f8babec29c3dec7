// Preferences store: reads from memory.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// A store of a few hundred keys, as a player's store grows to.
void Fill() {
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetInt("Level_" + std::to_string(i), i);
  PlayerPrefs::SetFloat("Points", 1350.0f);
  PlayerPrefs::SetString("Language", "English");
}

void BM_GetInt(benchmark::State& state) {
  PlayerPrefs::Close();
  Fill();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("Level_17"));
  PlayerPrefs::Close();
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
  PlayerPrefs::Close();
  Fill();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("LevelSelected", 1));
  PlayerPrefs::Close();
}
BENCHMARK(BM_GetIntMissing);

void BM_GetString(benchmark::State& state) {
  PlayerPrefs::Close();
  Fill();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("Language"));
  PlayerPrefs::Close();
}
BENCHMARK(BM_GetString);

}  // namespace

BENCHMARK_MAIN();
