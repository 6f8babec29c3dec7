// Every field kind read from a scene file, written for inspection and copied by Instantiate; bad
// values; and the float form animation curves use agreeing with the content form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/FieldIO.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The byte underneath sets the range: 255 is the largest value content may give, and the bad case
// uses 256.
enum class SmallKind : std::uint8_t { None = 0, Seven = 7 };
enum class SignedKind : int { Low = -3, High = 3 };

// A plain record nested in the component, both alone and in a vector, to cover fields inside
// fields.
struct KindSlot {
  int count = 0;
  std::string label;
};

class KindProbe : public Behaviour {
 public:
  bool b = false;
  int i = 0;
  unsigned u = 0;
  std::int8_t i8 = 0;
  std::uint16_t u16 = 0;
  long long i64 = 0;
  SmallKind e8 = SmallKind::None;
  SignedKind es = SignedKind::High;
  float f = 0;
  double d = 0;
  std::string s;
  Vector2 v2{0, 0};
  Vector3 v3{0, 0, 0};
  Color c{1, 1, 1, 1};
  Quaternion q = kIdentity;
  LayerMask mask;
  Ref<GameObject> go;
  Ref<KindProbe> self;
  std::vector<int> ints;
  std::vector<bool> flags;
  std::vector<Ref<GameObject>> gos;
  KindSlot slot;
  std::vector<KindSlot> slots;
};

// A record's keys are checked against the names given here, so a key such as "weight" is reported
// as an unknown field.
KESTREL_RECORD(KindSlot) {
  t.Field("count", &KindSlot::count);
  t.Field("label", &KindSlot::label);
}

// These names are the keys in the scene file and the ones FindField looks up, so the tables below
// must use them exactly.
KESTREL_COMPONENT(KindProbe, Behaviour) {
  t.Field("b", &KindProbe::b);
  t.Field("i", &KindProbe::i);
  t.Field("u", &KindProbe::u);
  t.Field("i8", &KindProbe::i8);
  t.Field("u16", &KindProbe::u16);
  t.Field("i64", &KindProbe::i64);
  t.Field("e8", &KindProbe::e8);
  t.Field("es", &KindProbe::es);
  t.Field("f", &KindProbe::f);
  t.Field("d", &KindProbe::d);
  t.Field("s", &KindProbe::s);
  t.Field("v2", &KindProbe::v2);
  t.Field("v3", &KindProbe::v3);
  t.Field("c", &KindProbe::c);
  t.Field("q", &KindProbe::q);
  t.Field("mask", &KindProbe::mask);
  t.Field("go", &KindProbe::go);
  t.Field("self", &KindProbe::self);
  t.Field("ints", &KindProbe::ints);
  t.Field("flags", &KindProbe::flags);
  t.Field("gos", &KindProbe::gos);
  t.Field("slot", &KindProbe::slot);
  t.Field("slots", &KindProbe::slots);
}

struct KindCase {
  const char* field;
  const char* content;  // the value in the scene file
  const char* written;  // the value inspection writes back
};

// The written form can differ from the content. Missing parts are filled in: {"y": 3} becomes [0,
// 3, 0], and a color of three numbers gains alpha 1. A quaternion given as four numbers is written
// as three Euler degrees, the 1 among the flags becomes true, and an id reference becomes the name
// of its object.
const KindCase kKinds[] = {
    {"b", "true", "true"},
    {"i", "-42", "-42"},
    {"u", "4000000000", "4000000000"},
    {"i8", "-128", "-128"},
    {"u16", "65535", "65535"},
    {"i64", "-9000000000", "-9000000000"},
    {"e8", "7", "7"},
    {"es", "-3", "-3"},
    {"f", "2.5", "2.5"},
    {"d", "0.125", "0.125"},
    {"s", "\"Sten\"", "\"Sten\""},
    {"v2", "[1, -2]", "[1.0, -2.0]"},
    {"v3", "{\"y\": 3}", "[0.0, 3.0, 0.0]"},
    {"c", "[0.5, 0.25, 1]", "[0.5, 0.25, 1.0, 1.0]"},
    {"q", "[0, 0, 0, 1]", "[0.0, 0.0, 0.0]"},
    {"mask", "2049", "2049"},
    {"go", "{\"ref\": 2}", "{\"object\": \"Other\"}"},
    {"self", "{\"ref\": 1}", "{\"object\": \"Holder\", \"type\": \"KindProbe\"}"},
    {"ints", "[3, 1, 2]", "[3, 1, 2]"},
    {"flags", "[true, false, 1]", "[true, false, true]"},
    {"gos", "[{\"ref\": 2}, null]", "[{\"object\": \"Other\"}, null]"},
    {"slot", "{\"count\": 4, \"label\": \"A\"}", "{\"count\": 4, \"label\": \"A\"}"},
    {"slots", "[{\"count\": 1}, {\"label\": \"B\"}]", "[{\"count\": 1, \"label\": \"\"}, {\"count\": 0, \"label\": \"B\"}]"},
};

