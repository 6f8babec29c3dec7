// Prefab instances in scene and prefab files: placement, overrides, references into them,
// nesting and the errors of each.
#include <gtest/gtest.h>

#include "Probes.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using scene_test::Recorder;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

// Soldier > Body > Head; the root's recorder points at the head inside the prefab.
const char* kSoldier = R"({ "id": 1, "name": "Soldier", "position": [0, 0, 5], "components": [
    { "type": "Recorder", "id": 2, "fields": { "hits": 100, "target": { "ref": 4 } } } ],
  "children": [ { "id": 3, "name": "Body", "components": [ { "type": "Recorder", "fields": { "label": "body" } } ],
                  "children": [ { "id": 4, "name": "Head", "components": [ { "type": "Recorder" } ] } ] } ] })";

// Every test gets its own TestWorld with the Soldier prefab already on disk. A test passes scene
// entries to Load, then looks at the resulting objects with GameObject::Find or RecorderAt. Scenes
// are loaded through LoadSceneNow, so no frame has to run before the objects can be examined;
// Start calls do need a StepFrames.
class PrefabInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    // The event list is shared by all tests in the binary, so lines left by an earlier test would
    // otherwise mix with this one's.
    Events().clear();
    w.WritePrefab("soldiers/Soldier", kSoldier);
  }
  // Takes the entries without their enclosing array, separated by commas. The first entry is
  // therefore objects[0] in error messages, the second objects[1]. Each call rewrites and loads
  // the scene under the same name, "Level", so a second call in one test replaces the objects of
  // the first.
  Scene* Load(const std::string& objects) {
    w.WriteScene("Level", "{ \"objects\": [ " + objects + " ] }");
    return w.world().LoadSceneNow("Level");
  }
  // Gives null both when no active object lies at the path and when the object has no Recorder.
  // Paths start at a root object and use its name in the scene, for example "A/Body" for an
  // instance renamed to A.
  static Recorder* RecorderAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Recorder>() : nullptr;
  }
  TestWorld w;
};

TEST_F(PrefabInstances, PlaceThePrefabWithItsOwnOrTheEntrysPlacement) {
  // Entry 40 overrides name, position, rotation and active flag; entry 41 gives none of them and
  // must fall back to what the prefab's root says.
  ASSERT_NE(Load(R"({ "id": 40, "prefab": "soldiers/Soldier", "name": "Enemy 1", "position": [1, 2, 3],
                      "rotation": [0, 90, 0], "active": false },
                    { "id": 41, "prefab": "soldiers/Soldier" })"),
            nullptr);
  // The streamed front() is evaluated only when the expectation fails, which means the list has an
  // entry; on success it is not called on an empty vector.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  GameObject* enemy = GameObject::Find("Enemy 1");  // inactive objects are not found by name
  EXPECT_EQ(enemy, nullptr);
  GameObject* plain = GameObject::Find("Soldier");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->transform()->localPosition(), (Vector3{0, 0, 5}));
  EXPECT_TRUE(plain->activeSelf());
  // Inner references point into the instance, not into the template.
  auto* root = plain->GetComponent<Recorder>();
  EXPECT_EQ(root->hits, 100);
  // The prefab says { "ref": 4 }, an id that belongs to the prefab file. It has to resolve to the
  // Head of this instance, although the other instance was built from the same ids.
  EXPECT_EQ(root->target.get(), plain->transform()->Find("Body/Head")->gameObject());

  Scene* level = SceneManager::GetActiveScene();
  GameObject* placed = nullptr;
  // Find skips inactive objects, so the deactivated instance is looked up by walking the scene's
  // roots, which include inactive ones.
  for (GameObject* go : level->GetRootGameObjects())
    if (go->GetName() == "Enemy 1") placed = go;
  ASSERT_NE(placed, nullptr);
  EXPECT_FALSE(placed->activeSelf());
  EXPECT_EQ(placed->transform()->localPosition(), (Vector3{1, 2, 3}));
  // The angle passes through a stored rotation and back, so it is compared with a tolerance, while
  // the position must match exactly.
  EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);
  // Objects deep in the instance must belong to the scene as well, not just the root that the
  // entry names.
  EXPECT_EQ(placed->transform()->Find("Body/Head")->gameObject()->scene(), level);
}

