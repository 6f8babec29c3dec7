#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <variant>

#include "support/TempPrefs.h"
#include "PrefsTestKit.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using prefs_test::LogCapture;
using prefs_test::RawDb;
using testing_support::MemoryPrefs;
using testing_support::TempPrefs;
using nlohmann::json;
namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

void Write(const std::string& key, const Value& v) {
  if (auto* i = std::get_if<int>(&v)) PlayerPrefs::SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&v)) PlayerPrefs::SetFloat(key, *f);
  else PlayerPrefs::SetString(key, std::get<std::string>(v));
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads `key` through each reader and checks that only the reader of its own type sees it.
void ExpectStored(const std::string& key, const Value& v) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(PlayerPrefs::HasKey(key));
  if (auto* i = std::get_if<int>(&v)) {
    EXPECT_EQ(PlayerPrefs::GetInt(key, 11), *i);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d");
  } else if (auto* f = std::get_if<float>(&v)) {
    EXPECT_TRUE(SameBits(PlayerPrefs::GetFloat(key, 2.5f), *f)) << PlayerPrefs::GetFloat(key, 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(key, 11), 11);
    EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d");
  } else {
    EXPECT_EQ(PlayerPrefs::GetString(key, "d"), std::get<std::string>(v));
    EXPECT_EQ(PlayerPrefs::GetInt(key, 11), 11);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, 2.5f), 2.5f);
  }
}

const std::vector<std::pair<std::string, Value>>& Cases() {
  static const std::vector<std::pair<std::string, Value>> cases = {
      {"DifficultLevel", 2},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"Points", 0.1f},
      {"whole", 3.0f},  // a float that looks like an int is still a float
      {"negzero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"big", std::numeric_limits<float>::max()},
      {"Language", std::string("Arabic")},
      {"number text", std::string("3")},
      {"empty", std::string()},
      {"unicode", std::string("Tiếng Việt — العربية — 中文")},
      {"nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
      {"it's'); DROP TABLE prefs; --", std::string("still here")},
      {"", 7},
  };
  return cases;
}

TEST(PlayerPrefs, MissingKeysReadTheirDefaults) {
  MemoryPrefs prefs;
  EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Music", -4), -4);
  EXPECT_EQ(PlayerPrefs::GetFloat("Aim"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Aim", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "");
  EXPECT_EQ(PlayerPrefs::GetString("Language", "English"), "English");
}

TEST(PlayerPrefs, InMemoryStoreKeepsTypesAndReplacesOnRewrite) {
  MemoryPrefs prefs;
  for (auto& [key, v] : Cases()) Write(key, v);
  for (auto& [key, v] : Cases()) ExpectStored(key, v);
  // A key rewritten as another type now has only the new type.
  PlayerPrefs::SetInt("Points", 5);
  ExpectStored("Points", 5);
  PlayerPrefs::SetString("Points", "five");
  ExpectStored("Points", std::string("five"));
}

TEST(PlayerPrefs, ValuesAndTypesSurviveReopen) {
  TempPrefs prefs;
  PlayerPrefs::SetString("Points", "overwritten");  // rewritten with another type below
  PlayerPrefs::SetInt("gone", 1);
  for (auto& [key, v] : Cases()) Write(key, v);
  PlayerPrefs::DeleteKey("gone");
  prefs.Reopen();
  for (auto& [key, v] : Cases()) ExpectStored(key, v);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::Snapshot().size(), Cases().size());
  // The injected key text did not reach the SQL.
  EXPECT_EQ(RawDb(prefs.file()).Rows("it's'); DROP TABLE prefs; --"), 1);
}

TEST(PlayerPrefs, CloseLeavesAnEmptyMemoryStoreAndOpenLoadsTheFile) {
  TempPrefs prefs;
  PlayerPrefs::SetInt("LevelSelected", 4);
  prefs.Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelSelected"));
  PlayerPrefs::SetInt("memory only", 1);  // not written to any file
  ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("memory only"));
}

TEST(PlayerPrefs, OpenCreatesMissingFolders) {
  TempPrefs prefs;
  prefs.Close();
  fs::path nested = prefs.dir() / "a" / "b";
  ASSERT_TRUE(PlayerPrefs::Open(nested));
  PlayerPrefs::SetString("Language", "German");
  PlayerPrefs::Close();
  EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
  ASSERT_TRUE(PlayerPrefs::Open(nested));
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "German");
}