// The holder (id 1) with the given fields, and another object (id 2) its references may name.
std::string ProbeScene(const std::string& fields) {
  // The fields text is pasted in as the inside of a JSON object, so callers pass "name": value
  // pairs joined by commas and without the outer braces.
  return R"({ "objects": [
    { "id": 1, "name": "Holder", "components": [ { "type": "KindProbe", "id": 10, "fields": { )" +
         fields + R"( } } ] },
    { "id": 2, "name": "Other", "components": [] } ] })";
}

Json InspectedField(const KindProbe* c, const std::string& field) {
  // Goes through the registry rather than the member itself, so the registered description is
  // tested too. An unknown name fails the test and returns a null Json instead of following a null
  // pointer.
  const FieldInfo* f = Registry::Find("KindProbe")->FindField(field);
  EXPECT_NE(f, nullptr) << field;
  return f ? f->write(c) : Json();
}

TEST(FieldKinds, EachKindIsReadWrittenAndCopied) {
  TestWorld w;
  std::string fields;
  // All kinds go into one scene, so a single load covers the table. The separator is left out only
  // before the first pair.
  for (const KindCase& k : kKinds) fields += std::string(fields.empty() ? "" : ", ") + "\"" + k.field + "\": " + k.content;
  w.WriteScene("Kinds", ProbeScene(fields));
  w.world().LoadSceneNow("Kinds");
  // The message is evaluated only when the check fails, which is when there is at least one error,
  // so front() is not called on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  GameObject* holder = GameObject::Find("Holder");
  ASSERT_NE(holder, nullptr);
  auto* probe = holder->GetComponent<KindProbe>();
  ASSERT_NE(probe, nullptr);
  // Both sides are compared as JSON values, so spacing and key order in the table do not matter.
  for (const KindCase& k : kKinds) EXPECT_EQ(InspectedField(probe, k.field), Json::parse(k.written)) << k.field;

  // A copy has every value; a reference into the copied tree names the copy, one outside it stays.
  GameObject* copy = Instantiate(holder);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<KindProbe>();
  ASSERT_NE(copied, nullptr);
  for (const KindCase& k : kKinds) {
    // Inspection writes this reference by the name of its object, and the copy's reference names
    // the copy instead of Holder. It is checked by pointer after the loop.
    if (std::string(k.field) == "self") continue;
    EXPECT_EQ(InspectedField(copied, k.field), Json::parse(k.written)) << k.field;
  }
  EXPECT_EQ(copied->self.get(), copied);
  EXPECT_EQ(copied->go.get(), GameObject::Find("Other"));
}

struct BadCase {
  const char* field;
  const char* content;
  const char* error;
};

// Most range rows sit just past the limit: 128 for a signed byte, 65536 for 16 bits, 256 for the
// byte enum. 1e39 fits a double but not a float, whose largest value is about 3.4e38. The
// reference to id 2 finds an object, but that object carries no KindProbe.
const BadCase kBad[] = {
    {"b", "\"yes\"", "expected a bool"},
    {"i", "\"3\"", "expected a number"},
    {"i8", "128", "out of range"},
    {"u", "-1", "out of range"},
    {"u16", "65536", "out of range"},
    {"e8", "256", "out of range"},
    {"f", "1e39", "out of range"},
    {"s", "3", "expected a string"},
    {"v3", "[1, 2]", "expected 3 numbers"},
    {"q", "[1, 2]", "expected Euler degrees"},
    {"mask", "1.5", "expected a layer mask number"},
    {"go", "{\"ref\": 99}", "go"},
    {"self", "{\"ref\": 2}", "does not name an object of the field's type"},
    {"ints", "{}", "expected an array"},
    {"flags", "3", "expected an array"},
    {"slot", "{\"weight\": 1}", "unknown field"},
};

TEST(FieldKinds, BadValuesAreErrorsAndLeaveTheDefault) {
  for (const BadCase& k : kBad) {
    // A new world for each row keeps an earlier row's error from satisfying this row's checks.
    TestWorld w;
    w.WriteScene("Bad", ProbeScene(std::string("\"") + k.field + "\": " + k.content));
    w.world().LoadSceneNow("Bad");
    EXPECT_TRUE(w.HasError(k.error)) << k.field << ": " << (w.Errors().empty() ? "no error" : w.Errors().front());
    EXPECT_TRUE(w.HasError(std::string("fields.") + k.field)) << k.field << " is not named";
    GameObject* holder = GameObject::Find("Holder");
    ASSERT_NE(holder, nullptr);
    // Never attached to an object, so it holds just the member initialisers, which are the
    // defaults a refused value must leave in place.
    KindProbe fresh;
    EXPECT_EQ(InspectedField(holder->GetComponent<KindProbe>(), k.field), InspectedField(&fresh, k.field)) << k.field;
  }
}

