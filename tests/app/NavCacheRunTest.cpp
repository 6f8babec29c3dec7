/*
 * Bakes a navigation mesh for a small scene by running the same scene three times against one data
 * folder, and judges each run by the cache file left behind and by the warnings logged. The runs
 * depend on their order: the first creates the file, the second meets a damaged one, the third
 * must find it usable.
 */
#include "RunnerHarness.h"

namespace runner_test {
namespace {

TEST(RunnerNavCache, BakedMeshIsKeptInTheDataFolderAndReusedNextRun) {
  TempContent t;
  t.Scene("Yard", Json::parse(R"({ "objects": [
    { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [20, 1, 20] } } ] },
    { "id": 2, "name": "Nav", "components": [ { "type": "NavMeshSurface" } ] },
    { "id": 3, "name": "Soldier", "components": [ { "type": "NavMeshAgent" } ] } ] })"));
  t.BuildList({"Yard"});
  const RunResult first = RunInProcess(t.Args({"--scene", "Yard", "--frames", "2"}));
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_FALSE(first.HasLog("warning", "NavMesh"));
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(t.data() / "navcache")) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".navmesh");

  // Damaged: baked again with a warning, and the run still ends normally.
  std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "broken";
  const RunResult second = RunInProcess(t.Args({"--scene", "Yard", "--frames", "2"}));
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_TRUE(second.HasLog("warning", "damaged"));
  // The damaged file holds the 6 bytes of "broken", so a size above 100 shows that a real mesh
  // replaced it.
  EXPECT_GT(fs::file_size(files[0]), 100u);

  // Taken after the repair, so an unchanged time after the third run means the mesh was read and
  // not baked and written again.
  const auto rewritten = fs::last_write_time(files[0]);
  const RunResult third = RunInProcess(t.Args({"--scene", "Yard", "--frames", "2"}));
  ASSERT_EQ(third.code, 0) << third.err;
  EXPECT_FALSE(third.HasLog("warning", "NavMesh"));
  EXPECT_EQ(fs::last_write_time(files[0]), rewritten);
}

}  // namespace
}  // namespace runner_test