// The same hierarchy is loaded twice, once written out and once as an instance between the same
// neighbours, and both event lists must be equal. An instance whose objects woke up after the rest
// of the scene would put "Soldier" lines behind "After" and fail.
TEST_F(PrefabInstances, LifecycleOrderIsTheOrderOfTheSameObjectsWrittenOut) {
  const std::string flat = R"({ "name": "Before", "components": [ { "type": "Recorder" } ] },
    { "name": "Soldier", "components": [ { "type": "Recorder" } ],
      "children": [ { "name": "Body", "components": [ { "type": "Recorder" } ],
                      "children": [ { "name": "Head", "components": [ { "type": "Recorder" } ] } ] } ] },
    { "name": "After", "components": [ { "type": "Recorder" } ] })";
  Load(flat);
  w.StepFrames(1);
  // A copy is needed, because the shared list is cleared for the second load.
  const Strings written = Events();
  Events().clear();
  Load(R"({ "name": "Before", "components": [ { "type": "Recorder" } ] }, { "prefab": "soldiers/Soldier" },
          { "name": "After", "components": [ { "type": "Recorder" } ] })");
  w.StepFrames(1);
  Strings placed;
  // The second load also tears down the first scene, whose OnDisable and OnDestroy lines come into
  // the same list. They are dropped so that only the new scene's Awake, OnEnable and Start lines
  // are compared.
  for (const std::string& e : Events())
    if (e.find("OnDisable") == std::string::npos && e.find("OnDestroy") == std::string::npos) placed.push_back(e);
  EXPECT_EQ(placed, written);
  // Pins the two ends of the written-out run, so the comparison above rests on a run that went
  // from the first Awake to the last Start.
  EXPECT_EQ(written.front(), "Before.Awake");
  EXPECT_EQ(written.back(), "After.Start");
}

TEST_F(PrefabInstances, OverridesSetFieldsOfOneInstanceOnly) {
  // An override path is relative to the instance's root, and "" is the root itself. The "ref" 50
  // inside an override is an id of the scene, not of the prefab, and it names an object that comes
  // later in the list, so it can only be resolved once the later entries exist.
  Load(R"({ "id": 40, "prefab": "soldiers/Soldier", "name": "A", "overrides": [
            { "path": "", "component": "Recorder", "fields": { "hits": 50, "buddy": { "ref": 50 } } },
            { "path": "Body", "component": "Recorder", "fields": { "label": "armoured" } } ] },
          { "prefab": "soldiers/Soldier", "name": "B" },
          { "id": 50, "name": "Friend", "components": [ { "type": "Recorder" } ] })");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  EXPECT_EQ(RecorderAt("A")->hits, 50);
  // The field holds a component, while the reference names just an object; the Recorder on that
  // object is what ends up in it.
  EXPECT_EQ(RecorderAt("A")->buddy.get(), RecorderAt("Friend"));
  EXPECT_EQ(RecorderAt("A/Body")->label, "armoured");
  EXPECT_EQ(RecorderAt("B")->hits, 100);
  EXPECT_EQ(RecorderAt("B/Body")->label, "body");
  // The loaded template must keep 100 too, or the next instance made from it would start with A's
  // values.
  EXPECT_EQ(w.world().LoadPrefab("soldiers/Soldier")->GetComponent<Recorder>()->hits, 100);
  // Later changes stay per instance too.
  RecorderAt("B")->hits = 7;
  EXPECT_EQ(RecorderAt("A")->hits, 50);
}

TEST_F(PrefabInstances, OverridesSetActiveFlagsInside) {
  // An override without "component" works on the object itself, here its active flag.
  Load(R"({ "prefab": "soldiers/Soldier", "overrides": [ { "path": "Body/Head", "active": false } ] })");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  w.StepFrames(1);
  EXPECT_NE(GameObject::Find("Soldier/Body"), nullptr);
  EXPECT_EQ(GameObject::Find("Soldier/Body/Head"), nullptr);
  EXPECT_TRUE(scene_test::EventsWith("Head.").empty());  // never awoken while inactive
  // Shows that Start calls did run in that frame, so the empty list for Head is due to its flag
  // and not to a missing frame.
  EXPECT_FALSE(scene_test::EventsWith("Body.Start").empty());
}

