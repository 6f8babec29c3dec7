/*
 * Builds a fresh scene in HitWorld's constructor, fires single hits into it and exposes what
 * changed. A test makes a HitWorld, adds soldiers or walls, calls Hit(), which hands a collider
 * and a point straight to WeaponEffects::ImpactEffects, and then reads the spies, the feed, the
 * counter and the pooled sound. The handles are plain pointers into the scene, so they must not be
 * used after their HitWorld is gone. The player, the armoury and the dog's sight are reached
 * through static Instance fields, which the constructor sets; building a second HitWorld points
 * them at the new scene. State carries over from one hit to the next within a world, apart from
 * the sound source, which Hit() resets.
 */
#pragma once
// A small world for the hit-resolution tests: the player (with its stats) and its armoury and
// weapon, the weapon root with WeaponEffects and one impact effect per surface, the pooled sound
// player, the kill feed, the wallet, the enemies-left counter, the sound service, a dog, and a
// builder for soldiers shaped as the resolution expects them: hit boxes with HitAtBodyPart, the
// head eight levels below the root, an after-death collider, a dropped weapon and a HUD marker.
//
// The soldier's brain, stats and alarms are spies: they record the calls the resolution makes
// (the chase, the death, the ally alarm) and do nothing else, so these tests see only what the
// resolution itself does. The death spy clears KillOnce as the real death does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/hud_markers/HudMarkers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/core/Localize.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/core/TempAudioTimer.h"
#include "game/missions/CameraCount.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/PointCollision.h"
#include "game/missions/ScorePoints.h"
#include "game/missions/XP_Handling.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/OilDrum.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game::testing_hits {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// ---- spies ----

struct SpyStats : CharacterStats {
  // Counts each call without a guard against a second death, so hitting a corpse again raises it
  // to 2.
  int deathCalls = 0;
  std::function<void()> atDeath;  // runs inside KillCharacter, to look at the state then
  void KillCharacter() override {
    // The count goes up before atDeath runs and KillOnce is cleared after it, so the callback sees
    // KillOnce as the resolution left it. Code after KillCharacter() in the caller sees it
    // cleared.
    ++deathCalls;
    if (atDeath) atDeath();
    KillOnce = false;
  }
};

struct SpyBrain : EnemyAI {
  int chases = 0;
  // Empty so that a stepped frame does not run the real brain's setup over the links made in
  // AddSoldier.
  void Start() override {}
  // Does not touch `target`: a target found after a hit was set by the resolution, not by the
  // chase.
  void AI_State_Chase() override { ++chases; }
};

struct SpyAllies : AlliesBehavior {
  // ranges and towards grow together: entry i of both belongs to the same alarm call, and an empty
  // vector means no alarm was raised.
  std::vector<float> ranges;
  std::vector<CharacterStats*> towards;
  void AlertEveryoneInsideRangeTowardsPlayer(float range, CharacterStats* player) override {
    ranges.push_back(range);
    towards.push_back(player);
  }
};

struct SpyPoint : PointCollision {
  int objectiveHits = 0, completions = 0, nextShown = 0;
  // The argument of the latest completion call; null until one arrives.
  GameObject* completedWith = nullptr;
  void BulletHitObjective() override { ++objectiveHits; }
  void MainFunctionality(GameObject* col) override {
    ++completions;
    completedWith = col;
  }
  void NextObjAfterTimeBomb() override { ++nextShown; }
};

struct SpyDrum : OilDrum {
  // Stays 0 while the drum's NoSlowMoo is false and rises by one for each hit that lights it,
  // since nothing here puts the drum out of use.
  int lit = 0;
  void OilDrumOnFire() override { ++lit; }
};
struct SpyModel : ModelDestroy {
  int destroyed = 0;
  void DestroyModel() override { ++destroyed; }
};
struct SpyRagdoll : RagdollEnable {
  int ragdolls = 0;
  void EnableRagdoll() override { ++ragdolls; }
};
struct SpyCount1 : EnemyCount1 {
  int panels = 0;
  void ActiveObjectivePanel() override { ++panels; }
};
struct SpyCameraCount : CameraCount {
  int checks = 0;
  void LevelCompleteOrNot() override { ++checks; }
};

// ---- a soldier ----

