#pragma once
// Keyboard and mouse of a run with a window, fed into the world's input store the way the
// runner's scripts feed it (engine/input/Input.h): keys as key codes, the named axes and buttons
// the game's touch controls provide, and the HUD's buttons pressed with the mouse as touches.
//
//   W A S D          "Joystick Move Y" / "Joystick Move X" (+1 forward and right)
//   arrow keys       "Vertical" / "Horizontal" (also the tank's virtual joystick,
//                    engine/packages/joystick); up and down also "Joystick Look Y" (the look
//                    stick's pitch: with "Horizontal" the soldier looks around by keys)
//   mouse motion     "Mouse X" / "Mouse Y" (0.1 a pixel, each frame's motion) while the mouse is
//                    captured; the middle button captures and releases it (relative mouse mode)
//   mouse wheel      "Mouse Scroll Wheel" (0.1 a notch, in the frame it turns)
//   left button      "Fire" and Mouse0; over a HUD button a touch that clicks it on release
//   right button     "Zoom" and Mouse1
//   Space "Jump", R "Reload", E "Use", C "Crouch", Left Shift "Fire2", Q "Throw Grenade"
//   F1               the frame rate in the window title (on and off)
//   P, Escape        pause: the world stops stepping, drawing and events go on (again: resume);
//                    Escape also reaches the game as its key code
// Every other key reaches the game only as its key code; F1 and P are the window's own.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

union SDL_Event;

namespace engine::display {

class Display;

class DesktopInput {
 public:
  explicit DesktopInput(Display& display) : display_(display) {}

  // Takes every pending window event and feeds `world`'s input for the next frame.
  void Poll(World& world);

  bool closed() const { return closed_; }   // the window was closed: the run ends
  bool paused() const { return paused_; }
  bool captured() const { return captured_; }  // mouse look

  // Mouse motion in pixels to "Mouse X" / "Mouse Y".
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kWheelPerNotch = 0.1f;
  static constexpr int kMouseFinger = 0;

 private:
  void Handle(World& world, const SDL_Event& event);
  void Key(World& world, int sdlKey, bool down, bool repeat);
  void MouseButton(World& world, int sdlButton, bool down, float x, float y);
  bool PressUi(World& world, const Vector2& at);  // false when no HUD control is there
  void ReleaseUi(World& world, const Vector2& at);
  void SetCaptured(bool captured);

  Display& display_;
  bool closed_ = false;
  bool paused_ = false;
  bool captured_ = false;
  float motionX_ = 0;  // this frame's captured motion, pixels
  float motionY_ = 0;
  float wheel_ = 0;
  bool lookSet_ = false;   // "Mouse X" / "Mouse Y" hold last frame's motion
  bool wheelSet_ = false;
  bool fireHeld_ = false;  // the left button is down and went to the game
  bool touching_ = false;  // the left button is down on the HUD
  Ref<Button> pressedButton_;
  Ref<Toggle> pressedToggle_;
  Ref<GameObject> pressedObject_;  // hears the press's end (pointer-up handlers)
  std::string pressedTouchName_;  // the touch button's named button held by the press
  bool held_[8] = {};  // movement keys: W S D A, Up Down Right Left
};

}  // namespace engine::display
