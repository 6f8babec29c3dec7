// Preferences store: reads from memory, and the end-of-frame commit of a frame's writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"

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

// 100 writes in a frame, then the frame's end commits them in one transaction (on disk, synced).
void BM_EndOfFrameCommit100Writes(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "kestrel-prefs-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::Log::SetEcho(false);
  PlayerPrefs::Open(dir);
  Fill();
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("Weapon_" + std::to_string(i));
  engine::World world;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (auto& key : keys) PlayerPrefs::SetInt(key, frame);
    world.Step(1.0f / 60.0f);
  }
  PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EndOfFrameCommit100Writes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
