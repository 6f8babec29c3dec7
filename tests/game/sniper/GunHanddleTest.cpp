// The sniper gun holder: the menu's rifle choice, the chosen rifle's scope picture and slow-motion
// points handed on, the switch with its out-of-range and cinematic cases, and the forwarding of
// the rig's inputs to the rifle in hand.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/CharacterMotor.h"
#include "game/sniper/FPSController.h"
#include "game/sniper/FPSInputController.h"
#include "game/sniper/GunHanddle.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace gun_handdle_test {

using engine::GameObject;
using testing_support::Obj;

// A rifle that writes down what the holder asks of it.
class ProbeRifle : public Gun {
 public:
  // Tests compare this whole list, so the order and the number of calls count as much as their
  // names.
  std::vector<std::string> calls;

  void Shoot() override { calls.push_back("Shoot"); }
  void Zoom() override { calls.push_back("Zoom"); }
  void Reload() override { calls.push_back("Reload"); }
  void ZoomDelta(int d) override { calls.push_back("ZoomDelta " + std::to_string(d)); }
  // The casts drop any fraction, which keeps the text simple: an offset of (1, 0) is recorded as
  // "Offset 1 0", and 0.5 would be written as 0.
  void OffsetAdjust(float x, float y) override {
    calls.push_back("Offset " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
};

// Registers the probe with Gun as its base, matching the holder's Guns list, which the fixture
// leaves for the holder to fill from the rig's children.
KESTREL_COMPONENT(ProbeRifle, Gun) {}


// Each test calls Build first; until then the pointers below are null and Rifle cannot be used.
class SniperGunHolder : public ::testing::Test {
 protected:
  // A rig of three rifles, each with its own scope picture and slow-motion points.
  void Build(int menuChoice) {
    w_.world().CreateScene("1");
    // The choice is stored before the holder exists, so it is in place whenever the holder reads
    // it during start-up.
    engine::PlayerPrefs::SetInt("SniperWeaponSelectedIndex", menuChoice);
    // Made ahead of the holder, which writes the chosen rifle's slow-motion points into this
    // controller.
    bullets_ = Obj("BulletTime").With<BulletTimeController>().Build()->GetComponent<BulletTimeController>();
    GameObject* scope = Obj("Scope").With<engine::Image>().Build();
    rig_ = Obj("Rig").Children({Obj("Main Camera").With<engine::Camera>(), Obj("Rifle 0").With<ProbeRifle>(),
                                Obj("Rifle 1").With<ProbeRifle>(), Obj("Rifle 2").With<ProbeRifle>()})
               .Build();
    camera_ = rig_->transform()->Find("Main Camera")->gameObject()->GetComponent<engine::Camera>();
    // An arbitrary but recognisable value: the first test looks for the same 42 in each rifle's
    // fovTemp.
    camera_->fieldOfView = 42;
    holder_ = rig_->AddComponent<GunHanddle>();
    holder_->FPScamera = camera_;
    holder_->targetImage = scope->GetComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      // The fixture owns the sprites and the records hold raw pointers. With unique_ptr, those
      // pointers survive growth of the vector.
      sprites_.push_back(std::make_unique<engine::Sprite>("scope " + n));
      RespectiveGunsObjects r;
      r.ScopeImage = sprites_.back().get();
      r.ActiveObjForStartSlowMooPosition = GameObject::Create("Start " + n);
      r.BulletTrail2 = GameObject::Create("Trail " + n);
      for (int k = 0; k < 3; ++k) {
        // The first digit is the rifle and the second the point, so "Pos 12" is point 2 of rifle
        // 1. A mix-up between rifles therefore shows in the name.
        r.SlowMooStartPos3Positions.emplace_back(GameObject::Create("Pos " + n + std::to_string(k)));
        r.SlowMooStartLook3Positions.emplace_back(GameObject::Create("Look " + n + std::to_string(k)));
      }
      holder_->respectiveGunsObjects.push_back(r);
    }
    // The holder's fields are all filled by now; this frame lets it start up and apply the menu's
    // choice.
    w_.StepFrames(1);
  }

  // The cast holds because each rifle in the rig is a ProbeRifle. An index outside the list throws
  // from at().
  ProbeRifle* Rifle(int i) const { return static_cast<ProbeRifle*>(holder_->Guns.at(i).get()); }

  testing_support::TestWorld w_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  GameObject* rig_ = nullptr;
  engine::Camera* camera_ = nullptr;
  GunHanddle* holder_ = nullptr;
  BulletTimeController* bullets_ = nullptr;
};

// The menu's choice 1..3 picks that rifle and hands on its record; other values keep the editor's.
TEST_F(SniperGunHolder, TheMenuChoicePicksTheRifleAndItsPoints) {
  // The menu counts from 1 and Guns from 0, so choice 2 must give GunIndex 1, "scope 1" and "Start
  // 1".
  Build(2);
  EXPECT_EQ(GunHanddle::Instance.get(), holder_);
  ASSERT_EQ(holder_->Guns.size(), 3u) << "filled from the rig's children";
  EXPECT_EQ(holder_->GunIndex, 1);
  EXPECT_EQ(holder_->CurrentGun.get(), holder_->Guns.at(1).get());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Rifle(i)->gameObject()->activeSelf(), i == 1);
    // The camera and field of view are checked on all three rifles, including the two that are put
    // away, so a later switch finds them ready.
    EXPECT_EQ(Rifle(i)->NormalCamera.get(), camera_);
    EXPECT_FLOAT_EQ(Rifle(i)->fovTemp, 42);
  }
  EXPECT_EQ(holder_->targetImage->sprite.get(), sprites_.at(1).get());
  EXPECT_EQ(bullets_->ActiveObjForStartSlowMooPosition->GetName(), "Start 1");
  EXPECT_EQ(bullets_->BulletTrail2->GetName(), "Trail 1");
  ASSERT_EQ(bullets_->SlowMooStartPos.size(), 3u);
  ASSERT_EQ(bullets_->SlowMooStartLookPos.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bullets_->SlowMooStartPos.at(k)->GetName(), "Pos 1" + std::to_string(k));
    EXPECT_EQ(bullets_->SlowMooStartLookPos.at(k)->GetName(), "Look 1" + std::to_string(k));
  }
}

