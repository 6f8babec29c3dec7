/*
 * Injected input is queued per control and per finger, and InputPhase moves those queues into the
 * state the read methods answer from, so what scripts see of keys, buttons and touches changes
 * only there. Axes and the mouse position skip the queues and change at once. Touches are kept
 * twice: fingers_ holds the working records with their queues, and touches_ is the list rebuilt
 * from them at the end of each phase. The static Input methods find the current world's store and
 * forward to it, answering with neutral values when there is none.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Time.h"

namespace engine {
namespace {


int KeySlot(KeyCode key) { return static_cast<int>(key); }

// Relies on Mouse0 to Mouse6 being consecutive: button 2 becomes 323 + 2 = 325, Mouse2.
KeyCode MouseKey(int button) {
  if (button < 0 || button > 6) {
    throw std::invalid_argument("mouse button " + std::to_string(button) + " does not exist (0..6)");
  }
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// The name "none" is known, so it does not throw; it gives KeyCode::None, which reads as not
// pressed.
KeyCode NamedKeyOrThrow(std::string_view name) {
  if (auto key = KeyCodeFromName(name)) return *key;
  throw std::invalid_argument("input key named \"" + std::string(name) + "\" is unknown");
}

}  // namespace

// ---- Control ----

void InputSystem::Control::Queue(bool target) {
  // Compares with the last queued state, not with held, so the queue always alternates. With held
  // false and a press waiting, a second press is dropped but a release is still queued.
  if (Target() == target) return;
  pending.push_back(target);
}

void InputSystem::Control::Advance() {
  // Clearing both edges first limits them to one frame; held stays until a queued change replaces
  // it.
  down = up = false;
  if (pending.empty()) return;
  const bool target = pending.front();
  pending.erase(pending.begin());
  held = target;
  down = target;
  up = !target;
}

// ---- injection ----

void InputSystem::SetKey(KeyCode key, bool down) {
  const int slot = KeySlot(key);
  // Slot 0 is KeyCode::None and must stay released, since anyKey scans the whole array.
  if (slot <= 0 || slot >= kKeySlots) {
    throw std::invalid_argument("key code " + std::to_string(slot) + " cannot be pressed");
  }
  keys_.at(slot).Queue(down);
}

void InputSystem::SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }

void InputSystem::SetButton(std::string_view name, bool down) {
  auto it = buttons_.find(name);
  // A button exists from its first injection on; the std::string key is built only then.
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Control{}).first;
  it->second.Queue(down);
}

void InputSystem::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    axes_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

// The pointer goes into fingers_, so adding or erasing a finger invalidates it.
InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void InputSystem::BeginTouch(int fingerId, const Vector2& position) {
  Finger* f = FindFinger(fingerId);
  // A finger whose end is still queued has logicalDown false and may begin again on the same
  // record. End and Begin injected in one frame then show as Ended in the next frame and Began in
  // the one after.
  if (f && f->logicalDown) {
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is already touching");
  }
  if (!f) {
    fingers_.push_back(Finger{});
    f = &fingers_.back();
    f->id = fingerId;
  }
  f->logicalDown = true;
  f->pending.emplace_back(TouchEvent::Begin, position);
}

void InputSystem::MoveTouch(int fingerId, const Vector2& position) {
  Finger* f = FindFinger(fingerId);
  if (!f || !f->logicalDown) {
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is not touching");
  }
  f->pending.emplace_back(TouchEvent::Move, position);
}

void InputSystem::EndTouch(int fingerId) {
  Finger* f = FindFinger(fingerId);
  if (!f || !f->logicalDown) {
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is not touching");
  }
  f->logicalDown = false;
  // The position is only a filler: InputPhase ignores it for End and Cancel, and the touch keeps
  // its last position.
  f->pending.emplace_back(TouchEvent::End, Vector2{0, 0});
}

void InputSystem::CancelTouch(int fingerId) {
  Finger* f = FindFinger(fingerId);
  if (!f || !f->logicalDown) {
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is not touching");
  }
  f->logicalDown = false;
  f->pending.emplace_back(TouchEvent::Cancel, Vector2{0, 0});
}

// Presses still waiting are not discarded: the release goes behind them, so such a control reads
// as pressed for a frame first. EndTouch changes a finger but not the vector's size, which keeps
// this loop's references valid.
void InputSystem::ReleaseAll() {
  for (Control& k : keys_) k.Queue(false);
  for (auto& [name, b] : buttons_) b.Queue(false);
  for (auto& [name, a] : axes_) a = 0;
  for (Finger& f : fingers_) {
    if (f.logicalDown) EndTouch(f.id);
  }
}

// ---- reads ----

const InputSystem::Control& InputSystem::KeyState(KeyCode key) const {
  static const Control kNone{};
  const int slot = KeySlot(key);
  // Reading a code outside the array answers "released", where SetKey would throw.
  if (slot <= 0 || slot >= kKeySlots) return kNone;
  return keys_[slot];
}

const InputSystem::Control& InputSystem::ButtonState(std::string_view name) const {
  static const Control kNone{};
  auto it = buttons_.find(name);
  return it == buttons_.end() ? kNone : it->second;
}

float InputSystem::Axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                            std::to_string(touchCount()) + " touches)");
  }
  return touches_.at(static_cast<std::size_t>(index));
}

bool InputSystem::anyKey() const {
  for (const Control& k : keys_)
    if (k.held) return true;
  return false;
}

// Mouse buttons count, as they live in keys_; named buttons and touches do not.
bool InputSystem::anyKeyDown() const {
  for (const Control& k : keys_)
    if (k.down) return true;
  return false;
}

// ---- the frame's input phase ----

void InputSystem::InputPhase() {
  for (Control& k : keys_) k.Advance();
  for (auto& [name, b] : buttons_) b.Advance();

  // Touches that ended last frame leave the list before this frame's changes apply.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->present &&
        (it->touch.phase == TouchPhase::Ended || it->touch.phase == TouchPhase::Canceled)) {
      it->present = false;
    }
    // A finger that is not in the list may still have a Begin waiting, so it is erased only once
    // its queue is empty and it is up.
    if (!it->present && it->pending.empty() && !it->logicalDown) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }

  const float dt = Time::unscaledDeltaTime;
  for (Finger& f : fingers_) {
    Touch& t = f.touch;
    t.deltaPosition = {0, 0};
    // Without a change the touch keeps its position and its deltaTime grows by each frame's time,
    // until a move sets it anew.
    if (f.pending.empty()) {
      if (f.present) {
        t.phase = TouchPhase::Stationary;
        t.deltaTime += dt;
      }
      continue;
    }
    // The pair is copied, not referenced, because the next line erases it from the queue.
    const auto [event, position] = f.pending.front();
    f.pending.erase(f.pending.begin());
    switch (event) {
      case TouchEvent::Begin:
        f.present = true;
        // Starts from a fresh Touch so that nothing from an earlier touch of the same finger
        // remains.
        t = Touch{};
        t.fingerId = f.id;
        t.position = position;
        t.phase = TouchPhase::Began;
        break;
      case TouchEvent::Move: {
        Vector2 last = position;
        // Takes in the moves up to the next other event. From (10, 0), moves to (12, 0) and (15,
        // 0) followed by an end give a delta of (5, 0) now and Ended in the next frame.
        while (!f.pending.empty() && f.pending.front().first == TouchEvent::Move) {
          last = f.pending.front().second;
          f.pending.erase(f.pending.begin());
        }
        t.deltaPosition = last - t.position;
        t.position = last;
        t.deltaTime = dt;
        t.phase = TouchPhase::Moved;
        break;
      }
      case TouchEvent::End:
        t.phase = TouchPhase::Ended;
        break;
      case TouchEvent::Cancel:
        t.phase = TouchPhase::Canceled;
        break;
    }
  }
  RebuildTouches();
}

// Copies the touches, so injections between two phases cannot alter what GetTouch and touchCount
// answer.
void InputSystem::RebuildTouches() {
  touches_.clear();
  for (const Finger& f : fingers_)
    if (f.present) touches_.push_back(f.touch);
}

// ---- static reads ----

InputSystem* Input::Store() {
  World* w = World::Current();
  return w ? &w->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* s = Store();
  return s && s->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* s = Store();
  return s && s->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* s = Store();
  return s && s->KeyUp(key);
}
// The name is resolved before the store is looked up, so an unknown one throws even when no world
// runs.
bool Input::GetKey(std::string_view name) { return GetKey(NamedKeyOrThrow(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKeyOrThrow(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKeyOrThrow(name)); }
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
bool Input::GetButton(std::string_view name) {
  const InputSystem* s = Store();
  return s && s->Button(name);
}
bool Input::GetButtonDown(std::string_view name) {
  const InputSystem* s = Store();
  return s && s->ButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  const InputSystem* s = Store();
  return s && s->ButtonUp(name);
}
float Input::GetAxis(std::string_view name) {
  const InputSystem* s = Store();
  return s ? s->Axis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) { return GetAxis(name); }
int Input::touchCount() {
  const InputSystem* s = Store();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  const InputSystem* s = Store();
  // There is no neutral touch to answer with, so a missing store fails with the same exception
  // type as a bad index.
  if (!s) throw std::out_of_range("touch index " + std::to_string(index) + " out of range (no touches)");
  return s->GetTouch(index);
}
Vector3 Input::mousePosition() {
  const InputSystem* s = Store();
  return s ? s->mousePosition() : Vector3{0, 0, 0};
}
bool Input::anyKey() {
  const InputSystem* s = Store();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  const InputSystem* s = Store();
  return s && s->anyKeyDown();
}

}  // namespace engine
