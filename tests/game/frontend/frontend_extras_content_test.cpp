// The menu components of this folder load from scene files with their fields and bound methods.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/frontend/ScrollingSystem.h"
#include "game/frontend/ShinerMover.h"
#include "support/TestWorld.h"

namespace {

// Covers the link between scene data and code: type names, field names and method names are plain
// strings there, so a renamed member breaks the menu without a compile error.
TEST(FrontendExtrasContentTest, SceneFilesSetTheirFieldsAndReachTheirMethods) {
  testing_support::TestWorld w;
  // Written before the scene is loaded, because ScrollingSystem makes its slides from this prefab
  // as soon as it is created.
  w.WritePrefab("menu/Slide", R"({ "name": "Slide", "components": [ { "type": "SpriteRenderer", "fields": { "color": [1, 0, 0, 1] } } ] })");
  // Object fields such as "Env" and "Tyre" point back at id 1, the backdrop itself, so references
  // are exercised without extra objects.
  w.WriteScene("Menu", R"({ "objects": [
    { "id": 9, "name": "Main Camera", "tag": "MainCamera",
      "components": [ { "type": "Camera", "fields": { "orthographic": true, "orthographicSize": 5 } } ] },
    { "id": 1, "name": "Backdrop", "components": [
      { "type": "PlayerAndFriendly_AnimationHandlingAtMainMenu", "fields": { "Env": { "ref": 1 }, "Count": 2 } },
      { "type": "CanvasHandler", "fields": { "CanvasesWhichYouWantToDisable": [ { "ref": 1 } ] } },
      { "type": "ChangingMeshBackLight_Color", "fields": { "Red": true } },
      { "type": "TyreRotation1", "fields": { "Tyre": { "ref": 1 } } },
      { "type": "ActiveAndDisableCanvas" }, { "type": "OffSound" },
      { "type": "CenterScroll" }, { "type": "checkingUiExtension" },
      { "type": "ShinerMover", "fields": { "totalZ": 3 } },
      { "type": "ScrollingSystem", "fields": { "Damping": 2, "SnapTime": 0.5, "offset": -1,
          "SlideBlueprints": [ { "prefab": "menu/Slide" }, { "prefab": "menu/Slide" } ] } },
      { "type": "StagesSelectionWithAnimation", "fields": { "StagesObjectiveText": ["a", "b"] } },
      { "type": "TypeWriterEffect", "fields": { "delay": 0.02, "waitForSeconds": 0, "VideoCutscene": false } } ] } ] })");
  w.world().LoadSceneNow("Menu");
  // The first error is printed on failure, and the inner check keeps front() from being called on
  // an empty list.
  EXPECT_TRUE(w.Errors().empty()) << (w.Errors().empty() ? "" : w.Errors().front());
  engine::GameObject* o = engine::GameObject::Find("Backdrop");
  ASSERT_NE(o, nullptr);
  EXPECT_FLOAT_EQ(o->GetComponent<game::ShinerMover>()->totalZ, 3);
  const auto* slides = o->GetComponent<game::ScrollingSystem>();
  EXPECT_FLOAT_EQ(slides->Damping, 2);
  // An assertion that stops the test, since the lines below read the slide at index 1.
  ASSERT_EQ(slides->Slides.size(), 2u);  // made on creation, under the carousel
  EXPECT_EQ(slides->Slides.at(1)->transform()->parent(), o->transform());
  EXPECT_FLOAT_EQ(slides->Slides.at(1)->transform()->position().x, 0);  // scale 1 x 1 + offset -1
  // A pair of names as scene data would give them, a component type and a method to call on it.
  struct Bound {
    const char* type;
    const char* method;
  };
  // The spellings, "NumberOfChaper" included, have to agree with the registered names letter for
  // letter.
  for (const Bound& b : {Bound{"PlayerAndFriendly_AnimationHandlingAtMainMenu", "DeactiveLiveMainMenu"},
                         Bound{"PlayerAndFriendly_AnimationHandlingAtMainMenu", "ActiveLiveMainMenu"},
                         Bound{"PlayerAndFriendly_AnimationHandlingAtMainMenu", "DeactiveFunc"},
                         Bound{"PlayerAndFriendly_AnimationHandlingAtMainMenu", "ChangeDogAnimation"},
                         Bound{"StagesSelectionWithAnimation", "NextButtonFunc"},
                         Bound{"StagesSelectionWithAnimation", "PreviousButtonFunc"},
                         Bound{"StagesSelectionWithAnimation", "ActiveButton"},
                         Bound{"StagesSelectionWithAnimation", "NumberOfChaper"}, Bound{"TypeWriterEffect", "Wait"}}) {
    const engine::TypeInfo* type = engine::Registry::Find(b.type);
    // Ends the test when the type is unknown, because the next line reads through this pointer.
    ASSERT_NE(type, nullptr) << b.type;
    EXPECT_NE(type->FindMethod(b.method), nullptr) << b.type << "." << b.method;
  }
}

}  // namespace
