#include "engine/display/DesktopInput.h"

#include <SDL2/SDL.h>

#include <optional>
#include <stdexcept>

#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/packages/touch_controls/TouchButton.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerHit.h"

namespace engine::display {
namespace {

std::optional<KeyCode> KeyCodeOf(SDL_Keycode k) {
  // Letters, digits and the plain ASCII keys share their codes.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return std::nullopt;
  }
}

// The touch controls' named buttons held by a key.
const char* ButtonOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return "Jump";
    case SDLK_r: return "Reload";
    case SDLK_e: return "Use";
    case SDLK_c: return "Crouch";
    case SDLK_LSHIFT: return "Fire2";
    case SDLK_q: return "Throw Grenade";
    default: return nullptr;
  }
}

// Movement keys, in the order of DesktopInput::held_: each pair gives one axis -1..1.
constexpr SDL_Keycode kMoveKeys[8] = {SDLK_w, SDLK_s, SDLK_d, SDLK_a, SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT};
constexpr const char* kMoveAxes[4] = {"Joystick Move Y", "Joystick Move X", "Vertical", "Horizontal"};
// The soldier looks with the touch controls' look stick: "Horizontal" across, and this one up
// and down, so the up and down arrows feed it beside "Vertical" (which only the touch controller
// reads).
constexpr const char* kLookUpAxis = "Joystick Look Y";

// The engine's mouse buttons: 0 left, 1 right, 2 middle, then the extra ones.
int MouseButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// The controls a press lands on: buttons and toggles that take a click, and the touch-controls buttons.
bool IsPressable(const Component& c) {
  if (const auto* b = dynamic_cast<const Button*>(&c)) return b->isActiveAndEnabled() && b->IsInteractable();
  if (const auto* g = dynamic_cast<const Toggle*>(&c)) return g->isActiveAndEnabled() && g->IsInteractable();
  if (const auto* t = dynamic_cast<const touch::TouchButton*>(&c)) return t->isActiveAndEnabled();
  return false;
}

