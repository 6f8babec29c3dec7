// What sticks to a pick-up outlives it: however the pick-up goes, its pooled bullet marks return
// to the object pool and its arrows fall free to be collected again.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Value.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/FadeOutDecals.h"
#include "game/weapons/WeaponPickup2.h"
#include "tests/game/weapons/pickup_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_pickups::PickupLevel;
using testing_support::Obj;

// One scenario runs for three ways a pick-up can go: a bullet mark and an arrow are stuck to it,
// the pick-up is used or timed out, and both are then looked up again. Each case supplies a
// function that makes the pick-up and one that uses it, so the steps and checks are shared. The
// stuck objects are held by references that turn false on destruction, which lets the checks tell
// an object that was let go from one that was destroyed along with its parent.
struct Stuck {
  engine::Ref<GameObject> mark;   // the decal's pooled object
  engine::Ref<GameObject> decal;
  engine::Ref<GameObject> arrow;
};

// Builds the two kinds of attachment as children of the pick-up. Being children, they would be
// destroyed with it unless it lets them go first.
Stuck StickInto(GameObject& pickup) {
  Stuck s;
  GameObject* mark = Obj("Mark").Build(pickup.transform());
  GameObject* decal = Obj("Decal").With<FadeOutDecals>().Build(mark->transform());
  auto* fader = decal->GetComponent<FadeOutDecals>();
  // The fader names the mark, its parent, as the pooled object. So it is the mark that goes back
  // to the pool, and the decal travels with it.
  fader->parentObj = mark;
  fader->parentObjTransform = mark->transform();
  // Inactive, so the arrow's own flight code stays out of the way.
  GameObject* arrow = Obj("Arrow").Inactive()
                          .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; })
                          .With<ArrowObject>()
                          .Build(pickup.transform());
  s.mark = mark;
  s.decal = decal;
  s.arrow = arrow;
  return s;
}

TEST(PickupRelease, MarksGoBackToThePoolAndArrowsFallFreeWhenAPickupGoes) {
  struct Case {
    const char* name;
    // Makes the pick-up; returns the object whose going the test waits for.
    std::function<GameObject*(PickupLevel&, GameObject*& holder)> make;
    // Starts the removal, either by taking the pick-up or by starting its timer.
    std::function<void(GameObject& holder)> use;
    // Zero means that the object must be gone after one more frame.
    float wait;  // seconds before it goes
  };
  const std::vector<Case> cases = {
      {"an ammunition box used",
       [](PickupLevel& l, GameObject*& holder) {
         l.Fill(1, 10, 200, 60);
         holder = Obj("Ammo Box")
                      .With<engine::BoxCollider>()
                      .With<AmmoPickup>([](AmmoPickup& a) { a.removeOnUse = true; })
                      .Build();
         return holder;
       },
       [](GameObject& holder) { holder.GetComponent<AmmoPickup>()->PickUpItem(); }, 0},
      {"a weapon taken, with the model it lies in",
       [](PickupLevel&, GameObject*& holder) {
         GameObject* model = Obj("Weapon").Build();
         holder = Obj("Pickup").With<WeaponPickup2>([](WeaponPickup2& p) { p.weaponNumber = 1; }).Build(model->transform());
         return model;
       },
       [](GameObject& holder) { holder.GetComponent<WeaponPickup2>()->PickUpItem(); }, 0},
      {"a dropped weapon once its time is up",
       [](PickupLevel&, GameObject*& holder) {
         holder = Obj("Dropped").With<WeaponPickup2>([](WeaponPickup2& p) { p.weaponNumber = 1; }).Build();
         return holder;
       },
       [](GameObject& holder) {
         // The coroutine is started by name with its delay of 1 s as the argument, the same figure
         // as this case's wait. The null check catches a name that is not found.
         ASSERT_NE(holder.GetComponent<WeaponPickup2>()->StartCoroutine("DestroyWeapon", engine::Value(1.0f)), nullptr);
       },
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level for each case, so that pool, player and weapons carry nothing over.
    PickupLevel level;
    GameObject* holder = nullptr;
    // What goes is not always the holder: a taken weapon goes with its parent model, while the
    // marks are stuck to the pick-up inside it.
    engine::Ref<GameObject> goes = c.make(level, holder);
    Stuck stuck = StickInto(*holder);
    level.w.StepFrames(1);
    c.use(*holder);
    if (c.wait > 0) {
      // For the 1 s case this checks at 0.9 s that all is still in place, and at 1.1 s that it is
      // gone.
      level.w.StepSeconds(c.wait - 0.1f);
      ASSERT_TRUE(goes);
      EXPECT_EQ(stuck.arrow->transform()->parent(), holder->transform()) << "nothing is let go before";
      level.w.StepSeconds(0.2f);
    } else {
      level.w.StepFrames(1);
    }
    EXPECT_FALSE(goes);

    ASSERT_TRUE(stuck.mark);
    EXPECT_EQ(stuck.mark->transform()->parent(), level.pool.pool->transform());
    EXPECT_FALSE(stuck.mark->activeSelf());
    // The decal has survived because it is still a child of the returned mark.
    EXPECT_TRUE(stuck.decal);
    ASSERT_TRUE(stuck.arrow);
    // No parent means the arrow now stands at the root of the scene, so the pick-up's end cannot
    // take it along.
    EXPECT_EQ(stuck.arrow->transform()->parent(), nullptr);
    EXPECT_EQ(stuck.arrow->tag, "Usable");
    EXPECT_TRUE(stuck.arrow->GetComponent<ArrowObject>()->falling);
    // StickInto made the arrow kinematic and its box a trigger, so both being false shows that the
    // release changed them: it can now fall and land.
    EXPECT_FALSE(stuck.arrow->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(stuck.arrow->GetComponent<engine::BoxCollider>()->isTrigger);
  }
}

}  // namespace
}  // namespace game
