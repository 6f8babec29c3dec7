#pragma once
// The scene-core fixture kit.
//
//   testing_support::TestWorld w;          // statics reset, fresh world, manual clock (dt 1/60)
//   w.WriteScene("Arena", R"({ "objects": [ ... ] })");  // files under a temporary content root
//   w.world().LoadSceneNow("Arena");
//   w.StepFrames(3); w.StepSeconds(0.5f); w.SetTimeScale(0);
//   EXPECT_TRUE(w.HasError("unknown field"));          // log lines are captured, not echoed
//
// The content root is a fresh temporary folder (removed afterwards) as soon as a Write* call is
// made or UseTempContent() is called; until then it is the source tree's content/.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace testing_support {

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

class TestWorld {
 public:
  explicit TestWorld(float dt = 1.0f / 60.0f);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::World& world() { return *world_; }

  // ---- the clock ----
  void StepFrames(int frames = 1);
  void StepSeconds(float seconds);  // whole frames of dt() until that much unscaled time passed
  void SetDeltaTime(float dt) { dt_ = dt; }
  float dt() const { return dt_; }
  void SetTimeScale(float scale);

  // ---- content ----
  const std::filesystem::path& UseTempContent();
  void WriteFile(const std::string& relativePath, const std::string& text);
  void WriteScene(const std::string& name, const std::string& json);   // scenes/NAME.scene.json
  void WritePrefab(const std::string& path, const std::string& json);  // prefabs/PATH.prefab.json
  void WriteBuildList(const std::vector<std::string>& scenes);        // build.json

  // ---- log ----
  const std::vector<LogLine>& logs() const { return logs_; }
  std::vector<std::string> Errors() const;
  bool HasError(const std::string& fragment) const;  // an error line containing the fragment
  void ClearLogs() { logs_.clear(); }

 private:
  std::unique_ptr<engine::World> world_;
  float dt_;
  int sink_ = 0;
  std::vector<LogLine> logs_;
  std::filesystem::path temp_;
};

}  // namespace testing_support
