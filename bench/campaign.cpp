// The whole campaign headless on one core: every level script of content/scripts/campaign/
// (soldier, sniper and tank), each played in turn through the runner as `kestrel --scene S
// --script F` plays it, from a fresh data folder (so every level bakes its walkable mesh, as a
// first run does). Wall time covers everything of each run: the scene load, the bake, the frames.
// Counters: "levels" (scripts played), "wall_s" (all of them), "sim_s" (their simulated seconds,
// each up to its quit step), "slowest_sim_s_per_wall_s" (the level with the fewest simulated
// seconds per wall second) and "failed" (runs that did not end with exit 0, or logged an error
// line). Each level's simulated and wall seconds, and the slowest one's name, go to the error stream.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = KESTREL_CONTENT_DIR;

// The scene of each soldier level: "1" temperate, "2" snow, "3" desert.
constexpr std::array<const char*, 36> kSoldierScenes = {
    "1", "3", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2",   // 1-18
    "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "1", "3", "2", "1", "3", "2"};  // 19-36

struct Level {
  fs::path script;
  std::string scene;
  double seconds = 0;  // the script's last step: where its run ends
};

// Every level script of the folder with its scene; files of no known level are left out.
std::vector<Level> CampaignLevels() {
  std::vector<Level> levels;
  for (const auto& entry : fs::directory_iterator(kContent / "scripts" / "campaign")) {
    const std::string name = entry.path().filename().string();
    Level level{entry.path(), "", 0};
    int number = 0;
    if (std::sscanf(name.c_str(), "soldier-%2d.json", &number) == 1 && number >= 1 && number <= 36)
      level.scene = kSoldierScenes.at(static_cast<size_t>(number - 1));
    else if (name.rfind("sniper-", 0) == 0)
      level.scene = "SniperMode";
    else if (name.rfind("tank-", 0) == 0)
      level.scene = "TankMode";
    else
      continue;
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& step : doc.at("steps"))
      level.seconds = std::max(level.seconds, step.at("at").get<double>());
    levels.push_back(level);
  }
  std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.script < b.script; });
  return levels;
}

void BM_Campaign(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++errors;
  });
  const std::vector<Level> levels = CampaignLevels();
  double wall = 0, simulated = 0, slowest = 0;
  int failed = 0;
  std::string slowestName;
  for (auto _ : state) {
    for (const Level& level : levels) {
      std::string folder = (fs::temp_directory_path() / "kestrel-campaign-XXXXXX").string();
      if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a data folder");
        break;
      }
      std::ostringstream out, err;
      const int before = errors;
      const auto start = std::chrono::steady_clock::now();
      const int code = app::RunKestrel({"kestrel", "--scene", level.scene, "--script", level.script.string(),
                                        "--data-dir", folder},
                                       out, err);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::error_code ec;
      fs::remove_all(folder, ec);
      wall += seconds;
      simulated += level.seconds;
      if (code != 0 || errors != before) {
        ++failed;
        std::cerr << level.script.filename().string() << ": exit " << code << ' ' << err.str();
      }
      const double rate = level.seconds / seconds;
      std::cerr << level.script.filename().string() << ": " << level.seconds << " s simulated in " << seconds
                << " s\n";
      if (slowestName.empty() || rate < slowest) {
        slowest = rate;
        slowestName = level.script.filename().string();
      }
    }
  }
  engine::Log::RemoveSink(sink);
  const double runs = static_cast<double>(state.iterations());
  std::cerr << "slowest level: " << slowestName << " (" << slowest << " simulated s per wall s)\n";
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["wall_s"] = wall / runs;
  state.counters["sim_s"] = simulated / runs;
  state.counters["slowest_sim_s_per_wall_s"] = slowest;
  state.counters["failed"] = failed / runs;
}
BENCHMARK(BM_Campaign)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
