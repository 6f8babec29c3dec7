// The runner with a window: the same events as headless on the fixed frame time, screenshots of
// the drawn view, the window's end of an interactive run; and the desktop input feeding the
// input store as the scripts do.
#include "support/DisplayTest.h"

#include <SDL2/SDL.h>

#include "../app/RunnerHarness.h"
#include "engine/device/Application.h"
#include "engine/display/DesktopInput.h"
#include "engine/display/Display.h"
#include "engine/display/Png.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "support/TempPrefs.h"

namespace {

using runner_test::Json;
using runner_test::RunInProcess;
using runner_test::RunResult;
using runner_test::TempContent;
namespace fs = std::filesystem;

// The fixture's hidden window only tells whether there is a display; the runs open their own.
class WindowRun : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    window.Close();
  }

  static engine::display::Pixels Png(const fs::path& file) {
    engine::display::Pixels p;
    std::string error;
    EXPECT_TRUE(engine::display::ReadPng(file.string(), p, error)) << error;
    return p;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A bounded run keeps the fixed frame time, so the sandbox plays out exactly as headless; the
// screenshot is the letterboxed view (1920x1080 in a 400x180 window: 320x180).
TEST_F(WindowRun, SandboxGivesTheHeadlessEventsAndAScreenshotOfTheView) {
  TempContent headlessDir, windowDir;
  const std::string script = fs::path(KESTREL_CONTENT_DIR) / "scripts" / "sandbox.json";
  const std::vector<std::string> common = {"--content", KESTREL_CONTENT_DIR, "--scene", "Sandbox", "--script", script,
                                           "--seconds", "2.5", "--seed", "1", "--events", "-"};
  auto args = [&](const TempContent& dir, std::vector<std::string> extra) {
    std::vector<std::string> a = {"kestrel", "--data-dir", dir.data().string()};
    a.insert(a.end(), common.begin(), common.end());
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const fs::path shot = windowDir.root() / "last.png";
  RunResult headless = RunInProcess(args(headlessDir, {}));
  RunResult windowed =
      RunInProcess(args(windowDir, {"--window", "--window-size", "400x180", "--screenshot", shot.string()}));
  ASSERT_EQ(headless.code, 0) << headless.err;
  ASSERT_EQ(windowed.code, 0) << windowed.err;
  ASSERT_GT(headless.OfType("inspect").size(), 2u);
  EXPECT_EQ(Lines(windowed.out), Lines(headless.out));
  EXPECT_EQ(windowed.events.back()["frame"], 150);

  const engine::display::Pixels p = Png(shot);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 180);
}

// Each screenshot step takes the frame drawn at its time: after the screen setting turns square,
// the view is square. A file that cannot be written is an error line and the run goes on.
TEST_F(WindowRun, ScreenshotStepsTakeTheFrameOfTheirTime) {
  TempContent dir;
  dir.BuildList({"Plain"});
  dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [ { "id": 1, "name": "Box" } ] })"));
  const fs::path first = dir.root() / "first.png", wide = dir.root() / "wide.png", square = dir.root() / "square.png";
  const Json steps = Json::array({
      Json{{"at", 0}, {"screenshot", first.string()}},
      Json{{"at", 0.2}, {"screenshot", wide.string()}},
      Json{{"at", 0.3}, {"device", {{"screen", "1000x1000"}}}},
      Json{{"at", 0.3}, {"screenshot", "/nonexistent-dir/x.png"}},
      Json{{"at", 0.5}, {"screenshot", square.string()}},
      Json{{"at", 0.6}, {"inspect", "Box"}},
  });
  RunResult r = RunInProcess(
      dir.Args({"--window", "--window-size", "320x180", "--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.HasLog("error", "script steps[3]: "));
  EXPECT_TRUE(r.HasLog("error", "/nonexistent-dir/x.png"));
  EXPECT_EQ(r.OfType("inspect").size(), 1u);
  for (const fs::path& file : {first, wide}) {
    const engine::display::Pixels p = Png(file);
    EXPECT_EQ(p.width, 320) << file;
    EXPECT_EQ(p.height, 180) << file;
  }
  const engine::display::Pixels p = Png(square);
  EXPECT_EQ(p.width, 180);
  EXPECT_EQ(p.height, 180);
}

// Closes the window (as the window manager does) in its fifth frame.
class WindowCloser : public engine::Behaviour {
 public:
  void Update() override {
    if (++frames != 5) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  int frames = 0;
};

KESTREL_COMPONENT(WindowCloser, Behaviour) {}

// Without limits a window run goes on (on the wall clock) until the window is closed.
TEST_F(WindowRun, AnOpenEndedRunEndsWhenTheWindowCloses) {
  TempContent dir;
  dir.BuildList({"Plain"});
  dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [
    { "id": 1, "name": "Closer", "components": [ { "type": "WindowCloser" } ] } ] })"));
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what earlier windows left
  RunResult r = RunInProcess(dir.Args({"--window", "--window-size", "160x90"}));
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.back()["type"], "exit");
  EXPECT_EQ(r.events.back()["frame"], 5);  // headless would stop after one frame
  EXPECT_GT(r.events.back()["t"].get<double>(), 0);
}

