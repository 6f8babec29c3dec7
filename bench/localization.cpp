// Loading one language table of 2,000 keys, as every label enable does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "game/core/Localize.h"

namespace {

namespace fs = std::filesystem;

struct BenchContent {
  BenchContent() {
    engine::Log::SetEcho(false);
    engine::Statics::ResetAll();
    root = fs::temp_directory_path() / ("kestrel_bench_localization_" + std::to_string(::getpid()));
    fs::create_directories(root / "localization");
    std::ofstream out(root / "localization" / "Bench.txt", std::ios::binary);
    for (int i = 0; i < 2000; ++i)
      out << "menu_item_" << i << " = Text number " << i << " of the menu, with a line\\nbreak\r\n";
    out.close();
    world = std::make_unique<engine::World>();
    world->SetContentRoot(root);
  }
  ~BenchContent() {
    world.reset();
    fs::remove_all(root);
  }
  fs::path root;
  std::unique_ptr<engine::World> world;
};

// The resource is kept after its first load (as the engine keeps assets): a load parses it again.
void BM_LoadLanguage(benchmark::State& state) {
  BenchContent content;
  for (auto _ : state) {
    game::Localize::SetCurrentLanguageName("Bench");
    benchmark::DoNotOptimize(game::Localize::CurrentLanguageStrings.size());
  }
  if (game::Localize::CurrentLanguageStrings.size() != 2000) state.SkipWithError("table not loaded");
}
BENCHMARK(BM_LoadLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