struct Soldier {
  // None of these pointers owns its object. A pointer can also go stale earlier, as when a test
  // destroys `ai` to see how a hit copes without a brain.
  GameObject* root = nullptr;
  SpyStats* stats = nullptr;
  SpyBrain* ai = nullptr;
  SpyAllies* allies = nullptr;
  engine::Animator* animator = nullptr;
  GameObject* chest = nullptr;
  GameObject* arm = nullptr;
  GameObject* leg = nullptr;
  GameObject* hip = nullptr;  // a hit box naming no part
  GameObject* head = nullptr;
  GameObject* corpse = nullptr;   // its capsule comes on at death
  GameObject* dropped = nullptr;  // the weapon left behind
  engine::hud::HudMarker* marker = nullptr;
  SpyPoint* point = nullptr;      // reported to when the soldier is a main objective

  engine::Collider* Col(GameObject* part) const { return part->GetComponent<engine::Collider>(); }
  // Asks whether the component exists, not whether it is enabled. A kill removes the head's
  // capsule from an ordinary soldier, while the corpse's capsule is switched on and off and has to
  // be checked with enabled().
  bool HeadCapsule() const { return head->GetComponent<engine::CapsuleCollider>() != nullptr; }
};

// Use one world per case, because counters, feed lines and the last impact and clip persist
// between hits. Members are initialised in declaration order, so the world and the in-memory
// preferences stand before the constructor body builds its first object.
class HitWorld {
 public:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Owned here and lent as a raw pointer to the animator of each soldier, and to any face animator
  // a test adds.
  std::unique_ptr<engine::AnimatorController> controller;
  // Held through unique_ptr so that the clips keep their addresses when the vector grows; the
  // references handed out by Clip() depend on that.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;

  WeaponEffects* fx = nullptr;
  FPSPlayer* player = nullptr;
  CharacterStats* playerStats = nullptr;
  PlayerWeapons* armoury = nullptr;
  WeaponBehavior* weapon = nullptr;
  engine::AudioSource* sound = nullptr;  // the one pooled sound player
  XP_Handling* feed = nullptr;
  std::vector<engine::Text*> lines;
  engine::Text* banner = nullptr;
  ScorePoints* score = nullptr;
  engine::Text* pointsText = nullptr;
  EnemyCount* count = nullptr;
  GameObject* headShootObj = nullptr;
  EnemiesManager* manager = nullptr;
  DogScript* dog = nullptr;
  DogSigth* dogSight = nullptr;

  HitWorld() {
    // Both parameters must be declared for the hit reaction to have something to set. They read
    // false and 0 until a reaction runs, which is how a test can tell that none did.
    controller = engine::ReadAnimatorController(nlohmann::json::parse(R"({
        "parameters": [ { "name": "BulletHit", "type": "bool" }, { "name": "BulletHitNum", "type": "int" } ],
        "layers": [ { "states": [ { "name": "Idle" }, { "name": "death_from_the_front" } ] } ] })"),
                                                  "soldier.controller.json");

    // The player stands at the origin, and the alarm distances in the tests are measured from
    // there. Its CharacterStats is the target that woken soldiers are expected to receive.
    GameObject* body = Obj("FPS Player").Layer(11).With<FPSPlayer>().With<CharacterStats>().Build();
    player = body->GetComponent<FPSPlayer>();
    playerStats = body->GetComponent<CharacterStats>();
    FPSPlayer::Instance = player;

    // Raised 1.5 above the player. The alarm of a lit oil drum is centred on this object, so the
    // height enters into those distances.
    GameObject* weapons = Obj("Weapons").At({0, 1.5f, 0}).With<WeaponEffects>().Build(body->transform());
    fx = weapons->GetComponent<WeaponEffects>();
    GameObject* armouryObj = Obj("Armoury").With<PlayerWeapons>().Build(weapons->transform());
    armoury = armouryObj->GetComponent<PlayerWeapons>();
    weapon = Obj("Kar98").With<WeaponBehavior>().Build(armouryObj->transform())->GetComponent<WeaponBehavior>();
    weapon->AddressableWeapon = true;
    // A soldier at the starting health of 100 drops to 70 on one hit, and one set to 10 drops to
    // -20 and dies. Changing this number breaks the expected healths across the tests.
    weapon->damage = 30;
    armoury->CurrentWeaponBehaviorComponent = weapon;
    PlayerWeapons::Instance = armoury;
    // A second route to the armoury beside PlayerWeapons::Instance. Clearing the static leaves
    // this link in place, and the tests then expect the hit to behave as if there were no armoury.
    fx->PlayerWeaponsComponent = armoury;
    BuildSurfaces();

