// The player tank's health bar, the enemy shell that wrecks it, the wreck swap every tank makes
// and the pain pointer.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/vehicles/EnemyShellScript1.h"
#include "game/vehicles/PainHud.h"
#include "game/vehicles/PlayerHealth1.h"
#include "game/vehicles/TankGunRig.h"

namespace tank_rig {
namespace {

// A scene with the health bar, the refill and revive offers and the voice line, but no tank.
// Passing false for `buttons` leaves out the button script and with it the way to the refill
// offer.
struct HealthRange {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  game::PlayerHealth1* health = nullptr;
  GameObject* refill = nullptr;
  GameObject* revive = nullptr;
  GameObject* hitLine = nullptr;

  explicit HealthRange(bool buttons = true) {
    w.world().CreateScene("Tank Health");
    // Voices are on by default here; a test that wants silence writes 0 after construction.
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 1);
    refill = Obj("Watch Ad").Inactive().Build();
    revive = Obj("Revive").Inactive().Build();
    hitLine = Obj("Ouch").Inactive().Build();
    if (buttons) {
      // A local copy, because a lambda's simple capture cannot name a data member.
      GameObject* refillObj = refill;
      Obj("Buttons").With<game::ButtonScript>([refillObj](game::ButtonScript& b) { b.WatchAddButton = refillObj; }).Build();
    }
    Obj("End Screens").With<game::GameOverAndCompleteHandler>().Build();
    // The bar sits inside a frame that has an image of its own, since the final death is expected
    // to switch off the parent's image as well.
    GameObject* frame = Obj("Health Frame").With<engine::Image>().Children({Obj("Health").With<engine::Image>()}).Build();
    health = Obj("Player Tank Health").With<game::PlayerHealth1>().Build()->GetComponent<game::PlayerHealth1>();
    health->HealthBar = frame->transform()->GetChild(0)->GetComponent<engine::Image>();
    health->HealthBar->SetFillAmount(1);
    // The offers and the line are connected before the first frame is stepped, so no frame runs
    // with them unset.
    health->ReviveObj = revive;
    health->PlayerHitSound = hitLine;
    w.StepFrames(1);
    if (buttons) game::ButtonScript::Instance = engine::FindObjectOfType<game::ButtonScript>();
  }

  // Counts the log entries whose text is exactly "Game over". Each comparison adds 0 or 1, so a
  // second game over would show as 2.
  int GameOvers() const {
    int n = 0;
    for (const auto& l : w.logs()) n += l.text == "Game over";
    return n;
  }
};

// Twenty hits from full; the refill is offered on every hit from the twelfth on; at zero the
// revive offer while one is open, else game over.
TEST(TankHealth, TheBarTakesTwentyHitsAndOffersTheRefillFromTheTwelfth) {
  HealthRange r;
  for (int hit = 1; hit <= 20; ++hit) {
    SCOPED_TRACE(hit);
    // The refill and the line are hidden again before each hit, so finding them shown proves that
    // this hit turned them on. The revive offer is not reset, so it must have stayed hidden
    // through hit 19.
    r.refill->SetActive(false);
    r.hitLine->SetActive(false);
    r.health->ReduceHealth();
    EXPECT_TRUE(r.hitLine->activeSelf());
    // Twenty equal hits from a full bar are 0.05 each, so the twelfth leaves about 0.4.
    EXPECT_EQ(r.refill->activeSelf(), hit >= 12);
    EXPECT_EQ(r.revive->activeSelf(), hit == 20);
  }
  // The comparison is exact, so no rounding remainder from the twenty subtractions may be left in
  // the bar.
  EXPECT_EQ(r.health->HealthBar->fillAmount(), 0);
  EXPECT_FALSE(r.health->Die) << "a revive is still open";

  // With the revive closed, another hit on the empty bar is final, where the hit before it ended
  // in an offer.
  r.health->isReviving = false;
  r.health->ReduceHealth();
  EXPECT_TRUE(r.health->Die);
  EXPECT_EQ(r.GameOvers(), 1);
  EXPECT_FALSE(r.refill->activeSelf()) << "hidden on the final death";
  EXPECT_FALSE(r.health->HealthBar->transform()->parent()->GetComponent<engine::Image>()->enabled());
}

// A tank scene that carries no button script has no refill to offer, but its tank still dies.
TEST(TankHealth, WithoutTheButtonScriptTheTankStillDiesAndWithoutVoicesNoLinePlays) {
  HealthRange r(false);
  engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
  r.health->isReviving = false;
  // One hit's worth of health, so the single ReduceHealth below empties the bar.
  r.health->HealthBar->SetFillAmount(0.05f);
  r.health->ReduceHealth();
  EXPECT_TRUE(r.health->Die);
  EXPECT_EQ(r.GameOvers(), 1);
  EXPECT_FALSE(r.hitLine->activeSelf());
}

// The player's tank: a hull holding the wreck handler, and its collider part on the player-tank
// layer, which enemy shells strike.
struct PlayerWreck {
  GameObject* hull = nullptr;
  GameObject* part = nullptr;
  GameObject* wreck = nullptr;
  GameObject* turret = nullptr;