TEST_F(PrefabInstances, ReferencesReachObjectsAndComponentsInsideAnInstance) {
  // The id 40 is the one on the scene entry and stands for the instance's root; "path" walks down
  // from there and "component" picks one on the object reached. The ids 1 to 4 inside the prefab
  // file are not used here.
  Load(R"({ "id": 40, "prefab": "soldiers/Soldier" },
          { "name": "Spotter", "components": [ { "type": "Recorder", "fields": {
              "target": { "ref": 40, "path": "Body/Head" },
              "buddy": { "ref": 40, "path": "Body", "component": "Recorder" },
              "points": [ { "ref": 40 }, { "ref": 40, "path": "Body", "component": "Transform" } ] } } ] })");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  auto* spotter = RecorderAt("Spotter");
  EXPECT_EQ(spotter->target.get(), GameObject::Find("Soldier/Body/Head"));
  EXPECT_EQ(spotter->buddy.get(), RecorderAt("Soldier/Body"));
  // An ASSERT, since the next lines index into the vector.
  ASSERT_EQ(spotter->points.size(), 2u);
  // A bare { "ref": 40 } in a list of transforms yields the root's Transform: the type of the
  // field decides what is taken from the object.
  EXPECT_EQ(spotter->points[0].get(), GameObject::Find("Soldier")->transform());
  EXPECT_EQ(spotter->points[1].get(), GameObject::Find("Soldier/Body")->transform());
}

TEST_F(PrefabInstances, NestedInstancesInPrefabs) {
  // Ids 10 and 11 belong to the Squad file, and its root refers through 11 into a nested instance.
  // The override for Leader has no "path" and so applies to the root of that instance. Rifleman's
  // position replaces the [0, 0, 5] of the Soldier file.
  w.WritePrefab("soldiers/Squad", R"({ "name": "Squad", "components": [
      { "type": "Recorder", "fields": { "target": { "ref": 11, "path": "Body" } } } ],
    "children": [ { "id": 10, "prefab": "soldiers/Soldier", "name": "Leader",
                    "overrides": [ { "component": "Recorder", "fields": { "hits": 150 } } ] },
                  { "id": 11, "prefab": "soldiers/Soldier", "name": "Rifleman", "position": [2, 0, 0] } ] })");
  Load(R"({ "prefab": "soldiers/Squad" })");
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  EXPECT_EQ(RecorderAt("Squad/Leader")->hits, 150);
  EXPECT_EQ(RecorderAt("Squad/Rifleman")->hits, 100);
  EXPECT_EQ(RecorderAt("Squad")->target.get(), GameObject::Find("Squad/Rifleman/Body"));
  // The Soldier's own reference to its head must survive two levels of nesting and stay within
  // Leader, not end up in Rifleman or a template.
  EXPECT_EQ(RecorderAt("Squad/Leader")->target.get(), GameObject::Find("Squad/Leader/Body/Head"));
  EXPECT_EQ(GameObject::Find("Squad/Rifleman")->transform()->localPosition(), (Vector3{2, 0, 0}));
}

// Here the nested instance arrives by copying a loaded template at run time instead of by reading
// a scene entry. The override and the inner references have to be in the template already and be
// carried over by the copy.
TEST_F(PrefabInstances, InstancesInAPrefabPlacedByInstantiate) {
  w.WritePrefab("soldiers/Squad", R"({ "name": "Squad", "children": [
      { "prefab": "soldiers/Soldier", "name": "Leader", "overrides": [ { "component": "Recorder", "fields": { "hits": 150 } } ] } ] })");
  Load(R"({ "name": "Spawner" })");
  GameObject* tmpl = w.world().LoadPrefab("soldiers/Squad");
  ASSERT_NE(tmpl, nullptr);
  GameObject* copy = Instantiate(tmpl, Vector3{0, 0, 0}, kIdentity);
  w.StepFrames(1);
  // The search starts at the copy itself, so the test does not depend on what name Instantiate
  // gives the root.
  GameObject* leader = copy->transform()->Find("Leader")->gameObject();
  auto* r = leader->GetComponent<Recorder>();
  EXPECT_EQ(r->hits, 150);
  EXPECT_EQ(r->target.get(), leader->transform()->Find("Body/Head")->gameObject());
  EXPECT_FALSE(scene_test::EventsWith("Leader.Start").empty());
}

