#pragma once
// The callback guard: every call the engine makes into game code runs inside it. An exception
// is logged with the component and callback name and the engine goes on with the next call,
// so "a failure ends the step, earlier effects stay done".
#include <exception>
#include <string>

namespace engine {

class Object;

void ReportGuardedFailure(const Object* who, const char* callback, std::exception_ptr error);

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

}  // namespace engine