// Asks the application to quit in its fifth frame, as the menu's quit button does.
class GameQuitter : public engine::Behaviour {
 public:
  void Update() override {
    if (++frames == 5) engine::Application::Quit();
  }
  int frames = 0;
};

KESTREL_COMPONENT(GameQuitter, Behaviour) {}

// The game's own quit ends an open-ended window run after that frame, as closing the window does.
TEST_F(WindowRun, AnOpenEndedRunEndsWhenTheGameQuits) {
  TempContent dir;
  dir.BuildList({"Plain"});
  dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [
    { "id": 1, "name": "Quitter", "components": [ { "type": "GameQuitter" } ] } ] })"));
  RunResult r = RunInProcess(dir.Args({"--window", "--window-size", "160x90"}));
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.events.empty());
  EXPECT_TRUE(r.HasLog("info", "Run ended: the game quit"));
  EXPECT_EQ(r.events.back()["type"], "exit");
  EXPECT_EQ(r.events.back()["frame"], 5);
}

// ---- desktop input ----

// A hidden 320x180 display whose events the desktop input reads, frame by frame.
class DesktopInputFixture : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    window.Close();
    engine::display::WindowSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    ASSERT_TRUE(display.Open(settings, error)) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what earlier windows left
  }
  engine::InputSystem& in() { return w.world().GetSystem<engine::InputSystem>(); }

  // Queues events as the window would deliver them, then the frame reads them.
  void Frame(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    input.Poll(w.world());
    w.StepFrames(1);
  }
  static SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }

  engine::display::Display display;
  engine::display::DesktopInput input{display};
};

class DesktopInputTest : public DesktopInputFixture {
 protected:
  void SetUp() override {
    DesktopInputFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    // The default screen, 1920x1080, fills the 320x180 window: a window pixel is 6 screen pixels.
    w.WriteScene("Hud", R"({ "name": "Hud", "objects": [
      { "id": 1, "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "id": 2, "name": "Back", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [600, 600] } }, { "type": "Button" } ] },
        { "id": 3, "name": "Front", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [150, 0], "sizeDelta": [300, 300] } },
          { "type": "Button" } ] },
        { "id": 4, "name": "Locked", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [-600, 0], "sizeDelta": [300, 300] } },
          { "type": "Button", "fields": { "interactable": false } } ] } ] } ] })");
    w.world().LoadSceneNow("Hud");
    for (const char* name : {"Back", "Front", "Locked"})
      engine::GameObject::Find(std::string("Canvas/") + name)->GetComponent<engine::Button>()->onClick.AddListener(
          [this, name] { clicks += name; });
  }

  static SDL_Event Mouse(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  }

  std::string clicks;
};

