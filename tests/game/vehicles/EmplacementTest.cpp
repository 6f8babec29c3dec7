// Enemy emplacements: who they track and aim at, the timing of their bursts, what one resolved
// shot does by kind of gun, by what its ray meets and by kind of level, and the gunner's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/DamageManager.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/Turret.h"
#include "support/ObjectBuilder.h"
#include "support/SeededRandom.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::Turret;
using testing_support::Obj;

// Stands in for the sniper's health and only adds up what it is dealt. It does not clamp, die or
// refuse a hit, so a test can read the exact damage from taken or compare it before and after a
// shot.
struct SpyDamage : game::DamageManager {
  int taken = 0;
  bool ApplyDamage(int damage) override {
    taken += damage;
    return true;
  }
};

// An emplacement at the origin facing +z, a player on layer 11 a few metres ahead of it, a
// bullet-time controller and the pain arrow. Soldier level unless Sniper() is called.
struct Rig {
  // The world and the preferences are members with no arguments, so both are ready before this
  // body builds its first object, although they are declared further down. The singletons are
  // assigned by hand here, and some tests later null or destroy them to see how the emplacement
  // reacts.
  Rig() {
    // Without a controller in Instance the emplacement holds its fire, as a row of
    // HoldsFireWhenItMayNot shows, so this one must exist for the timing tests to see a shot. The
    // component itself is disabled because only its presence and its activeBullet matter.
    game::BulletTimeController::Instance =
        Obj("Bullet time").With<game::BulletTimeController>([](game::BulletTimeController& b) { b.SetEnabled(false); })
            .Build()->GetComponent<game::BulletTimeController>();
    // The box is 3 tall and centred on the player's origin, so at y = 0 it reaches up to 1.5 and a
    // level ray a little above 1 still meets it. Gravity is off so that the player neither sinks
    // in a world without a floor nor gains vertical speed by itself; the check for the upward push
    // depends on that.
    player = Obj("FPS Player").Tag("Player").Layer(11).At({0, 0, 8})
                 .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {1, 3, 1}; })
                 .With<engine::Rigidbody>([](engine::Rigidbody& r) { r.useGravity = false; })
                 .With<CharacterStats>()
                 .With<game::FPSPlayer>([](game::FPSPlayer& p) { p.SetEnabled(false); })
                 .With<game::PainDirectionIndicator>([](game::PainDirectionIndicator& p) { p.SetEnabled(false); })
                 .Build();
    fps = player->GetComponent<game::FPSPlayer>();
    fps->isReviving = false;
    game::FPSPlayer::Instance = fps;
    game::PainDirectionIndicator::Instance = player->GetComponent<game::PainDirectionIndicator>();
  }

  // The kind of gun is chosen through these two arguments: the tests get the flak with the tag
  // "Flak88" and the b-11 with its object name, and the defaults give a machine gun. The new
  // component also goes into turret, so a second call would make the tests act on the later gun.
  GameObject* AddEmplacement(const std::string& name = "MG", const std::string& tag = "Untagged") {
    GameObject* gun = Obj(name).Tag(tag)
                          .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })
                          .Children({Obj("Pivot").At({0, 1, 0}), Obj("Muzzle").Children({Obj("Flash").With<engine::ParticleSystem>()})})
                          .With<Turret>()
                          .Build();
    turret = gun->GetComponent<Turret>();
    turret->partToRotate = gun->transform()->Find("Pivot");
    turret->FireParticle = gun->transform()->Find("Muzzle")->gameObject();
    // A bit mask, not a layer number: bit 11 matches the layer the constructor gives the player.
    turret->layer = 1 << 11;
    turret->baseOffset = 0;
    return gun;
  }

  // The sniper rig: the rifle two levels below the object that carries the sniper's health.
  void Sniper(int level) {
    // Needs the player that the constructor built, because the player gets its own spy below. The
    // player and the rifle's rig then keep separate totals, and a test can tell which one was hurt
    // or add them up.
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    GameObject* rig = Obj("Sniper rig").With<SpyDamage>().Children({Obj("Holder").Children({
                          Obj("Rifle").With<game::Gun>([](game::Gun& g) { g.SetEnabled(false); })})})
                          .Build();
    rigHealth = rig->GetComponent<SpyDamage>();
    game::Gun::Instance = rig->transform()->Find("Holder/Rifle")->GetComponent<game::Gun>();
    player->AddComponent<SpyDamage>();
  }

  // Each box is centred at height 1 and is 4 tall, so it covers y from -1 to 3 and a ray along z
  // at x = 0 cannot miss it. It is only 0.2 thick, so boxes a metre apart stay separate hits.
  GameObject* Box(const std::string& name, float z, int layer = 0) {
    return Obj(name).Layer(layer).At({0, 1, z}).With<engine::BoxCollider>([](engine::BoxCollider& b) {
      b.size = {2, 4, 0.2f};
    }).Build();
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // These four pointers do not own anything; the objects belong to the world above and are gone
  // once it is. The turret is null until AddEmplacement runs, and rigHealth is null until Sniper
  // does.
  GameObject* player = nullptr;
  game::FPSPlayer* fps = nullptr;
  Turret* turret = nullptr;
  SpyDamage* rigHealth = nullptr;
};

