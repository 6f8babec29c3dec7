// The shipped ammunition box taken by the player of the "Skirmish" scene: one box, one sound,
// whatever number of weapon slots it refills or finds full.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/TempAudioTimer.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Pooled one-shot sources playing `clip` now.
int Playing(const engine::Ref<engine::AudioClip>& clip) {
  // Entry 0 of the pool registry is the one that holds the one-shot audio objects. The count walks
  // its pooled objects and skips slots whose object is gone or switched off.
  int n = 0;
  for (const auto& obj : OrnObjectPool::instance->objRegistry.at(0).pooledObjs) {
    if (!obj || !obj->activeInHierarchy()) continue;
    auto* timer = obj->GetComponent<TempAudioTimer>();
    // Clips are matched by address, so the caller must pass the very clip the box holds. A source
    // that still carries the clip but has finished playing does not count.
    if (timer && timer->aSource && timer->aSource->clip.get() == clip.get() && timer->aSource->isPlaying()) ++n;
  }
  return n;
}

TEST(AmmoBoxSounds, OneBoxPlaysOneSound) {
  struct Case {
    const char* what;
    bool allFull;
  };
  // A fresh world for each case keeps the first box's sound out of the second count.
  for (const Case& c : {Case{"some slots low", false}, Case{"every slot full", true}}) {
    SCOPED_TRACE(c.what);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    w.world().LoadSceneNow("Skirmish");
    w.StepSeconds(1.5f);
    ASSERT_TRUE(FPSPlayer::Instance && PlayerWeapons::Instance && OrnObjectPool::instance);
    PlayerWeapons& armoury = *PlayerWeapons::Instance;
    ASSERT_GE(armoury.weaponOrder.size(), 6u);
    // With two or more pooled sources, a second sound would have a source of its own and would
    // show up as a count of 2.
    ASSERT_GE(OrnObjectPool::instance->objRegistry.at(0).pooledObjs.size(), 2u);
    for (const auto& slot : armoury.weaponOrder) {
      WeaponBehavior& weapon = *slot->GetComponent<WeaponBehavior>();
      weapon.maxAmmo = 100;
      weapon.AmmoToRefil = 60;
      weapon.ammo = c.allFull ? 100 : 10;
    }
    GameObject* box = engine::Instantiate(w.world().LoadPrefab("pickups/Ammo"), {0, 0, 40}, engine::kIdentity);
    auto* pickup = box->GetComponent<AmmoPickup>();
    // The counts below can tell the two outcomes apart only while the two clips differ.
    pickup->fullSound = engine::Resources::Load<engine::AudioClip>("audio/weapons/weapon_pickup");
    ASSERT_TRUE(pickup->pickupSound && pickup->fullSound);
    // The reference turns false once the box is destroyed, so it can be tested after the raw
    // pointer has become useless.
    engine::Ref<GameObject> alive(box);
    // The clips, kept apart from the box, which a taken pick-up destroys.
    const engine::Ref<engine::AudioClip> pickupSound = pickup->pickupSound, fullSound = pickup->fullSound;
    w.StepFrames(1);
    pickup->PickUpItem();
    // The frame lets a pending destruction take effect before the reference is read.
    w.StepFrames(1);
    EXPECT_EQ(Playing(pickupSound), c.allFull ? 0 : 1);
    EXPECT_EQ(Playing(fullSound), c.allFull ? 1 : 0);
    EXPECT_EQ(bool(alive), c.allFull) << "a used box goes, a box with nothing to give stays";
    if (!c.allFull) {
      // Slot 1 went in with 10 of 100 and is set to its refill amount of 60.
      EXPECT_EQ(armoury.weaponOrder.at(1)->GetComponent<WeaponBehavior>()->ammo, 60);
    }
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

}  // namespace
}  // namespace game
