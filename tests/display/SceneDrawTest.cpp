// The world drawn through its cameras: what the engine maps to a screen point is drawn there,
// hidden things stay hidden, culling masks, camera order, fog, lights, and the renderers, lines
// and particles that are drawn or not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/display/gl/SceneDraw.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "support/DisplayTest.h"
#include "support/ObjectBuilder.h"

namespace {

using namespace engine;
using testing_support::Obj;

// Builds small worlds of coloured boxes, lights, lines, particles and terrain, draws them into an
// offscreen target and checks single pixels of the result. The fixture readies the drawer and sets
// the screen to the target's size, so a point from a camera's WorldToScreenPoint can be used
// directly as a pixel position. A test places its objects, usually steps one frame, draws, and
// compares the colour at mapped points with the colour the object was given. Rows count from the
// bottom, so row kH - 2 is near the top of the view.
constexpr int kW = 320;
constexpr int kH = 180;  // the camera's own 16:9

class SceneDrawTest : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A skip or fatal failure in the base set-up returns only from that function, so it has to be
    // asked for here before the drawer is initialised.
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(scene.Init(error)) << error;
    // The size must match the target in Draw: cameras map points to this screen, and the tests
    // read the target at those points.
    Screen::width = kW;
    Screen::height = kH;
  }

  // A box of the given colour drawn as its collider's shape.
  static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, const Color& color,
                         int layer = 0) {
    GameObject* go = Obj(name)
                         .At(at)
                         .Layer(layer)
                         .With<BoxCollider>([size](BoxCollider& b) { b.size = size; })
                         .With<MeshRenderer>([color](MeshRenderer& r) { r.color = {true, color}; })
                         .Build();
    return go;
  }
  static Camera* MakeCamera(const std::string& name, const Vector3& at = {0, 0, 0}) {
    return Obj(name).At(at).With<Camera>().Build()->GetComponent<Camera>();
  }
  // A sun shining along +Z, the way the cameras look.
  static void Sun() {
    Obj("Sun").With<Light>([](Light& l) { l.type = LightType::Directional; }).Build();
  }

  // Draws the world as it stands without stepping a frame, so a change to a camera, light or fog
  // setting between two calls shows in the second picture.
  display::Pixels Draw() {
    auto& t = Target(kW, kH);
    scene.Draw(w.world(), kW, kH);
    return t.Read();
  }
  static const std::uint8_t* At(const display::Pixels& p, const Vector3& screen) {
    // The cast drops the fraction, so x = 160.7 reads column 160, and the depth in z is ignored.
    // The point should lie inside the picture.
    return p.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static int Count(const display::Pixels& p, const std::function<bool(const std::uint8_t*)>& is) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += is(p.At(x, y)) ? 1 : 0;
    return n;
  }
  static std::string Rgb(const std::uint8_t* px) {
    // Streaming a uint8_t prints a character, so the channels are turned into numbers for the
    // failure message.
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
  }
  // The limits leave room for shading but demand one strong channel: grey 128,128,128, yellow and
  // magenta all fail, so other objects in a scene do not add to a count of red pixels.
  static bool Reddish(const std::uint8_t* px) { return px[0] > 150 && px[1] < 80 && px[2] < 80; }
  static bool Bluish(const std::uint8_t* px) { return px[2] > 150 && px[0] < 80 && px[1] < 80; }

  display::SceneDraw scene;
};

TEST_F(SceneDrawTest, DrawsWhereTheEngineMapsAPointAndHidesWhatIsBehindAWall) {
  Sun();
  Camera* cam = MakeCamera("Cam", {0.5f, 1, -1});
  cam->transform()->SetRotation(Euler(6, 12, 0));  // off axis, so a mirrored or tilted view shows
  GameObject* red = Box("Red", {-0.5f, 0.2f, 7}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 1});
  // The wall spans x 1 to 5 and y -2 to 2 at z = 9. The line from the camera (0.5, 1, -1) to the
  // blue box (3, 0, 12) crosses that plane 10/13 of the way along, near (2.4, 0.2), well inside
  // the wall.
  Box("Wall", {3, 0, 9}, {4, 4, 0.3f}, {0.5f, 0.5f, 0.5f, 1});
  GameObject* blue = Box("Blue", {3, 0, 12}, {1, 1, 1}, {0, 0, 1, 1});
  w.StepFrames(1);

  const auto p = Draw();
  const Vector3 redAt = cam->WorldToScreenPoint(red->transform()->position());
  ASSERT_GT(redAt.x, 0);
  ASSERT_LT(redAt.x, kW);
  EXPECT_TRUE(Near(At(p, redAt), 255, 0, 0)) << Rgb(At(p, redAt));
  // A few pixels off the box's projected edge is no longer the box.
  const Vector3 edge = cam->WorldToScreenPoint(red->transform()->position() + Vector3{0.45f, 0, 0});
  EXPECT_FALSE(Reddish(At(p, edge)));
  const Vector3 blueAt = cam->WorldToScreenPoint(blue->transform()->position());
  EXPECT_TRUE(Near(At(p, blueAt), 128, 128, 128, 60));  // the lit wall
  // The whole picture is searched, so a strip of blue showing past the wall's edge fails too, not
  // just its centre.
  EXPECT_EQ(Count(p, Bluish), 0);

  // The same camera without the box's layer draws no red.
  red->layer = 8;
  // Clears bit 8 alone: the red box, now on layer 8, drops out while the layer 0 objects are still
  // drawn.
  cam->cullingMask = ~(1 << 8);
  EXPECT_EQ(Count(Draw(), Reddish), 0);
}

