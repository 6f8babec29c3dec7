// Scene and prefab files, references, assets and Instantiate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Probes.h"
#include "engine/scene/Assets.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using scene_test::Recorder;
using scene_test::Slot;
using scene_test::WithRecord;
using testing_support::Obj;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

// Asset type that exists just for these tests. The loader registered below creates it, and a
// length other than 0 shows that the loader really ran.
class TestClip : public Object {
 public:
  float length = 0;
};

// Holds two references that differ in declared type. A loader is registered for TestClip but none
// for Object, so the same asset path can resolve in one field and fail in the other.
class ClipUser : public Behaviour {
 public:
  Ref<TestClip> clip;
  Ref<Object> anything;
};
// The scene texts below find the component and its fields by these strings, so a changed name here
// must be changed in the JSON as well.
KESTREL_COMPONENT(ClipUser, Behaviour) {
  t.Field("clip", &ClipUser::clip);
  t.Field("anything", &ClipUser::anything);
}

// Initialising this constant runs the lambda during static initialisation, so the loader is
// registered before a test body asks for a clip.
const bool kClipLoader = [] {
  // On failure the loader fills the error text and returns null. The text then shows up in the log
  // behind the path of the field that asked for the asset.
  Assets::RegisterLoader(typeid(TestClip), [](const std::string& path, std::string& error) -> Object* {
    if (path == "audio/missing") {
      error = "no clip audio/missing";
      return nullptr;
    }
    auto* c = new TestClip();
    // Any value other than the default 0 would do; the asset test compares against this number.
    c->length = 2.5f;
    return c;
  });
  return true;
}();

class Content : public ::testing::Test {
 protected:
  // The event list is shared by all tests in the program, so leftovers of an earlier test must go
  // before exact comparisons. The world member is built before SetUp runs, so events from its
  // construction are dropped too.
  void SetUp() override { Events().clear(); }
  TestWorld w;
};