// What a curve writes through the float form is what the same numbers read as content give.
struct FloatCase {
  const char* field;
  // Entries a row leaves out are zero. Only the first kind.floats of them are used.
  float v[4];
  // Whether both forms should accept the value. When false, both must refuse it.
  bool fits;
};

// 127.5 fits a signed byte while 128 does not, so the fraction is dropped rather than rounded up.
// One NAN among the three numbers is enough to refuse a whole vector.
const FloatCase kFloats[] = {
    {"b", {1}, true},          {"b", {0}, true},
    {"i", {-7.75f}, true},     {"i8", {127.5f}, true},
    {"i8", {128}, false},      {"u16", {-1}, false},
    {"u", {3.9f}, true},       {"i64", {-1e12f}, true},
    {"e8", {7}, true},         {"es", {-3}, true},
    {"f", {0.3f}, true},       {"f", {INFINITY}, false},
    {"f", {NAN}, false},       {"d", {1.5f}, true},
    {"v2", {1, 2}, true},      {"v3", {0.004f, -0.003f, 0}, true},
    {"v3", {1, NAN, 0}, false}, {"c", {0.1f, 0.2f, 0.3f, 0.4f}, true},
    {"q", {10, 20, 30}, true}, {"q", {0, 370, 0}, true},
};

// Kinds made of floats hold no references, so the lookups can return null. Errors are only
// counted, since the test asks whether there was one and not what it said.
class JsonOnly : public LoadContext {
 public:
  Object* ResolveRef(long long, const std::string&) override { return nullptr; }
  GameObject* LoadPrefab(const std::string&, const std::string&) override { return nullptr; }
  Object* LoadAsset(const std::string&, std::type_index, const std::string&) override { return nullptr; }
  void Error(const std::string&, const std::string&) override { ++errors; }
  int errors = 0;
};

TEST(FieldKinds, FloatFormAgreesWithTheContentForm) {
  TestWorld w;
  const TypeInfo* type = Registry::Find("KindProbe");
  ASSERT_NE(type, nullptr);
  for (const FloatCase& k : kFloats) {
    const FieldInfo* f = type->FindField(k.field);
    ASSERT_NE(f, nullptr);
    const FieldKind& kind = *f->kind;
    ASSERT_GT(kind.floats, 0) << k.field;
    KindProbe typed, viaJson;
    // At gives the address of the field inside this probe, and setFloats writes there directly,
    // with no JSON involved.
    const bool set = kind.setFloats(kind, f->At(static_cast<void*>(&typed)), k.v);
    Json j = Json::array();
    for (int n = 0; n < kind.floats; ++n) j.push_back(k.v[n]);
    // Content gives a single number bare and not as an array of one, so the array built above is
    // replaced.
    if (kind.floats == 1) j = k.v[0];
    JsonOnly ctx;
    f->read(&viaJson, j, ctx, k.field);
    EXPECT_EQ(set, k.fits) << k.field;
    EXPECT_EQ(ctx.errors == 0, k.fits) << k.field;
    const Json written = f->write(&typed);
    // This holds for refused values too: both probes must then still show the same default.
    EXPECT_EQ(written, f->write(&viaJson)) << k.field;

    // Read back, the floats are the numbers inspection shows.
    float back[4] = {0, 0, 0, 0};
    // The result is compared with what inspection shows and not with the input, because storing
    // may change the numbers: 3.9 in an unsigned field does not come back as 3.9.
    kind.getFloats(kind, f->At(static_cast<const void*>(&typed)), back);
    // A bool is inspected as true or false but comes back as 1 or 0, so it needs its own
    // comparison.
    if (written.is_boolean()) {
      EXPECT_EQ(back[0], written.get<bool>() ? 1.f : 0.f) << k.field;
    } else if (written.is_number()) {
      EXPECT_EQ(back[0], written.get<float>()) << k.field;
    } else {
      ASSERT_EQ(static_cast<int>(written.size()), kind.floats) << k.field;
      for (int n = 0; n < kind.floats; ++n) EXPECT_EQ(back[n], written[n].get<float>()) << k.field << "[" << n << "]";
    }
  }
}

}  // namespace
