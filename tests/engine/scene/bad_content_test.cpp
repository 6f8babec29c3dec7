// Bad content ends in an error naming the file and the JSON path: never a crash, a hang or a
// silently wrong value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probes.h"
#include "engine/core/ContentFile.h"
#include "engine/scene/Assets.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Recorder;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Repeats open, then inner, then close: 2 levels of "[" and "]" around "0" give "[[0]]". The full
// size is reserved first because some callers ask for 100,000 levels.
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  text.reserve(levels * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// The message of the ContentError `fn` throws; empty when it throws none.
template <class F>
std::string ContentErrorOf(F&& fn) {
  // Only ContentError is caught. Any other exception leaves this function and fails the test, so a
  // wrong error type cannot pass as a refusal.
  try {
    fn();
  } catch (const ContentError& e) {
    return e.what();
  }
  return {};
}

TEST(ContentFile, RefusesWhatNoReaderCouldWalk) {
  TestWorld w;
  const fs::path root = w.UseTempContent();
  struct Case {
    const char* name;
    std::string text;
    std::string fragment;  // empty: the file reads
  };
  // The limit is exact: kMaxJsonDepth brackets read and one more does not. Numbers too large for a
  // double are refused, while numbers too small for one become zero. The path to the deep array
  // starts at b"x[1] because the 0 before it is element 0, and the quote in the key is written
  // escaped.
  const Case cases[] = {
      {"deepest allowed", Nested(kMaxJsonDepth, "[", "", "]"), ""},
      {"one level deeper", Nested(kMaxJsonDepth + 1, "[", "", "]"), "[0][0][0]: nested deeper than 256 levels"},
      {"deep objects name their keys", R"({ "a": { "b\"x": [0, )" + Nested(300, "[", "", "]") + "] } }",
       ": a.b\\\"x[1][0][0]"},
      {"100,000 levels", Nested(100000, "{\"c\":[", "", "]}"), "nested deeper than 256 levels"},
      {"number beyond a double", R"({ "list": [1, 2, -1e999] })", ": list[2]: the number -1e999 is too large"},
      {"long digits beyond a double", "[" + std::string(400, '9') + "]", "[0]: the number 9999"},
      {"tiny numbers are zero", R"([1e-999, 0.5e-400])", ""},
      {"brackets inside strings do not nest", R"({ "s": ")" + std::string(1000, '[') + R"(" })", ""},
      {"invalid text", "{ \"a\":\n  nope }", "(document): invalid JSON at line 2, column "},
  };
  for (const Case& c : cases) {
    const fs::path file = root / "doc.json";
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the read below. Opening it again for the next case replaces the old text.
    std::ofstream(file, std::ios::binary) << c.text;
    const std::string error = ContentErrorOf([&] { ReadJsonFile(file); });
    if (c.fragment.empty()) {
      EXPECT_EQ(error, "") << c.name;
    } else {
      EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error.substr(0, 300);
      // The file name is checked apart from the fragment, since most fragments hold only the path
      // inside the document.
      EXPECT_NE(error.find("doc.json"), std::string::npos) << c.name;
    }
  }
}

TEST(ContentFile, RefusesFilesThatAreNotSmallRegularFiles) {
  TestWorld w;
  const fs::path root = w.UseTempContent();
  const fs::path big = root / "big.json";
  std::ofstream(big).close();
  // One byte over the limit is the smallest size that must be refused.
  fs::resize_file(big, kMaxContentFileBytes + 1);  // sparse: costs no disk
  struct Case {
    fs::path file;
    const char* fragment;
  };
  // /dev/zero never reaches an end, so reading it first and checking afterwards would not finish.
  // The folder and the missing file must also give a ContentError with their own reason.
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: (file): cannot be read: not a regular file"},
      {root, "not a regular file"},
      {root / "missing.json", "missing.json: (file): cannot be read: no such file"},
      {big, "big.json: (file): is larger than the 64 MiB"},
  };
  for (const Case& c : cases) {
    const std::string json = ContentErrorOf([&] { ReadJsonFile(c.file); });
    EXPECT_NE(json.find(c.fragment), std::string::npos) << c.file << ": " << json;
    // The plain reader must give the same message as the JSON reader, so text files are held to
    // the same limits.
    const std::string text = ContentErrorOf([&] { ReadContentFile(c.file); });
    EXPECT_NE(text.find(c.fragment), std::string::npos) << c.file << ": " << text;
  }
}

