/*
 * Delivers pointer down and up to the components of an object that implement the matching handler
 * interface, both through one shared template.
 */
#include "engine/ui/PointerHandlers.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"

namespace engine {
namespace {

template <class Handler, class Call>
void Send(GameObject& go, const char* callback, Call call) {
  // Taken first: a handler may add components to the object.
  std::vector<std::pair<Behaviour*, Handler*>> handlers;
  for (const auto& c : go.components()) {
    // The handler interfaces are unrelated to Component, so only a dynamic_cast can find them on
    // it.
    auto* h = dynamic_cast<Handler*>(c.get());
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (h && b) handlers.emplace_back(b, h);
  }
  // Whether a component is enabled is asked right before its call, so one switched off by an
  // earlier handler is skipped.
  for (auto [b, h] : handlers)
    if (b->isActiveAndEnabled()) Guarded(b, callback, [&] { call(*h); });
}

}  // namespace

void SendPointerDown(GameObject& go) {
  Send<IPointerDownHandler>(go, "OnPointerDown", [](IPointerDownHandler& h) { h.OnPointerDown(); });
}

void SendPointerUp(GameObject& go) {
  Send<IPointerUpHandler>(go, "OnPointerUp", [](IPointerUpHandler& h) { h.OnPointerUp(); });
}

}  // namespace engine