// Without a frame loop every write is on disk when the call returns: a child that writes and is
// then killed leaves its values for the next process.
TEST(PlayerPrefs, ValuesWrittenByAKilledChildProcessAreReadByTheParent) {
  TempPrefs prefs;
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::SetInt("deleted by child", 1);
  prefs.Close();  // no connection may cross the fork
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!PlayerPrefs::Open(prefs.dir())) _exit(10);
    PlayerPrefs::SetInt("SoldierMode", 1);
    PlayerPrefs::SetFloat("Aim", 0.75f);
    PlayerPrefs::SetString("LevelName", "SniperMode");
    PlayerPrefs::DeleteKey("deleted by child");
    raise(SIGKILL);
    _exit(11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SoldierMode"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("Aim"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("LevelName"), "SniperMode");
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted by child"));
}

TEST(PlayerPrefs, DeleteSemantics) {
  TempPrefs prefs;
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("b", 2);
  PlayerPrefs::SetString("c", "3");
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
  prefs.Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));

  PlayerPrefs::DeleteAll();
  EXPECT_EQ(PlayerPrefs::Snapshot(), json::object());
  PlayerPrefs::SetInt("after", 9);
  prefs.Reopen();
  EXPECT_EQ(PlayerPrefs::Snapshot(), json({{"after", 9}}));
}

TEST(PlayerPrefs, ListenersSeeEveryWriteAndSnapshotKeepsTypes) {
  MemoryPrefs prefs;
  std::vector<std::pair<std::string, json>> seen;
  int token = PlayerPrefs::AddWriteListener([&](const std::string& k, const json& v) { seen.emplace_back(k, v); });
  // A listener that removes itself while being called must not disturb the others.
  int once = 0;
  int selfRemoving = 0;
  selfRemoving = PlayerPrefs::AddWriteListener([&](const std::string&, const json&) {
    ++once;
    PlayerPrefs::RemoveWriteListener(selfRemoving);
  });

  PlayerPrefs::SetInt("Dog", 3);
  PlayerPrefs::SetInt("Dog", 3);  // the same value again is still a write
  PlayerPrefs::SetFloat("Points", 0.1f);
  PlayerPrefs::SetString("Language", "Thai");
  EXPECT_EQ(PlayerPrefs::Snapshot(), json({{"Dog", 3}, {"Points", 0.1}, {"Language", "Thai"}}));
  EXPECT_TRUE(PlayerPrefs::Snapshot()["Dog"].is_number_integer());
  EXPECT_TRUE(PlayerPrefs::Snapshot()["Points"].is_number_float());
  EXPECT_EQ(static_cast<float>(PlayerPrefs::Snapshot()["Points"].get<double>()), 0.1f);

  PlayerPrefs::DeleteKey("Dog");
  PlayerPrefs::SetInt("Blood", 2);
  PlayerPrefs::DeleteAll();  // each removed key, in key order
  PlayerPrefs::RemoveWriteListener(token);
  PlayerPrefs::SetInt("unheard", 1);

  std::vector<std::pair<std::string, json>> expected = {
      {"Dog", 3}, {"Dog", 3}, {"Points", 0.1}, {"Language", "Thai"}, {"Dog", nullptr},
      {"Blood", 2}, {"Blood", nullptr}, {"Language", nullptr}, {"Points", nullptr}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(once, 1);
}

// A float that is not finite never reaches the store or its listeners as such: it would be
// reported as null (a deletion) and SQLite keeps NaN as NULL. Written, it is clamped with a
// warning; found in a file (an older store), it is read clamped with a warning.
TEST(PlayerPrefs, NonFiniteFloatsAreClampedWithAWarningAndNeverReportedAsDeleted) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  const struct {
    const char* key;
    float written;
    float stored;
    const char* rawSql;  // the same value as another program would leave it in the file
  } cases[] = {
      {"Aim", kInf, kMax, "9e999"},
      {"Sensitivity", -kInf, -kMax, "-9e999"},
      {"Points", std::numeric_limits<float>::quiet_NaN(), 0.0f, "NULL"},
      {"Wide", kMax, kMax, "1e300"},  // beyond a float, but no infinity when written as one
  };
  LogCapture log;
  TempPrefs prefs;
  std::vector<std::pair<std::string, json>> seen;
  const int token =
      PlayerPrefs::AddWriteListener([&](const std::string& k, const json& v) { seen.emplace_back(k, v); });
  for (const auto& c : cases) PlayerPrefs::SetFloat(c.key, c.written);
  PlayerPrefs::RemoveWriteListener(token);
  EXPECT_EQ(log.Count(LogLevel::Warning, "finite"), 3);
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].key);
    ASSERT_TRUE(seen[i].second.is_number()) << seen[i].second.dump();
    EXPECT_EQ(static_cast<float>(seen[i].second.get<double>()), cases[i].stored);
    EXPECT_EQ(PlayerPrefs::GetFloat(cases[i].key, 7.0f), cases[i].stored);
  }
  prefs.Reopen();
  for (const auto& c : cases) EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 7.0f), c.stored) << c.key;
  EXPECT_EQ(PlayerPrefs::Snapshot().dump().find("null"), std::string::npos) << PlayerPrefs::Snapshot().dump();

  prefs.Close();
  {
    RawDb db(prefs.file());
    for (const auto& c : cases)
      ASSERT_TRUE(db.Exec(std::string("UPDATE prefs SET value = ") + c.rawSql + " WHERE key = '" + c.key + "'"));
  }
  log.lines.clear();
  ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
  for (const auto& c : cases) EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 7.0f), c.stored) << c.key;
  EXPECT_EQ(log.Count(LogLevel::Warning, "not a finite float"), 4);
  EXPECT_EQ(PlayerPrefs::Snapshot().dump().find("null"), std::string::npos) << PlayerPrefs::Snapshot().dump();
}

