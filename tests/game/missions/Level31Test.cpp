// Level 31 of scene "1": a farmyard held by seven riflemen. They stand on the ground and the
// navigation mesh in front of the player's start; the one behind the hay cart cannot be shot
// from the start, only from the hedgerow flank. The level is won when the last one is dead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/missions/EnemyCount.h"
#include "game/player/FPSPlayer.h"
#include "support/Briefing.h"
#include "support/LevelShots.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace level31_test {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kChest = "Rig/Armature/Hips/Spine/Chest/UpperChest";
constexpr const char* kHead = testing_support::kSoldierHead;

GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

struct Level31 {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  Level31() {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 31);
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }
  EnemyCount& Count() { return *Need("Level_31/Enemies").GetComponent<EnemyCount>(); }
  std::vector<GameObject*> Riflemen() {
    std::vector<GameObject*> out;
    engine::Transform* group = Need("Level_31/Enemies").transform();
    for (int i = 0; i < group->childCount(); ++i) out.push_back(group->GetChild(i)->gameObject());
    return out;
  }
  // What a shot from `from` at the rifleman's chest meets first.
  std::string FirstHit(const Vector3& from, GameObject& rifleman) {
    const Vector3 chest = rifleman.transform()->position() + Vector3{0, 1.2f, 0};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, engine::Normalized(chest - from), hit, engine::Distance(chest, from) + 1))
      return "";
    for (engine::Transform* t = hit.collider->transform(); t; t = t->parent())
      if (t == rifleman.transform()) return rifleman.GetName();
    return hit.collider->gameObject()->GetName();
  }
};

TEST(Level31, RiflemenStandOnTheGroundAndTheMeshAheadOfThePlayer) {
  Level31 l;
  EXPECT_TRUE(Need("Level_31").activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Level_5"), nullptr) << "only this level's group is on";
  EXPECT_EQ(l.Count().Counter, 7);
  EXPECT_EQ(Need("Level HUD/Enemies/EnemyLeft").GetComponent<engine::Text>()->text, "7");
  const Vector3 start = FPSPlayer::Instance->transform()->position();
  for (GameObject* rifleman : l.Riflemen()) {
    SCOPED_TRACE(rifleman->GetName());
    const Vector3 at = rifleman->transform()->position();
    EXPECT_LT(std::abs(at.x), 44.0f);
    EXPECT_GT(at.z, start.z + 10) << "the fight lies ahead of the start";
    EXPECT_LT(at.z, 64.0f);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.5f, engine::NavMesh::AllAreas));
  }
}

TEST(Level31, TheCartRiflemanIsOnlyOpenFromTheFlank) {
  Level31 l;
  GameObject& cart = Need("Level_31/Enemies/Cart Rifleman");
  const Vector3 eye{0, 1.6f, 0};
  EXPECT_EQ(l.FirstHit(eye, cart), "Hay Cart");
  EXPECT_EQ(l.FirstHit(eye, Need("Level_31/Enemies/Wall Rifleman Left")), "Wall Rifleman Left");
  const Vector3 flank = Need("Level_31/Pickups/Health Kit").transform()->position() + Vector3{0, 1.6f, 0};
  EXPECT_EQ(l.FirstHit(flank, cart), "Cart Rifleman");
}

// Each death counts once; the level stays open while one rifleman lives and is won shortly
// after the last one falls.
TEST(Level31, CompletesOnlyWhenTheLastRiflemanIsDead) {
  Level31 l;
  std::vector<GameObject*> riflemen = l.Riflemen();
  ASSERT_EQ(riflemen.size(), 7u);
  auto* left = Need("Level HUD/Enemies/EnemyLeft").GetComponent<engine::Text>();
  for (size_t i = 0; i + 1 < riflemen.size(); ++i) {
    SCOPED_TRACE(riflemen[i]->GetName());
    testing_support::PlayerBulletOn(*riflemen[i], kHead);
    l.w.StepSeconds(1);
    testing_support::PlayerBulletOn(*riflemen[i], kChest);  // the body, already down
    l.w.StepSeconds(2);
    EXPECT_EQ(l.Count().Counter, static_cast<int>(riflemen.size() - i - 1));
    EXPECT_EQ(left->text, std::to_string(riflemen.size() - i - 1));
    EXPECT_FALSE(testing_support::LevelComplete());
  }
  l.w.StepSeconds(10);
  EXPECT_FALSE(testing_support::LevelComplete()) << "one rifleman still lives";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level31Completed"), 0);

  testing_support::PlayerBulletOn(*riflemen.back(), kHead);
  l.w.StepSeconds(3);
  EXPECT_EQ(l.Count().Counter, 0);
  EXPECT_TRUE(testing_support::LevelComplete());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level31Completed"), 1);
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace level31_test
}  // namespace game
