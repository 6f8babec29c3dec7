// A component whose fields and methods are described in two files: content and calls by name see
// both halves, whichever of the two registrations runs first.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace split_description_test {

class ExtraFirst : public engine::Behaviour {
 public:
  int own = 0;
  int extra = 0;
  void Bump() { extra += 1; }
};
class ExtraLast : public engine::Behaviour {
 public:
  int own = 0;
  int extra = 0;
  void Bump() { extra += 1; }
};

// Within one file registrations run in order: this one before its type's own description.
KESTREL_COMPONENT_MORE(ExtraFirst, Later) {
  t.Field("extra", &ExtraFirst::extra);
  t.Method("Bump", &ExtraFirst::Bump);
}
KESTREL_COMPONENT(ExtraFirst, Behaviour) { t.Field("own", &ExtraFirst::own); }
KESTREL_COMPONENT(ExtraLast, Behaviour) { t.Field("own", &ExtraLast::own); }
KESTREL_COMPONENT_MORE(ExtraLast, Later) {
  t.Field("extra", &ExtraLast::extra);
  t.Method("Bump", &ExtraLast::Bump);
}

template <class T>
void ExpectBothHalves(const std::string& name) {
  SCOPED_TRACE(name);
  const engine::TypeInfo* type = engine::Registry::Find(name);
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("own"), nullptr);
  EXPECT_NE(type->FindField("extra"), nullptr);
  const engine::MethodInfo* bump = type->FindMethod("Bump");
  ASSERT_NE(bump, nullptr);
  auto made = engine::Registry::Create(name);
  ASSERT_NE(made, nullptr);
  bump->call(made.get(), {});
  EXPECT_EQ(static_cast<T*>(made.get())->extra, 1);
}

TEST(SplitDescription, BothHalvesAreFoundWhicheverRunsFirst) {
  ExpectBothHalves<ExtraFirst>("ExtraFirst");
  ExpectBothHalves<ExtraLast>("ExtraLast");
}

}  // namespace split_description_test