TEST_F(PrefabInstances, BadItemsAreReportedAndTheRestLoads) {
  // Each entry is loaded as objects[0], followed by a good object as objects[1]. The error is a
  // fragment that must occur in a logged line, and it includes the path to the offending key.
  struct Case {
    const char* entry;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "prefab": "soldiers/Nobody" })", "Level.scene.json: objects[0].prefab: no prefab \"soldiers/Nobody\""},
      {R"({ "prefab": 5 })", "objects[0].prefab: expected a prefab path"},
      {R"({ "prefab": "soldiers/Broken" })", "objects[0].prefab: /"},
      {R"({ "name": "X", "components": [ { "type": "Recorder", "fields": { "target": { "prefab": "soldiers/Broken" } } } ] })",
       "Broken.prefab.json: (document): invalid JSON at line 1"},
      {R"({ "prefab": "soldiers/Soldier", "overrides": [ { "path": "Body/Nope", "active": false } ] })",
       "objects[0].overrides[0].path: no object \"Body/Nope\" in the instance of \"soldiers/Soldier\""},
      {R"({ "prefab": "soldiers/Soldier", "overrides": [ { "path": "Body", "component": "Wheel", "fields": {} } ] })",
       "objects[0].overrides[0].component: unknown component type \"Wheel\""},
      {R"({ "prefab": "soldiers/Soldier", "overrides": [ { "component": "Ticker", "fields": {} } ] })",
       "objects[0].overrides[0].component: no Ticker on \"Soldier\""},
      {R"({ "prefab": "soldiers/Soldier", "overrides": [ { "component": "Recorder", "fields": { "nope": 1 } } ] })",
       "objects[0].overrides[0].fields.nope: unknown field"},
      {R"({ "prefab": "soldiers/Soldier", "overrides": [ { "fields": { "hits": 1 } } ] })",
       "objects[0].overrides[0].fields: fields need a \"component\""},
      {R"({ "prefab": "soldiers/Soldier", "children": [] })", "objects[0].children: unknown key"},
      {R"({ "name": "X", "components": [ { "type": "Recorder", "fields": { "target": { "ref": 1, "path": "Gone" } } } ] })",
       "objects[0].components[0].fields.target.path: no object \"Gone\" below the object with id 1"},
  };
  w.WritePrefab("soldiers/Broken", "{ \"name\": ");
  for (const Case& c : cases) {
    // Without this, an error logged for an earlier case could satisfy the check of a later one.
    w.ClearLogs();
    // The second entry carries id 1 because the last case refers to it: there the id is found and
    // only the path "Gone" below it is missing.
    ASSERT_NE(Load(std::string(c.entry) + R"(, { "id": 1, "name": "Still here" })"), nullptr) << c.entry;
    // This message is built when HasError fails, which can happen with no errors at all, so
    // front() needs the check for an empty list.
    EXPECT_TRUE(w.HasError(c.error)) << c.entry << "\n" << (w.Errors().empty() ? "" : w.Errors().front());
    EXPECT_NE(GameObject::Find("Still here"), nullptr) << c.entry;
  }
}

