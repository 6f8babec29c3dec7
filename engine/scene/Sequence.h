#pragma once
// Timed sequences as C++20 coroutines.
//
//   engine::Sequence PainFade::FadeIn(Color c, float length) {
//     ...; co_await engine::Wait(0.5f); ...; co_await engine::NextFrame(); ...
//   }
//   StartCoroutine(FadeIn(c, 0.75f));
//
// StartCoroutine runs the first step at once. A sequence belongs to the behaviour it was
// started on: it stops when that behaviour's object is deactivated or the behaviour destroyed,
// not when the behaviour is merely disabled. Awaiting another Sequence starts it on the same
// owner and resumes when it has finished (the original engine's "yield return StartCoroutine").
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
class Coroutine;
// What StartCoroutine hands back: a shared record of the run, readable for as long as anyone
// holds it; the scheduler holds it only while the run goes on.
using CoroutineHandle = std::shared_ptr<Coroutine>;

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, Child };

// What a suspended sequence waits for; written by the awaiters, read by the scheduler.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;                   // Seconds: scaled time; Realtime: unscaled time
  long long frame = 0;                // frame in which the wait started (NextFrame)
  std::function<bool()> predicate;    // Until
  Coroutine* child = nullptr;         // Child; cleared by the scheduler when that run ends
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    Coroutine* routine = nullptr;     // set when started
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine frame over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await of a nested sequence: start it on the same owner and wait for its end.
  struct ChildAwaiter {
    Sequence* child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

 private:
  Handle handle_;
};

// ---- awaitables ----
struct AwaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct Wait : AwaitBase {  // seconds of scaled game time
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Sequence::Handle h) const;
};
struct WaitRealtime : AwaitBase {  // seconds of unscaled time
  explicit WaitRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Sequence::Handle h) const;
};
struct NextFrame : AwaitBase {
  void await_suspend(Sequence::Handle h) const;
};
struct EndOfFrame : AwaitBase {
  void await_suspend(Sequence::Handle h) const;
};
struct NextFixedStep : AwaitBase {
  void await_suspend(Sequence::Handle h) const;
};
struct Until : AwaitBase {
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  void await_suspend(Sequence::Handle h) const;
};
// Waits for a sequence started elsewhere (a handle from StartCoroutine) to end.
struct WaitFor : AwaitBase {
  explicit WaitFor(CoroutineHandle r) : routine(std::move(r)) {}
  CoroutineHandle routine;
  bool await_ready() const noexcept;
  void await_suspend(Sequence::Handle h) const;
};

// The record of one run of a sequence, shared by the scheduler (while it runs) and by whoever
// holds its handle; freed when the last of them lets go. A finished record stays readable:
// done() is true and owner() null.
class Coroutine {
 public:
  const std::string& name() const { return name_; }
  bool done() const { return done_; }
  Behaviour* owner() const { return owner_; }

 private:
  friend class World;
  friend class Behaviour;
  friend struct Sequence::ChildAwaiter;
  Sequence::Handle handle_;
  Behaviour* owner_ = nullptr;
  std::string name_;
  bool done_ = false;
  Coroutine* parent_ = nullptr;   // waiting on this one
  bool running_ = false;          // inside one of its steps
  bool stopRequested_ = false;    // stopped from inside its own step; ends when it suspends
  int index_ = -1;                // slot in the scheduler's list
};

}  // namespace engine