// An orthographic camera draws things where its own mapping puts them, the same size at any depth.
TEST_F(SceneDrawTest, AnOrthographicCameraDrawsWhereItsMappingPutsThings) {
  Sun();
  Camera* cam = MakeCamera("MenuCam", {0, 0, -10});
  cam->orthographic = true;
  // Half the view's height is 3 units, so 180 rows cover 6 units at 30 pixels each. Near, at x =
  // -2, maps to column 160 - 60 = 100, and Far, at (2, 1), to column 220, row 120.
  cam->orthographicSize = 3;
  GameObject* near = Box("Near", {-2, 0, 2}, {1, 1, 1}, {1, 0, 0, 1});
  GameObject* far = Box("Far", {2, 1, 40}, {1, 1, 1}, {1, 0, 0, 1});
  w.StepFrames(1);
  const auto p = Draw();
  for (GameObject* box : {near, far}) {
    const Vector3 at = cam->WorldToScreenPoint(box->transform()->position());
    EXPECT_TRUE(Reddish(At(p, at))) << box->GetName() << " " << Rgb(At(p, at));
    // Just past its half width (0.5 of a 3-unit half height) is no longer the box, at either depth.
    const Vector3 edge = cam->WorldToScreenPoint(box->transform()->position() + Vector3{0.6f, 0, 0});
    EXPECT_FALSE(Reddish(At(p, edge))) << box->GetName();
  }
}

TEST_F(SceneDrawTest, ALaterCameraDrawsOverTheFirstClearingOnlyDepth) {
  Sun();
  Camera* world = MakeCamera("World");
  world->cullingMask = ~(1 << 9);
  Camera* weapon = MakeCamera("Weapon");
  weapon->cullingMask = 1 << 9;
  GameObject* red = Box("Red", {0, 0, 5}, {2, 2, 2}, {1, 0, 0, 1});
  Box("Green", {0, 0, 10}, {1, 1, 1}, {0, 1, 0, 1}, 9);  // behind the red box, seen by the second camera only
  w.StepFrames(1);
  const Vector3 centre = world->WorldToScreenPoint(red->transform()->position());
  // This is (0.8, 0, 4), on the red box's front face but clear of the green box: seen from the
  // origin, green reaches only 0.5 / 9.5 = 0.05 sideways, while this point is at 0.8 / 4 = 0.2.
  const Vector3 side = world->WorldToScreenPoint(red->transform()->position() + Vector3{0.8f, 0, -1});

  struct Case {
    float worldDepth, weaponDepth;
    int r, g;  // at the centre
  };
  // The camera with the higher depth draws last. With the weapon camera last, green covers the
  // nearer red box, which can only happen if the depth was cleared in between; with the order
  // swapped, red ends on top.
  for (const Case c : {Case{0, 1, 0, 255}, Case{1, 0, 255, 0}}) {
    SCOPED_TRACE(c.worldDepth);
    world->depth = c.worldDepth;
    weapon->depth = c.weaponDepth;
    const auto p = Draw();
    EXPECT_TRUE(Near(At(p, centre), c.r, c.g, 0)) << Rgb(At(p, centre));
    // The weapon camera leaves the world camera's colour where it draws nothing.
    EXPECT_TRUE(Reddish(At(p, side)));
  }
}