TEST_F(Content, SceneFileBuildsObjectsFieldsAndReferences) {
  // The references to ids 7 and 8 stand before the objects that carry those ids, so they can be
  // filled in only once the whole tree has been built.
  w.WriteScene("Sandbox", R"({ "name": "Sandbox", "objects": [
    { "id": 1, "name": "FPS Player", "tag": "Player", "layer": 11,
      "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "Recorder", "id": 2,
          "fields": { "hits": 100, "speed": 2, "label": "hero", "target": { "ref": 7 }, "buddy": { "ref": 8 },
                      "points": [ { "ref": 7 }, { "ref": 1 }, null ] } },
        { "type": "WithRecord", "enabled": false,
          "fields": { "slot": { "count": 3, "holder": { "ref": 1 } }, "slots": [ { "count": 1 }, { "count": 2 } ],
                      "offset": { "x": 1, "z": 3 }, "turn": [0, 0, 90], "tint": [1, 0, 0], "flag": 1, "precise": 0.5,
                      "unlocked": [true, false, 1] } } ],
      "children": [
        { "id": 7, "name": "PainFade", "position": [0, 0, 1], "components": [] },
        { "id": 8, "name": "Friend", "active": false, "components": [ { "type": "Recorder" } ] } ] } ] })");
  Scene* scene = w.world().LoadSceneNow("Sandbox");
  ASSERT_NE(scene, nullptr);
  // The streamed front() is evaluated only when the check fails, which means the list is not empty
  // then.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  EXPECT_EQ(scene->name(), "Sandbox");
  EXPECT_EQ(SceneManager::GetActiveScene(), scene);
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetName(), "FPS Player");
  EXPECT_EQ(player->layer, 11);
  auto* r = player->GetComponent<Recorder>();
  EXPECT_EQ(r->hits, 100);
  EXPECT_EQ(r->speed, 2.0f);
  EXPECT_EQ(r->label, "hero");
  // The file has no key for this member, so it must still hold the default of the class.
  EXPECT_EQ(r->undescribed, 7);
  ASSERT_TRUE(r->target);
  EXPECT_EQ(r->target->GetName(), "PainFade");
  // A component-typed field given an object's id takes that object's component.
  ASSERT_TRUE(r->buddy);
  EXPECT_EQ(r->buddy->GetName(), "Friend");
  // The null entry keeps its place in the list: three entries in the file give three elements, the
  // last one empty.
  ASSERT_EQ(r->points.size(), 3u);
  // The ids name objects, but the elements are transforms, so each id is turned into the transform
  // of its object.
  EXPECT_EQ(r->points[0].get(), r->target->transform());
  EXPECT_EQ(r->points[1].get(), player->transform());
  EXPECT_FALSE(r->points[2]);
  // The child's world position goes through the rotated, scaled parent.
  Vector3 p = r->target->transform()->position();
  // Worked through: the local (0, 0, 1) scaled by 2 is (0, 0, 2), the turn of 90 degrees about y
  // makes it (2, 0, 0), and the parent's position (0, 1, 0) lifts it to (2, 1, 0). The tolerance
  // absorbs rounding in the rotation.
  EXPECT_NEAR(p.x, 2, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);

  auto* rec = player->GetComponent<WithRecord>();
  EXPECT_FALSE(rec->enabled());
  EXPECT_EQ(rec->slot.count, 3);
  // A reference inside a nested record is resolved like one at the top level, here to the object
  // that owns the component.
  EXPECT_EQ(rec->slot.holder.get(), player);
  ASSERT_EQ(rec->slots.size(), 2u);
  EXPECT_EQ(rec->slots[1].count, 2);
  // The file gives only x and z; the y left out reads as 0.
  EXPECT_EQ(rec->offset, (Vector3{1, 0, 3}));
  // Three numbers in the file are Euler angles in degrees, stored as a rotation, so reading them
  // back needs a tolerance.
  EXPECT_NEAR(EulerAngles(rec->turn).z, 90, 1e-3);
  // Three numbers are enough for a colour; alpha becomes 1.
  EXPECT_EQ(rec->tint, (Color{1, 0, 0, 1}));
  // The number 1 is accepted for a bool, both here and as the last element of the list checked
  // below.
  EXPECT_TRUE(rec->flag);
  EXPECT_EQ(rec->precise, 0.5);
  EXPECT_EQ(rec->unlocked, (std::vector<bool>{true, false, true}));
  // The inactive child exists but has not awoken.
  EXPECT_EQ(Events(), (Strings{"FPS Player.Awake", "FPS Player.OnEnable"}));
}

TEST_F(Content, UnknownNamesAreLoggedWithFileAndPathAndTheRestStillLoads) {
  // Each mistake sits beside valid data, so the test can show that one bad entry does not take its
  // neighbours with it.
  w.WriteScene("Sandbox", R"({ "objects": [
    { "name": "A", "colour": "red", "components": [
        { "type": "Recorder", "fields": { "hits": 3 } },
        { "type": "NoSuchThing" },
        { "type": "Recorder", "fields": { "hitPonts": 5, "hits": 4, "label": 12, "target": { "ref": 99 } } } ] } ] })");
  w.world().LoadSceneNow("Sandbox");
  // The path is normalised so that it matches the logged text character by character.
  auto file = (w.world().contentRoot() / "scenes" / "Sandbox.scene.json").lexically_normal().string();
  // The whole list is compared, so a missing, additional or reordered message fails the test as
  // well. Paths count entries as they stand in the file, including the component that could not be
  // created.
  const Strings expected = {
      file + ": objects[0].colour: unknown key",
      file + ": objects[0].components[1].type: unknown component type \"NoSuchThing\"",
      file + ": objects[0].components[2].fields.hitPonts: unknown field",
      file + ": objects[0].components[2].fields.label: expected a string",
      file + ": objects[0].components[2].fields.target: no object or component with id 99 in this file",
  };
  EXPECT_EQ(w.Errors(), expected);
  GameObject* a = GameObject::Find("A");
  ASSERT_NE(a, nullptr);
  auto rs = a->GetComponents<Recorder>();
  // The unknown type yields no component, so rs[1] comes from components[2] of the file.
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[0]->hits, 3);
  // The valid hits value is applied although three other fields of the same component were
  // rejected.
  EXPECT_EQ(rs[1]->hits, 4);
}

