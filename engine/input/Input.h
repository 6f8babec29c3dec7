#pragma once
// Keys, named buttons, axes, touches and the mouse, with the original engine's familiar static
// reads. Headless, every control is fed by injection (tests, the runner's scripts); the
// touch-controls package reads the same store, so one injection reaches both.
//
// Frame rule for keys, mouse buttons and named buttons: an injected press or release is queued,
// and each frame's input phase (frame step 4) applies at most one change per control. So a
// press and a release injected within one frame read as "pressed" in the next frame and
// "released" in the frame after, never as nothing. Injecting the state a control already has
// (or will have once its queue is applied) is ignored. Reads made before the input phase of a
// frame see the previous frame's state.
//
// Axes take the injected value at once and keep it until it is injected again; GetAxis and
// GetAxisRaw both answer it (the value stands for the already smoothed control).
//
// Touches follow the same one-change-per-frame rule per finger: Began in the frame after
// BeginTouch, Moved in a frame that applies one or more moves (delta = total move), Stationary
// in a frame without changes, Ended (or Canceled) in the frame after EndTouch, gone the frame after.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/World.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

// Lookups by std::string_view without building a std::string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The input store of one world, and its injection interface.
class InputSystem : public System {
 public:
  // ---- injection ----
  void SetKey(KeyCode key, bool down);
  void SetMouseButton(int button, bool down);  // 0..6; throws std::invalid_argument otherwise
  void SetButton(std::string_view name, bool down);
  void SetAxis(std::string_view name, float value);
  void SetMousePosition(const Vector3& position) { mousePosition_ = position; }
  // Throw std::invalid_argument when the finger is already down (Begin) or not down (Move, End).
  void BeginTouch(int fingerId, const Vector2& position);
  void MoveTouch(int fingerId, const Vector2& position);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);
  // Queues a release of every held key and button, ends every touch, zeroes every axis.
  void ReleaseAll();

  // ---- reads ----
  bool Key(KeyCode key) const { return KeyState(key).held; }
  bool KeyDown(KeyCode key) const { return KeyState(key).down; }
  bool KeyUp(KeyCode key) const { return KeyState(key).up; }
  bool Button(std::string_view name) const { return ButtonState(name).held; }
  bool ButtonDown(std::string_view name) const { return ButtonState(name).down; }
  bool ButtonUp(std::string_view name) const { return ButtonState(name).up; }
  float Axis(std::string_view name) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const;  // throws std::out_of_range on a bad index
  const Vector3& mousePosition() const { return mousePosition_; }
  bool anyKey() const;
  bool anyKeyDown() const;

  SystemPhase phase() const override { return SystemPhase::Input; }
  void InputPhase() override;

 private:
  struct Control {
    bool held = false;
    bool down = false;
    bool up = false;
    std::vector<bool> pending;  // queued target states, oldest first
    bool Target() const { return pending.empty() ? held : pending.back(); }
    void Queue(bool target);
    void Advance();
  };
  enum class TouchEvent { Begin, Move, End, Cancel };
  struct Finger {
    int id = 0;
    bool present = false;  // in the touch list this frame
    bool logicalDown = false;
    Touch touch;
    std::vector<std::pair<TouchEvent, Vector2>> pending;
  };

  static constexpr int kKeySlots = static_cast<int>(KeyCode::Mouse6) + 1;
  const Control& KeyState(KeyCode key) const;
  const Control& ButtonState(std::string_view name) const;
  Finger* FindFinger(int id);
  void RebuildTouches();

  std::array<Control, kKeySlots> keys_{};
  std::unordered_map<std::string, Control, NameHash, std::equal_to<>> buttons_;
  std::unordered_map<std::string, float, NameHash, std::equal_to<>> axes_;
  std::vector<Finger> fingers_;  // in order of first touch
  std::vector<Touch> touches_;   // this frame's touches, in finger order
  Vector3 mousePosition_{0, 0, 0};
};

// The familiar static reads; with no world running they read as nothing pressed.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name ("escape", "LeftShift"); an unknown name throws std::invalid_argument.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool GetMouseButton(int button);  // 0..6; throws std::invalid_argument otherwise
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);     // 0 for a name never injected
  static float GetAxisRaw(std::string_view name);
  static int touchCount();
  static Touch GetTouch(int index);  // throws std::out_of_range on a bad index
  static Vector3 mousePosition();
  static bool anyKey();
  static bool anyKeyDown();

  // The current world's store (created on first use); null when no world runs.
  static InputSystem* Store();
};

}  // namespace engine
