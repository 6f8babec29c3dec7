// Seeded mutation of small valid scene, prefab and script files: every case loads or ends in a
// ContentError, never in anything else (a crash or sanitizer report fails the whole run). The
// reproducers of the faults found so far are kept as named cases, through the runner as well.
#include <gtest/gtest.h>

#include <random>

#include "RunnerHarness.h"
#include "app/Script.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "support/TestWorld.h"

namespace runner_test {
namespace {

// Mutations mostly rearrange what is already here, so the sample mixes objects with and without
// ids, nested children, a disabled component and a prefab with overrides. A new feature of the
// format is reached well only once it appears in this text. The override path Arm must match a
// child in kPrefab.
const char* kScene = R"({ "name": "Fuzz", "objects": [
  { "id": 1, "name": "Root", "tag": "Player", "layer": 3, "active": true, "position": [0, 1, 0],
    "rotation": [0, 90, 0], "scale": [1, 1, 1],
    "components": [ { "type": "CanvasGroup", "id": 2, "fields": { "alpha": 0.5 } },
                    { "type": "Text", "fields": { "text": "hello" } },
                    { "type": "BoxCollider", "enabled": false, "fields": { "size": [1, 2, 1] } } ],
    "children": [ { "id": 3, "name": "Child", "components": [], "children": [ { "name": "Leaf" } ] } ] },
  { "id": 40, "prefab": "fuzz/Base", "name": "Placed", "position": [1, 0, 0], "active": true,
    "overrides": [ { "path": "Arm", "active": false }, { "path": "", "component": "CanvasGroup", "fields": { "alpha": 1 } } ] },
  { "name": "Pointer", "components": [ { "type": "AudioSource", "fields": { "volume": 0.7, "loop": true } } ] } ] })";

// Holds another prefab, fuzz/Leaf, so loading it also goes through nested instancing.
const char* kPrefab = R"({ "id": 1, "name": "Base", "position": [0, 0, 2], "components": [
    { "type": "CanvasGroup", "fields": { "alpha": 0.25, "interactable": false } } ],
  "children": [ { "id": 2, "name": "Arm", "children": [ { "prefab": "fuzz/Leaf", "name": "Hand" } ] } ] })";

const char* kLeaf = R"({ "name": "Leaf", "components": [ { "type": "Text", "fields": { "text": "leaf" } } ] })";

// Only parsed, never run, so names such as Canvas/Pause need not exist anywhere.
const char* kScript = R"({ "steps": [
  { "at": 0.5, "axis": "Horizontal", "value": 1 },
  { "at": 1.0, "button": "Fire", "down": true },
  { "at": 1.5, "key": "Escape", "down": true },
  { "at": 2.0, "click": "Canvas/Pause" },
  { "at": 2.5, "call": { "object": "Root", "component": "Text", "method": "SetText", "args": [25, "x", null] } },
  { "at": 3.0, "inspect": "Root" },
  { "at": 3.0, "prefs": true },
  { "at": 9.0, "quit": true } ] })";

// Nested(3) gives [[[]]]. The brackets balance, so a reader can object only to the depth or the
// type and not to the syntax.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Each level opens an object and its children list, and the second loop closes them in turn.
// DeepChildren(2) is an objects list holding one object whose only child has an empty children
// list.
std::string DeepChildren(int levels) {
  std::string s = R"({ "objects": [ )";
  for (int i = 0; i < levels; ++i) s += R"({ "name": "n", "children": [ )";
  for (int i = 0; i < levels; ++i) s += "] }";
  return s + "] }";
}