    // A single inactive copy in a single registry entry, so the tests can watch one known
    // AudioSource instead of searching the pool for the one in use.
    GameObject* copy = Obj("Pooled Sound").Inactive().With<engine::AudioSource>().With<TempAudioTimer>().Build();
    sound = copy->GetComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    copy->GetComponent<TempAudioTimer>()->aSource = sound;
    auto* pool = Obj("Object Pool").At({0, -100, 0}).With<OrnObjectPool>().Build()->GetComponent<OrnObjectPool>();
    pool->objRegistry.resize(1);
    pool->objRegistry[0].pooledObjs.emplace_back(copy);

    BuildFeed();
    score = Obj("Score").With<ScorePoints>().Build()->GetComponent<ScorePoints>();
    pointsText = Obj("Points").With<engine::Text>().Build()->GetComponent<engine::Text>();
    score->PointsText = pointsText;
    count = Obj("Enemies Left").With<EnemyCount>().Build()->GetComponent<EnemyCount>();
    count->KillAllEnemies = true;
    // One counted kill takes this to 4. Tests that list spoken lines per count rely on the same
    // number.
    count->Counter = 5;

    GameObject* sfxObj = Obj("Sound Effects").With<engine::AudioSource>().With<SoundEffectsHelper>().Build();
    auto* sfx = sfxObj->GetComponent<SoundEffectsHelper>();
    sfx->audioSource = sfxObj->GetComponent<engine::AudioSource>();
    // The two voice fields share one clip, so it does not matter to a test which of them the
    // helper picks.
    sfx->HeadShoot = Clip("headshot voice");
    sfx->ChineseHeadShoot = sfx->HeadShoot;
    headShootObj = Obj("HeadShot Feedback").Inactive().Build();
    sfx->HeadShootObj = headShootObj;

    // The manager stays inactive: nothing steps the spies.
    manager = Obj("Enemies Manager").Inactive().With<EnemiesManager>().Build()->GetComponent<EnemiesManager>();
    dog = Obj("Dog").With<DogScript>().Build()->GetComponent<DogScript>();
    dogSight = Obj("Dog Sight").With<DogSigth>().Build()->GetComponent<DogSigth>();
    DogSigth::Instance = dogSight;