TEST_F(SceneDrawTest, FogTurnsFarThingsToTheFogColour) {
  Sun();
  Camera* cam = MakeCamera("Cam");
  GameObject* near = Box("Near", {-1, 0, 4}, {1, 1, 1}, {1, 0, 0, 1});
  GameObject* far = Box("Far", {20, 0, 80}, {20, 20, 1}, {1, 0, 0, 1});
  w.StepFrames(1);
  const Vector3 nearAt = cam->WorldToScreenPoint(near->transform()->position());
  const Vector3 farAt = cam->WorldToScreenPoint(far->transform()->position());

  // Taken before the fog is switched on, to show that the far box is plain red there and that the
  // later change comes from the fog alone.
  auto clear = Draw();
  EXPECT_TRUE(Near(At(clear, farAt), 255, 0, 0));
  RenderSettings::fog = true;
  // In bytes this is 0.2 * 255 = 51, 0.3 * 255 = 77 and 0.9 * 255 = 230 after rounding, the values
  // expected below.
  RenderSettings::fogColor = Color(0.2f, 0.3f, 0.9f, 1);
  // Density times distance is about 3.2 at the far box and 0.16 at the near one, so the first
  // should be almost all fog and the second almost none.
  RenderSettings::fogDensity = 0.04f;
  auto fogged = Draw();
  EXPECT_TRUE(Near(At(fogged, farAt), 51, 77, 230, 12));
  EXPECT_TRUE(Near(At(fogged, nearAt), 255, 0, 0, 60));  // 4 m in: still mostly red
  EXPECT_TRUE(Near(fogged.At(2, kH - 2), 51, 77, 230, 2));  // and the fog colour is the sky
}

