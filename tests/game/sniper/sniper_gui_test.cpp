// What the rifle and the score board draw in the GUI pass.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "game/sniper/Gun.h"
#include "game/sniper/ScoreManager.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GuiItem;
using testing_support::Obj;

// Each Scope is a whole scene of its own: a 1600 x 900 screen, a camera and a rifle ready to draw
// its crosshair. Only the hip picture gets a size, because the zoomed view takes its size from the
// screen.
struct Scope {
  testing_support::TestWorld w;
  engine::Texture hip{"hip"}, zoom{"zoom"};
  game::Gun* gun = nullptr;
  engine::Camera* camera = nullptr;

  Scope() {
    w.world().CreateScene("gui");
    engine::Screen::width = 1600;
    engine::Screen::height = 900;
    hip.width = 100;
    hip.height = 80;
    camera = Obj("Camera").With<engine::Camera>().Build()->GetComponent<engine::Camera>();
    // The rifle is built inactive, so its spawn point, camera and pictures are in place before
    // SetActive(true) and the first frame. The "Spawn" child has to exist by then, since
    // GetChild(0) fetches it.
    gun = Obj("Rifle").Inactive().Children({Obj("Spawn")}).Build()->AddComponent<game::Gun>();
    gun->bulletSpawnTransform = gun->transform()->GetChild(0);
    gun->NormalCamera = camera;
    gun->CrosshairImg = &hip;
    gun->CrosshairZoom = &zoom;
    gun->gameObject()->SetActive(true);
    w.StepFrames(1);
  }
};

TEST(SniperGui, TheHipCrosshairOrTheScopeByZoomAndNothingWhenTheRifleCannotBeUsed) {
  {
    Scope s;
    s.gun->Zooming = false;
    const auto items = engine::GUI::RunPass();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].texture.get(), &s.hip);
    // (1600 - 100) / 2 = 750 across and (900 - 80) / 2 = 410 down.
    EXPECT_FLOAT_EQ(items[0].rect.x, 750);  // its own size, centred
    EXPECT_FLOAT_EQ(items[0].rect.y, 410);
    EXPECT_FLOAT_EQ(items[0].rect.width, 100);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.8f);
    EXPECT_FLOAT_EQ(engine::GUI::color.a, 1) << "the colour is set back after the crosshair";
  }
  {
    Scope s;
    s.gun->Zooming = true;
    s.gun->Offset = {0.5f, -1};
    const auto items = engine::GUI::RunPass();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].texture.get(), &s.zoom);
    // 1.8 x 900 = 1620, so x is (1600 - 1620) / 2 = -10 and y is (900 - 1620) / 2 = -360: the
    // picture runs past the screen on purpose.
    EXPECT_FLOAT_EQ(items[0].rect.width, 1620);  // 1.8 x the screen height, centred
    EXPECT_FLOAT_EQ(items[0].rect.x, -10);
    EXPECT_FLOAT_EQ(items[0].rect.y, -360);
    // The numbers print in their shortest form, -1 and not -1.0.
    EXPECT_EQ(items[1].text, "H 0.5 : V -1");
    EXPECT_FLOAT_EQ(items[1].rect.x, 800 - 20 + 30);
    EXPECT_FLOAT_EQ(items[1].rect.y, 450 - 16);
    EXPECT_EQ(items[1].style.fontSize, 24);
  }
  // Each entry breaks one condition of a rifle that would otherwise draw. The last also shows that
  // without a scope picture the offset text stays away too, as the whole pass must be empty.
  const struct {
    const char* what;
    void (*spoil)(Scope&);
  } silent[] = {
      {"not in use", [](Scope& s) { s.gun->Active = false; }},
      {"its camera off", [](Scope& s) { s.camera->SetEnabled(false); }},
      {"zoomed without a scope picture", [](Scope& s) { s.gun->Zooming = true; s.gun->CrosshairZoom = nullptr; }},
  };
  for (const auto& c : silent) {
    Scope s;
    c.spoil(s);
    EXPECT_TRUE(engine::GUI::RunPass().empty()) << c.what;
  }
}

TEST(SniperGui, TheScoreBoardShowsTheLastShotForThreeSeconds) {
  testing_support::TestWorld w;
  w.world().CreateScene("gui");
  engine::Screen::width = 1600;
  engine::Screen::height = 900;
  auto* board = Obj("Score").With<game::ScoreManager>().Build()->GetComponent<game::ScoreManager>();
  w.StepFrames(1);
  // The distance is cut, not rounded: 612.7 reads as 612 in both texts.
  board->AddScore(10, 612.7f, 1);
  auto items = engine::GUI::RunPass();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "SCORE 1240");
  EXPECT_EQ(items[1].text, "BEST 612 M.");
  EXPECT_EQ(items[2].text, "Head shot 612 M.\n+1240");
  EXPECT_EQ(items[2].style.alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(items[2].rect.x, 650);
  EXPECT_FLOAT_EQ(items[2].rect.y, 400);
  // Just past the three seconds, only the shot message goes; the score and best distance stay.
  w.StepSeconds(3.1f);
  items = engine::GUI::RunPass();
  EXPECT_EQ(items.size(), 2u);
}

}  // namespace