// What a damaged file looks like: plain text, a database with a broken page, or a database that
// is not ours.
struct Damage {
  const char* name;
  void (*make)(const fs::path& file);
};

void NotADatabase(const fs::path& file) { std::ofstream(file) << "this is not a database, just some text\n"; }

void BrokenPage(const fs::path& file) {
  ASSERT_TRUE(PlayerPrefs::Open(file.parent_path()));
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key number " + std::to_string(i), std::string(40, 'v'));
  PlayerPrefs::Close();
  ASSERT_GT(fs::file_size(file), 4096u * 4);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4096 + 0);  // the header of page 2
  for (int i = 0; i < 64; ++i) f.put('\xa5');
}

void ForeignTable(const fs::path& file) {
  RawDb db(file);
  ASSERT_TRUE(db.Exec("CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);"));
}

// A store cut off after its first byte: SQLite alone would take it for a new, empty database.
void CutToOneByte(const fs::path& file) {
  ASSERT_TRUE(PlayerPrefs::Open(file.parent_path()));
  PlayerPrefs::SetInt("LevelSelected", 5);
  PlayerPrefs::Close();
  fs::resize_file(file, 1);
}

// A store cut to nothing: SQLite alone would take it for a new database and drop every key.
void CutToNothing(const fs::path& file) {
  ASSERT_TRUE(PlayerPrefs::Open(file.parent_path()));
  PlayerPrefs::SetInt("LevelSelected", 5);
  PlayerPrefs::Close();
  fs::resize_file(file, 0);
}

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
  LogCapture log;
  TempPrefs prefs;
  prefs.Close();
  fs::remove(prefs.file());
  GetParam().make(prefs.file());
  std::ofstream(prefs.dir() / "prefs.sqlite.damaged-1") << "an earlier one";
  std::string damagedBytes;
  {
    std::ifstream in(prefs.file(), std::ios::binary);
    damagedBytes.assign(std::istreambuf_iterator<char>(in), {});
  }

  ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
  EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, (prefs.dir() / "prefs.sqlite.damaged-2").string()), 1);
  EXPECT_EQ(PlayerPrefs::Snapshot(), json::object());
  std::ifstream aside(prefs.dir() / "prefs.sqlite.damaged-2", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(aside), {}) == damagedBytes) << "moved aside changed";

  // The fresh store works and persists.
  PlayerPrefs::SetInt("FirstTime", 1);
  prefs.Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile,
                         ::testing::Values(Damage{"NotADatabase", NotADatabase}, Damage{"BrokenPage", BrokenPage},
                                           Damage{"ForeignTable", ForeignTable},
                                           Damage{"CutToOneByte", CutToOneByte},
                                           Damage{"CutToNothing", CutToNothing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefs, FailedCommitIsLoggedKeptInMemoryAndRetried) {
  LogCapture log;
  TempPrefs prefs;
  PlayerPrefs::SetInt("old", 1);
  RawDb other(prefs.file());
  ASSERT_TRUE(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));

  PlayerPrefs::SetInt("Points", 350);
  // Now pending together with the refused insert: whichever runs first, nothing is applied.
  PlayerPrefs::DeleteKey("old");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log.Count(LogLevel::Error, "disk says no"), 1);  // once per failure streak
  EXPECT_EQ(PlayerPrefs::GetInt("Points"), 350);
  EXPECT_FALSE(PlayerPrefs::HasKey("old"));
  EXPECT_EQ(other.Rows("old"), 1);
  EXPECT_EQ(other.Rows("Points"), 0);

  ASSERT_TRUE(other.Exec("DROP TRIGGER refuse"));
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(other.Rows("old"), 0);
  EXPECT_EQ(other.Rows("Points"), 1);
  prefs.Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Points"), 350);
  EXPECT_FALSE(PlayerPrefs::HasKey("old"));
}

