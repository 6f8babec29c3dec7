/*
 * Builds a throwaway content tree, runs the program on it and turns its output into values a test
 * can check. TempContent writes scenes, the build list and scripts, and its Args produces a
 * command line that sends events to standard output. RunInProcess and RunExecutable take such a
 * command line and both fill a RunResult, parsing each non-empty output line as JSON. The
 * TempContent must outlive the run, because its destructor deletes the folder.
 */
#pragma once
// A temporary content folder and data folder for runner tests, and a run that collects the exit
// code, both streams and the event lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/Runner.h"

namespace runner_test {

namespace fs = std::filesystem;

inline const std::string kContent = KESTREL_CONTENT_DIR;
using Json = nlohmann::json;

struct RunResult {
  // Stays -1 until a run sets it; RunExecutable also reports -1 when the child did not exit
  // normally, for instance when a signal ended it.
  int code = -1;
  std::string out;
  std::string err;
  std::vector<Json> events;

  std::vector<Json> OfType(const std::string& type) const {
    std::vector<Json> found;
    // Events without a "type" read as the empty string instead of throwing. The matches are copied
    // in the order they were emitted.
    for (const Json& e : events)
      if (e.value("type", "") == type) found.push_back(e);
    return found;
  }
  // Every log line at `level` whose text holds `part`.
  bool HasLog(const std::string& level, const std::string& part) const {
    // An empty `part` is found in every text, so HasLog("error", "") asks whether there was any
    // error at all.
    for (const Json& e : OfType("log"))
      if (e.value("level", "") == level && e.value("text", "").find(part) != std::string::npos) return true;
    return false;
  }
};

inline std::vector<Json> ParseEventLines(const std::string& text) {
  std::vector<Json> events;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    events.push_back(Json::parse(line));  // a line that is not JSON fails the test here
  }
  return events;
}

class TempContent {
 public:
  TempContent() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string and not a
    // literal.
    std::string tmpl = (fs::temp_directory_path() / "kestrel-runner-XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    fs::create_directories(content() / "scenes");
    fs::create_directories(data());
  }
  ~TempContent() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A copy would share the folder, and whichever was destroyed first would delete it under the
  // other.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  fs::path root() const { return root_; }
  fs::path content() const { return root_ / "content"; }
  fs::path data() const { return root_ / "data"; }

  void Write(const fs::path& file, const std::string& text) const {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before a run opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  void Write(const fs::path& file, const Json& doc) const { Write(file, doc.dump(2)); }
  fs::path Scene(const std::string& name, const Json& doc) const {
    fs::path p = content() / "scenes" / (name + ".scene.json");
    Write(p, doc);
    return p;
  }
  void BuildList(const std::vector<std::string>& scenes) const { Write(content() / "build.json", Json{{"scenes", scenes}}); }
  // A second script under the same name replaces the first; pass another name to keep both.
  fs::path Script(const Json& steps, const std::string& name = "script.json") const {
    fs::path p = root_ / name;
    Write(p, Json{{"steps", steps}});
    return p;
  }

  // --content and --data-dir of this folder, events on the output stream, then `extra`.
  std::vector<std::string> Args(std::vector<std::string> extra) const {
    std::vector<std::string> args = {"kestrel", "--content", content().string(), "--data-dir", data().string(),
                                     "--events", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

 private:
  fs::path root_;
};

inline RunResult RunInProcess(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  RunResult r;
  r.code = app::RunKestrel(args, out, err);
  r.out = out.str();
  r.err = err.str();
  r.events = ParseEventLines(r.out);
  return r;
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The built executable as a child process; `dir` takes its stdout and stderr. `env` (e.g.
// "env -u DISPLAY") goes before the program, as shell words.
inline RunResult RunExecutable(const std::vector<std::string>& args, const fs::path& dir, const std::string& env = "") {
  std::string cmd = env.empty() ? Quote(KESTREL_KESTREL_EXE) : env + " " + Quote(KESTREL_KESTREL_EXE);
  // Starts at 1 because args[0] is the program name, and the real executable path already stands
  // in its place.
  for (size_t i = 1; i < args.size(); ++i) cmd.append(" ").append(Quote(args[i]));
  fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
  cmd.append(" >").append(Quote(outFile.string())).append(" 2>").append(Quote(errFile.string())).append(" </dev/null");
  int status = std::system(cmd.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  r.events = ParseEventLines(r.out);
  return r;
}

// Counts newline characters, so a last line without one is left out: "a\nb" gives 1.
inline int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace runner_test