TEST_F(DesktopInputTest, KeysReachTheKeyCodesAxesAndNamedButtons) {
  Frame({KeyEvent(SDLK_w, true), KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_LEFT, true)});
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W));
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
  EXPECT_TRUE(engine::Input::GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Joystick Move Y"), 1);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), -1);
  // Both of a pair held cancel out; releasing one leaves the other.
  Frame({KeyEvent(SDLK_s, true)});
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Joystick Move Y"), 0);
  Frame({KeyEvent(SDLK_w, false), KeyEvent(SDLK_SPACE, false)});
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Joystick Move Y"), -1);
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::W));
  EXPECT_FALSE(engine::Input::GetButton("Jump"));

  // P pauses and F1 shows the frame rate; neither reaches the game.
  Frame({KeyEvent(SDLK_p, true), KeyEvent(SDLK_p, false), KeyEvent(SDLK_F1, true)});
  EXPECT_TRUE(input.paused());
  EXPECT_TRUE(display.fpsShown());
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::P));
  Frame({KeyEvent(SDLK_p, true)});
  EXPECT_FALSE(input.paused());
}

// Motion looks only while the mouse is captured (the middle button), and for the frame it moves.
TEST_F(DesktopInputTest, CapturedMotionGivesTheMouseAxesForItsFrame) {
  Frame({Motion(100, 50, 30, 0)});
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0);
  EXPECT_NEAR(engine::Input::mousePosition().x, 600, 1e-3);  // 100 window pixels of 320 on 1920
  EXPECT_NEAR(engine::Input::mousePosition().y, 780, 1e-3);  // from the bottom

  Frame({Mouse(SDL_BUTTON_MIDDLE, true, 100, 50), Mouse(SDL_BUTTON_MIDDLE, false, 100, 50)});
  ASSERT_TRUE(input.captured());
  Frame({Motion(0, 0, 12, -4), Motion(0, 0, 8, 0)});
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), 0.4f);  // up is positive
  Frame({});
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0);
  // A script's own value is left alone while the mouse rests.
  in().SetAxis("Mouse X", 0.5f);
  Frame({});
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.5f);

  // Looking, the left button always fires.
  Frame({Mouse(SDL_BUTTON_LEFT, true, 160, 90)});
  EXPECT_TRUE(engine::Input::GetButton("Fire"));
  EXPECT_TRUE(clicks.empty());
}

