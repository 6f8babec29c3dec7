// Delayed calls and timed sequences.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldImpl.h"

namespace engine {

// ---------------------------------------------------------------- delayed calls

void World::Impl::Invoke(Behaviour* b, std::string_view method, float delay, float repeat) {
  methodKey.assign(method);
  const MethodInfo* m = b->typeInfo() ? b->typeInfo()->FindMethod(methodKey) : nullptr;
  if (!m) {
    Log::Error(b->TypeName() + ".Invoke: no method named \"" + methodKey + "\" on \"" + b->GetName() + "\"");
    return;
  }
  if (!b->IsAlive() || b->dying_) return;
  Invocation inv;
  inv.owner = b;
  inv.info = m;
  // A negative delay counts as 0, and the frame stored next holds even that call back until a
  // later frame.
  inv.due = time + std::max(0.0f, delay);
  inv.frame = frame;
  inv.repeat = repeat;
  invokes.push_back(std::move(inv));
  ++b->invokeCount_;
}

// Matches are blanked, not erased: the caller may be a method RunInvokes is running, and erasing
// would shift entries under its index. A null method matches every call of the behaviour.
void World::Impl::CancelInvoke(Behaviour* b, const std::string_view* method) {
  if (b->invokeCount_ == 0) return;
  for (auto& inv : invokes) {
    if (inv.owner == b && (!method || inv.info->name == *method)) {
      inv.owner = nullptr;
      ++invokeHoles;
      --b->invokeCount_;
    }
  }
}

bool World::Impl::IsInvoking(const Behaviour* b, const std::string_view* method) const {
  if (b->invokeCount_ == 0) return false;
  for (const auto& inv : invokes)
    if (inv.owner == b && (!method || inv.info->name == *method)) return true;
  return false;
}

// Walks by index, and copies what it needs out of the entry, because a called method may add
// entries. Each entry is updated before its call, so a one-shot no longer counts as pending inside
// its own method.
void World::Impl::RunInvokes() {
  for (std::size_t i = 0; i < invokes.size(); ++i) {
    Invocation& inv = invokes[i];
    if (!inv.owner || frame <= inv.frame || time < inv.due) continue;
    Behaviour* b = inv.owner;
    const MethodInfo* m = inv.info;
    const std::string& name = m->name;  // `inv` may move while the call runs; the registry's name stays
    if (inv.repeat > 0) {
      // Built on the last due time, not on the clock, so late frames cause no drift: due at 1.0,
      // repeat 0.5, run at 1.2, next due at 1.5.
      inv.due += inv.repeat;
      inv.frame = frame;
    } else {
      inv.owner = nullptr;
      ++invokeHoles;
      --b->invokeCount_;
    }
    if (m->isSequence()) {
      b->StartCoroutine(name);
    } else {
      Guarded(b, name.c_str(), [&] { m->call(b, {}); });
    }
  }
  if (invokeHoles > 0) {
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const Invocation& v) { return !v.owner; }),
                  invokes.end());
    invokeHoles = 0;
  }
}

// ---------------------------------------------------------------- sequences

CoroutineHandle World::Impl::StartRoutine(Behaviour* owner, Sequence::Handle h, const std::string& name,
                                          Coroutine* parent) {
  // Held here too, so the caller gets a readable record even when the run ends in its first step.
  CoroutineHandle owned = std::make_shared<Coroutine>();
  Coroutine* co = owned.get();
  // Linked, listed and counted before the first step: that step may await a child, which reads the
  // promise's routine, or end at once, when Finish needs the slot and the count.
  co->handle_ = h;
  co->owner_ = owner;
  co->name_ = name;
  co->parent_ = parent;
  h.promise().routine = co;
  co->index_ = static_cast<int>(routines.size());
  routines.push_back(owned);
  ++owner->routineCount_;
  Resume(co);
  return owned;
}

