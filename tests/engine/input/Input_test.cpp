// Keys, named buttons and mouse buttons from injection, across frames; axes; touches.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "support/TestWorld.h"

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::touch::TouchControls;

namespace {

// Tests inject through store() and read through the static Input and TouchControls functions.
// Injected presses and touches become readable only after Frame() has run, while axes can be read
// at once. Each test gets its own world, so no input carries over.
class InputTest : public ::testing::Test {
 protected:
  InputSystem& store() { return w.world().GetSystem<InputSystem>(); }
  void Frame() { w.StepFrames(1); }
  testing_support::TestWorld w;
};

// One control kind: how to inject it and how to read it (held, pressed, released).
struct ControlKind {
  const char* name;
  std::function<void(InputSystem&, bool)> set;
  std::function<bool()> held, down, up;
};

// The list is built once and shared. Its lambdas capture nothing and take the store as an
// argument, so they hold no reference to the world of one test. Some kinds inject and read through
// different doors on purpose: a key set by code is read by name in either case, and buttons set on
// the store are read through TouchControls.
const std::vector<ControlKind>& Kinds() {
  static const std::vector<ControlKind> kinds = {
      {"key", [](InputSystem& s, bool d) { s.SetKey(KeyCode::Escape, d); },
       [] { return Input::GetKey(KeyCode::Escape); }, [] { return Input::GetKeyDown(KeyCode::Escape); },
       [] { return Input::GetKeyUp(KeyCode::Escape); }},
      {"key by name", [](InputSystem& s, bool d) { s.SetKey(KeyCode::G, d); },
       [] { return Input::GetKey("g"); }, [] { return Input::GetKeyDown("G"); },
       [] { return Input::GetKeyUp("g"); }},
      {"mouse button", [](InputSystem& s, bool d) { s.SetMouseButton(1, d); },
       [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
       [] { return TouchControls::GetMouseButtonUp(1); }},
      {"named button", [](InputSystem& s, bool d) { s.SetButton("Fire", d); },
       [] { return Input::GetButton("Fire"); }, [] { return Input::GetButtonDown("Fire"); },
       [] { return Input::GetButtonUp("Fire"); }},
      {"touch-controls button", [](InputSystem& s, bool d) { s.SetButton("Throw Grenade", d); },
       [] { return TouchControls::GetButton("Throw Grenade"); },
       [] { return TouchControls::GetButtonDown("Throw Grenade"); },
       [] { return TouchControls::GetButtonUp("Throw Grenade"); }},
  };
  return kinds;
}

// Per frame: what is injected before the frame, then held/pressed/released as read after it.
struct FrameCase {
  // Events in the order they are injected, true for a press and false for a release; empty means
  // nothing happens before that frame.
  std::vector<bool> inject;
  bool held, down, up;
};

struct Sequence {
  const char* what;
  std::vector<FrameCase> frames;
};

// Runs each sequence against each control kind, so they must all obey the same rule: a frame shows
// at most one change per control, and further changes wait for later frames. Four events injected
// together (press, release, press, release) therefore read as down, up, down, up over four frames,
// and the fifth is idle. Events that change nothing, such as a second press while held, take up no
// frame.
TEST_F(InputTest, PressesAndReleasesFollowTheFrameRule) {
  const std::vector<Sequence> sequences = {
      {"press, hold, release",
       {{{true}, true, true, false}, {{}, true, false, false}, {{false}, false, false, true}, {{}, false, false, false}}},
      {"press and release in one frame read as two frames",
       {{{true, false}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
      {"a second press while held is ignored",
       {{{true}, true, true, false}, {{true}, true, false, false}, {{false, false}, false, false, true}}},
      {"a release without a press is nothing", {{{false}, false, false, false}}},
      {"two taps in one frame take four frames",
       {{{true, false, true, false}, true, true, false},
        {{}, false, false, true},
        {{}, true, true, false},
        {{}, false, false, true},
        {{}, false, false, false}}},
  };
  for (const ControlKind& kind : Kinds()) {
    for (const Sequence& seq : sequences) {
      // The sequences share one store, and one of them ends on a frame where up still reads true.
      // Releasing everything and running empty frames clears that before the next sequence.
      store().ReleaseAll();
      Frame();
      Frame();
      for (size_t i = 0; i < seq.frames.size(); ++i) {
        const FrameCase& f = seq.frames[i];
        for (bool d : f.inject) kind.set(store(), d);
        // Nothing changes before the frame's input phase.
        if (!f.inject.empty() && i == 0) {
          // Checked before the first frame only. Later, down may rightly still be true from the
          // frame before, as when the second press follows directly on the first.
          EXPECT_FALSE(kind.down()) << kind.name << ": " << seq.what;
        }
        Frame();
        SCOPED_TRACE(std::string(kind.name) + ": " + seq.what + ", frame " + std::to_string(i));
        EXPECT_EQ(kind.held(), f.held);
        EXPECT_EQ(kind.down(), f.down);
        EXPECT_EQ(kind.up(), f.up);
      }
    }
  }
}

TEST_F(InputTest, AnyKeyFollowsHeldKeysOnly) {
  // A held named button does not count as a key, so anyKey stays false until Space goes down.
  store().SetButton("Fire", true);
  Frame();
  EXPECT_FALSE(Input::anyKey());
  store().SetKey(KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  // Space is still held, but anyKeyDown is true only in the frame of the press.
  Frame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, AxesTakeTheInjectedValueAndKeepIt) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  store().SetAxis("Joystick Move X", 0.6f);
  store().SetAxis("Mouse Scroll Wheel", -1.0f);
  // Read without a frame in between: an axis value takes effect at once, unlike presses, which
  // wait for the input phase.
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.6f);
  // The value does not drift back to zero over frames; it stays until it is set again.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move X"), 0.6f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.6f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisRaw("Mouse Scroll Wheel"), -1.0f);
  store().SetAxis("Joystick Move X", 0);
  EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.0f);
  // Axis and button stores are separate: a button of the same name is not an axis.
  store().SetButton("Horizontal", true);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, KeyNamesAndBadNames) {
  // An empty key marks a name that must not resolve.
  struct Named {
    const char* name;
    std::optional<KeyCode> key;
  };
  const std::vector<Named> names = {
      {"Escape", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"LeftShift", KeyCode::LeftShift},
      {"Alpha1", KeyCode::Alpha1}, {"g", KeyCode::G},           {"Mouse0", KeyCode::Mouse0},
      {"UpArrow", KeyCode::UpArrow}, {"Insert", KeyCode::Insert}, {"End", KeyCode::End},
      {"F12", KeyCode::F12},       {"nope", std::nullopt},      {"", std::nullopt},
  };
  for (const Named& n : names) {
    EXPECT_EQ(engine::KeyCodeFromName(n.name), n.key) << n.name;
    // Compares codes and not spellings, since "escape" and "Escape" share one code and the name
    // that comes back can match only one of them.
    if (n.key) {
      EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(*n.key)), n.key) << n.name;
    }
  }
  // Looking up a bad name yields an empty optional, but reading or injecting with a bad name,
  // button number or KeyCode::None throws, so a typo does not pass as a control that is never
  // pressed.
  EXPECT_THROW(Input::GetKey("nope"), std::invalid_argument);
  EXPECT_THROW(Input::GetMouseButton(7), std::invalid_argument);
  EXPECT_THROW(store().SetMouseButton(-1, true), std::invalid_argument);
  EXPECT_THROW(store().SetKey(KeyCode::None, true), std::invalid_argument);
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  // Follows two fingers through their phases. The touch is not listed until the frame's input
  // phase has run.
  store().BeginTouch(3, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(100, 200));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Two moves in one frame are one Moved with the total delta.
  store().MoveTouch(3, {110, 200});
  // The delta is taken from the position in the last frame: (130, 190) less (100, 200) is (30,
  // -10). The stop at (110, 200) is not seen.
  store().MoveTouch(3, {130, 190});
  store().BeginTouch(4, {5, 5});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(30, -10));
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(130, 190));
  // Touches are listed in the order they began, so finger 4 is at index 1; the index is not the
  // finger id.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // With no new move, the delta falls back to zero instead of repeating the last one.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(0, 0));

  // A finished touch stays listed for one more frame, with its last position, so that its final
  // phase can be read. After that its index is out of range.
  store().EndTouch(3);
  store().CancelTouch(4);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(130, 190));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TapWithinOneFrameStillBeginsThenEnds) {
  // Begin, end and begin again are all injected before one frame, yet they are played out over
  // three. The count stays at 1 throughout, because the second touch of the same finger waits
  // until the first has ended.
  store().BeginTouch(0, {1, 1});
  store().EndTouch(0);
  store().BeginTouch(0, {9, 9});  // the same finger again, after it was lifted
  const std::vector<std::pair<int, TouchPhase>> expected = {
      {1, TouchPhase::Began}, {1, TouchPhase::Ended}, {1, TouchPhase::Began}};
  for (const auto& [count, phase] : expected) {
    Frame();
    ASSERT_EQ(Input::touchCount(), count);
    EXPECT_EQ(Input::GetTouch(0).phase, phase);
  }
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(9, 9));
}

TEST_F(InputTest, TouchInjectionMistakesAreClearErrors) {
  EXPECT_THROW(store().MoveTouch(1, {0, 0}), std::invalid_argument);
  EXPECT_THROW(store().EndTouch(1), std::invalid_argument);
  store().BeginTouch(1, {0, 0});
  // No frame has run since the first BeginTouch, so the finger must be tracked from the moment of
  // injection, not from the moment it becomes readable.
  EXPECT_THROW(store().BeginTouch(1, {0, 0}), std::invalid_argument);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// The cursor starts unlocked and visible. Lock and visibility are separate settings, and both read
// back without a frame in between.
TEST_F(InputTest, CursorLockAndVisibility) {
  EXPECT_FALSE(TouchControls::IsCursorLocked());
  EXPECT_TRUE(TouchControls::IsCursorVisible());
  TouchControls::SetCursorLocked(true);
  TouchControls::SetCursorVisible(false);
  EXPECT_TRUE(TouchControls::IsCursorLocked());
  EXPECT_FALSE(TouchControls::IsCursorVisible());
}

}  // namespace