    // Runs after the feed and the counters exist and before any soldier does, so soldiers added
    // later have been through no frame when the first hit reaches them.
    w.StepFrames(1);  // first frames: the feed takes its instance
  }

  // Makes a new clip even for a repeated name and keeps it until the world ends, so the reference
  // outlives the array it was put in.
  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
    return clips.back().get();
  }

  // Soldiers are registered with the manager as enemies, alerted, at full health.
  Soldier AddSoldier(const std::string& name = "Enemy", Vector3 at = {0, 0, 10}) {
    // The name is more than a label: "Boss" gets 200 health here, and the kill tests expect the
    // resolution to treat a soldier of that name differently.
    Soldier s;
    // The root carries its own capsule, which is what a direct hit strikes. The hit boxes below
    // share its layer and tag but lead back to it through ParentObj.
    s.root = Obj(name).Layer(15).Tag("Flesh").At(at).With<engine::CapsuleCollider>().With<SpyStats>().With<SpyBrain>()
                 .With<SpyAllies>().With<engine::Animator>().Build();
    s.stats = s.root->GetComponent<SpyStats>();
    s.ai = s.root->GetComponent<SpyBrain>();
    s.allies = s.root->GetComponent<SpyAllies>();
    s.animator = s.root->GetComponent<engine::Animator>();
    s.animator->controller = controller.get();
    if (name == "Boss") s.stats->health = 200;

    // Captures `s` by reference and reads s.root when a part is built, so it must be used after
    // the root exists and not kept beyond this function.
    auto part = [&](const char* partName, bool chest, bool arm, bool leg) {
      return Obj(partName).Layer(15).Tag("Flesh").With<engine::BoxCollider>()
          .With<HitAtBodyPart>([&](HitAtBodyPart& p) {
            p.ChestShoot = chest;
            p.ArmShoot = arm;
            p.LegShoot = leg;
            p.ParentObj = s.root;
          })
          .Build(s.root->transform());
    };
    // The flags overlap on purpose, so that the feed line shows which one the resolution checks
    // first: chest, then arm, then leg.
    s.chest = part("Chest", true, true, false);  // chest wins over arm
    s.arm = part("Arm", false, true, true);      // arm wins over leg
    s.leg = part("Leg", false, false, true);
    s.hip = part("Hip", false, false, false);

    engine::Transform* spine = s.root->transform();
    // Adds Spine1 to Spine7, seven nodes, so the head built under the last of them is the eighth
    // level below the root. Another bound would put the head at a depth the resolution does not
    // expect.
    for (int i = 1; i < 8; ++i) spine = Obj("Spine" + std::to_string(i)).Build(spine)->transform();
    s.head = Obj("Head").Layer(15).Tag("Flesh").With<engine::CapsuleCollider>().With<EnemyHead>().Build(spine);

    s.corpse = Obj("Corpse").With<engine::CapsuleCollider>().Build(s.root->transform());
    // Off while the soldier lives, so that being enabled later proves the kill switched it on.
    s.corpse->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    // A separate inactive object, not a child of the soldier; the link to it is WeaponPickup
    // below.
    s.dropped = Obj("Dropped Rifle").Inactive().Build();
    s.marker = Obj("Marker").With<engine::hud::HudMarker>().Build(s.root->transform())
                   ->GetComponent<engine::hud::HudMarker>();
    s.point = Obj("Objective").With<SpyPoint>().Build(s.root->transform())->GetComponent<SpyPoint>();

    // The spy's Start does nothing, so the links that the resolution follows from the brain are
    // made by hand here.
    s.ai->charStats = s.stats;
    s.ai->enManager = manager;
    s.ai->Head = s.head;
    s.ai->AfterDeadCollider.emplace_back(s.corpse);
    s.ai->WeaponPickup = s.dropped;
    // The kill has to take the brain out of all three lists, so it is entered in each of them.
    manager->AllEnemies.emplace_back(s.ai);
    manager->toTick.emplace_back(s.ai);
    manager->overrideUpdateOrder.emplace_back(s.ai);
    // Colliders were just created and moved with no frame in between. Syncing makes the alarm
    // spheres of the next hit find them at their new places.
    engine::Physics::SyncTransforms();
    return s;
  }

  bool Hit(GameObject* obj, bool npcAttack = false, bool melee = false) {
    // Strikes at the object's own position. The object needs a collider on itself, as children are
    // not searched.
    return Hit(obj->GetComponent<engine::Collider>(), obj->transform()->position(), npcAttack, melee);
  }
  bool Hit(engine::Collider* col, Vector3 point, bool npcAttack = false, bool melee = false) {
    // Clears the clip and deactivates the source, so that SoundPlayed() and the clip speak of this
    // hit and not of an earlier one. The result is false when a failure ended the hit early.
    sound->clip = nullptr;
    sound->gameObject()->SetActive(false);
    return fx->ImpactEffects(col, point, npcAttack, melee, {0, 1, 0});
  }

  // The scene has no first-person player (sniper, turret and mounted-gun modes).
  void WithoutPlayer() {
    // Clears the two statics and nothing else. The player and armoury objects stay in the scene,
    // and `fx` keeps its armoury and the last weapon it took, which some tests check.
    FPSPlayer::Instance = nullptr;
    PlayerWeapons::Instance = nullptr;
  }

  // Needs both an active source and a clip, because Hit() resets both before each shot.
  bool SoundPlayed() const { return sound->gameObject()->activeSelf() && sound->clip; }
  // Asks the feed for its slot instead of using lines[0], so it stays right after a second kill.
  // Call it once a kill has written a line.
  engine::Text& CurrentLine() { return *feed->CurrentSlot().TextObj; }
  std::string LineKey(engine::Text& line) const { return line.GetComponent<Localize>()->localizationKey; }
  std::string BannerKey() const { return banner->GetComponent<Localize>()->localizationKey; }
  // Looks in AllEnemies alone; the two update lists are checked separately by the test that cares.
  bool EnemyListed(const Soldier& s) const {
    for (const auto& ai : manager->AllEnemies) {
      if (ai.get() == s.ai) return true;
    }
    return false;
  }

  // A surface of 1 m on layer 0 with the tag, `z` metres ahead.
  GameObject* Wall(const std::string& tag, float z = 10) {
    // Hits name their collider directly and are not cast through the scene, so a nearer wall does
    // not shield one behind it.
    GameObject* wall = Obj(tag + " Wall").Tag(tag).At({0, 0, z}).With<engine::BoxCollider>().Build();
    engine::Physics::SyncTransforms();
    return wall;
  }

 private:
  void BuildSurfaces() {
    // names and objects are parallel: entry i of one labels the field in entry i of the other. A
    // new surface needs both arrays and the loop bound of 7 extended.
    const char* names[] = {"dirt", "metal", "wood", "water", "glass", "flesh", "stone"};
    WeaponEffects::GameObjectRef* objects[] = {&fx->dirtImpact, &fx->metalImpact, &fx->woodImpact, &fx->waterImpact,
                                               &fx->glassImpact, &fx->fleshImpact, &fx->stoneImpact};
    for (int i = 0; i < 7; ++i) {
      // The particle system must be the first child, since the tests fetch it with GetChild(0).
      // The second child has no particle system, so the effect is not made of emitters alone.
      // Starting inactive lets a test see that a hit showed it.
      GameObject* effect = Obj(std::string(names[i]) + " impact").Inactive().Children({
          Obj("Sparks").With<engine::ParticleSystem>([](engine::ParticleSystem& p) {
            // Chosen to lie halfway: rounding to even emits 2 particles, rounding half up would
            // emit 3, so the count tells the two apart.
            p.emission.rateOverTime.constant = 2.5f;
          }),
          Obj("Decal anchor")}).Build();
      *objects[i] = effect;
    }
    // One clip per array leaves a random draw a single outcome, which lets the tests name the clip
    // they expect.
    auto clip = [&](WeaponEffects::Clips& c, const std::string& n) { c.assign({Clip(n)}); };
    clip(fx->defaultImpactSounds, "default");
    clip(fx->metalImpactSounds, "metal");
    clip(fx->woodImpactSounds, "wood");
    clip(fx->waterImpactSounds, "water");
    clip(fx->glassImpactSounds, "glass");
    clip(fx->fleshImpactSounds, "flesh");
    clip(fx->stoneImpactSounds, "stone");
    // Water and glass have no melee array; a melee hit on them is expected to use the ordinary
    // clip.
    clip(fx->defaultImpactSoundsMelee, "default melee");
    clip(fx->metalImpactSoundsMelee, "metal melee");
    clip(fx->woodImpactSoundsMelee, "wood melee");
    clip(fx->fleshImpactSoundsMelee, "flesh melee");
    clip(fx->stoneImpactSoundsMelee, "stone melee");
  }

  void BuildFeed() {
    GameObject* panel = Obj("Kill Feed").With<engine::Image>().With<XP_Handling>().Build();
    feed = panel->GetComponent<XP_Handling>();
    for (int i = 0; i < 3; ++i) {
      GameObject* slot =
          Obj("Line" + std::to_string(i)).With<engine::Text>().With<Localize>().Build(panel->transform());
      // Kept in slot order, so lines[0] is the text that the first kill of a fresh world writes
      // to.
      lines.push_back(slot->GetComponent<engine::Text>());
      XpObjs xp;
      xp.TextObj = lines.back();
      // Counts from 1, while the feed's CurrentXpObj counts from 0: the slot with Index 1 is
      // current when CurrentXpObj is 0.
      xp.Index = i + 1;
      xp.Active = true;
      feed->Objs.push_back(xp);
    }
    GameObject* kills = Obj("Kills").Inactive().With<engine::Text>().With<Localize>().Build(panel->transform());
    banner = kills->GetComponent<engine::Text>();
    feed->KillsText = banner;
  }
};

}  // namespace game::testing_hits
