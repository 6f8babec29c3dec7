#pragma once
// Components that hear a pointer press on their object: down when a touch or the mouse goes down
// on the control, up when that same press ends (wherever it ends), before the control's click.
namespace engine {

class GameObject;

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown() = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp() = 0;
};

// Calls the handler of each enabled component of `go` that has one, in component order, each
// inside the callback guard (a faulty handler is logged and the others still run).
void SendPointerDown(GameObject& go);
void SendPointerUp(GameObject& go);

}  // namespace engine
