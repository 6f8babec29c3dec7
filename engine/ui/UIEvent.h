#pragma once
// UI events (a button's onClick, a slider's onValueChanged): persistent calls authored in content
// and called by method name through the registry, then listeners added at run time. Each call
// runs inside the callback guard, so a throwing listener is logged and the next one still runs.
//
// Content form of an event field (a list of calls):
//   "onClick": [ { "target": { "ref": 12 }, "method": "RunOrWalk" },
//                { "target": { "ref": 7 }, "method": "SetActive", "arg": false } ]
// `target` names a component (its method is called) or a scene object (the first of its
// components that has the method; "SetActive" on an object without such a method sets the
// object active). `arg` is an int, float, string, bool or object reference; without `arg` a
// one-parameter method receives the event's own value (the slider's new value), if any.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FieldKind.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Value.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  Value arg;  // empty: no argument of its own
};

namespace ui_detail {
// Runs one persistent call. A target that is gone is skipped; a method the target lacks is
// logged as an error naming `owner`. Exceptions propagate to the caller's guard.
void RunPersistent(const Object* owner, const PersistentCall& call, const Value* eventValue);
void ReadCalls(std::vector<PersistentCall>& out, const Json& j, LoadContext& ctx, const std::string& path);
void WriteCalls(const std::vector<PersistentCall>& calls, Json& out);
void CopyCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src, CopyContext& ctx);
}  // namespace ui_detail

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::vector<PersistentCall> persistentCalls;

  // Runtime listeners; the token removes one again.
  int AddListener(Listener listener) {
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
  }
  void RemoveListener(int token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == token) {
        listeners_.erase(it);
        return;
      }
    }
  }
  // Runtime listeners only; persistent calls stay, as in the original engine.
  void RemoveAllListeners() { listeners_.clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Content reading, inspection and Instantiate copying of event fields: only the persistent
  // calls are content; runtime listeners are never copied.
  static const FieldKind kFieldKind;

  // Persistent calls first, then runtime listeners, each inside the guard. Listeners added or
  // removed by a listener take effect from the next Invoke.
  void Invoke(const Object* owner, const char* callback, Args... args) const {
    const auto calls = persistentCalls;
    const auto listeners = listeners_;
    for (const PersistentCall& call : calls) {
      Guarded(owner, callback, [&] {
        if constexpr (sizeof...(Args) == 1) {
          const Value v(args...);
          ui_detail::RunPersistent(owner, call, &v);
        } else {
          ui_detail::RunPersistent(owner, call, nullptr);
        }
      });
    }
    for (const auto& [token, fn] : listeners) {
      Guarded(owner, callback, [&] { fn(args...); });
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastToken_ = 0;
};

using ButtonClickedEvent = UIEvent<>;
using SliderEvent = UIEvent<float>;

template <class... Args>
const FieldKind UIEvent<Args...>::kFieldKind{
    .read = [](const FieldKind&, void* f, const Json& j, LoadContext& ctx,
               const std::string& path) { ui_detail::ReadCalls(static_cast<UIEvent*>(f)->persistentCalls, j, ctx, path); },
    .write = [](const FieldKind&, const void* f,
                Json& out) { ui_detail::WriteCalls(static_cast<const UIEvent*>(f)->persistentCalls, out); },
    .copy =
        [](const FieldKind&, void* d, const void* s, CopyContext& ctx) {
          ui_detail::CopyCalls(static_cast<UIEvent*>(d)->persistentCalls, static_cast<const UIEvent*>(s)->persistentCalls,
                               ctx);
        },
};

}  // namespace engine
