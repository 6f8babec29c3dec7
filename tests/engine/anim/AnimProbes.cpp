/*
 * Registers the test components' methods and fields under string names, the names that clip files
 * in the animation tests use for event functions and curve properties, and counts the calls a
 * probe recorded.
 */
#include "AnimProbes.h"

#include <algorithm>

#include "engine/scene/Reflection.h"

namespace anim_test {

// Compares the whole recorded text, argument included: "Hit 3" counts Hit(3) only, and "Hit" alone
// matches nothing.
int AnimEventProbe::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace anim_test

using anim_test::AnimCurveProbe;
using anim_test::AnimEventEcho;
using anim_test::AnimEventProbe;

KESTREL_COMPONENT(AnimEventProbe, Behaviour) {
  t.Method("FootstepSfx", &AnimEventProbe::FootstepSfx);
  t.Method("Hit", &AnimEventProbe::Hit);
  t.Method("Say", &AnimEventProbe::Say);
  t.Method("Boom", &AnimEventProbe::Boom);
}

KESTREL_COMPONENT(AnimEventEcho, Behaviour) {
  t.Method("FootstepSfx", &AnimEventEcho::FootstepSfx);
  t.Method("Boom", &AnimEventEcho::Boom);
}

KESTREL_COMPONENT(AnimCurveProbe, Behaviour) {
  t.Field("camPosAnim", &AnimCurveProbe::camPosAnim);
  t.Field("amount", &AnimCurveProbe::amount);
  t.Field("label", &AnimCurveProbe::label);
}
