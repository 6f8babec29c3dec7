// The shipped NPC prefabs as their content builds them: the hostile NPC's ragdoll death with its
// dropped rifle, the friendly NPC's plain death into the body model, and the registry object.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/LocationDamage.h"
#include "game/ai/NPCAttack.h"
#include "game/ai/NPCRegistry.h"
#include "game/ai/RemoveBody.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Loads the real NPC prefabs from the content and plays them through a death, to catch references
// missing in the data rather than errors in the logic. SetUp places the manager first, because
// brains look up the registry by its object name. Place then makes an instance of each NPC, a
// frame is stepped, the wiring is checked and a lethal hit follows. The last check is that no
// errors were logged on the way.
class ShippedNpcs : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;

  void SetUp() override {
    // As a scene places it: an instance keeps the prefab root's name.
    GameObject* manager = Place("npcs/NPCManager");
    if (manager) manager->SetName("NPC Manager");
  }

  GameObject* Place(const std::string& path) {
    GameObject* prefab = w.world().LoadPrefab(path);
    EXPECT_NE(prefab, nullptr) << path;
    // A prefab that fails to load gives null after the failure is recorded, so callers test the
    // result before using it.
    return prefab ? engine::Instantiate(prefab) : nullptr;
  }
};

TEST_F(ShippedNpcs, TheManagerHoldsTheRegistry) {
  // Looks at the prefab itself and not at the instance, whose name SetUp has overwritten and which
  // would hide a wrong name in the content.
  GameObject* manager = w.world().LoadPrefab("npcs/NPCManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetName(), "NPC Manager");  // the name brains look the registry up by
  EXPECT_NE(manager->GetComponent<game::NPCRegistry>(), nullptr);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(ShippedNpcs, TheHostileNpcFallsAsARagdollAndDropsItsRifle) {
  GameObject* npc = Place("npcs/NPC");
  ASSERT_NE(npc, nullptr);
  npc->transform()->SetPosition({0, 0, 0});
  w.StepFrames(1);
  EXPECT_TRUE(w.Errors().empty()) << testing::PrintToString(w.Errors());

  auto* brain = npc->GetComponent<game::AIR>();
  auto* health = npc->GetComponent<game::CharacterDamage>();
  auto* weapon = npc->GetComponent<game::NPCAttack>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(health, nullptr);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(npc->layer, 13);
  EXPECT_EQ(brain->factionNum, 2);
  EXPECT_GE(health->bodies.size(), 4u);
  // While the NPC lives, the animation drives these bodies, so they must be kinematic. Each also
  // needs its link to the brain, since a part without it logs an error line and deals no damage.
  for (const auto& b : health->bodies) {
    EXPECT_EQ(b->gameObject()->layer, 13);
    EXPECT_TRUE(b->isKinematic);
    EXPECT_EQ(b->GetComponent<game::LocationDamage>()->AIComponent.get(), brain);
  }
  EXPECT_NE(weapon->muzzleFlash.get(), nullptr);
  EXPECT_NE(weapon->firesnd.get(), nullptr);
  // The death switches this object off when the pickup appears, so it has to be the rifle that is
  // seen in the hands.
  EXPECT_EQ(health->gunObj.get(), npc->transform()->Find("Weapon"));
  Transform* head = npc->transform()->Find("Hips/Chest/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_NE(head->GetComponent<game::LocationDamage>()->headShot.get(), nullptr);
  auto* animator = npc->GetComponent<engine::Animator>();
  EXPECT_EQ(animator->parameterCount(), 2);

  auto* chest = npc->transform()->Find("Hips/Chest")->GetComponent<game::LocationDamage>();
  // Goes in through the chest part, so the link from part to brain to health is tested as well.
  // There is no player in this world, hence the null attacker.
  chest->ApplyDamage(500, {0, 0, 1}, {0, 1.4f, -5}, nullptr, true, false);
  EXPECT_FALSE(brain->enabled());
  EXPECT_FALSE(animator->enabled());
  // The bodies are released and the rifle dropped on the frame after the death.
  w.StepFrames(1);
  for (const auto& b : health->bodies) EXPECT_FALSE(b->isKinematic);
  // A pickup can only appear if the prefab names one to drop.
  ASSERT_TRUE(health->gunInst);
  EXPECT_FALSE(health->gunObj->gameObject()->activeSelf());
  EXPECT_TRUE(w.Errors().empty()) << testing::PrintToString(w.Errors());
}

TEST_F(ShippedNpcs, TheFriendlyNpcIsReplacedByItsBodyModel) {
  GameObject* npc = Place("npcs/FriendlyNPC");
  ASSERT_NE(npc, nullptr);
  w.StepFrames(1);
  auto* brain = npc->GetComponent<game::AIR>();
  auto* health = npc->GetComponent<game::CharacterDamage>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->factionNum, 1);
  EXPECT_TRUE(brain->followOnUse);
  EXPECT_TRUE(brain->moveToFx1);
  EXPECT_TRUE(brain->stayFx1);
  EXPECT_TRUE(brain->followFx1);
  // Unlike the hostile NPC with its four or more bodies, this one has no ragdoll of its own and
  // depends on the body model.
  EXPECT_LE(health->bodies.size(), 1u);

  // Bends the chest away from its built pose, which moves the head below it. A body model left in
  // its own pose would then miss the recorded head position.
  npc->transform()->Find("Hips/Chest")->SetLocalEulerAngles({20, 0, 0});
  const engine::Vector3 headBefore = npc->transform()->Find("Hips/Chest/Head")->position();
  health->ApplyDamage(500, {0, 0, 1}, {0, 1.4f, -5}, nullptr, true, false, nullptr, 0);
  ASSERT_TRUE(health->dead);
  Transform* body = health->dead.get();
  Transform* chest = body->Find("Hips/Chest");
  ASSERT_NE(chest, nullptr);
  // The chest is the body a shot pushes by default, so the model needs a rigidbody there.
  EXPECT_NE(chest->GetComponent<engine::Rigidbody>(), nullptr);
  // Read before any frame is stepped, while the push has not yet moved the body.
  const engine::Vector3 headAt = body->Find("Hips/Chest/Head")->position();
  EXPECT_NEAR(engine::Distance(headAt, headBefore), 0, 1e-3f);
  auto* removal = body->GetComponent<game::RemoveBody>();
  ASSERT_NE(removal, nullptr);
  EXPECT_TRUE(removal->enabled());
  // Held as a reference that turns false on destruction, to show that the NPC is gone one frame
  // after its replacement appeared.
  engine::Ref<GameObject> npcRef = npc;
  w.StepFrames(1);
  EXPECT_FALSE(npcRef);
  EXPECT_TRUE(w.Errors().empty()) << testing::PrintToString(w.Errors());
}

}  // namespace
