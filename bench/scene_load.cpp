// Reading and building a generated scene file of 5,000 objects with 3 components each
// (counter "ms_per_1000_objects"), and a scene of 500 instances of a 20-object prefab against the
// same objects written out flat (counters "flat_ms_per_1000_objects", "instance_ms_per_1000_objects"
// and their "ratio"; target: 1.3 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "engine/Engine.h"

namespace {

using namespace engine;

// Builds scene JSON from loop indices, writes it under a temporary content root and times how long
// a new World takes to load it. The three component classes and their registrations exist to be
// read back: the JSON built below uses the same type names and field keys. Both benchmarks write
// their files once per call, load them in each iteration and delete them after the loop. Two loads
// are compared in the second, over the same objects described in two ways.
class Health : public Behaviour {
 public:
  float hitPoints = 100;
  int armour = 0;
  std::string label;
};
class Mover : public Behaviour {
 public:
  Vector3 velocity{0, 0, 0};
  float speed = 1;
  // The JSON gives this reference the id of an object, not of a component, though the field holds
  // a Transform.
  Ref<Transform> target;
  void Update() override {}
};
class Marker : public Behaviour {
 public:
  Color colour{1, 1, 1, 1};
  // Registered below, but the generated JSON has no such key.
  bool visible = true;
  Ref<GameObject> owner;
};
KESTREL_COMPONENT(Health, Behaviour) {
  t.Field("hitPoints", &Health::hitPoints);
  t.Field("armour", &Health::armour);
  t.Field("label", &Health::label);
}
KESTREL_COMPONENT(Mover, Behaviour) {
  t.Field("velocity", &Mover::velocity);
  t.Field("speed", &Mover::speed);
  t.Field("target", &Mover::target);
}
KESTREL_COMPONENT(Marker, Behaviour) {
  t.Field("colour", &Marker::colour);
  t.Field("visible", &Marker::visible);
  t.Field("owner", &Marker::owner);
}

constexpr int kObjects = 5000;

std::filesystem::path WriteScene() {
  // The process id in the name keeps benchmark processes running at the same time out of each
  // other's folders.
  auto root = std::filesystem::temp_directory_path() / ("kestrel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "scenes");
  // Groups of ten: a parent with nine children; four ids per object (the object and its components).
  Json objects = Json::array();
  for (int i = 0; i < kObjects; ++i) {
    // Object i owns ids i * 4 + 1 to i * 4 + 4. Object 23 has 93 to 96 and its parent, object 20,
    // has id 20 * 4 + 1 = 81, which is also (23 / 10) * 40 + 1. A group's parent gets its own id
    // as parentId, so its Mover targets itself.
    long long id = i * 4 + 1;
    long long parentId = (i / 10) * 40 + 1;
    Json o = {{"id", id},
              {"name", "Object " + std::to_string(i)},
              {"tag", "Enemy"},
              {"layer", 9},
              {"position", {i, 0, -i}},
              {"rotation", {0, i % 360, 0}}};
    o["components"] = Json::array(
        {{{"type", "Health"}, {"id", id + 1}, {"fields", {{"hitPoints", 80}, {"armour", 2}, {"label", "grunt"}}}},
         {{"type", "Mover"},
          {"id", id + 2},
          {"fields", {{"velocity", {1, 0, 0}}, {"speed", 3.5}, {"target", {{"ref", parentId}}}}}},
         {{"type", "Marker"},
          {"id", id + 3},
          {"enabled", i % 2 == 1},
          {"fields", {{"colour", {1, 0.5, 0, 1}}, {"owner", {{"ref", id}}}}}}});
    if (i % 10 == 0) {
      o["children"] = Json::array();
      objects.push_back(std::move(o));
    } else {
      // The group's parent was the last one pushed, so back() is the right place for the nine
      // objects after it. The top level ends with 500 entries.
      objects.back()["children"].push_back(std::move(o));
    }
  }
  std::ofstream out(root / "scenes" / "Big.scene.json");
  out << Json{{"name", "Big"}, {"objects", objects}}.dump(1);
  return root;
}

void BM_LoadScene(benchmark::State& state) {
  auto root = WriteScene();
  Log::SetEcho(false);
  // Summed by a separate clock around the load call alone, so making and destroying the World stay
  // out of the counter.
  double loadMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    world->SetContentRoot(root);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    Scene* scene = world->LoadSceneNow("Big");
    benchmark::DoNotOptimize(scene);
    loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Compared with all 5,000 objects, not the 500 top-level ones, so nested children have to be
    // loaded too. The count is read before the World that returned the scene is destroyed.
    if (static_cast<int>(scene->objects().size()) != kObjects) state.SkipWithError("wrong object count");
    world.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(root);
  // With 10 iterations and 200 ms in total, one load takes 20 ms, and dividing by 5 gives 4 ms per
  // 1,000 objects.
  state.counters["ms_per_1000_objects"] = loadMs / static_cast<double>(state.iterations()) / (kObjects / 1000.0);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

constexpr int kInstances = 500;
constexpr int kPrefabObjects = 20;

// One object of the soldier-like prefab: object `i` of 20 hangs under object (i - 1) / 4, its
// mover follows its parent and its marker names itself (references inside the prefab).
Json PrefabObject(int i, long long idBase) {
  long long id = idBase + i * 4;
  // Part 7 with idBase 1 has id 29 and hangs under part (7 - 1) / 4 = 1, id 5. Part 0 has no
  // parent and refers to itself.
  long long parentId = idBase + (i == 0 ? 0 : (i - 1) / 4) * 4;
  return {{"id", id},
          {"name", "Part " + std::to_string(i)},
          {"tag", "Enemy"},
          {"layer", 9},
          {"position", {i, 0, 0}},
          {"components",
           Json::array({{{"type", "Health"}, {"id", id + 1}, {"fields", {{"hitPoints", 80}, {"armour", 2}, {"label", "grunt"}}}},
                        {{"type", "Mover"},
                         {"id", id + 2},
                         {"fields", {{"velocity", {1, 0, 0}}, {"speed", 3.5}, {"target", {{"ref", parentId}}}}}},
                        {{"type", "Marker"},
                         {"id", id + 3},
                         {"enabled", i % 2 == 1},
                         {"fields", {{"colour", {1, 0.5, 0, 1}}, {"owner", {{"ref", id}}}}}}})}};
}

// The prefab's tree with ids from idBase, placed at `position`.
Json PrefabTree(long long idBase, int position) {
  std::vector<Json> parts;
  for (int i = 0; i < kPrefabObjects; ++i) parts.push_back(PrefabObject(i, idBase));
  // Children have higher indices than their parents, so going backwards completes each part's
  // subtree before it is moved into its parent. Forwards, a part would be moved away before its
  // own children were attached. Inserting at the front restores ascending order: 4, 3, 2, 1 arrive
  // and end as 1, 2, 3, 4.
  for (int i = kPrefabObjects - 1; i > 0; --i) {
    Json& kids = parts[(i - 1) / 4]["children"];
    // Indexing a missing key creates a null value, which must become an array before insert can be
    // used on it.
    if (kids.is_null()) kids = Json::array();
    kids.insert(kids.begin(), std::move(parts[i]));
  }
  parts[0]["position"] = {position, 0, -position};
  return parts[0];
}

std::filesystem::path WriteInstanceScenes() {
  auto root = std::filesystem::temp_directory_path() / ("kestrel-bench-instances-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs" / "soldiers");
  Json prefab = PrefabTree(1, 0);
  prefab["position"] = {0, 0, 0};
  std::ofstream(root / "prefabs" / "soldiers" / "Grunt.prefab.json") << prefab.dump(1);
  Json instances = Json::array(), flat = Json::array();
  for (int i = 0; i < kInstances; ++i) {
    // Instance ids run from 1 to 500 and overlap the prefab file's 1 to 80, so ids are unique only
    // within one file.
    instances.push_back({{"id", i + 1}, {"prefab", "soldiers/Grunt"}, {"name", "Grunt " + std::to_string(i)},
                         {"position", {i, 0, -i}}, {"rotation", {0, i % 360, 0}}});
    // Each tree takes 80 ids: tree 0 has 1 to 80, tree 1 starts at 81. The root's name and
    // rotation are then set to match the instance entry.
    Json tree = PrefabTree(static_cast<long long>(i) * kPrefabObjects * 4 + 1, i);
    tree["name"] = "Grunt " + std::to_string(i);
    tree["rotation"] = {0, i % 360, 0};
    flat.push_back(std::move(tree));
  }
  std::ofstream(root / "scenes" / "Instances.scene.json") << Json{{"name", "Instances"}, {"objects", instances}}.dump(1);
  std::ofstream(root / "scenes" / "Flat.scene.json") << Json{{"name", "Flat"}, {"objects", flat}}.dump(1);
  return root;
}

// Expects the benchmark timer to be running and leaves it running, so calls can follow one another
// within an iteration.
double LoadMs(const std::filesystem::path& root, const char* scene, benchmark::State& state) {
  state.PauseTiming();
  auto world = std::make_unique<World>();
  world->SetContentRoot(root);
  state.ResumeTiming();
  auto t0 = std::chrono::steady_clock::now();
  Scene* loaded = world->LoadSceneNow(scene);
  benchmark::DoNotOptimize(loaded);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  state.PauseTiming();
  // Both scenes must come to 500 * 20 = 10,000 objects, so prefab instances count by their
  // expanded parts.
  if (static_cast<int>(loaded->objects().size()) != kInstances * kPrefabObjects) state.SkipWithError("wrong object count");
  world.reset();
  state.ResumeTiming();
  return ms;
}

// Each iteration loads both scenes in fresh worlds, so the instances pay for reading the prefab once.
void BM_LoadInstancesAgainstFlat(benchmark::State& state) {
  auto root = WriteInstanceScenes();
  Log::SetEcho(false);
  double flatMs = 0, instanceMs = 0;
  for (auto _ : state) {
    flatMs += LoadMs(root, "Flat", state);
    instanceMs += LoadMs(root, "Instances", state);
  }
  std::filesystem::remove_all(root);
  // Thousands of objects loaded per scene over the run. With 10 iterations this is 100, so 400 ms
  // flat and 480 ms instanced give 4 and 4.8, a ratio of 1.2.
  const double per1000 = static_cast<double>(state.iterations()) * (kInstances * kPrefabObjects / 1000.0);
  state.counters["flat_ms_per_1000_objects"] = flatMs / per1000;
  state.counters["instance_ms_per_1000_objects"] = instanceMs / per1000;
  state.counters["ratio"] = instanceMs / flatMs;
}
// The benchmark's own reported time covers both loads together; only the counters tell them apart.
BENCHMARK(BM_LoadInstancesAgainstFlat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