// Runs one step. The old wait is cleared first, so a step that suspends without setting one is due
// next frame. Finish destroys the coroutine frame p lives in, so it comes last.
void World::Impl::Resume(Coroutine* co) {
  auto& p = co->handle_.promise();
  p.wait.kind = WaitKind::None;
  p.wait.frame = frame;
  p.wait.child = nullptr;
  p.wait.predicate = nullptr;
  co->running_ = true;
  co->handle_.resume();
  co->running_ = false;
  if (co->handle_.done()) {
    if (p.error) {
      std::exception_ptr error = p.error;
      p.error = nullptr;
      ReportGuardedFailure(co->owner_, co->name_.empty() ? "sequence" : co->name_.c_str(), error);
    }
    Finish(co, true);
  } else if (co->stopRequested_) {
    Finish(co, false);
  }
}

void World::Impl::Finish(Coroutine* co, bool natural) {
  if (co->done_) return;
  co->done_ = true;
  // The scheduler lets go of the record; it lives on only in the handles game code keeps. This
  // call still needs it, so it holds it to the end.
  CoroutineHandle keep;
  if (co->index_ >= 0) {
    keep = std::move(routines[static_cast<std::size_t>(co->index_)]);
    co->index_ = -1;
  }
  Coroutine* parent = co->parent_;
  // Decided before the loop below rewrites the wait it reads. A running parent is still inside
  // await_suspend for this child and continues through its false result, so it must not be resumed
  // here.
  bool resumeParent = natural && parent && !parent->done_ && !parent->running_ &&
                      parent->handle_.promise().wait.kind == WaitKind::Child &&
                      parent->handle_.promise().wait.child == co;
  if (co->handle_) {
    co->handle_.destroy();
    co->handle_ = {};
  }
  --co->owner_->routineCount_;
  co->owner_ = nullptr;  // a kept handle may outlive its owner
  co->parent_ = nullptr;
  // Whoever waits on it may go on: its parent at once, others at the next pass.
  for (std::size_t i = 0; i < routines.size(); ++i) {
    Coroutine* r = routines[i].get();
    if (!r) continue;
    if (r->parent_ == co) r->parent_ = nullptr;
    auto& w = r->handle_.promise().wait;
    if (w.kind == WaitKind::Child && w.child == co) {
      // Frame -1 makes the waiter due in the next per-frame pass, or in the current one if its
      // slot is still ahead.
      w.kind = WaitKind::NextFrame;
      w.frame = -1;
      w.child = nullptr;
    }
  }
  if (resumeParent) Resume(parent);
}

void World::Impl::Stop(Coroutine* co) {
  if (co->done_) return;
  // Destroying a coroutine that is executing is undefined, so Resume finishes the run after the
  // step returns.
  if (co->running_) {
    co->stopRequested_ = true;
    return;
  }
  Finish(co, false);
}

// A null name matches every run of the owner; nested sequences have an empty name, so a method
// name does not reach them.
void World::Impl::StopRoutines(const Behaviour* owner, const std::string* name) {
  if (owner->routineCount_ == 0) return;
  for (std::size_t i = 0; i < routines.size(); ++i) {
    Coroutine* r = routines[i].get();
    if (r && r->owner_ == owner && (!name || r->name_ == *name)) Stop(r);
  }
}