TEST(PlayerPrefs, UnusableDataFolderIsAnErrorAndTheStoreWorksInMemory) {
  LogCapture log;
  TempPrefs prefs;
  prefs.Close();
  std::ofstream(prefs.dir() / "file") << "x";
  EXPECT_FALSE(PlayerPrefs::Open(prefs.dir() / "file"));
  EXPECT_EQ(log.Count(LogLevel::Error, "in memory only"), 1);
  PlayerPrefs::SetInt("Music", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 2);
}

TEST(PlayerPrefs, StoredIntegersBeyondAnIntAreClampedWithAWarning) {
  struct Case {
    long long stored;
    int read;
  } cases[] = {
      {2147483648LL, INT_MAX},
      {-2147483649LL, INT_MIN},
      {1LL << 40, INT_MAX},  // its low 32 bits are 0
      {-(1LL << 40) + 1, INT_MIN},
      {LLONG_MAX, INT_MAX},
      {LLONG_MIN, INT_MIN},
  };
  TempPrefs prefs;
  PlayerPrefs::SetInt("inside", INT_MIN);
  PlayerPrefs::SetInt("Coins", 0);
  prefs.Close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      RawDb db(prefs.file());
      ASSERT_TRUE(db.Exec("UPDATE prefs SET value = " + std::to_string(c.stored) + " WHERE key = 'Coins'"));
    }
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.read);
    EXPECT_EQ(PlayerPrefs::GetInt("inside"), INT_MIN);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Coins\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, std::to_string(c.stored)), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    PlayerPrefs::Close();
  }
}

