// The scene effect helpers: billboards that take the camera's orientation, blast sounds that
// repeat with their particle cycle, the fade from black, the arrow hint, the scrolling texture,
// the distance culling of combined meshes and the frame-time sampler.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/story/AudioWithDelay.h"
#include "game/story/CameraBillboard.h"
#include "game/story/SceneEffects.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Allows a distance of a thousandth of a unit for float rounding, and prints both points on
// failure.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_LT(engine::Distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                           << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same orientation: the rotations turn every axis alike.
void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b, const char* what) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. For unit quaternions the dot is the cosine of half the angle between them, so 0.9999
  // lets through about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f) << what;
}

// ---- billboards, ticked by the level dispatcher ----

class BillboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<engine::Camera>();
    GameObject* holder = GameObject::Create("Objective");
    holder->transform()->SetPosition({10, 0, 5});
    GameObject* go = GameObject::Create("Arrow");
    go->transform()->SetParent(holder->transform(), false);
    go->transform()->SetLocalPosition({0, 2, 0});
    billboard = go->AddComponent<CameraBillboard>();
    GameObject* level = GameObject::Create("Level");
    // Kept inactive while the list is filled, so that the manager already has its billboard when
    // it starts.
    level->SetActive(false);
    manager = level->AddComponent<CodeOptimizationManager>();
    manager->cameraBillboardObjs = {billboard};
    level->SetActive(true);
  }
  testing_support::TestWorld w;
  engine::Ref<engine::Camera> camera;
  engine::Ref<CameraBillboard> billboard;
  engine::Ref<CodeOptimizationManager> manager;
};

TEST_F(BillboardTest, TakesTheCamerasOrientationOnTheAxesItsFlagsKeepAndSitsItsOffsetAhead) {
  struct Case {
    const char* name;
    bool x, y, z;
    float offset;
  };
  const Case cases[] = {{"all axes", true, true, true, 0},
                        {"yaw only", false, true, false, 0},
                        {"all axes, 1.5 ahead", true, true, true, 1.5f},
                        {"yaw only, 2 ahead", false, true, false, 2}};
  // Three different angles, none of them zero, so a swapped or ignored axis would show up.
  const Vector3 cameraAngles{20, 135, 10};
  camera->transform()->SetEulerAngles(cameraAngles);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    billboard->BillboardX = c.x;
    billboard->BillboardY = c.y;
    billboard->BillboardZ = c.z;
    billboard->OffsetToCamera = c.offset;
    w.StepFrames(2);
    // Holds through the cases with an offset as well. If the position were read again after the
    // billboard had been moved ahead, the offsets would add up from case to case.
    EXPECT_EQ(billboard->localStartPosition, (Vector3{0, 2, 0})) << "read once by the dispatcher's first frame";
    engine::Transform* t = billboard->transform();
    // An axis whose flag is off is expected at 0, not at the angle it had before.
    const engine::Quaternion expected =
        engine::Euler(c.x ? cameraAngles.x : 0, c.y ? cameraAngles.y : 0, c.z ? cameraAngles.z : 0);
    ExpectSameRotation(t->rotation(), expected, "orientation");
    // The offset runs along the billboard's own forward direction, not the camera's. With yaw only
    // that direction is level, so the height stays at 2 although the camera is pitched by 20
    // degrees.
    ExpectNear(t->position(), Vector3{10, 2, 5} + t->forward() * c.offset, "placement");
  }
}

TEST_F(BillboardTest, StaysAsItIsWithoutAMainCamera) {
  // Ticked once with the camera in place, so the test covers a camera that goes away and not just
  // one that was never there.
  w.StepFrames(1);
  // The main camera is found by its tag, so changing the tag takes it away while the object lives
  // on.
  camera->gameObject()->tag = "Untagged";
  // A yaw the camera doesn't have, so a billboard that still followed it would be turned back.
  billboard->transform()->SetEulerAngles({0, 30, 0});
  w.StepFrames(2);
  ExpectSameRotation(billboard->transform()->rotation(), engine::Euler(0, 30, 0), "untouched");
}

// ---- blast sounds on the shipped level scene, enlisted with its dispatcher ----

class BlastSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    w.world().LoadSceneNow("1");
    w.StepSeconds(0.5f);
    ASSERT_TRUE(CodeOptimizationManager::Instance);
  }
  // Builds a blast whose repeat time is the duration of its particle system. Automatic playback is
  // off, so the counted plays come from AudioWithDelay.
  engine::AudioSource* Blast(const std::string& name, float cycle) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::ParticleSystem>()->main.duration = cycle;
    auto* sound = go->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    // The source keeps a plain pointer to its clip. Owning the clips through unique_ptr keeps
    // their addresses stable when the vector grows.
    clips.push_back(std::make_unique<engine::AudioClip>(name + " bang", 0.2f));
    sound->clip = clips.back().get();
    go->AddComponent<AudioWithDelay>();
    return sound;
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

TEST_F(BlastSoundTest, ABlastReplaysOncePerParticleCycleAndAGoneOneLeavesTheOthersTicking) {
  engine::AudioSource* first = Blast("Blast A", 1.0f);
  engine::Ref<engine::AudioSource> second = Blast("Blast B", 0.5f);
  w.StepFrames(1);
  EXPECT_EQ(CodeOptimizationManager::Instance->BlastAudioObjs.size(), 2u) << "both enlisted on their first frame";
  EXPECT_EQ(first->PlayCount("Blast A bang"), 1) << "plays at once";
  // The extra 0.1 s keeps the count away from a cycle boundary. The 1 s blast plays at 0, 1 and 2
  // s, which makes 3; the 0.5 s blast plays at 0, 0.5, 1, 1.5 and 2 s, which makes 5.
  w.StepSeconds(2.1f);
  EXPECT_EQ(first->PlayCount("Blast A bang"), 3) << "and once more per 1 s cycle";
  EXPECT_EQ(second->PlayCount("Blast B bang"), 5) << "and once more per 0.5 s cycle";

  engine::Destroy(first->gameObject());
  w.StepSeconds(1.0f);
  // The clock is now at about 3.1 s, so the plays at 2.5 and 3 s have joined the earlier five.
  EXPECT_EQ(second->PlayCount("Blast B bang"), 7) << "the dispatcher goes on past the removed blast";
  // The streamed message is evaluated on failure alone, so front() isn't called on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// ---- the fade from black ----

class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("menu");
    GameObject* go = GameObject::Create("Fade");
    go->SetActive(false);
    image = go->AddComponent<engine::Image>();
    image->color = {0, 0, 0, 0.3f};
    fade = go->AddComponent<CameraFade>();
    fade->fadeImage = image;
  }
  // Frames of a quarter second keep the fade down to a handful of steps.
  testing_support::TestWorld w{0.25f};
  engine::Ref<engine::Image> image;
  engine::Ref<CameraFade> fade;
};

TEST_F(FadeTest, EachShowingFadesFromBlackOverItsDurationThenHidesItself) {
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    // The previous showing left this off, so it is set again to prove that each showing clears it.
    image->raycastTarget = true;
    fade->gameObject()->SetActive(true);
    // Read before a frame is stepped. Showing the object already takes the first step of the fade,
    // so the check below allows a little less than full black.
    const float start = image->color.a;
    EXPECT_GT(start, 0.8f) << "black at once";
    std::vector<float> alphas;
    // The cap of 20 frames, 5 s here, ends the loop if the image never hides itself.
    while (fade->gameObject()->activeSelf() && alphas.size() < 20) {
      w.StepFrames(1);
      alphas.push_back(image->color.a);
    }
    ASSERT_LT(alphas.size(), 20u) << "the fade ends";
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
    EXPECT_EQ(alphas.back(), 0);
    EXPECT_FALSE(image->raycastTarget) << "the faded image lets taps through";
    EXPECT_EQ(image->color.r, 0) << "only alpha changes";
    // The tolerance accepts 1 to 2 s, which is 4 to 8 frames of 0.25 s.
    EXPECT_NEAR(static_cast<float>(alphas.size()) * w.dt(), 1.5f, 0.5f) << "over about fadeDuration";
  }
}

TEST_F(FadeTest, AFrameLongerThanTheFadeShowsClearAtOnceAndHidesInTheNext) {
  fade->fadeDuration = 0.2f;
  // Gives the world a frame length before the fade is shown. The step taken on activation then
  // counts 0.25 s against a duration of 0.2 s.
  w.StepFrames(1);  // a 0.25 s frame
  fade->gameObject()->SetActive(true);
  EXPECT_EQ(image->color.a, 0) << "the first step already passed the whole duration";
  // The clear image stays active for one frame; hiding is left to the next step.
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  w.StepFrames(1);
  EXPECT_FALSE(fade->gameObject()->activeSelf());
}

// ---- the arrow hint ----

class ArrowHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    GameObject* go = GameObject::Create("Arrow Hint");
    go->SetActive(false);
    hint = go->AddComponent<ArrowHandling>();
    hint->FrameWait = 1;
    for (int k = 0; k < 5; ++k) {
      GameObject* arrow = GameObject::Create("Arrow " + std::to_string(k));
      arrow->transform()->SetParent(go->transform(), false);
      arrow->transform()->SetLocalPosition({100.0f + 60.0f * k, 7, 0});
      hint->Arrows.push_back(arrow);
    }
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const auto& arrow : hint->Arrows) xs.push_back(arrow->transform()->localPosition().x);
    return xs;
  }
  // Step 0 runs on the first frame, step k about k seconds later; each check falls between steps.
  void StartAndReachMidStep0() {
    hint->gameObject()->SetActive(true);
    w.StepFrames(1);
    w.StepSeconds(0.5f);
  }
  testing_support::TestWorld w{0.1f};
  engine::Ref<ArrowHandling> hint;
};

using Row = std::vector<float>;
// The arrows after each of the nine steps of one cycle (step 0 runs on the first frame).
const std::vector<Row> kCycle = {
    {160, 160, 220, 280, 340}, {220, 220, 220, 280, 340}, {280, 280, 280, 280, 340}, {340, 340, 340, 340, 340},
    {340, 340, 340, 340, 340}, {280, 280, 280, 280, 340}, {220, 220, 220, 280, 340}, {160, 160, 220, 280, 340},
    {100, 160, 220, 280, 340}};

TEST_F(ArrowHintTest, OneCycleGathersTheArrowsIntoTheLastAndFansThemOutAgainThenStops) {
  StartAndReachMidStep0();
  for (size_t step = 0; step < kCycle.size(); ++step) {
    if (step > 0) w.StepSeconds(1.0f);
    // The comparison is exact, so the arrows must land on the stored places and not merely near
    // them.
    EXPECT_EQ(Xs(), kCycle[step]) << "step " << step;
  }
  w.StepSeconds(5);
  EXPECT_EQ(Xs(), kCycle.back()) << "without InLoop it rests in its row";
  for (const auto& arrow : hint->Arrows) EXPECT_EQ(arrow->transform()->localPosition().y, 7);
}

TEST_F(ArrowHintTest, InLoopItGathersAgainRightAfterTheLastStep) {
  hint->InLoop = true;
  StartAndReachMidStep0();
  // Eight steps after the middle of step 0 is the middle of step 8, the last of the cycle.
  w.StepSeconds(8.0f);
  ASSERT_EQ(Xs(), kCycle.back());
  w.StepSeconds(1.0f);
  // One second later the first step has run again, so the loop adds no rest between cycles.
  EXPECT_EQ(Xs(), kCycle.front());
}

TEST_F(ArrowHintTest, AHintWithFewerArrowsEndsWithALoggedErrorInsteadOfReadingPastItsArrows) {
  // Cuts the list down to the arrows at 100, 160 and 220, while the step sequence still counts on
  // five.
  hint->Arrows.resize(3);
  hint->InLoop = true;
  StartAndReachMidStep0();
  w.StepSeconds(6);
  EXPECT_TRUE(w.HasError("ArrowAnimation")) << "its spreading step needs an arrow past the last";
  // InLoop is on, so positions that stay the same for 3 s show that the error ended the loop as
  // well.
  const std::vector<float> stopped = Xs();
  w.StepSeconds(3);
  EXPECT_EQ(Xs(), stopped) << "and the hint stays where it stopped";
}

// ---- the scrolling texture ----

TEST(SideScrollingTest, TheMainTextureOffsetGrowsBySpeedTimesTimeOnBothAxes) {
  testing_support::TestWorld w{0.1f};
  w.world().CreateScene("menu");
  GameObject* go = GameObject::Create("Backdrop");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* scroll = go->AddComponent<SideScrolling>();
  scroll->bgRend = renderer;
  scroll->bgSpeed = 0.5f;
  w.StepFrames(10);
  const engine::Vector2 offset = renderer->material()->mainTextureOffset();
  // Ten frames of 0.1 s at speed 0.5 give an offset of 0.5, the same on both axes.
  EXPECT_NEAR(offset.x, 0.5f, 1e-4f);
  EXPECT_NEAR(offset.y, 0.5f, 1e-4f);
}

// ---- distance culling ----

class CullingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    player = GameObject::Create("Player");
    GameObject* go = GameObject::Create("Lack Fixer");
    go->SetActive(false);
    fixer = go->AddComponent<LackFixer>();
    fixer->Player = player;
    fixer->RunLackFixer = true;
  }
  // Adds a mesh under a parent at the given place and enters it in the fixer's list. The mesh
  // itself sits 500 further along x, so measuring from it would put even the nearest block out of
  // range.
  engine::MeshRenderer* Mesh(const std::string& parentName, const Vector3& parentAt) {
    GameObject* parent = GameObject::Create(parentName);
    parent->transform()->SetPosition(parentAt);
    GameObject* mesh = GameObject::Create(parentName + " mesh");
    mesh->transform()->SetParent(parent->transform(), false);
    mesh->transform()->SetLocalPosition({500, 0, 0});  // the parent's place counts, not the mesh's
    fixer->CombineObjs.push_back(mesh);
    return mesh->AddComponent<engine::MeshRenderer>();
  }
  testing_support::TestWorld w;
  engine::Ref<GameObject> player;
  engine::Ref<LackFixer> fixer;
};

TEST_F(CullingTest, MeshesAreDrawnOnlyWithinNinetyOfThePlayerAndThoseUnderStaticAreLeftAlone) {
  engine::MeshRenderer* near = Mesh("Block A", {89.5f, 0, 0});
  engine::MeshRenderer* edge = Mesh("Block B", {0, 0, 90});
  engine::MeshRenderer* far = Mesh("Block C", {200, 0, 0});
  engine::MeshRenderer* keep = Mesh("Static", {300, 0, 0});
  // Switched off beforehand, so finding it on later proves that the fixer enables meshes and
  // doesn't merely leave them alone.
  near->SetEnabled(false);
  fixer->gameObject()->SetActive(true);
  EXPECT_EQ(LackFixer::Instance.get(), fixer.get());
  w.StepFrames(1);
  EXPECT_TRUE(near->enabled());
  EXPECT_FALSE(edge->enabled()) << "90 itself is too far";
  EXPECT_FALSE(far->enabled());
  EXPECT_TRUE(keep->enabled()) << "far, but under \"Static\"";
  // From x 200 the first block is 110.5 away and the third is at distance 0, so the two swap
  // states.
  player->transform()->SetPosition({200, 0, 0});
  w.StepFrames(1);
  EXPECT_FALSE(near->enabled());
  EXPECT_TRUE(far->enabled()) << "follows the player";
  EXPECT_TRUE(fixer) << "a list of several stays";
}

TEST_F(CullingTest, ARemoveFlagOrAListOfAtMostOneRemovesTheObjectOnItsFirstFrame) {
  struct Case {
    const char* name;
    int meshes;
    bool destroyFlag;
    bool stays;
  };
  const Case cases[] = {{"empty", 0, false, false}, {"one", 1, false, false}, {"two", 2, false, true},
                        {"two, flagged", 2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called again on top of gtest's own call, so each case gets a new scene, player and fixer
    // with an empty list.
    SetUp();
    for (int k = 0; k < c.meshes; ++k) Mesh("Block " + std::to_string(k), {10.0f * k, 0, 0});
    fixer->DestroyObj = c.destroyFlag;
    // The reference turns false once its object is destroyed, which is how the removal is read
    // after the frame.
    engine::Ref<GameObject> obj = fixer->gameObject();
    obj->SetActive(true);
    w.StepFrames(1);
    EXPECT_EQ(static_cast<bool>(obj), c.stays);
  }
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// ---- the frame-time sampler ----

TEST(FrameSamplerTest, RecordsTheFirst199FrameTimesAndRemovesItsObjectInThe199th) {
  testing_support::TestWorld w{0.02f};
  w.world().CreateScene("level");
  engine::Ref<GameObject> go = GameObject::Create("Sampler");
  auto* sampler = go->AddComponent<AverageFrameRateInCurrentDevice>();
  ASSERT_EQ(sampler->frameDeltaTimeArray.size(), 200u);
  w.StepFrames(198);
  ASSERT_TRUE(go);
  EXPECT_EQ(sampler->lastFrameIndex, 198);
  EXPECT_FLOAT_EQ(sampler->frameDeltaTimeArray.at(197), 0.02f);
  // The array's size is divided by the sum of the recorded times: 200 / (198 * 0.02) is about
  // 50.5, not the 50 that 0.02 s frames would suggest, because two places are still empty. The
  // 0.05 tolerance tells the two apart.
  EXPECT_NEAR(sampler->CalculateFPS(), 200 / (198 * 0.02f), 0.05f);
  w.StepFrames(1);
  EXPECT_FALSE(go) << "removed at the end of the 199th frame";
}

}  // namespace
}  // namespace game