TEST_F(SceneDrawTest, PointAndSpotLightsReachTheirRangeAndCone) {
  // No sun here: the lamp is the only light besides the ambient, so a dark box means the lamp did
  // not reach it.
  Camera* cam = MakeCamera("Cam");
  GameObject* box = Box("Box", {0, 0, 6}, {2, 2, 1}, {1, 1, 1, 1});
  GameObject* lamp = Obj("Lamp").With<Light>().Build();
  Light* light = lamp->GetComponent<Light>();
  w.StepFrames(1);
  const Vector3 at = cam->WorldToScreenPoint(box->transform()->position());

  struct Case {
    const char* what;
    LightType type;
    Vector3 position;
    Vector3 facing;  // Euler degrees
    float range;
    bool lit;
  };
  // The box's front face is at z = 5.5, so a point light at z = 3 is 2.5 away: range 6 reaches it
  // and range 2 does not. The turned spot has range enough, but a yaw of 90 degrees aims it along
  // X, past the box.
  const Case cases[] = {
      {"point in range", LightType::Point, {0, 0, 3}, {0, 0, 0}, 6, true},
      {"point out of range", LightType::Point, {0, 0, 3}, {0, 0, 0}, 2, false},
      {"spot at the box", LightType::Spot, {0, 0, 2}, {0, 0, 0}, 10, true},
      {"spot turned away", LightType::Spot, {0, 0, 2}, {0, 90, 0}, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    light->type = c.type;
    light->range = c.range;
    lamp->transform()->SetPosition(c.position);
    lamp->transform()->SetRotation(Euler(c.facing));
    const auto pixels = Draw();
    const std::uint8_t* px = At(pixels, at);
    if (c.lit) {
      // The box is white, so one channel is enough to measure the light on it.
      EXPECT_GT(px[0], 160);
    } else {
      // The ambient alone: dim, but not black.
      EXPECT_LT(px[0], 110);
      EXPECT_GT(px[0], 40);
    }
  }
}

TEST_F(SceneDrawTest, DrawsMeshFiltersLinesAndParticlesButNothingSwitchedOff) {
  Sun();
  Camera* cam = MakeCamera("Cam");
  GameObject* off = Box("Off", {-2, 0, 6}, {1, 1, 1}, {1, 0, 0, 1});
  off->GetComponent<Renderer>()->SetEnabled(false);
  GameObject* gone = Box("Gone", {2, 0, 6}, {1, 1, 1}, {1, 0, 0, 1});
  gone->SetActive(false);
  // The filter's sphere is drawn, not the object's box collider.
  GameObject* ball = Box("Ball", {0, 0, 6}, {1, 1, 1}, {1, 1, 0, 1});
  ball->transform()->SetLocalScale({2, 2, 2});
  ball->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMesh(PrimitiveType::Sphere);
  Obj("Line")
      .With<LineRenderer>([](LineRenderer& l) {
        l.positions = {{-1, -2, 6}, {1, -2, 6}};
        l.startWidth = l.endWidth = 0.3f;
        l.startColor = l.endColor = Color(1, 0, 1, 1);
      })
      .Build();
  GameObject* sparks = Obj("Sparks").At({0, 2, 6}).With<ParticleSystem>([](ParticleSystem& s) {
                         // Without speed the sparks stay where they were emitted, so the pixels to
                         // check are known beforehand.
                         s.main.startSpeed.constant = 0;
                         s.main.startSize.constant = 0.5f;
                         s.main.startColor = Color(0, 1, 1, 1);
                       }).Build();
  sparks->GetComponent<ParticleSystem>()->Emit(3);
  w.StepFrames(1);
  // If the sparks had already died, the colour check below would fail for a reason that has
  // nothing to do with drawing.
  ASSERT_EQ(sparks->GetComponent<ParticleSystem>()->particleCount(), 3);

  const auto p = Draw();
  auto at = [&](const Vector3& world) { return At(p, cam->WorldToScreenPoint(world)); };
  // Only the disabled renderer and the inactive object are red, so one count covers both.
  EXPECT_EQ(Count(p, Reddish), 0);
  EXPECT_TRUE(Near(at({0, 0, 6}), 255, 255, 0));
  // Scaled by 2, the box collider reaches 1 unit from its centre, so this point is on its front
  // face near a corner; yellow here would mean the collider was drawn instead of the mesh.
  EXPECT_FALSE(Near(at({0.9f, 0.9f, 5}), 255, 255, 0));  // a corner of the box, outside the ball
  EXPECT_TRUE(Near(at({0.5f, -2, 6}), 255, 0, 255, 10));
  EXPECT_TRUE(Near(at({0, 2, 6}), 0, 255, 255, 10));
  EXPECT_FALSE(Near(at({0, 2.5f, 6}), 0, 255, 255, 60));  // half a metre across, no more
}

TEST_F(SceneDrawTest, ColliderShapesStandInWhereThereIsNoMesh) {
  Sun();
  Camera* cam = MakeCamera("Cam");
  struct Case {
    const char* what;
    std::function<void(GameObject*)> shape;
    Vector3 covered, clear;  // world points in the plane z = 6
  };
  const Case cases[] = {
      {"box off centre", [](GameObject* go) { go->AddComponent<BoxCollider>()->center = {1, 0, 0}; }, {1.2f, 0, 6}, {0, 0, 6}},
      {"sphere with the largest scale",
       [](GameObject* go) {
         go->AddComponent<SphereCollider>();
         // The covered point is 1.2 out along X, where the scale is 1, and the clear one 1.8 out
         // along Y, where it is 3. Both hold only if one radius, taken from the largest scale,
         // serves every axis.
         go->transform()->SetLocalScale({1, 3, 1});
       },
       {1.2f, 0, 6}, {0, 1.8f, 6}},
      {"capsule along X",
       [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->radius = 0.25f;
         // The height includes the round ends, so the capsule reaches 1.5 from its centre: 1.3
         // along the axis is covered, while 0.5 across it is outside the 0.25 radius.
         c->height = 3;
         c->direction = 0;
       },
       {1.3f, 0, 6}, {0, 0.5f, 6}},
      {"capsule along Y",
       [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->radius = 0.25f;
         // The direction is left unset here, so this case also checks that a capsule stands along
         // Y by default.
         c->height = 3;
       },
       {0, 1.3f, 6}, {0.5f, 0, 6}},
      {"capsule along Z",
       [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->radius = 0.25f;
         c->height = 3;
         c->direction = 2;
       },
       {0, 0, 6}, {0.5f, 0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = Obj("Shape").At({0, 0, 6}).Build();
    c.shape(go);
    go->AddComponent<MeshRenderer>()->color = {true, Color(1, 1, 0, 1)};
    const auto p = Draw();
    EXPECT_TRUE(Near(At(p, cam->WorldToScreenPoint(c.covered)), 255, 255, 0, 60));
    EXPECT_FALSE(Near(At(p, cam->WorldToScreenPoint(c.clear)), 255, 255, 0, 60));
    // The shape has to go before the next case draws: the sphere, for one, would cover (0, 0.5,
    // 6), which the capsule along X must leave clear.
    DestroyImmediate(go);
  }
}

TEST_F(SceneDrawTest, TerrainsAreDrawnAsTheirHeightFields) {
  Sun();
  Camera* cam = MakeCamera("Cam");
  TerrainData data("Field");
  data.size = {20, 4, 20};
  data.Resize(3, 1, 1, 1);
  // With 3 samples a side, (1, 1) is the middle one, and 0.5 of the 4 m height gives 2 m. From the
  // terrain's corner at (-10, -2, 2) the top lands at (0, 0, 12).
  data.SetHeight(1, 1, 0.5f);  // a 2 m hump in the middle
  Obj("Terrain").At({-10, -2, 2}).With<Terrain>([&data](Terrain& t) { t.terrainData = &data; }).Build();
  w.StepFrames(1);
  const auto p = Draw();
  // Compares channels instead of fixing a colour, so shading does not matter; a grey or mainly
  // blue pixel fails.
  auto grass = [](const std::uint8_t* px) { return px[1] > px[0] && px[1] > px[2] + 10; };
  EXPECT_TRUE(grass(At(p, cam->WorldToScreenPoint({0, -1.9f, 4}))));
  EXPECT_TRUE(grass(At(p, cam->WorldToScreenPoint({0, -0.1f, 12}))));  // the hump's top
  // The point is above both the camera and the hump's top, which are at height 0, so the line of
  // sight rises and never meets the terrain.
  EXPECT_FALSE(grass(At(p, cam->WorldToScreenPoint({6, 0.5f, 12}))));  // over the lower ground beside it
}

}  // namespace
