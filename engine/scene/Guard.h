#pragma once
// The callback guard: every call the engine makes into game code runs inside it. An exception
// is logged with the component and callback name and the engine goes on with the next call,
// so "a failure ends the step, earlier effects stay done".
#include <exception>
#include <string>

namespace engine {

class Object;
class LogRateLimit;

void ReportGuardedFailure(const Object* who, const char* callback, std::exception_ptr error);
// For a call site that can fail every frame: the site's limit holds back repeats (per world, on
// the frame clock), so one broken object cannot flood the log.
void ReportGuardedFailure(LogRateLimit& site, const Object* who, const char* callback, std::exception_ptr error);

template <class F>
inline bool Guarded(const Object* who, const char* callback, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    ReportGuardedFailure(who, callback, std::current_exception());
    return false;
  }
}

template <class F>
inline bool Guarded(LogRateLimit& site, const Object* who, const char* callback, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    ReportGuardedFailure(site, who, callback, std::current_exception());
    return false;
  }
}

}  // namespace engine
