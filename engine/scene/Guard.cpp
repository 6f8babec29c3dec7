/*
 * Turns an exception caught by the guard templates into one readable log line. Both reporting
 * overloads build the same text through one helper; the first logs it straight away, while the
 * second hands it to the call site's rate limit together with the clock and the current world.
 */
#include "engine/scene/Guard.h"

#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::string DescribeFailure(const Object* who, const char* callback, std::exception_ptr error) {
  std::string what;
  try {
    // Rethrowing lets the handlers below sort the error by type; a null pointer skips this and
    // keeps the default text.
    if (error) std::rethrow_exception(error);
    what = "unknown failure";
  } catch (const MissingReference& e) {
    what = std::string("MissingReference: ") + e.what();
  } catch (const std::exception& e) {
    // typeid on the reference gives the thrown class, not the std::exception base.
    what = ReadableTypeName(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    what = "unknown exception";
  }
  std::string where;
  if (auto* c = dynamic_cast<const Component*>(who)) {
    where = c->TypeName() + "." + (callback ? callback : "?");
    if (c->gameObject()) where += " on \"" + c->gameObject()->GetName() + "\"";
  } else if (who) {
    where = ReadableTypeName(typeid(*who).name()) + "." + (callback ? callback : "?") + " on \"" + who->GetName() + "\"";
  } else {
    where = callback ? callback : "callback";
  }
  return where + " failed: " + what;
}

}  // namespace

void ReportGuardedFailure(const Object* who, const char* callback, std::exception_ptr error) {
  Log::Error(DescribeFailure(who, callback, error));
}

void ReportGuardedFailure(LogRateLimit& site, const Object* who, const char* callback, std::exception_ptr error) {
  World* world = World::Current();
  // Serial 0 stands in when no world runs.
  site.Write(DescribeFailure(who, callback, error), Time::realtimeSinceStartup, world ? world->serial() : 0);
}

}  // namespace engine