TEST_F(SniperGunHolder, AnUnknownMenuChoiceKeepsTheEditorsRifle) {
  // 7 lies outside 1 to 3, so GunIndex stays at 0, a value the fixture never sets itself. The
  // scope picture must still be handed on for that rifle.
  Build(7);
  EXPECT_EQ(holder_->GunIndex, 0);
  EXPECT_EQ(holder_->targetImage->sprite.get(), sprites_.at(0).get());
}

TEST_F(SniperGunHolder, SwitchingPutsAwayAllButTheChosenRifle) {
  // Choice 3 starts on the last rifle, index 2, so a switch without an argument has to wrap round
  // to 0.
  Build(3);
  holder_->SwitchGun();
  EXPECT_EQ(holder_->GunIndex, 0) << "the next rifle wraps to the first";
  EXPECT_TRUE(Rifle(0)->gameObject()->activeSelf());

  // Index 5 matches none of the three rifles: all are put away while GunIndex keeps its old 0.
  // GunIndex alone therefore does not tell whether a rifle is in hand.
  holder_->SwitchGun(5);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Rifle(i)->gameObject()->activeSelf()) << i;
  EXPECT_EQ(holder_->GunIndex, 0);

  // Takes rifle 2 in hand first, so that the refused switch to 1 below leaves a visible difference
  // in both the index and the active objects.
  holder_->SwitchGun(2);
  camera_->SetEnabled(false);  // a cinematic
  holder_->SwitchGun(1);
  EXPECT_EQ(holder_->GunIndex, 2);
  EXPECT_TRUE(Rifle(2)->gameObject()->activeSelf());
  EXPECT_FALSE(Rifle(1)->gameObject()->activeSelf());
}

TEST_F(SniperGunHolder, TheRigsInputsReachTheRifleInHand) {
  Build(1);
  holder_->Shoot();
  holder_->Zoom();
  holder_->Reload();
  holder_->ZoomAdjust(-1);
  holder_->OffsetAdjust(1, 0);
  // Holding breath leaves no trace on the rifle: six calls are made on the holder and five entries
  // are expected.
  holder_->HoldBreath(3);
  EXPECT_EQ(Rifle(0)->calls, (std::vector<std::string>{"Shoot", "Zoom", "Reload", "ZoomDelta -1", "Offset 1 0"}));
  EXPECT_TRUE(Rifle(1)->calls.empty());
}

// The input reader on a whole rig: touch buttons, the wheel and keys through the holder, look and
// run to the look controller.
TEST_F(SniperGunHolder, TheInputReaderDrivesTheRig) {
  Build(1);
  rig_->AddComponent<CharacterMotor>();
  auto* look = rig_->AddComponent<FPSController>();
  auto* reader = rig_->AddComponent<FPSInputController>();
  // The reader and the look controller were added after Build, so they need a frame of their own
  // to find the holder and each other.
  w_.StepFrames(1);
  ASSERT_EQ(reader->gunHanddle.get(), holder_);
  ASSERT_EQ(reader->FPSmotor.get(), look);

  auto& input = w_.world().GetSystem<engine::InputSystem>();
  input.SetButton("Fire", true);
  input.SetButton("Zoom", true);
  // A small backward turn of the wheel arrives as a whole step: -0.1 becomes "ZoomDelta -1".
  input.SetAxis("Mouse Scroll Wheel", -0.1f);
  input.SetAxis("Mouse X", 0.25f);
  input.SetKey(engine::KeyCode::LeftShift, true);
  input.SetKey(engine::KeyCode::V, true);
  w_.StepFrames(1);
  EXPECT_EQ(Rifle(0)->calls, (std::vector<std::string>{"Shoot", "Zoom", "ZoomDelta -1", "Offset 1 0"}))
      << "fire before zoom in one frame";
  // The raw 0.25 on the mouse axis reaches the look controller doubled, as 0.5.
  EXPECT_FLOAT_EQ(look->mouseDirection.x, 0.5f);
  EXPECT_FLOAT_EQ(look->motor->boostMults, 1.7f);

  // The wheel is an axis and would zoom again on each frame, so it goes back to rest. Fire, Zoom
  // and V stay down on purpose: the count of four shows that none of them repeats.
  input.SetAxis("Mouse Scroll Wheel", 0);
  input.SetKey(engine::KeyCode::LeftShift, false);
  input.SetKey(engine::KeyCode::Q, true);
  w_.StepFrames(1);
  EXPECT_EQ(Rifle(0)->calls.size(), 4u) << "held buttons fire once";
  EXPECT_EQ(holder_->GunIndex, 1) << "Q takes the next rifle";
  EXPECT_FLOAT_EQ(look->motor->boostMults, 1.7f) << "the run boost is not set back";
}

}  // namespace gun_handdle_test
}  // namespace game