TEST_F(PrefabInstances, APrefabThatContainsItselfIsRefused) {
  w.WritePrefab("loops/Self", R"({ "name": "Self", "children": [ { "prefab": "loops/Self" } ] })");
  // A loop of two files, with a plain object between them: A holds Arm, Arm holds an instance of
  // B, and B asks for A again. The error is expected in B's file, where the loop closes, with the
  // whole chain spelled out.
  w.WritePrefab("loops/A", R"({ "name": "A", "children": [ { "name": "Arm", "children": [ { "prefab": "loops/B" } ] } ] })");
  w.WritePrefab("loops/B", R"({ "name": "B", "children": [ { "prefab": "loops/A" } ] })");
  // A prefab naming itself in a field is no cycle; as with Instantiate, the copy's reference is the copy.
  w.WritePrefab("loops/Spawner", R"({ "name": "Spawner", "components": [
      { "type": "Recorder", "fields": { "target": { "prefab": "loops/Spawner" } } } ] })");
  Load(R"({ "prefab": "loops/Self" }, { "prefab": "loops/A" }, { "prefab": "loops/Spawner" })");
  EXPECT_TRUE(w.HasError("Self.prefab.json: children[0].prefab: prefab \"loops/Self\" would contain an instance of "
                         "itself (loops/Self > loops/Self)"));
  EXPECT_TRUE(w.HasError("B.prefab.json: children[0].prefab: prefab \"loops/A\" would contain an instance of itself "
                         "(loops/A > loops/B > loops/A)"));
  EXPECT_NE(GameObject::Find("Self"), nullptr);
  // Only the child that closes the loop is left out. A, Arm and B remain, and B ends up with no
  // children.
  EXPECT_NE(GameObject::Find("A/Arm/B"), nullptr);
  EXPECT_EQ(GameObject::Find("A/Arm/B")->transform()->childCount(), 0);
  EXPECT_EQ(RecorderAt("Spawner")->target.get(), GameObject::Find("Spawner"));
  // In the template the same field points at the template, which is what lets each copy point at
  // itself.
  EXPECT_EQ(w.world().LoadPrefab("loops/Spawner")->GetComponent<Recorder>()->target.get(),
            w.world().LoadPrefab("loops/Spawner"));
}

}  // namespace

namespace {

// Chains of prefab files, each holding the next one's instance under `levels` of children.
TEST_F(PrefabInstances, DeepChainsOfInstancesAreCutWithAnError) {
  // A null error means that the load must log nothing.
  struct Case {
    int files;
    int levels;
    const char* error;
  };
  // Each file adds 1 + levels objects to the depth. 40 files of 1 exceed the instance limit:
  // chain0/0 to chain0/31 are 32 levels, and chain0/32 is the first one refused. 20 files of 21
  // make 420 objects, above 256 with only 20 instances. 10 files of 21 make 210 and stay within
  // both limits.
  const Case cases[] = {
      {40, 0, "prefab instances nest deeper than 32 levels at \"chain0/32\""},
      {20, 20, "objects nest deeper than 256 levels (counting prefab instances)"},
      {10, 20, nullptr},
  };
  int run = 0;
  for (const Case& c : cases) {
    // Every case writes to its own folder, so no prefab path is reused between cases. The first
    // case's error text contains "chain0", so that case has to stay first in the table.
    const std::string dir = "chain" + std::to_string(run++) + "/";
    for (int i = 0; i < c.files; ++i) {
      // The last file of a chain gets an empty child list, which ends the chain.
      std::string inner = i + 1 < c.files ? R"({ "prefab": ")" + dir + std::to_string(i + 1) + R"(" })" : "";
      // Wraps from the inside out: with levels = 2 the result is L > L > next prefab.
      for (int l = 0; l < c.levels; ++l) inner = R"({ "name": "L", "children": [ )" + inner + " ] }";
      w.WritePrefab(dir + std::to_string(i), R"({ "name": "P)" + std::to_string(i) + R"(", "children": [ )" + inner + " ] }");
    }
    w.ClearLogs();
    ASSERT_NE(Load(R"({ "prefab": ")" + dir + R"(0" }, { "name": "Still here" })"), nullptr);
    EXPECT_NE(GameObject::Find("P0"), nullptr);
    EXPECT_NE(GameObject::Find("Still here"), nullptr);
    // The else belongs to the test of c.error; gtest's macros are written so that they do not
    // capture it.
    if (c.error) EXPECT_TRUE(w.HasError(c.error)) << c.files;
    else EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

}  // namespace