// What each key gives the game: a table of the mapping the README documents.
TEST_F(DesktopInputTest, EachKeyFeedsItsNamedButtonOrAxis) {
  struct Case {
    SDL_Keycode key;
    const char* button;  // held while the key is down; null for none
    const char* axis;    // set to `value` while down, 0 after; null for none
    float value;
    const char* axis2;   // a second axis the same key feeds
    engine::KeyCode code;
  } cases[] = {
      {SDLK_SPACE, "Jump", nullptr, 0, nullptr, engine::KeyCode::Space},
      {SDLK_r, "Reload", nullptr, 0, nullptr, engine::KeyCode::R},
      {SDLK_e, "Use", nullptr, 0, nullptr, engine::KeyCode::E},
      {SDLK_c, "Crouch", nullptr, 0, nullptr, engine::KeyCode::C},
      {SDLK_LSHIFT, "Fire2", nullptr, 0, nullptr, engine::KeyCode::LeftShift},
      {SDLK_q, "Throw Grenade", nullptr, 0, nullptr, engine::KeyCode::Q},
      {SDLK_w, nullptr, "Joystick Move Y", 1, nullptr, engine::KeyCode::W},
      {SDLK_s, nullptr, "Joystick Move Y", -1, nullptr, engine::KeyCode::S},
      {SDLK_d, nullptr, "Joystick Move X", 1, nullptr, engine::KeyCode::D},
      {SDLK_a, nullptr, "Joystick Move X", -1, nullptr, engine::KeyCode::A},
      {SDLK_UP, nullptr, "Vertical", 1, "Joystick Look Y", engine::KeyCode::UpArrow},
      {SDLK_DOWN, nullptr, "Vertical", -1, "Joystick Look Y", engine::KeyCode::DownArrow},
      {SDLK_RIGHT, nullptr, "Horizontal", 1, nullptr, engine::KeyCode::RightArrow},
      {SDLK_LEFT, nullptr, "Horizontal", -1, nullptr, engine::KeyCode::LeftArrow},
      {SDLK_1, nullptr, nullptr, 0, nullptr, engine::KeyCode::Alpha1},
  };
  for (const Case& c : cases) {
    const std::string label = SDL_GetKeyName(c.key);
    Frame({KeyEvent(c.key, true)});
    EXPECT_TRUE(engine::Input::GetKeyDown(c.code)) << label;
    if (c.button) {
      EXPECT_TRUE(engine::Input::GetButton(c.button)) << label;
    }
    if (c.axis) {
      EXPECT_FLOAT_EQ(engine::Input::GetAxis(c.axis), c.value) << label;
    }
    if (c.axis2) {
      EXPECT_FLOAT_EQ(engine::Input::GetAxis(c.axis2), c.value) << label;
    }
    EXPECT_FALSE(input.paused()) << label;
    Frame({KeyEvent(c.key, false)});
    EXPECT_FALSE(engine::Input::GetKey(c.code)) << label;
    if (c.button) {
      EXPECT_FALSE(engine::Input::GetButton(c.button)) << label;
    }
    if (c.axis) {
      EXPECT_FLOAT_EQ(engine::Input::GetAxis(c.axis), 0) << label;
    }
    if (c.axis2) {
      EXPECT_FLOAT_EQ(engine::Input::GetAxis(c.axis2), 0) << label;
    }
  }
}

// Escape pauses like P, and the game still gets it as its key code (its own menu key).
TEST_F(DesktopInputTest, EscapePausesAndReachesTheGame) {
  Frame({KeyEvent(SDLK_ESCAPE, true)});
  EXPECT_TRUE(input.paused());
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  Frame({KeyEvent(SDLK_ESCAPE, false)});
  EXPECT_TRUE(input.paused()) << "the release leaves the pause on";
  Frame({KeyEvent(SDLK_ESCAPE, true), KeyEvent(SDLK_ESCAPE, false)});
  EXPECT_FALSE(input.paused());
  Frame({KeyEvent(SDLK_p, true), KeyEvent(SDLK_p, false), KeyEvent(SDLK_ESCAPE, true)});
  EXPECT_FALSE(input.paused()) << "P and Escape toggle the same pause";
}

// On the shipped player in a shipped scene, the arrow keys alone turn and pitch the view.
class ShippedSoldierKeys : public DesktopInputFixture {
 protected:
  testing_support::MemoryPrefs prefs;
};

TEST_F(ShippedSoldierKeys, ArrowKeysLookAroundWithTheShippedSoldier) {
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(30);
  engine::GameObject* camera = engine::GameObject::Find("Look Pivot/Main Camera");
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 start = camera->transform()->forward();
  // A full push of the look stick turns fast: some 60 degrees in a quarter second.
  Frame({KeyEvent(SDLK_LEFT, true)});
  for (int i = 0; i < 15; ++i) Frame({});
  const engine::Vector3 turned = camera->transform()->forward();
  EXPECT_LT(turned.x, start.x - 0.5f) << "left arrow turns the view left";
  Frame({KeyEvent(SDLK_LEFT, false), KeyEvent(SDLK_UP, true)});
  for (int i = 0; i < 10; ++i) Frame({});
  const engine::Vector3 raised = camera->transform()->forward();
  EXPECT_GT(raised.y, turned.y + 0.2f) << "up arrow pitches the view up";
  Frame({KeyEvent(SDLK_UP, false), KeyEvent(SDLK_DOWN, true)});
  for (int i = 0; i < 20; ++i) Frame({});
  EXPECT_LT(camera->transform()->forward().y, raised.y - 0.2f) << "down arrow pitches it down";
}