TEST_F(Content, UnreadableOrInvalidFilesThrowContentError) {
  // One row per kind of broken file, with the start of the message expected after the file name.
  struct Case {
    const char* text;  // null: no file at all
    const char* where;
  };
  const Case cases[] = {
      {nullptr, "(file): cannot be read"},
      {"{ \"objects\": [ {\n  \"name\": } ] }", "(document): invalid JSON at line 2"},
      {"[1, 2]", "(document): expected an object"},
      {"{ \"objects\": 3 }", "objects: expected an array"},
  };
  for (const auto& c : cases) {
    if (c.text) w.WriteScene("Bad", c.text);
    try {
      w.world().LoadSceneNow("Bad");
      // Reached only if the load returned normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error for " << c.where;
    } catch (const ContentError& e) {
      // Searching from the file name onwards keeps the check independent of the directory the test
      // world uses.
      EXPECT_NE(std::string(e.what()).find("Bad.scene.json: " + std::string(c.where)), std::string::npos) << e.what();
    }
  }
  // A load that throws must not leave a partly built scene behind.
  EXPECT_TRUE(w.world().scenes().empty());
}

TEST_F(Content, AssetsLoadThroughRegisteredLoadersAndAreCached) {
  // Three users cover a first load, a second request for the same path, and a loader that reports
  // failure.
  w.WriteScene("A", R"({ "objects": [ { "name": "Speaker", "components": [
    { "type": "ClipUser", "fields": { "clip": { "asset": "audio/pain" } } },
    { "type": "ClipUser", "fields": { "clip": { "asset": "audio/pain" }, "anything": { "asset": "audio/pain" } } },
    { "type": "ClipUser", "fields": { "clip": { "asset": "audio/missing" } } } ] } ] })");
  w.world().LoadSceneNow("A");
  auto users = GameObject::Find("Speaker")->GetComponents<ClipUser>();
  ASSERT_TRUE(users[0]->clip);
  EXPECT_EQ(users[0]->clip->length, 2.5f);
  // Equal pointers prove that the second request got the cached clip; a second run of the loader
  // would have made a new one.
  EXPECT_EQ(users[0]->clip.get(), users[1]->clip.get());
  // The loader sets no name, so the path was put there by the code that called it.
  EXPECT_EQ(users[0]->clip->GetName(), "audio/pain");
  // The declared type of the field selects the loader. A clip already cached under this path does
  // not help a field declared as Object.
  EXPECT_FALSE(users[1]->anything);
  EXPECT_FALSE(users[2]->clip);
  EXPECT_TRUE(w.HasError("components[1].fields.anything: no loader for assets of type Object"));
  EXPECT_TRUE(w.HasError("components[2].fields.clip: no clip audio/missing"));
  // Loading from code shares the cache with references in scene files.
  EXPECT_EQ(Assets::Load<TestClip>("audio/pain"), users[0]->clip.get());
}

