/*
 * Drives one engine world from a test, with time advanced by explicit step calls and log lines
 * collected in memory. Log capture starts before the statics are reset and the world is built, so
 * lines from both steps are kept. Scene, prefab and build list writers all go through WriteFile,
 * which moves the world to a temporary content root on first use.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"

namespace testing_support {

TestWorld::TestWorld(float dt) : dt_(dt) {
  engine::Log::SetEcho(false);
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
    logs_.push_back({level, text});
  });
  engine::Statics::ResetAll();
  world_ = std::make_unique<engine::World>();
}

TestWorld::~TestWorld() {
  // The world goes first, while the sink is still registered, so lines logged during its teardown
  // still reach logs_.
  world_.reset();
  engine::Statics::ResetAll();
  engine::Log::RemoveSink(sink_);
  if (!temp_.empty()) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }
}

void TestWorld::StepFrames(int frames) { world_->StepFrames(frames, dt_); }
void TestWorld::StepSeconds(float seconds) { world_->StepSeconds(seconds, dt_); }
void TestWorld::SetTimeScale(float scale) { engine::Time::timeScale = scale; }

const std::filesystem::path& TestWorld::UseTempContent() {
  if (temp_.empty()) {
    static std::atomic<int> counter{0};
    // The process id separates parallel test runs and the counter separates fixtures within one:
    // the second folder made by process 812 ends in "812-1".
    temp_ = std::filesystem::temp_directory_path() /
            ("kestrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(temp_ / "content");
    world_->SetContentRoot(temp_ / "content");
  }
  return world_->contentRoot();
}

void TestWorld::WriteFile(const std::string& relativePath, const std::string& text) {
  auto file = UseTempContent() / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << text;
}

void TestWorld::WriteScene(const std::string& name, const std::string& json) {
  WriteFile("scenes/" + name + ".scene.json", json);
}

void TestWorld::WritePrefab(const std::string& path, const std::string& json) {
  WriteFile("prefabs/" + path + ".prefab.json", json);
}

void TestWorld::WriteBuildList(const std::vector<std::string>& scenes) {
  std::string text = "{ \"scenes\": [";
  // Every name but the first gets a leading comma, so A and B give ["A", "B"] and an empty list
  // gives [].
  for (std::size_t i = 0; i < scenes.size(); ++i) text += (i ? ", \"" : "\"") + scenes[i] + "\"";
  WriteFile("build.json", text + "] }");
}

std::vector<std::string> TestWorld::Errors() const {
  std::vector<std::string> out;
  for (const auto& l : logs_)
    if (l.level == engine::LogLevel::Error) out.push_back(l.text);
  return out;
}

bool TestWorld::HasError(const std::string& fragment) const {
  for (const auto& l : logs_)
    if (l.level == engine::LogLevel::Error && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
