// The menu's debug keys and the small menu scripts.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/frontend/ActiveAndDisableCanvas.h"
#include "game/frontend/CanvasHandler.h"
#include "game/frontend/ChangingMeshBackLight_Color.h"
#include "game/frontend/TyreRotation1.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using game::CanvasHandler;

// Checks the menu's debug keys and a few small menu scripts by creating bare objects, stepping
// frames and reading the result. For the key handler, Create wires up the panels and Press feeds
// keys through the input system; its two flags are static, so they outlive a scene and have to be
// reset when a handler starts. The small scripts share a separate test without this fixture.
class CanvasHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("MainMenu");
    complete = GameObject::Create("GameComplete");
    complete->SetActive(false);
    quit = GameObject::Create("Quit");
    quit->SetActive(false);
    hud = GameObject::Create("HUD");
  }
  void Create() {
    GameObject* go = GameObject::Create("CanvasHandler");
    // Inactive until the fields are set, so that start-up code does not run with empty references.
    go->SetActive(false);
    auto* h = go->AddComponent<CanvasHandler>();
    h->GameComplete = complete;
    h->Quit = quit;
    h->CanvasesWhichYouWantToDisable = {hud};
    go->SetActive(true);
  }
  void Press(std::initializer_list<KeyCode> keys) {
    auto& input = w.world().GetSystem<engine::InputSystem>();
    for (KeyCode k : keys) input.SetKey(k, true);
    w.StepFrames(1);
    // The keys are released and a second frame runs, so a later Press of the same key counts as a
    // new press.
    for (KeyCode k : keys) input.SetKey(k, false);
    w.StepFrames(1);
  }
  testing_support::TestWorld w;
  GameObject *complete = nullptr, *quit = nullptr, *hud = nullptr;
};

TEST_F(CanvasHandlerTest, GAndCInOneFrameSetOnlyQuitAndTheCompletePanelWinsOnceBothAreSet) {
  CanvasHandler::GameComplete_bool = true;  // from an earlier scene
  Create();
  EXPECT_FALSE(CanvasHandler::GameComplete_bool);
  EXPECT_FALSE(CanvasHandler::GameQuit_bool);

  // G takes precedence when both keys go down in one frame: only the quit flag is set, and the HUD
  // stays because the quit panel does not disable the listed canvases.
  Press({KeyCode::G, KeyCode::C});
  EXPECT_TRUE(CanvasHandler::GameQuit_bool);
  EXPECT_FALSE(CanvasHandler::GameComplete_bool);
  EXPECT_TRUE(quit->activeSelf());
  EXPECT_FALSE(complete->activeSelf());
  EXPECT_TRUE(hud->activeSelf());

  // The quit flag is still set from the first press, so both are now true and the complete panel
  // is the one acted on, which also hides the HUD.
  Press({KeyCode::C});
  EXPECT_TRUE(CanvasHandler::GameComplete_bool);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
}

TEST(SmallMenuScriptsTest, BackLightColourTyreRotationAndTheClearedKeys) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  w.world().CreateScene("MainMenu");
  struct Case {
    bool red, yellow;
    engine::Color expected;
  };
  // Red wins when both flags are set, and with neither the material keeps the colour given below.
  // Yellow is about (1, 0.922, 0.016).
  const Case cases[] = {
      {true, false, {1, 0, 0, 1}},
      {false, true, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
      {true, true, {1, 0, 0, 1}},
      {false, false, {0.2f, 0.3f, 0.4f, 1}},  // left as it was
  };
  for (const Case& c : cases) {
    GameObject* light = GameObject::Create("BackLight");
    light->SetActive(false);
    light->AddComponent<engine::MeshRenderer>()->material()->SetMainColor({0.2f, 0.3f, 0.4f, 1});
    auto* tint = light->AddComponent<game::ChangingMeshBackLight_Color>();
    tint->Red = c.red;
    tint->Yellow = c.yellow;
    light->SetActive(true);
    w.StepFrames(1);
    const engine::Color got = light->GetComponent<engine::MeshRenderer>()->material()->color();
    EXPECT_NEAR(got.r, c.expected.r, 1e-6);
    EXPECT_NEAR(got.g, c.expected.g, 1e-6);
    EXPECT_NEAR(got.b, c.expected.b, 1e-6);
  }

  GameObject* tyre = GameObject::Create("Tyre");
  GameObject* rim = GameObject::Create("Rim");
  rim->AddComponent<game::TyreRotation1>()->Tyre = tyre;
  tyre->transform()->SetRotation(engine::Quaternion(glm::radians(engine::Vector3(30, 0, 0))));
  w.StepFrames(1);
  // The dot product of two unit quaternions is 1 when they are equal, so this checks that the rim
  // copied the tyre's 30-degree turn.
  EXPECT_NEAR(glm::dot(rim->transform()->rotation(), tyre->transform()->rotation()), 1, 1e-5);

  engine::PlayerPrefs::SetInt("Snow", 1);
  engine::PlayerPrefs::SetInt("Hill", 1);
  GameObject::Create("Canvas")->AddComponent<game::ActiveAndDisableCanvas>();
  w.StepFrames(1);
  // The default of 9 tells a stored 0 from a deleted key: had the key been removed, this would
  // read 9.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Snow", 9), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Hill", 9), 0);
}

}  // namespace