TEST(ContentFile, ContentPathsStayInsideTheContentFolder) {
  // Only a whole segment of ".." is refused, so "b..c" passes as an ordinary name. An empty path
  // and an absolute one are refused as well.
  const std::pair<const char*, bool> cases[] = {
      {"soldiers/EnemySoldier", true}, {"a/b..c/d", true},   {"", false},          {"..", false},
      {"../outside", false},           {"a/../../b", false}, {"/etc/passwd", false}, {"a/./..", false},
  };
  for (auto [path, safe] : cases) EXPECT_EQ(IsSafeContentPath(path), safe) << path;
}

class BadContent : public ::testing::Test {
 protected:
  TestWorld w;
};

TEST_F(BadContent, DeeplyNestedChildrenAreRefusedWithTheirPath) {
  // Each level opens an object and an array, so this text is 200,000 levels deep before the outer
  // two are counted.
  w.WriteScene("Deep", "{ \"objects\": [" + Nested(100000, "{ \"name\": \"n\", \"children\": [", "", "] }") + "] }");
  const std::string error = ContentErrorOf([&] { w.world().LoadSceneNow("Deep"); });
  EXPECT_NE(error.find("Deep.scene.json: objects[0].children[0].children[0]"), std::string::npos) << error.substr(0, 200);
  EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos);
  // The refusal comes before any object is made, so no part of the scene is left in the world.
  EXPECT_EQ(GameObject::Find("n"), nullptr);

  // As deep as the bound allows still loads, through every recursive reader.
  w.WriteScene("Deepest", "{ \"objects\": [" + Nested(120, "{ \"name\": \"n\", \"children\": [", "", "] }") + "] }");
  // 120 children make 240 levels, and the outer object and its array bring that to 242, which is
  // under the limit of 256.
  ASSERT_NE(w.world().LoadSceneNow("Deepest"), nullptr);
  EXPECT_NE(GameObject::Find("n"), nullptr);
}

TEST_F(BadContent, NumbersBeyondADoubleNameTheField) {
  w.WriteScene("Huge", R"({ "objects": [ { "name": "A", "components": [
      { "type": "Recorder", "fields": { "speed": 1e999 } } ] } ] })");
  // A number that not even a double can hold makes the whole file unreadable, so the load throws.
  // The next test covers numbers that are read but do not fit their field.
  const std::string error = ContentErrorOf([&] { w.world().LoadSceneNow("Huge"); });
  EXPECT_NE(error.find("Huge.scene.json: objects[0].components[0].fields.speed: the number 1e999 is too large"),
            std::string::npos)
      << error;
  w.WritePrefab("huge", R"({ "name": "P", "position": [0, 1E+400, 0] })");
  EXPECT_NE(ContentErrorOf([&] { w.world().LoadPrefab("huge"); }).find("huge.prefab.json: position[1]"),
            std::string::npos);
}

TEST_F(BadContent, NumbersAFieldCannotHoldAreErrorsAndKeepTheDefault) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // Every number here fits a double, so the file reads and only the field refuses it. -2147483649
  // is one below the smallest int. 4294967297 is 2^32 + 1 and would turn into layer 1 if it were
  // cut to 32 bits.
  const Case cases[] = {
      {R"("components": [ { "type": "Recorder", "fields": { "hits": 1e12 } } ])", "fields.hits: the number is out of range"},
      {R"("components": [ { "type": "Recorder", "fields": { "hits": -2147483649 } } ])", "fields.hits: the number is out of range"},
      {R"("components": [ { "type": "Recorder", "fields": { "speed": 1e300 } } ])", "fields.speed: the number is out of range"},
      {R"("position": [1e300, 0, 0])", "position[0]: the number is out of range"},
      {R"("layer": 4294967297)", "layer: expected a layer number 0..31"},
  };
  for (const Case& c : cases) {
    // One world serves all the cases, so the old errors must go or a later case could pass on an
    // earlier one's message.
    w.ClearLogs();
    w.WriteScene("Odd", std::string(R"({ "objects": [ { "name": "A", )") + c.json + " } ] }");
    // A number out of range is logged and does not stop the load, so the scene and its object must
    // be there.
    ASSERT_NE(w.world().LoadSceneNow("Odd"), nullptr) << c.json;
    EXPECT_TRUE(w.HasError(c.fragment)) << c.json;
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layer, 0);
    EXPECT_EQ(a->transform()->localPosition().x, 0.0f);
    // Only the cases that test a component field have a recorder; the position and layer cases
    // skip this.
    if (auto* r = a->GetComponent<Recorder>()) {
      EXPECT_EQ(r->hits, 0);
      EXPECT_EQ(r->speed, 1.5f);
    }
  }
}