// One to three edits of the kinds bad content takes: bytes, cuts, nesting, numbers, types.
std::string Mutate(std::string text, std::mt19937& rng) {
  static const char kSyntax[] = "{}[]\",:0-9eE.tn\\ ";
  // Values at the edges of the number types: 1e999 overflows a double and 1e-999 underflows it,
  // -9223372036854775809 is one below the signed 64-bit range, and 18446744073709551616 is one
  // above the unsigned. 4294967297 would shrink to a harmless-looking 1 if cut to 32 bits.
  static const char* const kNumbers[] = {"1e999", "-1e999", "1e308", "4294967297", "-9223372036854775809",
                                         "1e-999", "0", "-1", "1000000000", "18446744073709551616"};
  // The second reference fits the sample scene: object 40 is the placed prefab and Arm a child of
  // it. The prefab path climbs out of its folder.
  static const char* const kValues[] = {"null", "true", "\"text\"", "{}", "[]", "[1, 2]", "{ \"ref\": 1 }",
                                        "{ \"ref\": 40, \"path\": \"Arm\" }", "{ \"prefab\": \"../x\" }", "-0.5"};
  // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap to the largest size. The
  // standard fixes the output of mt19937 but not of this distribution, so a seed gives the same
  // cases only with the same standard library.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const int edits = 1 + static_cast<int>(pick(3));
  // The empty check is needed because a cut at position 0 leaves nothing, and the next
  // pick(text.size()) would then be pick(0).
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = pick(text.size());
    switch (pick(8)) {
      case 0: text[at] = static_cast<char>(pick(256)); break;
      // sizeof counts the terminating zero, so one is taken off to choose only among the visible
      // characters.
      case 1: text[at] = kSyntax[pick(sizeof kSyntax - 1)]; break;
      case 2: text.resize(at); break;
      case 3: text.erase(at, 1 + pick(16)); break;
      case 4: text.insert(at, text.substr(at, 1 + pick(24))); break;
      // Either 300 to 499 balanced brackets, more than the 256 levels named in the error expected
      // below, or two children lists that are opened and never closed.
      case 5: text.insert(at, pick(2) ? Nested(300 + static_cast<int>(pick(200))) : "{\"children\":[{\"children\":[{"); break;
      case 6: {  // a number becomes an extreme one
        // The position may fall inside a number, in which case only its tail is replaced: 0.7 hit
        // at the 7 can become 0.1e999.
        std::size_t d = text.find_first_of("0123456789", at);
        // Leaves the switch only, so this edit changes nothing but still counts as one.
        if (d == std::string::npos) break;
        std::size_t end = text.find_first_not_of("0123456789.-eE", d);
        text.replace(d, (end == std::string::npos ? text.size() : end) - d, kNumbers[pick(std::size(kNumbers))]);
        break;
      }
      default: {  // a value takes another type
        std::size_t colon = text.find(':', at);
        if (colon == std::string::npos) break;
        // Stops at the first separator, so a list loses just its first element: "position": [0, 1,
        // 0] can become "position":null, 1, 0]. The result is often broken syntax as well as a
        // wrong type.
        std::size_t end = text.find_first_of(",}]", colon + 1);
        if (end == std::string::npos) break;
        text.replace(colon + 1, end - colon - 1, kValues[pick(std::size(kValues))]);
        break;
      }
    }
  }
  return text;
}

// Runs one reader on one case: success or a ContentError, anything else fails the test.
template <class F>
void ExpectLoadsOrContentError(const std::string& what, const std::string& text, F&& read) {
  try {
    // Returning normally is a pass, because many mutations leave valid content.
    read();
  } catch (const engine::ContentError&) {
  } catch (const std::exception& e) {
    // Records the failure without stopping, so the remaining cases still run. The text is cut to
    // 2000 characters because some cases are nested 100000 levels deep.
    ADD_FAILURE() << what << ": " << e.what() << "\n" << text.substr(0, 2000);
  } catch (...) {
    ADD_FAILURE() << what << ": a non-standard exception\n" << text.substr(0, 2000);
  }
}

// Scenes cost most (a world's load and unload), so they get fewer cases.
constexpr int kSceneCases = 400;
constexpr int kCases = 1000;

// Feeds texts to the scene, prefab and script readers through one shared check. The world lives as
// long as one test, so a case meets what earlier cases left in it; a failure may need those cases
// to be repeated too.
class ContentFuzz : public ::testing::Test {
 protected:
  // Has to come before the first load, since the sample scene places fuzz/Base, which in turn
  // places fuzz/Leaf.
  void SetUp() override {
    w.WritePrefab("fuzz/Base", kPrefab);
    w.WritePrefab("fuzz/Leaf", kLeaf);
  }
  void LoadScene(const std::string& text) {
    // Every case reuses the same scene name, so the file on disk is the latest one.
    w.WriteScene("Fuzz", text);
    ExpectLoadsOrContentError("scene", text, [&] { w.world().LoadSceneNow("Fuzz"); });
  }
  void LoadPrefab(const std::string& path, const std::string& text) {
    w.WritePrefab(path, text);
    ExpectLoadsOrContentError("prefab " + path, text, [&] { w.world().LoadPrefab(path); });
  }
  // Parsing the JSON and reading the steps both happen inside the check, so a ContentError from
  // either stage passes.
  static void ReadScript(const std::string& text) {
    ExpectLoadsOrContentError("script", text,
                              [&] { app::ParseScript(engine::ParseJsonText(text, "fuzz-script.json"), "fuzz-script.json"); });
  }
  testing_support::TestWorld w;
};