// A data folder the game may read but not write. Permissions do not bind root, so the check runs
// in a child process that gives up root first; where that is impossible the test is skipped.
TEST(PlayerPrefs, ReadOnlyFolderKeepsItsValuesAndEveryWriteFailureIsLogged) {
  std::string tmpl = (fs::temp_directory_path() / "kestrel-prefs-ro-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path root = tmpl, dir = root / "data";
  ASSERT_TRUE(PlayerPrefs::Open(dir));
  PlayerPrefs::SetInt("Points", 350);
  PlayerPrefs::SetString("Language", "French");
  PlayerPrefs::Close();
  ASSERT_FALSE(fs::exists(dir / "prefs.sqlite-shm"));  // the case at hand: no shared-memory file
  fs::permissions(root, fs::perms(0755));
  fs::permissions(dir, fs::perms(0555));

  constexpr int kNoCheck = 99;
  const char* const kFailures[] = {"Open returned false", "stored values lost", "no single 'cannot write' error",
                                   "a write did not change memory", "Save succeeded or was not logged once",
                                   "closing with unsaved changes was not logged"};
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNoCheck);
    if (access(dir.c_str(), W_OK) == 0) _exit(kNoCheck);
    LogCapture log;
    int failed = 0;
    if (!PlayerPrefs::Open(dir)) failed |= 1;
    if (PlayerPrefs::GetInt("Points") != 350 || PlayerPrefs::GetString("Language") != "French") failed |= 2;
    if (log.Count(LogLevel::Error, "cannot write") != 1 || log.Count(LogLevel::Error) != 1) failed |= 4;
    PlayerPrefs::SetInt("Points", 400);
    if (PlayerPrefs::GetInt("Points") != 400) failed |= 8;
    if (PlayerPrefs::Save() || log.Count(LogLevel::Error, "could not save 1 change") != 1) failed |= 16;
    PlayerPrefs::Close();
    if (log.Count(LogLevel::Error, "lost when closing") != 1) failed |= 32;
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  fs::permissions(dir, fs::perms(0755));
  ASSERT_TRUE(WIFEXITED(status));
  const int code = WEXITSTATUS(status);
  if (code != kNoCheck) {
    for (int bit = 0; bit < 6; ++bit) EXPECT_EQ(code & (1 << bit), 0) << kFailures[bit];
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 350);  // the file was left as it was
    PlayerPrefs::Close();
  }
  fs::remove_all(root);
  if (code == kNoCheck) GTEST_SKIP() << "cannot give up write access to the folder here";
}

}  // namespace

namespace {

// A FIFO, folder or device where the store or one of its companions should be is no store: SQLite
// would wait for ever on a FIFO (the read-only open reads it first). It is left where it is (it
// is not a damaged file of ours to move aside), with one error line, and the run's store works in
// memory; the keys of the file beside it are not touched.
TEST(PlayerPrefs, ANonRegularFileAtTheStoreIsLeftAloneAndTheStoreWorksInMemory) {
  const struct {
    const char* name;
    const char* at;  // suffix of prefs.sqlite
    bool folder;
  } cases[] = {{"FifoStore", "", false},        {"FifoWal", "-wal", false},  {"FifoShm", "-shm", false},
               {"FifoJournal", "-journal", false}, {"FolderStore", "", true}, {"FolderWal", "-wal", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    TempPrefs prefs;
    PlayerPrefs::SetInt("LevelSelected", 9);
    prefs.Close();
    const fs::path odd = prefs.file().string() + c.at;
    const fs::path saved = prefs.dir() / "saved";
    const bool existed = fs::exists(odd);
    if (existed) fs::rename(odd, saved);
    if (c.folder) {
      fs::create_directory(odd);
    } else {
      ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    }

    EXPECT_FALSE(PlayerPrefs::Open(prefs.dir()));
    EXPECT_EQ(log.Count(LogLevel::Error, "not a regular file"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    PlayerPrefs::SetInt("Music", 1);  // in memory
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    PlayerPrefs::Close();
    EXPECT_TRUE(c.folder ? fs::is_directory(odd) : fs::is_fifo(odd));
    EXPECT_FALSE(fs::exists(prefs.file().string() + ".damaged-1"));
    fs::remove(odd);
    if (existed) fs::rename(saved, odd);
    ASSERT_TRUE(PlayerPrefs::Open(prefs.dir()));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
  }
}

}  // namespace