TEST_F(BadContent, BaseAndAbstractTypesAreNotAttached) {
  for (const char* type : {"Component", "Behaviour", "MonoBehaviour", "Collider"}) {
    w.ClearLogs();
    // The recorder comes after the refused type, which shows that one bad component does not stop
    // the ones that follow.
    w.WriteScene("Bare", std::string(R"({ "objects": [ { "name": "A", "components": [ { "type": ")") + type +
                             R"(" }, { "type": "Recorder" } ] } ] })");
    ASSERT_NE(w.world().LoadSceneNow("Bare"), nullptr);
    EXPECT_TRUE(w.HasError("objects[0].components[0].type: \"" + std::string(type) + "\" is an abstract or base type"))
        << type;
    GameObject* a = GameObject::Find("A");
    ASSERT_EQ(a->components().size(), 2u) << type;  // the transform and the recorder
    EXPECT_NE(a->GetComponent<Recorder>(), nullptr);
  }
}

TEST_F(BadContent, PrefabAndAssetPathsMayNotLeaveTheContentFolder) {
  // Files that exist, next to the content folder and at an absolute path.
  const fs::path root = w.UseTempContent();
  // Written beside the content folder, so a refusal has to come from the path itself and not from
  // a file that is not there.
  std::ofstream(root.parent_path() / "outside.prefab.json") << R"({ "name": "Outside" })";
  w.WritePrefab("inside", R"({ "name": "Inside" })");
  // The last row is an ordinary prefab, which shows that the check does not simply refuse every
  // reference.
  const std::pair<const char*, bool> cases[] = {  // reference, refused
      {R"({ "prefab": "../../outside" })", true},       {R"({ "prefab": "a/../../../outside" })", true},
      {R"({ "prefab": "/etc/hostname" })", true},       {R"({ "asset": "../outside.prefab.json" })", true},
      {R"({ "asset": "/etc/hostname" })", true},        {R"({ "prefab": "inside" })", false},
  };
  for (auto [ref, refused] : cases) {
    w.ClearLogs();
    w.WriteScene("Paths", std::string(R"({ "objects": [ { "name": "A", "components": [
        { "type": "Recorder", "fields": { "target": )") + ref + " } } ] } ] }");
    ASSERT_NE(w.world().LoadSceneNow("Paths"), nullptr);
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    if (!refused) {
      EXPECT_TRUE(w.Errors().empty()) << ref;
      // The reference is followed on the next line, so an empty one has to end the test here.
      ASSERT_TRUE(r->target) << ref;
      EXPECT_EQ(r->target->GetName(), "Inside");
    } else {
      EXPECT_TRUE(w.HasError("fields.target:")) << ref;
      // Asks for the reason as well, because a plain "not found" error would mean that the path
      // had been tried.
      EXPECT_TRUE(w.HasError("stays inside the content folder")) << ref;
      EXPECT_FALSE(r->target) << ref;
    }
  }
  // A prefab placed directly in the scene takes another route than a field reference, and it must
  // refuse the path too. Only that entry is dropped: B, listed after it, still loads.
  w.WriteScene("Instance", R"({ "objects": [ { "prefab": "../../outside" }, { "name": "B" } ] })");
  ASSERT_NE(w.world().LoadSceneNow("Instance"), nullptr);
  EXPECT_TRUE(w.HasError("objects[0].prefab: prefab \"../../outside\": a content path is relative"));
  EXPECT_EQ(GameObject::Find("Outside"), nullptr);
  EXPECT_NE(GameObject::Find("B"), nullptr);
}

}  // namespace