// A press on a HUD button is a touch that clicks the topmost button under it on release; it
// never fires. Elsewhere, or on a button that cannot be used, the press fires.
TEST_F(DesktopInputTest, PressesOnTheHudAreTouchesThatClickInsteadOfFiring) {
  struct Case {
    const char* label;
    int x, y;  // window pixels; (160, 90) is the screen's centre
    const char* clicked;
  } cases[] = {
      {"FrontOverBack", 180, 90, "Front"},  // screen (1080, 540): both hold it, Front comes later
      {"BackAlone", 120, 90, "Back"},       // screen (720, 540)
      {"NotInteractable", 60, 90, ""},      // screen (360, 540): Locked only
      {"Nothing", 10, 10, ""},
  };
  for (const Case& c : cases) {
    clicks.clear();
    Frame({Mouse(SDL_BUTTON_LEFT, true, c.x, c.y)});
    const bool onHud = *c.clicked != 0;
    EXPECT_EQ(engine::Input::GetButton("Fire"), !onHud) << c.label;
    EXPECT_TRUE(engine::Input::GetMouseButton(0)) << c.label;
    EXPECT_EQ(engine::Input::touchCount(), onHud ? 1 : 0) << c.label;
    Frame({Mouse(SDL_BUTTON_LEFT, false, c.x, c.y)});
    EXPECT_EQ(clicks, c.clicked) << c.label;
    EXPECT_FALSE(engine::Input::GetButton("Fire")) << c.label;
    Frame({});
    EXPECT_EQ(engine::Input::touchCount(), 0) << c.label;
  }
  // Released elsewhere, a press clicks nothing.
  clicks.clear();
  Frame({Mouse(SDL_BUTTON_LEFT, true, 180, 90), Motion(10, 10, -170, -80), Mouse(SDL_BUTTON_LEFT, false, 10, 10)});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(engine::Input::GetButtonDown("Fire"));
}

// The menu's toggles take taps as buttons do; one under a disabled raycaster takes none.
TEST_F(DesktopInputTest, ATapFlipsTheToggleUnderItUnlessItsRaycasterIsOff) {
  w.WriteScene("Settings", R"({ "name": "Settings", "objects": [
    { "id": 1, "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" } ], "children": [
      { "id": 2, "name": "Music", "components": [
        { "type": "RectTransform", "fields": { "anchoredPosition": [-300, 0], "sizeDelta": [300, 300] } },
        { "type": "Toggle", "fields": { "isOn": true } } ] } ] },
    { "id": 3, "name": "Covered", "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster", "enabled": false } ],
      "children": [ { "id": 4, "name": "Sound", "components": [
        { "type": "RectTransform", "fields": { "anchoredPosition": [300, 0], "sizeDelta": [300, 300] } },
        { "type": "Toggle" } ] } ] } ] })");
  w.world().LoadSceneNow("Settings");
  auto* music = engine::GameObject::Find("Canvas/Music")->GetComponent<engine::Toggle>();
  auto* sound = engine::GameObject::Find("Covered/Sound")->GetComponent<engine::Toggle>();
  int changes = 0;
  music->onValueChanged.AddListener([&](bool) { ++changes; });
  // Screen (660, 540) is window (110, 90); screen (1260, 540) is window (210, 90).
  Frame({Mouse(SDL_BUTTON_LEFT, true, 110, 90)});
  EXPECT_TRUE(music->isOn()) << "flips on release";
  Frame({Mouse(SDL_BUTTON_LEFT, false, 110, 90)});
  EXPECT_FALSE(music->isOn());
  EXPECT_EQ(changes, 1);
  Frame({Mouse(SDL_BUTTON_LEFT, true, 210, 90)});
  Frame({Mouse(SDL_BUTTON_LEFT, false, 210, 90)});
  EXPECT_FALSE(sound->isOn());
}

}  // namespace
