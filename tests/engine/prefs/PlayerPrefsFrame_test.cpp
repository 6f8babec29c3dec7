// The preferences store inside the frame loop: writes are committed at the end of their frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PrefsTestKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/TempPrefs.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using prefs_test::LogCapture;
using prefs_test::RawDb;
using testing_support::TempPrefs;

constexpr float kDt = 1.0f / 60.0f;

// Writes from its Update, as game code does.
class PointsWriter : public engine::Behaviour {
 public:
  void Update() override { PlayerPrefs::SetInt("Points", ++frames); }
  int frames = 0;
};

TEST(PlayerPrefsFrame, WritesOfAFrameReachTheDiskTogetherAtItsEnd) {
  TempPrefs prefs;
  PlayerPrefs::SetInt("before the world", 1);  // no frame loop yet: on disk at once
  RawDb disk(prefs.file());
  EXPECT_EQ(disk.Rows("before the world"), 1);

  engine::World world;
  world.CreateScene("prefs");
  auto* writer = engine::GameObject::Create("Writer")->AddComponent<PointsWriter>();
  PlayerPrefs::SetString("Language", "French");
  PlayerPrefs::SetInt("set then deleted", 1);
  PlayerPrefs::DeleteKey("set then deleted");
  EXPECT_EQ(disk.Rows("Language"), 0);
  world.Step(kDt);
  EXPECT_EQ(writer->frames, 1);
  EXPECT_EQ(disk.Rows("Language"), 1);
  EXPECT_EQ(disk.Rows("Points"), 1);
  EXPECT_EQ(disk.Rows("set then deleted"), 0);

  // A DeleteAll applies before the writes made after it in the same frame.
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("kept", 2);
  EXPECT_EQ(disk.Rows("Language"), 1);
  world.Step(kDt);
  EXPECT_EQ(disk.Rows("Language"), 0);
  EXPECT_EQ(disk.Rows("before the world"), 0);
  EXPECT_EQ(disk.Rows("gone"), 0);
  EXPECT_EQ(disk.Rows("kept"), 1);
  EXPECT_EQ(disk.Rows("Points"), 1);  // written again by this frame's Update

  prefs.Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Points"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
}

TEST(PlayerPrefsFrame, AWriteMadeInAFrameSurvivesAKillRightAfterIt) {
  TempPrefs prefs;
  prefs.Close();  // no connection may cross the fork
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!PlayerPrefs::Open(prefs.dir())) _exit(10);
    engine::World world;
    world.CreateScene("prefs");
    engine::GameObject::Create("Writer")->AddComponent<PointsWriter>();
    PlayerPrefs::SetString("LevelName", "TankMode");
    world.Step(kDt);
    raise(SIGKILL);
    _exit(11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
  EXPECT_EQ(PlayerPrefs::GetInt("Points"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("LevelName"), "TankMode");
}

TEST(PlayerPrefsFrame, WritesPendingWhenTheWorldEndsAreCommitted) {
  TempPrefs prefs;
  {
    engine::World world;
    PlayerPrefs::SetInt("SniperMode", 1);
  }
  EXPECT_EQ(RawDb(prefs.file()).Rows("SniperMode"), 1);
  // A later world commits its own frames again.
  engine::World world;
  PlayerPrefs::SetInt("TankMode", 1);
  world.Step(kDt);
  EXPECT_EQ(RawDb(prefs.file()).Rows("TankMode"), 1);
}

TEST(PlayerPrefsFrame, AFailedCommitIsRetriedAtTheNextFramesEnd) {
  LogCapture log;
  TempPrefs prefs;
  engine::World world;
  RawDb disk(prefs.file());
  ASSERT_TRUE(disk.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
  PlayerPrefs::SetInt("Level_3", 1);
  world.StepFrames(3, kDt);
  EXPECT_EQ(log.Count(LogLevel::Error, "disk says no"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Level_3"), 1);

  ASSERT_TRUE(disk.Exec("DROP TRIGGER refuse"));
  world.Step(kDt);  // nothing new written, the old write goes through
  EXPECT_EQ(disk.Rows("Level_3"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "after an earlier failure"), 1);
}

}  // namespace