// A touch the game's own code ended or began meanwhile is not ours to fail on.
template <class F>
void Touch(F&& f) {
  try {
    f();
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

void DesktopInput::Poll(World& world) {
  InputSystem& in = world.GetSystem<InputSystem>();
  motionX_ = motionY_ = wheel_ = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(world, event);
  // Per-frame axes: this frame's motion, back to 0 once it stops. Untouched otherwise, so a
  // script's own values stand.
  const bool looking = motionX_ != 0 || motionY_ != 0;
  if (looking || lookSet_) {
    in.SetAxis("Mouse X", motionX_ * kMouseAxisPerPixel);
    in.SetAxis("Mouse Y", -motionY_ * kMouseAxisPerPixel);  // up is positive
    lookSet_ = looking;
  }
  if (wheel_ != 0 || wheelSet_) {
    in.SetAxis("Mouse Scroll Wheel", wheel_ * kWheelPerNotch);
    wheelSet_ = wheel_ != 0;
  }
}

void DesktopInput::Handle(World& world, const SDL_Event& e) {
  InputSystem& in = world.GetSystem<InputSystem>();
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(world, e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(world, e.button.button, e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x),
                  static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (captured_) {
        motionX_ += static_cast<float>(e.motion.xrel);
        motionY_ += static_cast<float>(e.motion.yrel);
      } else {
        const Vector2 at = display_.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        in.SetMousePosition({at.x, at.y, 0});
        if (touching_) Touch([&] { in.MoveTouch(kMouseFinger, at); });
      }
      break;
    case SDL_MOUSEWHEEL: wheel_ += static_cast<float>(e.wheel.y); break;
    default: break;
  }
}

void DesktopInput::Key(World& world, int sdlKey, bool down, bool repeat) {
  if (repeat) return;
  if (sdlKey == SDLK_F1 || sdlKey == SDLK_p) {
    if (!down) return;
    if (sdlKey == SDLK_F1) display_.SetFpsShown(!display_.fpsShown());
    else paused_ = !paused_;
    return;
  }
  // Nothing in the game pauses on Escape (its menu key), so it pauses the run too, and still
  // reaches the game as its key code.
  if (sdlKey == SDLK_ESCAPE && down) paused_ = !paused_;
  InputSystem& in = world.GetSystem<InputSystem>();
  if (auto key = KeyCodeOf(sdlKey)) in.SetKey(*key, down);
  if (const char* button = ButtonOf(sdlKey)) in.SetButton(button, down);
  for (int i = 0; i < 8; ++i) {
    if (kMoveKeys[i] != sdlKey || held_[i] == down) continue;
    held_[i] = down;
    const int pair = i / 2;
    const float value = (held_[pair * 2] ? 1.0f : 0.0f) - (held_[pair * 2 + 1] ? 1.0f : 0.0f);
    in.SetAxis(kMoveAxes[pair], value);
    if (pair == 2) in.SetAxis(kLookUpAxis, value);
  }
}

void DesktopInput::MouseButton(World& world, int sdlButton, bool down, float x, float y) {
  InputSystem& in = world.GetSystem<InputSystem>();
  const int button = MouseButtonOf(sdlButton);
  if (button < 0) return;
  in.SetMouseButton(button, down);
  const Vector2 at = display_.ToScreen(x, y);
  if (!captured_) in.SetMousePosition({at.x, at.y, 0});
  switch (button) {
    case 0:
      if (down) {
        // A free cursor over the HUD presses it; otherwise (and always while looking) it fires.
        if (!captured_ && !touching_ && !fireHeld_ && PressUi(world, at)) return;
        if (!touching_ && !fireHeld_) {
          fireHeld_ = true;
          in.SetButton("Fire", true);
        }
      } else if (touching_) {
        ReleaseUi(world, at);
      } else if (fireHeld_) {
        fireHeld_ = false;
        in.SetButton("Fire", false);
      }
      break;
    case 1: in.SetButton("Zoom", down); break;
    case 2:
      if (down) SetCaptured(!captured_);
      break;
    default: break;
  }
}

bool DesktopInput::PressUi(World& world, const Vector2& at) {
  Component* hit = TopmostControlAt(at, IsPressable);
  if (!hit) return false;
  InputSystem& in = world.GetSystem<InputSystem>();
  touching_ = true;
  Touch([&] { in.BeginTouch(kMouseFinger, at); });
  pressedObject_ = hit->gameObject();
  SendPointerDown(*hit->gameObject());
  if (auto* b = dynamic_cast<Button*>(hit)) {
    pressedButton_ = b;
  } else if (auto* g = dynamic_cast<Toggle*>(hit)) {
    pressedToggle_ = g;
  } else if (auto* t = dynamic_cast<touch::TouchButton*>(hit)) {
    pressedTouchName_ = t->buttonName;
    if (!pressedTouchName_.empty()) in.SetButton(pressedTouchName_, true);
  }
  return true;
}

void DesktopInput::ReleaseUi(World& world, const Vector2& at) {
  InputSystem& in = world.GetSystem<InputSystem>();
  touching_ = false;
  Touch([&] { in.EndTouch(kMouseFinger); });
  if (!pressedTouchName_.empty()) in.SetButton(pressedTouchName_, false);
  pressedTouchName_.clear();
  if (GameObject* go = pressedObject_.get()) SendPointerUp(*go);
  pressedObject_ = nullptr;
  // A tap: released over the button it pressed.
  Button* pressed = pressedButton_.get();
  pressedButton_ = nullptr;
  if (pressed && TopmostControlAt(at, IsPressable) == pressed) pressed->Click();
  Toggle* toggle = pressedToggle_.get();
  pressedToggle_ = nullptr;
  if (toggle && TopmostControlAt(at, IsPressable) == toggle) toggle->Click();
}

void DesktopInput::SetCaptured(bool captured) {
  captured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine::display
