// The player's dog sight: which dog is used, who enters the tracking list, which soldier is
// offered, the attack button's pop and ring, and the dog camera sequence.
#include <gtest/gtest.h>

#include "dog_rig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"

namespace dog_rig {
namespace {

// Drives the player's dog sight and reads back its pick, its attack button and its cameras. Most
// tests put soldiers straight into the static DogSigth::trackingTargets and let a frame make the
// pick, while the volume tests let physics fill that list. AddPlayerRig has to come before AddDog,
// since the dog is wired to the player, the back point and the sight which the rig looked up.
// After that a test steps frames or calls the sight's order and camera methods directly, and
// checks the objects the rig cached.
class DogSight : public DogField {
 protected:
  // A listed soldier without a brain: the pick only reads its position.
  CharacterStats* Listed(const std::string& name, Vector3 at) {
    auto* s = Obj(name).At(at).With<CharacterStats>([](CharacterStats& c) { c.team = 2; }).Build()->GetComponent<CharacterStats>();
    // Pushing into the list by hand skips the trigger, so the admission rules play no part in
    // tests that use this helper.
    DogSigth::trackingTargets.push_back(s);
    return s;
  }
};

TEST_F(DogSight, TheKennelChoiceIsOverwrittenAndTheFirstDogIsUsed) {
  // A stored 3 would mean the third dog if the choice were honoured, so dogs[2] staying off below
  // proves that it is not.
  engine::PlayerPrefs::SetInt("Dog", 3);
  AddPlayerRig();
  std::vector<GameObject*> dogs;
  for (int i = 0; i < 4; ++i) dogs.push_back(Obj("Dog " + std::to_string(i + 1)).Inactive().Build());
  // Built inactive so that Dogs can be filled in before the component wakes; activation and one
  // frame then run its set-up on the full list.
  GameObject* s = Obj("Sight").Inactive().With<DogSigth>().Build();
  auto* ds = s->GetComponent<DogSigth>();
  ds->Dogs = {dogs[0], dogs[1], dogs[2], dogs[3]};
  s->SetActive(true);
  Frames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Dog"), 1);
  EXPECT_EQ(ds->Dog.get(), dogs[0]);
  EXPECT_TRUE(dogs[0]->activeSelf());
  EXPECT_FALSE(dogs[2]->activeSelf());
  // The rig brought a sight of its own, so this also shows that the one activated later holds
  // Instance.
  EXPECT_EQ(DogSigth::Instance.get(), ds);
}

struct PickCase {
  const char* name;
  std::vector<Vector3> listed;  // in list order; the player at the origin looks along +z
  // Index into listed of the soldier that must be offered.
  int picked;
};

class DogSightPick : public DogSight, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DogSightPick, OffersTheNearestOnScreenSoldierElseTheNearestOffScreen) {
  AddPlayerRig();
  AddDog({-1.5f, 0, -2});
  std::vector<CharacterStats*> soldiers;
  // Soldiers are created in list order, so soldiers[i] stands at listed[i] and the expected index
  // fits both.
  for (size_t i = 0; i < GetParam().listed.size(); ++i)
    soldiers.push_back(Listed("Soldier " + std::to_string(i), GetParam().listed[i]));
  Frames(1);
  ASSERT_TRUE(sight->DogTarget);
  EXPECT_EQ(sight->DogTarget.get(), soldiers[static_cast<size_t>(GetParam().picked)]->gameObject());
  EXPECT_TRUE(button->activeSelf());
}

// By distance from the player, the second case gives about 25.1, 12.0 and 18.0, so index 1 wins.
// In the third both stand about 10.4 away and the earlier entry stays. Measured from the dog at x
// -1.5 the second soldier would be nearer there, so that case also shows that the distance is not
// taken from the dog.
INSTANTIATE_TEST_SUITE_P(
    Cases, DogSightPick,
    ::testing::Values(PickCase{"OnScreenBeatsNearerBehind", {{0, 0, -6}, {0, 0, 20}}, 1},
                      PickCase{"NearestOnScreen", {{2, 0, 25}, {-1, 0, 12}, {1, 0, 18}}, 1},
                      PickCase{"EqualDistanceKeepsTheFirst", {{3, 0, 10}, {-3, 0, 10}}, 0},
                      PickCase{"NearestBehindWithoutOneOnScreen", {{0, 0, -15}, {0, 0, -7}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DogSight, APickedSoldierStaysOfferedUntilItGoesAndTheRingSpins) {
  AddPlayerRig();
  AddDog({-1.5f, 0, -2});
  CharacterStats* far = Listed("Far", {0, 0, 20});
  Frames(1);
  ASSERT_EQ(sight->DogTarget.get(), far->gameObject());
  // Listed at 8 m while the pick at 20 m is held; in a fresh pick this one would win.
  CharacterStats* near = Listed("Near", {0, 0, 8});
  Seconds(1);
  EXPECT_EQ(sight->DogTarget.get(), far->gameObject()) << "a nearer soldier does not replace the pick";
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_NEAR(ring->transform()->localEulerAngles().z, 50, 2) << "50 degrees a second";

  // The list still holds the entry of the destroyed soldier, and the next pick has to step over
  // it.
  engine::DestroyImmediate(far->gameObject());
  Frames(1);
  EXPECT_EQ(sight->DogTarget.get(), near->gameObject()) << "a gone entry is skipped";
  DogSigth::trackingTargets.clear();
  // The held pick outlives changes to the list, so both are cleared to leave the next frame with
  // neither a target nor a candidate.
  sight->DogTarget = nullptr;
  Frames(1);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(DogSight, TheButtonPopsToOneAndAThirdAndBack) {
  AddPlayerRig();
  AddDog({-1.5f, 0, -2});
  // A start scale other than 1 shows that the pop multiplies the button's own scale: the peak is 2
  // * 1.35 = 2.7, not 1.35.
  button->transform()->SetLocalScale({2, 2, 2});
  Listed("Soldier", {0, 0, 10});
  float largest = 0;
  // Thirty frames cover the growth and the return. The scale is sampled after each one, so the
  // peak has to be reached on a frame to be seen.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, button->transform()->localScale().x);
  }
  EXPECT_NEAR(largest, 2 * 1.35f, 1e-3f);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 2) << "the remembered scale, exactly";

  // A button gone in the middle of its pop ends the effect, nothing else.
  DogSigth::trackingTargets.clear();
  // Dropping the pick hides the button, so the next soldier starts a fresh pop.
  sight->DogTarget = nullptr;
  Frames(1);
  Listed("Another", {0, 0, 12});
  Frames(2);
  engine::DestroyImmediate(button);
  // Enough frames to run past the rest of the pop, with its button already destroyed.
  Frames(20);
  EXPECT_TRUE(sight->DogTarget);
}

// One soldier's traits and whether the sight trigger should put it on the list.
struct AdmitCase {
  const char* name;
  bool canDogKill;
  int team;
  float health;
  bool listed;
};

class DogSightVolume : public DogSight, public ::testing::WithParamInterface<AdmitCase> {};

// Through the physics: the sight trigger in front of the player meets the soldiers' bodies.
TEST_P(DogSightVolume, ListsOnlyLiveKillableEnemiesAndDropsThemWhenTheyLeave) {
  AddPlayerRig();
  AddDog({-1.5f, 0, -2});
  sight->gameObject()->layer = 2;
  // The soldier below has a collider but no rigidbody, so the sight brings the body to the pair;
  // kinematic keeps physics from moving it.
  sight->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* box = sight->gameObject()->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // In the sight's own space the box reaches from 16 - 15 = 1 to 16 + 15 = 31 along z. The soldier
  // at 12 is inside it, and at 60 it is well outside.
  box->center = {0, 1, 16};
  box->size = {16, 4, 30};
  const AdmitCase& c = GetParam();
  GameObject* soldier = Obj("Soldier").Layer(15).At({0, 0, 12})
                            .With<engine::CapsuleCollider>([](engine::CapsuleCollider& cc) { cc.center = {0, 1, 0}; })
                            .With<CharacterStats>([&c](CharacterStats& s) {
                              s.CanDogKill = c.canDogKill;
                              s.team = c.team;
                              s.health = c.health;
                            })
                            .Build();
  Sync();
  Frames(3);
  ASSERT_EQ(DogSigth::trackingTargets.size(), c.listed ? 1u : 0u);
  // Rows that were refused end here, as there is no entry whose removal could be checked.
  if (!c.listed) return;
  EXPECT_EQ(sight->DogTarget.get(), soldier);
  // Moving out of the box must clear the list, the held pick and the button together.
  soldier->transform()->SetPosition({0, 0, 60});
  Frames(3);
  EXPECT_TRUE(DogSigth::trackingTargets.empty());
  EXPECT_FALSE(sight->DogTarget);
  EXPECT_FALSE(button->activeSelf());
}

// Each refused row differs from the Enemy row in one field, so each one tests a single admission
// condition.
INSTANTIATE_TEST_SUITE_P(Cases, DogSightVolume,
                         ::testing::Values(AdmitCase{"Enemy", true, 2, 100, true},
                                           AdmitCase{"NotForTheDog", false, 2, 100, false},
                                           AdmitCase{"TeamZero", true, 0, 100, false},
                                           AdmitCase{"Dead", true, 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CameraCase {
  const char* name;
  const char* mode;
  // Far clip distance expected on the main camera after the sequence has ended.
  float farClip;
};

class DogCameras : public DogSight, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(DogCameras, RunFromTheOrderToTheKillAndGiveTheCameraBackItsRange) {
  // The mode is stored before the rig exists, so whatever reads it during set-up or later finds
  // the same value.
  engine::PlayerPrefs::SetInt(GetParam().mode, 1);
  AddPlayerRig();
  AddDog({-1.5f, 0, -2});
  Frames(1);  // the rig's first frame sets up its pools, which the slow motion empties
  sight->ActiveSlowMoo();
  EXPECT_FALSE(camera->enabled());
  // The main camera's range is cut to 2 for the sequence, which is why ending it has to set the
  // range again.
  EXPECT_FLOAT_EQ(camera->farClipPlane, 2);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_TRUE(follow->activeSelf());
  EXPECT_TRUE(cameras[0]->activeSelf());
  Frames(1);
  EXPECT_TRUE(model->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Charge"));
  // The change from the first to the second camera comes by itself within this time, while the
  // third needs the explicit call below.
  Seconds(1.05f);
  EXPECT_FALSE(cameras[0]->activeSelf());
  EXPECT_TRUE(cameras[1]->activeSelf());
  sight->Active_ThirdCamera();
  EXPECT_TRUE(cameras[2]->activeSelf());
  EXPECT_FALSE(cameras[1]->activeSelf());
  sight->DeactiveSlowMoo();
  EXPECT_TRUE(camera->enabled());
  // The restored range depends on the stored mode: 120 for SoldierMode and 170 for SniperMode.
  EXPECT_FLOAT_EQ(camera->farClipPlane, GetParam().farClip);
  for (GameObject* c : cameras) EXPECT_FALSE(c->activeSelf());
  EXPECT_FALSE(model->activeSelf());
  EXPECT_FALSE(follow->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, DogCameras,
                         ::testing::Values(CameraCase{"Soldier", "SoldierMode", 120},
                                           CameraCase{"Sniper", "SniperMode", 170}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DogSight, AnOrderBringsADogBehindThePlayerToItsBackLeft) {
  AddPlayerRig();
  AddDog({0, 0, -12});
  Listed("Soldier", {0, 0, 15});
  // The soldier has to be picked before the order is given.
  Frames(2);
  sight->DogAttack();
  // Read with no frame in between, so the dog was placed there by the call itself and did not run.
  // With the player at the origin facing +z, back left is negative x and negative z.
  const Vector3 at = dog->transform()->position();
  EXPECT_NEAR(at.x, -1, 0.3f);
  EXPECT_NEAR(at.z, -1, 0.3f);
  EXPECT_TRUE(dog->AttackMode);
}

}  // namespace
}  // namespace dog_rig