TEST_F(Content, InstantiateCopiesDescribedFieldsAndRemapsInsideReferences) {
  // Stands outside the copied tree, so references to it must come through the copy unchanged.
  GameObject* outside = Obj("Outside").Build();
  GameObject* original = Obj("Soldier").Tag("Enemy").Layer(9).With<Recorder>().With<WithRecord>()
                             .Children({Obj("Gun").With<Recorder>(), Obj("Hidden").Inactive()})
                             .Build();
  // The lines below point references of different types into the tree and out of it: to an object,
  // a component, transforms in a list, and a holder inside a record.
  auto* r = original->GetComponent<Recorder>();
  GameObject* gun = original->transform()->GetChild(0)->gameObject();
  r->hits = 12;
  r->undescribed = 99;
  r->target = gun;
  r->buddy = gun->GetComponent<Recorder>();
  r->points = {gun->transform(), outside->transform()};
  original->GetComponent<WithRecord>()->slot.holder = original;
  original->GetComponent<WithRecord>()->SetEnabled(false);
  gun->GetComponent<Recorder>()->target = outside;
  // Lets the original get its Start now; otherwise its events would mix with those of the copy.
  w.StepFrames(1);
  Events().clear();

  GameObject* copy = Instantiate(original, Vector3{5, 0, 0}, Euler(0, 180, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Soldier(Clone)");
  EXPECT_EQ(copy->tag, "Enemy");
  EXPECT_EQ(copy->layer, 9);
  // The position passed in replaces that of the original.
  EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, 0}));
  // Inactive children are copied too, and stay inactive.
  ASSERT_EQ(copy->transform()->childCount(), 2);
  GameObject* copyGun = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copyGun->GetName(), "Gun");
  EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
  auto* cr = copy->GetComponent<Recorder>();
  EXPECT_EQ(cr->hits, 12);
  EXPECT_EQ(cr->undescribed, 7);  // members without a description keep their defaults
  // The original pointed to its own gun, so the copy must point to the copied gun, not to the
  // original's.
  EXPECT_EQ(cr->target.get(), copyGun);
  EXPECT_EQ(cr->buddy.get(), copyGun->GetComponent<Recorder>());
  EXPECT_EQ(cr->points[0].get(), copyGun->transform());
  EXPECT_EQ(cr->points[1].get(), outside->transform());
  // Remapping works on the children as well: the target is not part of the copied tree, so it
  // stays as it was.
  EXPECT_EQ(copyGun->GetComponent<Recorder>()->target.get(), outside);
  // The root counts as inside the tree, and references in nested records are remapped like plain
  // fields.
  EXPECT_EQ(copy->GetComponent<WithRecord>()->slot.holder.get(), copy);
  EXPECT_FALSE(copy->GetComponent<WithRecord>()->enabled());
  // Awake and OnEnable at once, Start in the next frame.
  EXPECT_EQ(Events(), (Strings{"Soldier(Clone).Awake", "Gun.Awake", "Soldier(Clone).OnEnable", "Gun.OnEnable"}));
  Events().clear();
  w.StepFrames(1);
  // Only Start appears, because Recorder takes no part in the per-frame calls.
  EXPECT_EQ(Events(), (Strings{"Soldier(Clone).Start", "Gun.Start"}));

  // Here a child serves as the original and the second argument is the new parent. The suffix goes
  // to the root of whatever is copied, which is why Gun had none in the copy above.
  GameObject* under = Instantiate(gun, outside->transform());
  EXPECT_EQ(under->transform()->parent(), outside->transform());
  EXPECT_EQ(under->GetName(), "Gun(Clone)");
}

