// The shipped scenes played with the window's mouse: each button of the way from the main menu
// into a soldier level is tapped where it is drawn, and the tap reaches it through whatever panels
// lie over it, until the level scene loads; the melee, walked up to with the keyboard, has a tap button that is red while it is held.
#include <SDL2/SDL.h>

#include <string>

#include "engine/display/DesktopInput.h"
#include "engine/display/Display.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHit.h"
#include "engine/ui/RectLayout.h"
#include "game/story/MeleeCombatTimelineControl.h"
#include "support/DisplayTest.h"
#include "support/TempPrefs.h"

namespace {

using engine::PlayerPrefs;

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 360;

class MenuTap : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    window.Close();
    engine::display::WindowSettings settings;
    settings.width = kWindowWidth;
    settings.height = kWindowHeight;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    ASSERT_TRUE(display.Open(settings, error)) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void Frame(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    input.Poll(w.world());
    w.StepFrames(1);
  }

  static SDL_Event Mouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  static SDL_Event Key(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
  }

  // Taps the middle of the button at `path` as the window draws it (the 1920x1080 screen fills
  // the window; window y grows downwards), then lets the menu move on for `seconds`.
  // The window point where the middle of `target` is drawn.
  static SDL_Point WindowPointOf(const engine::GameObject& target) {
    const engine::Vector2 centre = engine::ScreenRectOf(*target.transform()).center();
    const float scale = static_cast<float>(kWindowWidth) / static_cast<float>(engine::Screen::width);
    return {static_cast<int>(centre.x * scale),
            static_cast<int>((static_cast<float>(engine::Screen::height) - centre.y) * scale)};
  }

  void Tap(const std::string& path, float seconds) {
    SCOPED_TRACE(path);
    engine::GameObject* target = engine::GameObject::Find(path);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy());
    engine::Ref<engine::Button> button = target->GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    const auto [x, y] = WindowPointOf(*target);
    int clicks = 0;
    const int token = button->onClick.AddListener([&] { ++clicks; });
    Frame({Mouse(true, x, y)});
    Frame({Mouse(false, x, y)});
    if (button) button->onClick.RemoveListener(token);
    EXPECT_EQ(clicks, 1) << "the tap at window (" << x << ", " << y << ") did not reach it";
    w.StepSeconds(seconds);
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::display::Display display;
  engine::display::DesktopInput input{display};
};

TEST_F(MenuTap, TheMainMenuIsTappedIntoSoldierLevelOne) {
  PlayerPrefs::SetString("Language", "English");
  PlayerPrefs::SetInt("LanguageIsSet", 1);
  PlayerPrefs::SetInt("PanelNumber", 1);
  PlayerPrefs::SetInt("FirstTime", 1);
  w.world().LoadSceneNow("MainMenu");
  w.StepSeconds(1);

  Tap("Canvas/MainMenuPanel/Play", 2);
  Tap("Canvas/ModeSelection/Select", 2);
  Tap("Canvas/LevelSelections/Scroll View/Viewport/Content/Level 1", 0.5f);
  Tap("Canvas/LevelSelections/Select", 2);
  Tap("Canvas/WeaponSelection/PrimaryWeapon/Primary Showcase/Select", 1.5f);
  Tap("Canvas/WeaponSelection/SecondaryWeapon/Pistol Showcase/Select", 2.5f);
  Tap("Canvas/DogSelection/Select", 4);

  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "1");
  EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Dog"), 1);
  engine::GameObject* level = engine::GameObject::Find("Level_1");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->activeInHierarchy());
}

TEST_F(MenuTap, TheMeleeTapButtonIsRedWhileHeldAndTheTapWinsTheFight) {
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("LevelSelected", 8);
  w.world().LoadSceneNow("1");
  w.StepSeconds(6);
  Tap("Briefing Canvas/Briefing/Dialogue/Dialogue Box/Next", 4);
  Tap("Briefing Canvas/Briefing/Dialogue/Dialogue Box/Next", 0.5f);
  Frame({Key(true, SDLK_w)});  // walk up to the fight
  w.StepSeconds(0.6f);
  Frame({Key(false, SDLK_w)});
  w.StepSeconds(3);  // the approach shot, then the prompt at 1 s into the fight
  engine::GameObject* tap = engine::GameObject::Find("Level_8/Melee Fight/Tap Canvas/TapPrompt/TapButton");
  ASSERT_NE(tap, nullptr);
  ASSERT_TRUE(tap->activeInHierarchy());
  auto* image = tap->GetComponent<engine::Image>();
  const engine::Color idle = image->color;
  const auto [x, y] = WindowPointOf(*tap);

  Frame({Mouse(true, x, y)});
  EXPECT_EQ(image->color, engine::Color(1, 0, 0, 1));
  Frame({Mouse(false, x, y)});
  EXPECT_EQ(image->color, idle);

  auto* melee = engine::GameObject::Find("Level_8/Melee Fight")->GetComponent<game::MeleeCombatTimelineControl>();
  EXPECT_GE(melee->TapCounter, 1);
  w.StepSeconds(5);  // past the decision at 6 s
  EXPECT_TRUE(melee->EnemyKilled);
}

}  // namespace
