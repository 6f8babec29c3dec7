// Bad input through the built executable, on a copy of the shipped content: each case ends in its
// exit code and a clear line, never a hang (every run is under `timeout`, so a hang reads as its
// code 124), and leaves the content and the store's keys as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <map>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

// Far above any of these runs; a run that takes it has hung.
const std::string kTimeout = "timeout -k 5 40";
constexpr int kTimedOut = 124;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file of a folder with its bytes.
std::map<fs::path, std::string> Files(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder)] = Slurp(e.path());
  return files;
}

// The shipped content in a temporary folder, and a store holding one key.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(KESTREL_CONTENT_DIR, dir.content(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path keep = dir.Script(Json::array({{{"at", 0}, {"setPrefs", {{"LevelSelected", 7}}}}}), "keep.json");
    RunResult made = Run({"--scene", "Sandbox", "--script", keep.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    contentBefore = Files(dir.content());
  }

  // --content and --data-dir of the copy; events on the output unless `args` names a file.
  RunResult Run(std::vector<std::string> args, const std::string& env = "") {
    bool events = false;
    for (const auto& a : args) events = events || a == "--events";
    std::vector<std::string> all = {"kestrel", "--content", dir.content().string(), "--data-dir", dir.data().string()};
    if (!events) all.insert(all.end(), {"--events", "-"});
    all.insert(all.end(), args.begin(), args.end());
    return RunExecutable(all, dir.root(), (env.empty() ? "" : env + " ") + kTimeout);
  }

  // The key the store was given in SetUp is still there (the sandbox adds its own).
  void ExpectStoreKept() { EXPECT_EQ(StoredPrefs()["LevelSelected"], 7); }

  // The store's keys after the run, read by a run of its own.
  Json StoredPrefs() {
    const fs::path show = dir.Script(Json::array({{{"at", 0}, {"prefs", true}}}), "show.json");
    RunResult r = Run({"--scene", "Sandbox", "--script", show.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    auto prefs = r.OfType("prefs");
    return prefs.empty() ? Json() : prefs.back()["values"];
  }

  void ExpectContentUnchanged() { EXPECT_TRUE(Files(dir.content()) == contentBefore) << "the content changed"; }

  // A JSON file of the copy, edited.
  template <class Edit>
  void EditContent(const std::string& file, Edit edit) {
    const fs::path p = dir.content() / file;
    Json doc = Json::parse(Slurp(p));
    edit(doc);
    dir.Write(p, doc);
  }

  // Every log line at `level` holding `part`.
  static int Lines(const RunResult& r, const std::string& level, const std::string& part) {
    int n = 0;
    for (const Json& e : r.OfType("log"))
      n += e.value("level", "") == level && e.value("text", "").find(part) != std::string::npos;
    return n;
  }

  TempContent dir;
  std::map<fs::path, std::string> contentBefore;
};

// Each component of `type` in a prefab or scene tree.
template <class Visit>
void ForEachComponent(Json& node, const std::string& type, Visit visit) {
  if (node.is_object()) {
    const auto t = node.find("type");
    if (t != node.end() && *t == type && node.contains("fields")) visit(node["fields"]);
    for (auto& [key, value] : node.items()) ForEachComponent(value, type, visit);
  } else if (node.is_array()) {
    for (Json& v : node) ForEachComponent(v, type, visit);
  }
}

// An events file anywhere in the content folder or the data folder, by any name (links and ".."
// included), or the script itself, is refused before it is opened: opening it empties it.
TEST_F(BadInput, AnEventsFileInTheContentOrDataFolderIsRefusedBeforeItIsOpened) {
  const fs::path script = dir.Script(Json::array({{{"at", 0.1}, {"inspect", "Player"}}}));
  fs::create_directory_symlink(dir.content(), dir.root() / "linked-content");
  fs::create_directory_symlink(dir.data(), dir.root() / "linked-data");
  // What a run of the store leaves beside it while it is open.
  dir.Write(dir.data() / "prefs.sqlite-wal", std::string());
  dir.Write(dir.data() / "prefs.sqlite-shm", std::string(32768, '\0'));
  const std::map<fs::path, std::string> dataBefore = Files(dir.data());
  const struct {
    const char* name;
    fs::path events;
  } cases[] = {
      {"Prefab", dir.content() / "prefabs/soldiers/EnemySoldier.prefab.json"},
      {"Clip", dir.content() / "anim/HostageLying.anim.json"},
      {"Controller", dir.content() / "anim/Dog.controller.json"},
      {"Layers", dir.content() / "layers.json"},
      {"Material", dir.content() / "materials/sky/Temperate.material.json"},
      {"NewFileInContent", dir.content() / "events.jsonl"},
      {"ThroughDotDot", dir.content() / "scenes/../materials/../layers.json"},
      {"ThroughALink", dir.root() / "linked-content/build.json"},
      {"StoreWal", dir.data() / "prefs.sqlite-wal"},
      {"StoreShm", dir.data() / "prefs.sqlite-shm"},
      {"NewFileInData", dir.data() / "events.jsonl"},
      {"DataThroughALink", dir.root() / "linked-data/prefs.sqlite"},
      {"TheScript", script},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool existed = fs::exists(c.events);
    RunResult r = Run({"--scene", "Sandbox", "--script", script.string(), "--events", c.events.string()});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("kestrel: --events: ", 0), 0u) << r.err;
    EXPECT_EQ(fs::exists(c.events), existed);
  }
  ExpectContentUnchanged();
  EXPECT_TRUE(Files(dir.data()) == dataBefore) << "the data folder changed";
  fs::remove(dir.data() / "prefs.sqlite-wal");
  fs::remove(dir.data() / "prefs.sqlite-shm");
  ExpectStoreKept();
  // Beside the folders an events file is fine.
  EXPECT_EQ(Run({"--scene", "Sandbox", "--events", (dir.root() / "events.jsonl").string()}).code, 0);
}

// A FIFO, folder or device where the run reads a file: content and scripts are exit 3 naming the
// file; the store is left as it is and the run goes on with a store in memory (one error line);
// a cached walkable mesh is baked again. A store cut to nothing is damaged: moved aside.
TEST_F(BadInput, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(Run({"--scene", "Skirmish", "--frames", "1"}).code, 0);  // leaves the mesh cache
  fs::path navFile;
  for (const auto& e : fs::directory_iterator(dir.data() / "navcache")) navFile = e.path();
  ASSERT_FALSE(navFile.empty());
  const fs::path store = dir.data() / "prefs.sqlite";
  const fs::path script = dir.root() / "fifo-script.json";
  enum class Kind { Fifo, Folder, Device };
  const struct {
    const char* name;
    fs::path at;
    Kind kind;
    int code;
    const char* level;  // of the line in the events; exit 3 is a line on the error stream
    const char* line;
  } cases[] = {
      {"StoreFifo", store, Kind::Fifo, 0, "error", "not a regular file; it is left as it is"},
      {"StoreFolder", store, Kind::Folder, 0, "error", "not a regular file; it is left as it is"},
      {"StoreWalFifo", store.string() + "-wal", Kind::Fifo, 0, "error", "not a regular file; it is left as it is"},
      {"StoreShmDevice", store.string() + "-shm", Kind::Device, 0, "error", "not a regular file; it is left as it is"},
      {"MeshCacheFifo", navFile, Kind::Fifo, 0, "warning", "cannot be read (not a regular file); baking it again"},
      // A prefab that cannot be read is left out of the scene with an error line.
      {"PrefabFifo", dir.content() / "prefabs/soldiers/EnemySoldier.prefab.json", Kind::Fifo, 0, "error",
       "EnemySoldier.prefab.json: (file): cannot be read: not a regular file"},
      {"SceneFifo", dir.content() / "scenes/Skirmish.scene.json", Kind::Fifo, 3, "", "not a regular file"},
      {"ScriptFifo", script, Kind::Fifo, 3, "", "not a regular file"},
      {"ScriptDevice", "/dev/zero", Kind::Device, 3, "", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path saved = dir.root() / "saved";
    const bool existed = fs::exists(c.at) && c.at != "/dev/zero";
    if (existed) fs::rename(c.at, saved);
    if (c.kind == Kind::Fifo) {
      ASSERT_EQ(mkfifo(c.at.c_str(), 0600), 0);
    }
    if (c.kind == Kind::Folder) fs::create_directory(c.at);
    if (c.kind == Kind::Device && c.at != "/dev/zero") fs::create_symlink("/dev/zero", c.at);
    std::vector<std::string> args = {"--scene", "Skirmish", "--frames", "2"};
    if (c.at == script || c.at == "/dev/zero") args.insert(args.end(), {"--script", c.at.string()});
    RunResult r = Run(args);
    ASSERT_NE(r.code, kTimedOut) << "hung";
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 3) {
      EXPECT_EQ(LineCount(r.err), 1) << r.err;
      EXPECT_NE(r.err.find(c.at.filename().string()), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
    } else {
      // The prefab: a line for each of its instances in the scene.
      const int lines = Lines(r, c.level, c.line);
      if (c.at.extension() == ".json") EXPECT_GE(lines, 1) << r.out;
      else EXPECT_EQ(lines, 1) << r.out;
    }
    // Not a damaged store of ours: nothing was moved aside.
    EXPECT_FALSE(fs::exists(store.string() + ".damaged-1"));
    if (c.at != navFile) {
      EXPECT_TRUE(c.kind == Kind::Folder ? fs::is_directory(c.at) : fs::exists(fs::symlink_status(c.at)));
    }
    if (c.at != "/dev/zero") fs::remove(c.at);
    if (existed) fs::rename(saved, c.at);
  }
  ExpectContentUnchanged();
  ExpectStoreKept();

  // A store cut to nothing is no new store: it goes aside with the error line.
  fs::resize_file(store, 0);
  RunResult cut = Run({"--scene", "Sandbox"});
  EXPECT_EQ(cut.code, 0) << cut.err;
  EXPECT_EQ(Lines(cut, "error", "is damaged (empty (0 bytes)); moved aside to"), 1) << cut.out;
  EXPECT_TRUE(fs::exists(store.string() + ".damaged-1"));
  EXPECT_EQ(fs::file_size(store.string() + ".damaged-1"), 0u);
}

// Sizes of shipped prefabs pushed past their bounds end in one error line each and a run of
// ordinary length: a soldier's agent radius and height, the truck's path points, the bake's cell.
TEST_F(BadInput, OversizedAgentsPathsAndBakesAreBoundedWithAnErrorLine) {
  EditContent("prefabs/soldiers/EnemySoldier.prefab.json", [](Json& doc) {
    ForEachComponent(doc, "NavMeshAgent", [](Json& f) {
      f["radius"] = 10000;
      f["height"] = 1e6;
    });
  });
  RunResult agents = Run({"--scene", "Skirmish", "--seconds", "3"});
  ASSERT_NE(agents.code, kTimedOut) << "hung";
  EXPECT_EQ(agents.code, 0) << agents.err;
  const int radii = Lines(agents, "error", "radius 10000.000000 is outside 0 to 2.000000 m; the agent uses 2.0");
  EXPECT_GT(radii, 0) << agents.out;
  EXPECT_EQ(Lines(agents, "error", "height 1000000.000000 is outside 0 to 10.000000 m"), radii) << agents.out;
  // One line an agent, not one a frame.
  EXPECT_EQ(Lines(agents, "error", "NavMeshAgent"), 2 * radii);

  const struct {
    const char* name;
    int points;
    bool refused;
  } paths[] = {{"AtTheLimit", 4096, false}, {"PastTheLimit", 10000, true}};
  // The truck waits inactive for its turn in the level: here it starts at once.
  EditContent("scenes/Convoy.scene.json", [](Json& doc) {
    for (Json& o : doc["objects"])
      if (o.value("prefab", "") == "vehicles/Truck") o["active"] = true;
  });
  for (const auto& c : paths) {
    SCOPED_TRACE(c.name);
    EditContent("prefabs/vehicles/Truck.prefab.json", [&](Json& doc) {
      ForEachComponent(doc, "Spline", [&](Json& f) {
        Json points = Json::array();
        for (int i = 0; i < c.points; ++i) points.push_back({0.01 * i, 0, -2.0 - 0.01 * i});
        f["points"] = points;
      });
    });
    RunResult r = Run({"--scene", "Convoy", "--frames", "3"});
    ASSERT_NE(r.code, kTimedOut) << "hung";
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r, "error", "control points are more than the 4096 a path may have"), c.refused ? 1 : 0)
        << r.out;
  }

  EditContent("scenes/Skirmish.scene.json", [](Json& doc) {
    ForEachComponent(doc, "NavMeshSurface", [](Json& f) { f["cellSize"] = 0.01; });
  });
  fs::remove_all(dir.data() / "navcache");
  RunResult bake = Run({"--scene", "Skirmish", "--frames", "1"});
  ASSERT_NE(bake.code, kTimedOut) << "hung";
  EXPECT_EQ(bake.code, 0) << bake.err;
  EXPECT_EQ(Lines(bake, "error", "the level is too large to bake at cell size 0.01"), 1) << bake.out;
  ExpectStoreKept();
}