TEST_F(ContentFuzz, MutatedScenes) {
  // Each test seeds its own generator, so its cases do not depend on which other tests ran before
  // it.
  std::mt19937 rng(7001);
  for (int i = 0; i < kSceneCases; ++i) LoadScene(Mutate(kScene, rng));
}

TEST_F(ContentFuzz, MutatedPrefabs) {
  std::mt19937 rng(7002);
  // Fresh paths, so every case is read (and may instance an earlier case's file).
  for (int i = 0; i < kCases; ++i) LoadPrefab("fuzz/p" + std::to_string(i), Mutate(kPrefab, rng));
}

TEST_F(ContentFuzz, MutatedScripts) {
  std::mt19937 rng(7003);
  for (int i = 0; i < kCases; ++i) ReadScript(Mutate(kScript, rng));
}

// Passing means the reader ends normally or with a ContentError. The deep texts would exhaust the
// stack of a reader that recursed without a limit.
TEST_F(ContentFuzz, FoundFaultsStayMended) {
  LoadScene(DeepChildren(100000));
  LoadScene(R"({ "objects": [ { "name": "A", "position": [1e999, 0, 0] } ] })");
  LoadScene(R"({ "objects": [ { "name": "A", "components": [ { "type": "Component" }, { "type": "Behaviour" } ] } ] })");
  LoadScene(R"({ "objects": [ { "prefab": "../../../etc/x" }, { "prefab": "fuzz/Cycle" } ] })");
  // The prefab contains itself, so instancing it has to be stopped by the loader; the content
  // alone would never end.
  LoadPrefab("fuzz/Cycle", R"({ "name": "C", "children": [ { "prefab": "fuzz/Cycle" } ] })");
  LoadPrefab("fuzz/Deep", "{ \"name\": \"D\", \"children\": " + Nested(100000) + " }");
  ReadScript(R"({ "steps": [ { "at": 1e999, "quit": true } ] })");
  ReadScript("{ \"steps\": " + Nested(100000) + " }");
  // The device never reaches an end of file, so it must be refused before it is read through.
  // Unlike the cases above, loading without an error does not pass here.
  EXPECT_THROW(app::LoadScript("/dev/zero"), engine::ContentError);
}

// The same reproducers through the runner: one error line naming the file and path, exit 3.
TEST(RunnerBadContent, FoundFaultsExitThree) {
  struct Case {
    const char* label;
    std::string scene;
    std::string script;  // empty: none; "/dev/zero": that device
    std::vector<const char*> mentions;
  };
  // A valid scene for the script cases, so that the script is the only thing left to refuse.
  const std::string plain = R"({ "objects": [ { "name": "Box" } ] })";
  const Case cases[] = {
      {"deep children", DeepChildren(100000),
       "",
       {"Plain.scene.json", "objects[0].children[0]", "nested deeper than 256"}},
      {"huge number in a scene", R"({ "objects": [ { "name": "Box", "scale": [1, 1e999, 1] } ] })", "",
       {"Plain.scene.json", "objects[0].scale[1]", "too large"}},
      {"huge number in a script", plain, R"({ "steps": [ { "at": 0, "axis": "Horizontal", "value": 1e999 } ] })",
       {"script.json", "steps[0].value", "too large"}},
      {"endless script", plain, "/dev/zero", {"/dev/zero", "not a regular file"}},
  };
  for (const Case& c : cases) {
    TempContent dir;
    dir.BuildList({"Plain"});
    dir.Write(dir.content() / "scenes" / "Plain.scene.json", c.scene);
    // Bounds the run to two frames, so a case that wrongly loads ends and fails on its exit code
    // instead of running on.
    std::vector<std::string> extra = {"--frames", "2"};
    // The device is passed as it is, while other scripts are first written to a file in the case's
    // own folder.
    if (c.script == "/dev/zero") {
      extra.insert(extra.end(), {"--script", "/dev/zero"});
    } else if (!c.script.empty()) {
      dir.Write(dir.root() / "script.json", c.script);
      extra.insert(extra.end(), {"--script", (dir.root() / "script.json").string()});
    }
    RunResult r = RunInProcess(dir.Args(extra));
    // The message is cut to 300 characters here, since an error about a deeply nested file may be
    // very long.
    EXPECT_EQ(r.code, 3) << c.label << ": " << r.err.substr(0, 300);
    EXPECT_EQ(LineCount(r.err), 1) << c.label;
    for (const char* part : c.mentions)
      EXPECT_NE(r.err.find(part), std::string::npos) << c.label << ": " << part << " in " << r.err.substr(0, 300);
  }
}

}  // namespace
}  // namespace runner_test
