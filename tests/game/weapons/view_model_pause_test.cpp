// Paused (time scale 0) or on a frame of no time, the view model of the shipped player rig stays
// exactly as it is, though its own dispatchers go on ticking it.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/player/FPSPlayer.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPivot.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST(ViewModelPause, NothingMovesWithoutTime) {
  for (bool zeroFrame : {false, true}) {
    SCOPED_TRACE(zeroFrame ? "zero frame time" : "time scale 0");
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    engine::PlayerPrefs::SetFloat("Aim", 1);
    GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    auto part = [&](const char* path) { return rig->transform()->Find(path)->gameObject(); };
    GameObject* body = part("FPS Player");
    GameObject* lookPivot = part("Look Pivot");
    GameObject* weapons = part("Look Pivot/Main Camera/Weapons");
    GameObject* pivotObj = part("Look Pivot/Main Camera/Weapons/Weapon Pivot");
    engine::Camera* levelCamera = part("Look Pivot/Main Camera")->GetComponent<engine::Camera>();
    auto* sights = body->GetComponent<Ironsights>();
    auto* weaponPivot = pivotObj->GetComponent<WeaponPivot>();
    auto* look = lookPivot->GetComponent<SmoothMouseLook>();
    w.StepSeconds(2.5f);  // past the level's first switch waits: the weapon is in hand
    ASSERT_TRUE(PlayerWeapons::Instance && PlayerWeapons::Instance->CurrentWeaponBehaviorComponent);
    GameObject* gun = PlayerWeapons::Instance->CurrentWeaponBehaviorComponent->gameObject();
    ASSERT_TRUE(PlayerWeapons::Instance->CurrentWeaponBehaviorComponent->canZoom);
    weaponPivot->deadzoneLooking = true;

    // Everything has a reason to move: a turn just made, a push of the look, zoom and a walk.
    auto& input = w.world().GetSystem<engine::InputSystem>();
    look->rotationX = 40;
    look->rotationY = -5;
    input.SetAxis("Mouse X", 3);
    input.SetButton("Zoom", true);
    input.SetButton("Forward", true);
    w.StepFrames(2);
    ASSERT_TRUE(FPSPlayer::Instance->zoomed);
    const Vector3 bodyPos = body->transform()->position();
    const engine::Quaternion view = lookPivot->transform()->rotation();
    const Vector3 gunPos = gun->transform()->localPosition();
    const engine::Quaternion container = weapons->transform()->localRotation();
    const engine::Quaternion pivot = pivotObj->transform()->localRotation();
    const float fov = levelCamera->fieldOfView;
    const float sumX = weaponPivot->sumX;
    const float side = sights->side;
    const int sightSounds = sights->aSource->PlayCount(sights->sightsUpSnd->GetName());
    if (zeroFrame) {
      w.SetDeltaTime(0);
    } else {
      w.SetTimeScale(0);
    }
    w.StepFrames(3);
    EXPECT_EQ(body->transform()->position(), bodyPos);
    // A mouse delta is no speed: on a frame of no time it still turns the view; paused it does not.
    if (!zeroFrame) {
      EXPECT_EQ(lookPivot->transform()->rotation(), view);
    }
    EXPECT_EQ(gun->transform()->localPosition(), gunPos);
    EXPECT_EQ(weapons->transform()->localRotation(), container);
    EXPECT_EQ(pivotObj->transform()->localRotation(), pivot);
    EXPECT_EQ(levelCamera->fieldOfView, fov);
    EXPECT_EQ(weaponPivot->sumX, sumX);
    EXPECT_EQ(sights->side, side);
    EXPECT_EQ(sights->aSource->PlayCount(sights->sightsUpSnd->GetName()), sightSounds);

    // Time back on, the same inputs move it again: the pause was what held it.
    w.SetDeltaTime(1.0f / 60);
    w.SetTimeScale(1);
    w.StepFrames(3);
    EXPECT_NE(levelCamera->fieldOfView, fov);
    EXPECT_NE(body->transform()->position(), bodyPos);
  }
}

}  // namespace
}  // namespace game