// Window runs that no one could end: without a display it is exit 2 (never SDL's offscreen
// driver taken silently); on a driver the user names that draws nowhere, a run without --frames
// or --seconds ends on its own as headless, after the script's last step.
TEST_F(BadInput, WindowRunsWithoutADisplayEndOnTheirOwn) {
  const std::string noDisplay =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + Quote(dir.root().string());
  const fs::path script = dir.Script(Json::array({{{"at", 0.5}, {"prefs", true}}}));
  for (const std::string& display : {std::string(), std::string(" DISPLAY=:9999")}) {
    SCOPED_TRACE("DISPLAY" + display);
    RunResult r = Run({"--scene", "Sandbox", "--window", "--script", script.string()}, noDisplay + display);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("kestrel: cannot open a window: no display", 0), 0u) << r.err;
  }
  // The offscreen GL driver keeps allocations of its own past exit.
  RunResult named = Run({"--scene", "Sandbox", "--window", "--script", script.string()},
                        noDisplay + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
  ASSERT_NE(named.code, kTimedOut) << "a window run under the offscreen driver did not end";
  if (named.code == 2) GTEST_SKIP() << "no GL context under the offscreen driver here: " << named.err;
  EXPECT_EQ(named.code, 0) << named.err;
  ASSERT_FALSE(named.OfType("prefs").empty()) << named.out;
  EXPECT_NEAR(named.OfType("exit").back()["t"].get<double>(), 0.5, 0.02);
}

// A store holding a float that is not finite (an older version wrote them) reports numbers, and
// the run's writes of such floats are clamped: never "value": null, which reads as a deletion.
TEST_F(BadInput, NonFiniteStoredFloatsAreClampedAndNeverReportedAsDeleted) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.data() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('Aim', 1, 9e999), ('Sensitivity', 1, NULL)";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const fs::path script = dir.Script(Json::array({{{"at", 0}, {"prefs", true}}}));
  RunResult r = Run({"--scene", "Sandbox", "--script", script.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r, "warning", "not a finite float"), 2) << r.out;
  ASSERT_FALSE(r.OfType("prefs").empty());
  const Json values = r.OfType("prefs").back()["values"];
  ASSERT_TRUE(values["Aim"].is_number()) << values;
  EXPECT_EQ(static_cast<float>(values["Aim"].get<double>()), std::numeric_limits<float>::max()) << values;
  EXPECT_EQ(values["Sensitivity"], Json(0.0)) << values;
  for (const Json& e : r.OfType("pref")) EXPECT_FALSE(e["value"].is_null()) << e;
  ExpectStoreKept();
}

}  // namespace
}  // namespace runner_test