TEST_F(Content, PrefabTemplatesLiveOutsideScenesAndInstantiateLikeObjects) {
  // The ids count within this file; the reference to 2 means the child Smoke.
  w.WritePrefab("effects/Explosion", R"({ "id": 1, "name": "Explosion", "components": [
      { "type": "Ticker", "fields": { "target": { "ref": 2 }, "hits": 3 } } ],
    "children": [ { "id": 2, "name": "Smoke" } ] })");
  w.WriteScene("S", R"({ "objects": [ { "name": "Spawner", "components": [
      { "type": "Recorder", "fields": { "target": { "prefab": "effects/Explosion" } } },
      { "type": "Recorder", "fields": { "target": { "prefab": "effects/Missing" } } } ] } ] })");
  w.world().LoadSceneNow("S");
  // A missing prefab named by a scene field is logged and leaves the rest of the scene loading,
  // unlike the direct load of a broken file at the end of this test.
  EXPECT_TRUE(w.HasError("components[1].fields.target: no prefab \"effects/Missing\""));
  auto* spawner = GameObject::Find("Spawner")->GetComponent<Recorder>();
  ASSERT_TRUE(spawner->target);
  GameObject* tmpl = spawner->target.get();
  EXPECT_EQ(tmpl->scene(), nullptr);
  // Lookups by name must not find the template, or game code could change it by mistake.
  EXPECT_EQ(GameObject::Find("Explosion"), nullptr);
  Events().clear();
  w.StepFrames(3);
  EXPECT_TRUE(scene_test::EventsWith("Explosion").empty());  // templates never get frame calls

  GameObject* boom = Instantiate(tmpl, Vector3{0, 0, 0}, kIdentity);
  auto* t = boom->GetComponent<scene_test::Ticker>();
  EXPECT_EQ(t->hits, 3);
  // The template's reference to its own child becomes a reference to the clone's child.
  EXPECT_EQ(t->target.get(), boom->transform()->GetChild(0)->gameObject());
  // The template has no scene to pass on, so the clone goes to the active one.
  EXPECT_EQ(boom->scene(), w.world().activeScene());
  w.StepFrames(1);
  EXPECT_FALSE(scene_test::EventsWith("Explosion(Clone).Update").empty());
  // A repeated load returns the same template, so it must outlive the clones made from it.
  EXPECT_EQ(w.world().LoadPrefab("effects/Explosion"), tmpl);
  // Destroying a template is refused with an error in the log.
  Destroy(tmpl);
  EXPECT_TRUE(w.HasError("prefab template"));

  w.WritePrefab("bad", "{ nope");
  EXPECT_THROW(w.world().LoadPrefab("bad"), ContentError);
}

}  // namespace

namespace {

TEST_F(Content, DescribedFieldsAreWrittenForInspection) {
  GameObject* go = Obj("Inspected").With<Recorder>().With<WithRecord>().Children({Obj("Aim")}).Build();
  auto* r = go->GetComponent<Recorder>();
  r->hits = 4;
  r->target = go->transform()->GetChild(0)->gameObject();
  // A component that refers to itself shows that references are written as names and not followed,
  // which would never end here.
  r->buddy = r;
  auto* rec = go->GetComponent<WithRecord>();
  rec->slots = {Slot{2, nullptr}};
  rec->turn = Euler(0, 90, 0);
  // Collects the described fields of any component into one JSON object by walking its type
  // information; no knowledge of the concrete class is needed.
  auto inspect = [](const Component* c) {
    Json out = Json::object();
    c->typeInfo()->ForEachField([&](const FieldInfo& f) { out[f.name] = f.write(c); });
    return out;
  };
  Json jr = inspect(r);
  EXPECT_EQ(jr["hits"], 4);
  EXPECT_EQ(jr["label"], "none");
  EXPECT_EQ(jr["target"], (Json{{"object", "Aim"}}));
  // A component reference carries the type beside the object name, since the name alone would not
  // tell which component is meant.
  EXPECT_EQ(jr["buddy"], (Json{{"object", "Inspected"}, {"type", "Recorder"}}));
  EXPECT_TRUE(jr["points"].is_array());
  Json jw = inspect(rec);
  EXPECT_EQ(jw["slots"], Json::parse(R"([ { "count": 2, "holder": null } ])"));
  // Rotations are written as Euler angles in degrees, the same form scene files use; index 1 is y.
  EXPECT_NEAR(jw["turn"][1].get<float>(), 90, 1e-3);
  // Colours are written with all four numbers, although a scene file may leave out alpha.
  EXPECT_EQ(jw["tint"], Json::parse("[1, 1, 1, 1]"));
}

}  // namespace