// One resolved shot, aimed straight at the player, for every kind of gun, what lies on the ray
// and kind of level.
TEST(Emplacement, OneShotHurtsByKindHitsAndLevel) {
  enum class What { Scenery, Player, Soldier, Other };
  // How the expected numbers come about: seven walls cost 5 points because the flak counts only
  // five of them. One character before six walls costs 6, which is five walls plus 1 for the
  // character, who uses up none of the five. On sniper level 3 a wall and then the player give 1
  // to the rig and 3 to the player, 4 in all.
  struct Row {
    const char* what;
    const char* name;
    const char* tag;
    std::vector<What> onRay;  // from the gun outward, each a metre apart from z = 2
    int sniperLevel;          // 0: soldier level
    bool slowMotion;
    float playerHurt;          // soldier levels: hit points lost
    int sniperHurt;            // sniper levels: damage to the sniper (its own or the rig's)
  } rows[] = {
      {"a machine gun hitting the player", "MG", "Untagged", {What::Player}, 0, false, 1, 0},
      {"a machine gun hitting only scenery", "MG", "Untagged", {What::Scenery, What::Scenery}, 0, false, 0, 0},
      {"a flak through three scenery colliders", "Flak", "Flak88", {What::Scenery, What::Scenery, What::Scenery}, 0, false, 3, 0},
      {"the flak stops at the player", "Flak", "Flak88", {What::Player}, 0, false, 1, 0},
      {"the flak budget is five scenery hits", "Flak", "Flak88", std::vector<What>(7, What::Scenery), 0, false, 5, 0},
      {"a soldier on the ray is passed over", "Flak", "Flak88", {What::Soldier, What::Player}, 0, false, 1, 0},
      {"another character costs no budget", "Flak", "Flak88",
       {What::Other, What::Scenery, What::Scenery, What::Scenery, What::Scenery, What::Scenery, What::Scenery}, 0, false, 6, 0},
      {"a b-11 hitting the player", "b-11", "Untagged", {What::Player}, 0, false, 5, 0},
      {"a b-11 hitting scenery", "b-11", "Untagged", {What::Scenery}, 0, false, 5, 0},
      {"sniper level: the player takes 3", "MG", "Untagged", {What::Player}, 3, false, 0, 3},
      {"sniper level 9: the player takes 1", "MG", "Untagged", {What::Player}, 9, false, 0, 1},
      {"sniper in slow motion is spared", "Flak", "Flak88", {What::Scenery, What::Player}, 3, true, 0, 0},
      {"sniper level: the flak on scenery hurts the rig", "Flak", "Flak88", {What::Scenery, What::Player}, 3, false, 0, 1 + 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new rig for each row gives full hit points, an unused turret and no boxes left from the
    // row before.
    Rig r;
    r.AddEmplacement(row.name, row.tag);
    if (row.sniperLevel) r.Sniper(row.sniperLevel);
    // On soldier levels no rifle exists and the flag has nowhere to go, so slowMotion has an
    // effect only in rows that also name a sniper level.
    if (game::Gun::Instance) game::Gun::Instance->ActionSlowMotion = row.slowMotion;
    // The first entry stands at z = 2 and the n-th at n + 1, so even the longest rows, with seven
    // entries, end at z = 8, well short of the aim point at z = 20.
    float z = 2;
    for (What what : row.onRay) {
      if (what == What::Player) {
        r.player->transform()->SetPosition({0, 0, z});
      } else if (what == What::Scenery) {
        r.Box("Wall", z);
      } else {
        // Both bodies carry CharacterStats and differ only in name and layer. The rows expect the
        // one on layer 15 to be ignored by the flak and the one on layer 0 to count as a hit.
        GameObject* body = r.Box(what == What::Soldier ? "Soldier" : "Scientist", z, what == What::Soldier ? 15 : 0);
        body->AddComponent<CharacterStats>();
      }
      z += 1;
    }
    // The rig starts the player at z = 8 on the ray, where a flak shot passing through the walls
    // could still reach it, so rows that do not list the player must move it aside. The b-11
    // scenery row still expects 5 points lost there, so that damage does not need the ray to touch
    // the player.
    if (std::find(row.onRay.begin(), row.onRay.end(), What::Player) == row.onRay.end())
      r.player->transform()->SetPosition({5, 0, 0});  // off the ray
    // BulletHit is called directly with no frame stepped before it, so the moved colliders have to
    // be handed to physics now or the ray would be cast against their old places.
    engine::Physics::SyncTransforms();
    r.turret->lastKnownPosition = {0, 0.1f, 20};  // aim point at the gun's ray height
    r.turret->BulletHit();
    EXPECT_FLOAT_EQ(100 - r.fps->hitPoints, row.playerHurt);
    // The player has a SpyDamage and rigHealth is set only after Sniper, so on soldier rows this
    // sum would go through null pointers.
    if (row.sniperLevel) {
      EXPECT_EQ(r.player->GetComponent<SpyDamage>()->taken + r.rigHealth->taken, row.sniperHurt);
    }
    EXPECT_FLOAT_EQ(r.turret->shootRate, 1) << "after a resolved shot the slower rate holds";
    r.w.StepFrames(2);  // a physics step takes the push
    const bool pushed = std::string(row.name) == "b-11";
    EXPECT_EQ(r.player->GetComponent<engine::Rigidbody>()->velocity.y > 0.1f, pushed);
    // The instance is static and outlives the rig. If it were left set, the next soldier row could
    // begin with a rifle from this one.
    game::Gun::Instance = nullptr;
    EXPECT_TRUE(r.w.Errors().empty()) << r.w.Errors().front();
  }
}

// The count of scenery hits carries over from one shot to the next. There is a single wall and the
// player is off the ray, so one shot is one hit and the shot number equals the hit number. Running
// to 44 shows that the pattern repeats after the first 22.
TEST(Emplacement, SniperLevel9FlakHurtsOnEvery22ndSceneryHit) {
  Rig r;
  r.AddEmplacement("Flak", "Flak88");
  r.Sniper(9);
  r.Box("Wall", 3);
  r.player->transform()->SetPosition({5, 0, 0});
  engine::Physics::SyncTransforms();
  r.turret->lastKnownPosition = {0, 0.1f, 20};
  std::vector<int> hurtAt;
  for (int shot = 1; shot <= 44; ++shot) {
    const int before = r.rigHealth->taken;
    r.turret->BulletHit();
    // Records when the damage rose and not by how much, so the list checks the rhythm alone.
    if (r.rigHealth->taken > before) hurtAt.push_back(shot);
  }
  EXPECT_EQ(hurtAt, (std::vector<int>{22, 44}));
  EXPECT_FLOAT_EQ(r.fps->hitPoints, 100);
  game::Gun::Instance = nullptr;
}

// With the default rates: 1.5 s in sight before a burst, its first shot 0.3 s later, each shot
// resolved 0.1 s after it, and 1 s between shots once one has been resolved.
TEST(Emplacement, BurstTimingWithTheDefaultRates) {
  // A fixed seed makes whatever is drawn at random during the run come out the same each time.
  testing_support::SeededRandom seeded(7);
  Rig r;
  GameObject* gun = r.AddEmplacement();
  // This gun has no trigger volume to find the player with, so the target is written directly.
  r.turret->target = r.player->transform();
  engine::Physics::SyncTransforms();
  auto* flash = gun->transform()->Find("Muzzle/Flash")->GetComponent<engine::ParticleSystem>();
  std::vector<float> shots, hurts;
  float t = 0;
  int shotsSeen = 0;
  float hp = 100;
  // Shots are due at about 1.8, 2.8 and 3.8 s and land 0.1 s later. Stopping at 4.05 s takes in
  // the third landing at 3.9 s and leaves out a fourth shot at 4.8 s.
  while (t < 4.05f) {
    r.w.StepFrames(1);
    t += r.w.dt();
    // Written again on each frame of the burst so that no shorter length can hold. Four is more
    // than the three shots that fit into the window, so the burst does not end, and no pause or
    // restarted count disturbs the comparison with shotsSeen below.
    if (r.turret->startShooting) r.turret->timesToShoot = 4;  // one long burst
    if (r.turret->timesShot != shotsSeen) {
      shotsSeen = r.turret->timesShot;
      shots.push_back(t);
      EXPECT_TRUE(flash->isPlaying());
    }
    if (r.fps->hitPoints < hp) {
      hp = r.fps->hitPoints;
      hurts.push_back(t);
    }
  }
  // Times are read only after a whole frame, so an event can show up to a frame late; half a frame
  // more covers rounding. At sixty frames a second this allows 0.025 s.
  const float frame = r.w.dt() * 1.5f;
  // The size is asserted, not just expected, because the lines below index the list.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], 1.5f + 0.3f, frame);
  EXPECT_NEAR(shots[1], shots[0] + 1, frame);
  EXPECT_NEAR(shots[2], shots[1] + 1, frame);
  ASSERT_EQ(hurts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(hurts[i], shots[i] + 0.1f, frame);
  EXPECT_TRUE(r.w.Errors().empty()) << r.w.Errors().front();
}

// Bursts and their shots are held back while nothing may fire; the sight time is kept.
TEST(Emplacement, HoldsFireWhenItMayNot) {
  struct Row {
    const char* what;
    std::function<void(Rig&)> hold;
    bool countsSight;  // the sight still adds up toward a burst
  } rows[] = {
      {"a slow-motion bullet flies", [](Rig& r) {
         // At 1.7 s the 1.5 s of sight are over and the first shot at 1.8 s is still to come, so
         // the bullet appears inside a burst that has not fired yet.
         r.w.StepSeconds(1.7f);  // in the burst already
         game::BulletTimeController::Instance->activeBullet =
             Obj("Bullet").With<game::BulletSlowMoo>([](game::BulletSlowMoo& b) { b.SetEnabled(false); }).Build()->GetComponent<game::BulletSlowMoo>();
       }, true},
      {"no bullet-time controller", [](Rig&) { engine::Destroy(game::BulletTimeController::Instance.get()); }, true},
      {"the mounted gun is manned (no first-person player)", [](Rig&) { game::FPSPlayer::Instance = nullptr; }, false},
      {"the player is 80 away after the opening dialogue", [](Rig& r) {
         game::TempGameManager::CutsceneOver = true;
         // Widened so that a player 80 away stays a valid target; otherwise the range check could
         // drop it and the row would pass for the wrong reason.
         r.turret->range = 200;
         r.player->transform()->SetPosition({0, 0, 80});
       }, false},
      {"a sniper level while the emplacement is not alerted", [](Rig& r) { r.Sniper(3); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig r;
    r.AddEmplacement();
    r.turret->target = r.player->transform();
    engine::Physics::SyncTransforms();
    row.hold(r);
    // A hold may have moved the player, so physics has to be brought up to date again before the
    // wait.
    engine::Physics::SyncTransforms();
    // An unhindered gun would fire its first shot after 1.8 s, so 4 s without one means that it
    // was held back and not merely late.
    r.w.StepSeconds(4);
    EXPECT_EQ(r.turret->timesShot, 0);
    EXPECT_FLOAT_EQ(r.fps->hitPoints, 100);
    if (!row.countsSight) {
      EXPECT_FLOAT_EQ(r.turret->attackR, 0);
    }
    // Both are static and would leak into the next row: a leftover rifle or a finished cutscene
    // could hold the fire there instead of the cause under test.
    game::Gun::Instance = nullptr;
    game::TempGameManager::CutsceneOver = false;
  }
}

// The target is picked among the tracked player characters by view angle (the last in list order
// wins) and dropped beyond range, also when it was written from outside.
TEST(Emplacement, TargetByViewAngleAndRange) {
  // The gun looks along +z from the origin. Ahead is at 0 degrees, Ahead left at about 17 and
  // Aside at 90, all some 10 away and so within 15, while Far is straight ahead but 30 away. Each
  // character therefore fails one limit at most.
  Rig r;
  r.AddEmplacement();
  r.turret->viewAngleLimit = 45;
  r.turret->range = 15;
  auto character = [&](const char* name, Vector3 at) {
    return Obj(name).Tag("Player").At(at).With<CharacterStats>().Build()->GetComponent<CharacterStats>();
  };
  CharacterStats* ahead = character("Ahead", {0, 1, 10});
  CharacterStats* aside = character("Aside", {10, 1, 0});
  CharacterStats* aheadLeft = character("Ahead left", {-3, 1, 10});
  CharacterStats* far = character("Far", {0, 1, 30});

  r.turret->trackingTargets = {ahead, aside, aheadLeft};
  r.turret->UpdateTarget();
  EXPECT_EQ(r.turret->target.get(), aheadLeft->transform());

  // The same three in reverse order give the other winner, so the choice follows the list and
  // neither the smaller angle nor the shorter distance.
  r.turret->trackingTargets = {aheadLeft, aside, ahead};
  r.turret->UpdateTarget();
  EXPECT_EQ(r.turret->target.get(), ahead->transform());

  r.turret->trackingTargets = {aside};
  // The previous case left a target behind. Clearing it makes the check below tell that Aside is
  // not picked, whatever happens to an old target.
  r.turret->target = nullptr;
  r.turret->UpdateTarget();
  EXPECT_FALSE(r.turret->target) << "outside the view angle";

  // Far passes the angle test and wins as the last in the list, and only then fails on range. The
  // call does not fall back to Ahead; it ends with no target and takes Far off the list, which
  // leaves Ahead for a later call.
  r.turret->trackingTargets = {ahead, far};
  r.turret->UpdateTarget();
  EXPECT_FALSE(r.turret->target) << "the last in view is out of range";
  EXPECT_EQ(r.turret->trackingTargets.size(), 1u);
  EXPECT_EQ(r.turret->trackingTargets.at(0).get(), ahead);

  r.turret->trackingTargets.clear();
  r.turret->target = far->transform();  // an alarm from outside
  // UpdateTarget is not called here: the turret has to run its own periodic check within this time
  // and find the target 30 away against a range of 15.
  r.w.StepSeconds(0.6f);
  EXPECT_FALSE(r.turret->target) << "the repeated check drops it";

  // A tracked character that is destroyed is passed over.
  r.turret->trackingTargets = {ahead};
  // Destruction takes effect with the frame stepped below, while the list keeps its entry, so
  // UpdateTarget meets a reference to an object that is gone.
  engine::Destroy(ahead->gameObject());
  r.w.StepFrames(1);
  r.turret->UpdateTarget();
  EXPECT_FALSE(r.turret->target);
  EXPECT_TRUE(r.w.Errors().empty()) << r.w.Errors().front();
}

// The trigger volume tracks player characters only, once each, until they leave.
TEST(Emplacement, TriggerVolumeTracksPlayerCharacters) {
  Rig r;
  GameObject* gun = r.AddEmplacement();
  gun->AddComponent<engine::BoxCollider>()->isTrigger = true;
  gun->GetComponent<engine::BoxCollider>()->size = {20, 4, 20};
  // The volume now covers z from 90 to 110. Moving the gun before the first step keeps it clear of
  // the player, who was built only 8 from the gun's first position.
  gun->transform()->SetPosition({0, 0, 100});
  GameObject* soldier = Obj("Soldier").At({3, 0, 300}).With<engine::BoxCollider>()
                            .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
                            .With<CharacterStats>().Build();
  // Kinematic, so physics does not move the player and its position changes only where the test
  // sets it.
  r.player->GetComponent<engine::Rigidbody>()->isKinematic = true;
  r.player->transform()->SetPosition({0, 0, 300});
  engine::Physics::SyncTransforms();
  // These frames pass with both bodies outside, so the move that follows is a true entry into the
  // volume. The soldier enters with it and has CharacterStats too, but lacks the player's tag and
  // layer.
  r.w.StepFrames(2);
  r.player->transform()->SetPosition({0, 0, 102});
  soldier->transform()->SetPosition({3, 0, 102});
  engine::Physics::SyncTransforms();
  r.w.StepFrames(3);
  ASSERT_EQ(r.turret->trackingTargets.size(), 1u);
  EXPECT_EQ(r.turret->trackingTargets.at(0).get(), r.player->GetComponent<CharacterStats>());
  r.player->transform()->SetPosition({0, 0, 300});
  engine::Physics::SyncTransforms();
  r.w.StepFrames(3);
  EXPECT_TRUE(r.turret->trackingTargets.empty());
}

// The gunner's death: markers hidden, next point shown, it leaves the gun and falls as a ragdoll.
TEST(Emplacement, GunnerDeathFreesTheRagdoll) {
  testing_support::TestWorld w;
  GameObject* marker = Obj("Marker").Build();
  GameObject* arrow = Obj("Arrow").Build();
  GameObject* next = Obj("Next point").Inactive().Build();
  GameObject* old = Obj("Old point").Build();
  GameObject* speech = Obj("Speech").Inactive().Build();
  // The gunner sits two levels down and takes x = 5 from the emplacement, while its own local x is
  // 0. Detaching it must therefore convert the position: if the local values were kept, it would
  // jump to x = 0.
  GameObject* emplacement = Obj("Emplacement").At({5, 0, 0}).With<Turret>().Children({Obj("Seat").Children({
      Obj("Gunner").Layer(28).At({0, 1, 0})
          .With<CharacterStats>()
          .With<engine::Animator>()
          .With<engine::SphereCollider>([](engine::SphereCollider& s) { s.isTrigger = true; })
          .With<game::RagdollEnable>()
          .Children({Obj("Spine").With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
                         .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; })})})})
      .Build();
  GameObject* gunner = emplacement->transform()->Find("Seat/Gunner")->gameObject();
  auto* ragdoll = gunner->GetComponent<game::RagdollEnable>();
  ragdoll->HUD = marker;
  ragdoll->ArrowPointer = arrow;
  ragdoll->EnablePoint = next;
  // The null entry checks that an empty slot in the list is passed over.
  ragdoll->DisablePoints = {old, nullptr};
  ragdoll->PlayerSpeak = speech;
  // The ragdoll needs this frame to collect its parts. It finds one rigidbody, the spine's, and
  // two colliders, the gunner's own sphere and the spine's box.
  w.StepFrames(1);
  ASSERT_EQ(ragdoll->rigRigidbodies.size(), 1u);
  ASSERT_EQ(ragdoll->rigColliders.size(), 2u);

  ragdoll->EnableRagdoll();
  EXPECT_TRUE(ragdoll->Killed);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(old->activeSelf());
  EXPECT_TRUE(speech->activeSelf());
  EXPECT_EQ(gunner->transform()->parent(), nullptr);
  EXPECT_NEAR(gunner->transform()->position().x, 5, 1e-4) << "detached where it was";
  EXPECT_FALSE(gunner->GetComponent<engine::Animator>()->enabled());
  // The two collected colliders are treated differently: the sphere on the gunner itself is
  // switched off, while the spine's box stays on and turns from a trigger into a solid shape that
  // can rest on the ground.
  EXPECT_FALSE(gunner->GetComponent<engine::SphereCollider>()->enabled());
  // Looked up from the gunner, since the path through the emplacement no longer leads to it once
  // it is detached.
  auto* spine = gunner->transform()->Find("Spine")->gameObject();
  EXPECT_FALSE(spine->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(spine->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}



// A shot alerts the shipped soldiers within 30 of the emplacement that have no target yet: they
// take the emplacement's target, fully alerted; the others are left as they were.
TEST(Emplacement, AShotAlertsTheIdleSoldiersNearby) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(1);
  ASSERT_TRUE(game::FPSPlayer::Instance);
  CharacterStats* player = nullptr;
  for (CharacterStats* c : engine::FindObjectsOfType<CharacterStats>())
    if (c->gameObject()->CompareTag("Player")) player = c;
  ASSERT_NE(player, nullptr);
  auto soldier = [](const char* name) { return GameObject::Find(name)->GetComponent<game::EnemyAI>(); };
  game::EnemyAI* busy = soldier("Enemy 3");
  CharacterStats* other = soldier("Enemy 4")->GetComponent<CharacterStats>();
  // Gives this soldier a target that is not the player, so a wrongly spread alarm would show as a
  // change.
  busy->target = other;

  Turret* turret = Obj("Emplacement").At({-32, 0, 14}).With<Turret>().Build()->GetComponent<Turret>();
  turret->target = player->transform();
  engine::Physics::SyncTransforms();
  struct Row {
    const char* name;
    bool alerted;
  } rows[] = {{"Enemy 1", true}, {"Enemy 2", false}, {"Enemy 4", false}};
  // Checked first so that a target found afterwards can only come from the alarm. Enemy 2 and
  // Enemy 4 are idle as well, so it is distance that keeps them out of it.
  for (const Row& row : rows) ASSERT_FALSE(soldier(row.name)->target) << row.name;
  turret->AlertEveryoneInsideRange(30);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    game::EnemyAI* ai = soldier(row.name);
    // The turret holds its target as a transform and a soldier holds CharacterStats, so the alarm
    // has to pass on the player's stats component.
    EXPECT_EQ(ai->target.get(), row.alerted ? player : nullptr);
    EXPECT_EQ(ai->charStats->alertLevel == 100, row.alerted);
    EXPECT_EQ(ai->aiStates == game::EnemyAI::AIstates::hastarget, row.alerted);
  }
  EXPECT_EQ(busy->target.get(), other) << "a soldier with a target keeps it";
}


// A machine gun placed by the shipped soldier player: its trigger volume tracks the player, it
// sees it, and its first burst hurts it by 1 a shot.
TEST(Emplacement, TracksSeesAndHurtsTheShippedPlayer) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().LoadSceneNow("Skirmish");
  // With the soldiers switched off, any hit points lost come from the gun.
  for (const char* enemy : {"Enemy 1", "Enemy 2", "Enemy 3", "Enemy 4"}) GameObject::Find(enemy)->SetActive(false);
  w.StepFrames(1);
  game::FPSPlayer* fps = game::FPSPlayer::Instance.get();
  ASSERT_NE(fps, nullptr);
  game::BulletTimeController::Instance =
      Obj("Bullet time").With<game::BulletTimeController>([](game::BulletTimeController& b) { b.SetEnabled(false); })
          .Build()->GetComponent<game::BulletTimeController>();
  // Raised above the player: the aim point is the top of the player's capsule, and a ray from
  // level with it would only graze it.
  const Vector3 at = fps->transform()->position() + Vector3{6, 1, -6};
  // Unlike in the rig tests, no target is written here: the volume has to report the player, the
  // list has to feed the choice and the choice has to lead to the shot. The volume reaches 15 to
  // each side and 3 up and down, and the player is 6 and 1 away, so it is inside from the start.
  GameObject* gun = Obj("MG").At(at)
                        .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })
                        .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                          b.isTrigger = true;
                          b.size = {30, 6, 30};
                        })
                        .Children({Obj("Pivot").At({0, 1, 0}), Obj("Muzzle").Children({Obj("Flash").With<engine::ParticleSystem>()})})
                        .With<Turret>()
                        .Build();
  Turret* turret = gun->GetComponent<Turret>();
  turret->partToRotate = gun->transform()->Find("Pivot");
  turret->FireParticle = gun->transform()->Find("Muzzle")->gameObject();
  turret->layer = 1 << 11;
  turret->baseOffset = 0;
  engine::Physics::SyncTransforms();
  const float hp = fps->hitPoints;
  // Stops on the frame in which the first shot is counted, before it has landed, and gives up
  // after 240 frames if none is fired.
  for (int frame = 0; frame < 4 * 60 && turret->timesShot == 0; ++frame) w.StepFrames(1);
  ASSERT_EQ(turret->timesShot, 1);
  ASSERT_EQ(turret->trackingTargets.size(), 1u);
  EXPECT_EQ(turret->trackingTargets.at(0).get(), fps->GetComponent<CharacterStats>());
  EXPECT_EQ(turret->target.get(), fps->transform());
  EXPECT_FLOAT_EQ(fps->hitPoints, hp) << "the shot lands 0.1 s later";
  // Longer than the 0.1 s a shot needs to land and far shorter than the 1 s to the next one, so
  // exactly one hit is measured.
  w.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(fps->hitPoints, hp - 1);
  EXPECT_NEAR(engine::Distance(turret->lastKnownPosition, fps->transform()->position()), 0, 0.5f);
}


// A shot in flight when the gunner dies (the emplacement's component removed) never lands.
TEST(Emplacement, AShotInFlightIsDroppedWithTheEmplacement) {
  Rig r;
  r.AddEmplacement();
  r.turret->target = r.player->transform();
  engine::Physics::SyncTransforms();
  for (int frame = 0; frame < 3 * 60 && r.turret->timesShot == 0; ++frame) r.w.StepFrames(1);
  ASSERT_EQ(r.turret->timesShot, 1);
  // Only the component is destroyed and its object stays, as when a gunner is killed. The 0.3 s
  // that follow are three times the delay of the pending shot, so it would have landed by then.
  engine::Destroy(r.turret);
  r.w.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(r.fps->hitPoints, 100);
}

}  // namespace