// EndOfFrame and FixedStep serve only their own waits, any other phase the per-frame ones. Emptied
// slots stay until the outermost pass ends, since compacting earlier would shift runs under the
// index of a pass in progress.
void World::Impl::RunRoutines(WaitKind phase) {
  if (routines.empty()) return;
  ++routinePasses;
  for (std::size_t i = 0; i < routines.size(); ++i) {
    Coroutine* co = routines[i].get();
    if (!co || co->running_ || co->done_) continue;
    auto& w = co->handle_.promise().wait;
    bool due = false;
    if (phase == WaitKind::EndOfFrame) {
      due = w.kind == WaitKind::EndOfFrame && w.frame <= frame;
    } else if (phase == WaitKind::FixedStep) {
      due = w.kind == WaitKind::FixedStep && fixedStep > w.frame;
    } else if (frame > w.frame) {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::Seconds: due = time >= w.until; break;
        case WaitKind::Realtime: due = unscaledTime >= w.until; break;
        case WaitKind::Until: {
          bool ok = false;
          auto predicate = w.predicate;
          if (!Guarded(co->owner_, co->name_.empty() ? "Until" : co->name_.c_str(),
                       [&] { ok = predicate && predicate(); })) {
            Finish(co, false);
            continue;
          }
          due = ok;
          break;
        }
        default: break;
      }
    }
    if (due) Resume(co);
  }
  if (--routinePasses == 0) CompactRoutines();
}

// Closes gaps in order and renumbers index_, by which Finish finds a slot: of A, empty, B, the
// last moves to slot 1.
void World::Impl::CompactRoutines() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < routines.size(); ++i) {
    if (routines[i]) {
      routines[i]->index_ = static_cast<int>(out);
      if (out != i) routines[out] = std::move(routines[i]);
      ++out;
    }
  }
  routines.resize(out);
}

// ---------------------------------------------------------------- Sequence and its awaiters

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// False lets the parent go on without suspending: no world, no record, an empty child, or a child
// that ended in its first step. The wait is written only after that step, since nothing would
// clear a wait on a finished run.
bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
  Coroutine* owner = parent.promise().routine;
  World::Impl* impl = CurrentImpl();
  if (!owner || !impl || !child || !child->valid()) return false;
  const CoroutineHandle c = impl->StartRoutine(owner->owner_, child->Release(), std::string(), owner);
  if (c->done_) return false;
  parent.promise().wait.kind = WaitKind::Child;
  parent.promise().wait.child = c.get();
  return true;
}

namespace {
WaitState& Reset(Sequence::Handle h, WaitKind kind) {
  WaitState& w = h.promise().wait;
  w.kind = kind;
  World::Impl* impl = CurrentImpl();
  w.frame = impl ? impl->frame : 0;
  return w;
}
double Now() {
  World::Impl* impl = CurrentImpl();
  return impl ? impl->time : 0;
}
double RealNow() {
  World::Impl* impl = CurrentImpl();
  return impl ? impl->unscaledTime : 0;
}
}  // namespace

// Wait(0.5f) at time 2.0 sets until to 2.5 and goes on in the first later frame whose time has
// reached it; a wait of 0 takes one frame.
void Wait::await_suspend(Sequence::Handle h) const { Reset(h, WaitKind::Seconds).until = Now() + seconds; }
void WaitRealtime::await_suspend(Sequence::Handle h) const { Reset(h, WaitKind::Realtime).until = RealNow() + seconds; }
void NextFrame::await_suspend(Sequence::Handle h) const { Reset(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Sequence::Handle h) const {
  WaitState& w = Reset(h, WaitKind::EndOfFrame);
  World::Impl* impl = CurrentImpl();
  if (impl && impl->inEndOfFrame) w.frame += 1;  // this frame's end is being handled now
}
void NextFixedStep::await_suspend(Sequence::Handle h) const {
  WaitState& w = Reset(h, WaitKind::FixedStep);
  World::Impl* impl = CurrentImpl();
  // Holds the fixed step counter instead of a frame number; RunRoutines compares it with
  // fixedStep.
  w.frame = impl ? impl->fixedStep : 0;
}
void Until::await_suspend(Sequence::Handle h) const { Reset(h, WaitKind::Until).predicate = predicate; }
bool WaitFor::await_ready() const noexcept { return !routine || routine->done(); }
// The awaiter keeps its handle in the suspended coroutine, so the raw child pointer stays valid.
// No parent link is set, so Finish leaves the waiter to the next pass.
void WaitFor::await_suspend(Sequence::Handle h) const { Reset(h, WaitKind::Child).child = routine.get(); }

}  // namespace engine

