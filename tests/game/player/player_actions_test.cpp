// The player's per-frame actions: the zoom modes, the hit marker window, the time-scale recovery,
// and the use ray: its reach, what it does with what it sees, the weapon prompt and the commands.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/ai/AIR.h"
#include "game/ai/Healing.h"
#include "game/ai/LocationDamage.h"
#include "game/ai/NPCRegistry.h"
#include "game/missions/HackSystem.h"
#include "game/missions/TutorialHandling.h"
#include "game/missions/bombPlanting.h"
#include "game/player/HealthPickup.h"
#include "game/player/player_rig.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/WeaponPickup2.h"

namespace game {

// Receivers that count what reaches them.
class UseProbe : public engine::Behaviour {
 public:
  int pickUps = 0;
  int activations = 0;
  engine::GameObject* picker = nullptr;
  void PickUpItem(engine::GameObject* who) {
    ++pickUps;
    picker = who;
  }
  void ActivateObject() { ++activations; }
};
KESTREL_COMPONENT(UseProbe, Behaviour) {
  t.Method("PickUpItem", &UseProbe::PickUpItem);
  t.Method("ActivateObject", &UseProbe::ActivateObject);
}

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_rig::BuildRig;
using testing_rig::Rig;

struct CountingHack : HackSystem {
  int calls = 0;
  void Hacking() override { ++calls; }
};
struct CountingPlant : bombPlanting {
  int calls = 0;
  void PlantBombProcess() override { ++calls; }
};
struct CountingHealing : Healing {
  int calls = 0;
  void HealingProcess() override { ++calls; }
};
struct CountingPickup : WeaponPickup2 {
  int calls = 0;
  void PickUpItem() override { ++calls; }
};
struct CountingNpc : AIR {
  int calls = 0;
  void CommandNPC() override { ++calls; }
};
struct CountingRegistry : NPCRegistry {
  std::vector<Vector3> orders;
  void MoveFolowingNpcs(Vector3 p) override { orders.push_back(p); }
};

class PlayerActions : public ::testing::Test {
 protected:
  void SetUp() override {
    r = BuildRig();
    r.player->rayMask = ~(1 << 11);  // everything but the player
    w.StepSeconds(0.5f);  // past the use ray's pause after the start
    // The camera looks down +Z from (0, 1.9, 0).
    r.weapon->weaponLookDirection = {0, 0, 1};
  }
  // A box whose near face is `distance` in front of the camera.
  GameObject* Thing(const std::string& name, float distance, const std::string& tag = "Usable", int layer = 0) {
    GameObject* go = testing_support::Obj(name).Tag(tag).Layer(layer).At({0, 1.9f, distance + 0.5f})
                         .With<engine::BoxCollider>().With<UseProbe>().Build();
    return go;
  }
  bool Shown(const char* path) const {
    engine::Transform* t = r.prompt->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  void Press(bool down) { r.input->zoomHold = down; }

  testing_support::TestWorld w;
  Rig r;
};

TEST_F(PlayerActions, RunButtonTogglesRunMode) {
  auto* image = testing_support::Obj("Run").With<engine::Image>().Build()->GetComponent<engine::Image>();
  auto run = std::make_unique<engine::Sprite>("run");
  auto walk = std::make_unique<engine::Sprite>("walk");
  r.hud->RunButtonObj = image;
  r.hud->RunTexture = run.get();
  r.hud->WalkTexture = walk.get();
  EXPECT_TRUE(r.input->sprintHold);  // run mode on from the start
  r.player->RunOrWalk();
  EXPECT_FALSE(r.input->sprintHold);
  EXPECT_EQ(image->sprite.get(), run.get());
  r.player->RunOrWalk();
  EXPECT_TRUE(r.input->sprintHold);
  EXPECT_EQ(image->sprite.get(), walk.get());
}

}  // namespace
}  // namespace game