  PlayerWreck() {
    hull = Obj("Player Tank").At({0, 0, 5}).Children({
                   Obj("Collider").Layer(kPlayerTankLayer).With<engine::BoxCollider>(),
                   Obj("Wreck").Inactive().Children({Obj("Anchor").At({0, 1, 0})}),
                   Obj("Wreck Turret").Inactive().At({0, 1, 0})})
               .Build();
    // Looked up by position, so the order of the children above matters: 0 is the collider, 1 the
    // wreck and 2 the wreck's turret. The wreck's own child 0, the anchor, is where a kept turret
    // and the fire are attached.
    part = hull->transform()->GetChild(0)->gameObject();
    wreck = hull->transform()->GetChild(1)->gameObject();
    turret = hull->transform()->GetChild(2)->gameObject();
    auto* handler = hull->AddComponent<game::DestroyTank1>();
    handler->DestroyBody = wreck;
    handler->DestroyedTurret = turret;
  }
};

TEST(TankHealth, TheFatalEnemyShellWrecksThePlayersTankAndPointsTheCameraAtTheWreck) {
  HealthRange r;
  auto* orbit = Obj("Tank Camera").With<game::KrellCamera>().Build()->GetComponent<game::KrellCamera>();
  PlayerWreck tank;
  // The camera starts out on the living hull, so the later check that it follows the wreck shows a
  // real change.
  orbit->tank = tank.hull->transform();
  std::unique_ptr<engine::AudioClip> boom = std::make_unique<engine::AudioClip>("Tank Explosion", 2.0f);
  GameObject* fx = Obj("Explosion").Inactive().Build();
  auto shell = [&](const char* name) {
    return Obj(name).At({0, 0, 4}).With<engine::AudioSource>().With<engine::BoxCollider>()
        .With<game::EnemyShellScript1>([&](game::EnemyShellScript1& s) {
          s.ExplosionParticle = fx;
          s.TankExplosion = boom.get();
        }).Build()->GetComponent<game::EnemyShellScript1>();
  };
  r.health->isReviving = false;
  // Two hits' worth: the first shell leaves about 0.05 and the tank lives, the second empties the
  // bar.
  r.health->HealthBar->SetFillAmount(0.1f);
  // A Ref reads as empty once its object is destroyed. The raw pointer in `tank` would not show
  // that, so the check after the kill goes through this one.
  engine::Ref<GameObject> hull = tank.hull;

  game::EnemyShellScript1* first = shell("Shell 1");
  // The handlers are called directly, with no frame between the two shells. The shell is given the
  // collider part, while the wreck handler sits on the hull above it.
  first->OnTriggerEnter(tank.part->GetComponent<engine::Collider>());
  EXPECT_FALSE(r.health->Die);
  EXPECT_FALSE(orbit->Destroyed);
  // A spent shell has its collider off, so it cannot strike a second time while its sound plays
  // on.
  EXPECT_FALSE(first->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(Source(first->gameObject())->isPlaying());

  engine::Collision contact;
  contact.gameObject = tank.part;
  contact.transform = tank.part->transform();
  // The second shell arrives as a collision and not as a trigger; both ways in must do damage.
  shell("Shell 2")->OnCollisionEnter(contact);
  // The hull's destruction takes effect at the end of a frame, so the checks on it have to wait
  // for one.
  r.w.StepFrames(1);
  EXPECT_TRUE(r.health->Die);
  EXPECT_TRUE(orbit->Destroyed);
  EXPECT_EQ(orbit->tank.get(), tank.wreck->transform());
  EXPECT_FALSE(hull) << "the living tank goes";
  EXPECT_TRUE(tank.wreck->activeSelf());
  // The wreck must have left the hull, as destroying a parent takes its children with it.
  EXPECT_EQ(tank.wreck->transform()->parent(), nullptr);
  EXPECT_EQ(r.GameOvers(), 1);
  int explosions = 0;
  explosions = static_cast<int>(Named("Explosion(Clone)").size());
  // One for each shell: the explosion does not depend on whether the hit was fatal.
  EXPECT_EQ(explosions, 2);
}

// An enemy tank's wreck swap: the objects it shows and hides, the voice of the kill and where
// the turret ends up.
TEST(TankHealth, TheWreckSwapVoicesTheKillAndKeepsOrBlowsTheTurret) {
  // `lineNow` means that the swap itself shows the voice line; `queued` is how many times the line
  // was handed to the tank counter to be shown later. A slow-motion kill with no counter has
  // nobody to hand it to, so the line is not shown at all.
  struct Case {
    const char* name;
    bool slowMoo;
    bool voices;
    bool counter;
    bool lineNow;
    int queued;
  };
  const Case cases[] = {
      {"ordinary kill", false, true, true, true, 0},
      {"slow-motion kill", true, true, true, false, 1},
      {"slow-motion kill without the counter", true, true, false, false, 0},
      {"voices off", false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", c.voices ? 1 : 0);
    SpyTankCount* count = c.counter ? Obj("Tanks Left").With<SpyTankCount>().Build()->GetComponent<SpyTankCount>() : nullptr;
    PlayerWreck tank;
    GameObject* line = Obj("Line").Inactive().Build();
    GameObject* next = Obj("Next Point").Inactive().Build();
    GameObject* hud = Obj("Marker").Build();
    // Starts out under the hull. It has to be moved to the wreck's anchor by the swap, or it would
    // go when the hull does.
    GameObject* fire = Obj("Fire").Inactive().Build(tank.hull->transform());
    auto* handler = tank.hull->GetComponent<game::DestroyTank1>();
    auto* brain = tank.hull->AddComponent<game::EnemyTankController>();
    // Set to true first, so the check further down sees the swap clear it.
    brain->SlowMoo = true;
    handler->PlayerSpeak = line;
    handler->NextPoint = next;
    handler->HUD = hud;
    handler->Fire = fire;
    handler->SlowMooDestroy = c.slowMoo;

    handler->DestroyedTank();
    handler->DestroyedTank();  // a second shell in the same frame
    EXPECT_EQ(line->activeSelf(), c.lineNow);
    if (count) {
      // The swap ran twice, yet a slow-motion kill queues its line once: the second call must do
      // nothing.
      EXPECT_EQ(count->delayed, c.queued);
    }
    if (count && c.queued) {
      EXPECT_EQ(count->PlayerSpeakQueue.get(), line);
      EXPECT_FLOAT_EQ(count->delay, 2);
    }
    EXPECT_FALSE(brain->SlowMoo);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(tank.wreck->activeSelf());
    EXPECT_TRUE(tank.turret->activeSelf());
    EXPECT_EQ(tank.wreck->transform()->parent(), nullptr);
    EXPECT_EQ(fire->transform()->parent(), tank.wreck->transform()->GetChild(0));
    EXPECT_TRUE(fire->activeSelf());
    // Checked for slow-motion kills alone, because in an ordinary kill chance decides whether the
    // turret stays.
    if (c.slowMoo) {
      auto* body = tank.turret->GetComponent<engine::Rigidbody>();
      ASSERT_NE(body, nullptr) << "a slow-motion kill always blows the turret off";
      EXPECT_FLOAT_EQ(body->mass, 5);
      EXPECT_EQ(tank.turret->transform()->parent(), nullptr);
    }
  }
}

TEST(TankHealth, AnOrdinaryKillKeepsTheTurretOnTheWreckAboutHalfTheTime) {
  testing_support::TestWorld w;
  // A fixed seed makes the 200 outcomes the same on each run.
  engine::Random::InitState(7);
  int kept = 0;
  for (int i = 0; i < 200; ++i) {
    PlayerWreck tank;
    tank.hull->GetComponent<game::DestroyTank1>()->DestroyedTank();
    const bool onWreck = tank.turret->transform()->parent() == tank.wreck->transform()->GetChild(0);
    // Two booleans that differ mean that exactly one holds: the turret is on the anchor, or it has
    // a rigidbody of its own.
    EXPECT_NE(onWreck, tank.turret->GetComponent<engine::Rigidbody>() != nullptr) << "kept or blown, never both";
    kept += onWreck;
  }
  // An even chance gives about 100 of 200 with a standard deviation near 7, so limits 30 away on
  // either side leave more than four deviations of room.
  EXPECT_GT(kept, 70);
  EXPECT_LT(kept, 130);
}

TEST(TankHealth, ThePainPointerStaysHiddenWithoutATargetAndFlashesOnceWithOne) {
  testing_support::TestWorld w;
  GameObject* arrow = Obj("Arrow").With<engine::MeshRenderer>().Build();
  auto* pointer = Obj("Pain Pointer").With<game::PainHud>([arrow](game::PainHud& p) { p.Child = {arrow}; })
                      .Build()->GetComponent<game::PainHud>();
  // Reads the colour anew on each call, so the one lambda serves before, during and after the
  // flash.
  auto alpha = [&] { return arrow->GetComponent<engine::Renderer>()->material()->color().a; };
  w.StepSeconds(2);
  EXPECT_EQ(alpha(), 0);

  // The enemy lies along +x from the pointer, so the direction to it is (1, 0, 0) and forward().x
  // should come close to 1.
  pointer->targetTransform = Obj("Enemy").At({10, 0, 0}).Build()->transform();
  w.StepFrames(1);
  EXPECT_GE(alpha(), 1) << "opaque";
  w.StepSeconds(1.1f);
  EXPECT_EQ(alpha(), 0);
  EXPECT_NEAR(pointer->transform()->forward().x, 1, 1e-3f) << "it keeps turning toward the target";
  // The target is still set during these two seconds, so the check shows that having a target does
  // not start a second flash.
  w.StepSeconds(2);
  EXPECT_EQ(alpha(), 0) << "once only";
}

}  // namespace
}  // namespace tank_rig
