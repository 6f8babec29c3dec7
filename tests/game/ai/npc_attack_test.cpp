// The NPC's weapon: the fire-rate gate, bursts, the aim point, the shot's damage by layer, the
// shot sound and the muzzle flash.
#include "engine/render/Renderer.h"
#include "game/player/LeanColliderDamage.h"
#include "npc_damage_rig.h"
#include "support/SeededRandom.h"

namespace npc_damage_rig {
namespace {

// Calls Fire() on chosen frames; made before the NPC, so it runs first in each frame.
class FireCaller : public engine::Behaviour {
 public:
  // Null until the test hands over a weapon. Update() does nothing before that, so frames spent on
  // setting up aren't counted.
  engine::Ref<NPCAttack> weapon;
  std::vector<int> callFrames;  // counted from the first frame with a weapon
  // The frames whose call really led to a shot, as opposed to those that were refused.
  std::vector<int> firedFrames;
  // Raised before it is compared, so -1 makes the first counted frame number 0.
  int frame = -1;
  void Update() override {
    if (!weapon) return;
    ++frame;
    for (int f : callFrames) {
      if (f != frame) continue;
      weapon->Fire();
      // An accepted shot stamps shootStartTime with the current time, so equality right after the
      // call tells a shot from a refusal.
      if (weapon->shootStartTime == engine::Time::time) firedFrames.push_back(frame);
    }
  }
};

class NpcAttackTest : public NpcField {
 protected:
  explicit NpcAttackTest(float dt = 1.0f / 60.0f) : NpcField(dt) {}

  // A shooter at the origin facing +z with eye height 0.4 and a straight-shooting weapon.
  Npc Shooter() {
    Npc n = AddNpc({.name = "Shooter"});
    n.weapon->inaccuracy = 0;
    return n;
  }

  // Stands in for the brain's own sight by setting the point it last saw. A null `targetBrain`
  // means the target is the player, otherwise it is the NPC with that brain.
  void AimAt(Npc& n, Vector3 point, AIR* targetBrain = nullptr) {
    n.brain->lastVisibleTargetPosition = point;
    n.brain->TargetAIComponent = targetBrain;
  }
};

class FireGateTest : public NpcAttackTest {
 protected:
  // Steps of 0.1 s turn frame numbers into tenths of a second: frame 7 is 0.7 s after frame 0.
  FireGateTest() : NpcAttackTest(0.1f) {}
};

// The first call fires at once. With fireRate 0.5 the calls at 0.3 s and at 0.6 s are both
// refused, and the one at 0.7 s fires, so the wait is somewhat longer than fireRate by itself.
TEST_F(FireGateTest, FiresOnlyOnceTheFireIntervalHasPassed) {
  auto* caller = Obj("Caller").With<FireCaller>().Build()->GetComponent<FireCaller>();
  Npc n = Shooter();
  n.weapon->fireRate = 0.5f;
  n.weapon->OnEnable();  // the interval is read when enabled
  caller->callFrames = {0, 3, 6, 7};  // 0 s, 0.3 s, 0.6 s, 0.7 s
  caller->weapon = n.weapon;
  w.StepFrames(9);
  EXPECT_EQ(caller->firedFrames, (std::vector<int>{0, 7}));
}

// The same call on frame 0 fires in the test above, so its refusal here is due to `reloading`.
TEST_F(FireGateTest, ReloadingBlocksEveryShot) {
  auto* caller = Obj("Caller").With<FireCaller>().Build()->GetComponent<FireCaller>();
  Npc n = Shooter();
  n.weapon->reloading = true;
  caller->callFrames = {0, 6};
  caller->weapon = n.weapon;
  w.StepFrames(8);
  EXPECT_TRUE(caller->firedFrames.empty());
  EXPECT_FALSE(n.weapon->shooting);
}

TEST_F(NpcAttackTest, BurstFiresItsShotsOneAFrameWhileTheTargetLasts) {
  testing_support::SeededRandom seeded(11);
  AddPlayer({0, 0, 20});
  Npc n = Shooter();
  n.weapon->fireRate = 0;  // every frame once past the first
  n.weapon->burstShots = 3;
  n.weapon->firesnd = Clip("shot");
  n.brain->target = player->transform();
  AimAt(n, {0, 1.4f, 20});
  w.StepFrames(1);
  // Each shot plays the clip once, so the count stands for shots. It isn't reset between the
  // bursts: the second one goes from 3 to 4.
  auto shots = [&] { return n.weapon->aSource->PlayCount("shot"); };

  n.weapon->Fire();  // the shot sequence's one call starts the burst
  // The first shot leaves inside Fire() itself, and the other two follow in later frames.
  EXPECT_EQ(shots(), 1);
  w.StepFrames(10);
  EXPECT_EQ(shots(), 3);  // randomShots 0: no extra shots
  EXPECT_TRUE(n.weapon->doneShooting);
  EXPECT_EQ(n.weapon->shotsFired, 0);

  // The burst ends as soon as the target is gone.
  n.weapon->Fire();
  // Cleared after the second burst's first shot, so the two that were left are never fired.
  n.brain->target = nullptr;
  w.StepFrames(10);
  EXPECT_EQ(shots(), 4);
  EXPECT_TRUE(n.weapon->doneShooting);
}

// Two of the four shots are out, one from Fire() and one from the next frame, when the other brain
// is disabled. A disabled brain counts as dead, so five more frames add none.
TEST_F(NpcAttackTest, BurstGoesOnAtALiveNpcAndStopsAtADeadOne) {
  Npc n = Shooter();
  Npc other = AddNpc({.name = "Other", .position = {0, 0, 20}, .faction = 1});
  n.weapon->fireRate = 0;
  n.weapon->burstShots = 4;
  n.weapon->firesnd = Clip("shot");
  n.brain->target = other.obj->transform();
  // Aiming 30 m up keeps the shots from hurting the other NPC, so only disabling its brain can end
  // the burst.
  AimAt(n, {0, 30, 20}, other.brain);  // over its head
  w.StepFrames(1);
  n.weapon->Fire();
  w.StepFrames(1);
  EXPECT_EQ(n.weapon->aSource->PlayCount("shot"), 2);
  other.brain->SetEnabled(false);
  w.StepFrames(5);
  EXPECT_EQ(n.weapon->aSource->PlayCount("shot"), 2);
}

TEST_F(NpcAttackTest, AimIsExactUpCloseAndScatteredFartherOut) {
  testing_support::SeededRandom seeded(21);
  AddPlayer({30, 0, 0});  // out of the line of fire
  Npc n = AddNpc({.name = "Shooter"});  // inaccuracy 0.5
  // Would show up as a raised aim point. Up close it isn't added, as the point below must come
  // back unchanged.
  n.brain->targetEyeHeight = 0.5f;
  w.StepFrames(1);

  AimAt(n, {0, 1, 2});  // 2.2 m away
  for (int i = 0; i < 5; ++i) {
    n.weapon->FireOneShot();
    EXPECT_EQ(n.weapon->targetPos, Vector3(0, 1, 2));
  }

  struct Row {
    const char* what;
    bool crouched;
    AIR* brain;
    // Height added to the aim point before scattering. For a standing player 1 becomes 1.5, while
    // a crouching one and an NPC stay at 1.
    float raise;
  };
  Npc other = AddNpc({.name = "Other", .position = {5, 0, 0}, .faction = 1});
  const Row rows[] = {{"standing player", false, nullptr, 0.5f},
                      {"crouching player", true, nullptr, 0},
                      {"another NPC", false, other.brain, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    walker->crouched = row.crouched;
    AimAt(n, {0, 1, 10}, row.brain);
    // Starts inside out, so the first offset replaces both corners.
    Vector3 lo{1, 1, 1}, hi{-1, -1, -1};
    for (int i = 0; i < 60; ++i) {
      n.weapon->FireOneShot();
      const Vector3 off = n.weapon->targetPos - Vector3{0, 1 + row.raise, 10};
      lo = glm::min(lo, off);
      hi = glm::max(hi, off);
    }
    // This also guards the raise. If a crouching player still got 0.5, the height offsets would
    // run from about 0 to 1 and break both the upper limit and the lower spread.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(lo[axis], -0.5f - 1e-4f);
      EXPECT_LE(hi[axis], 0.5f + 1e-4f);
      EXPECT_LT(lo[axis], -0.3f);  // it does scatter, both ways
      EXPECT_GT(hi[axis], 0.3f);
    }
  }
}

TEST_F(NpcAttackTest, ShotDamagesByTheLayerStruck) {
  testing_support::SeededRandom seeded(4);
  AddPlayer({30, 0, 0});  // out of the line of fire
  Npc n = Shooter();
  n.weapon->damage = 10;
  w.StepFrames(1);

  // Centred at eye height and 3 m off, so the level shot at a point 6 m away has to pass through
  // it.
  auto wall = [](int layer) {
    return Obj("Struck").Layer(layer).At({0, 0.4f, 3})
        .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {2, 2, 0.2f}; });
  };
  struct Row {
    const char* what;
    int layer;
    // Which component should take the damage. With `none` the struck object still carries an
    // FPSPlayer, to prove that its layer is what spares it.
    enum { player, lean, npc, none } receiver;
  };
  const Row rows[] = {{"the player on 11", 11, Row::player},
                      {"the lean collider on 20", 20, Row::lean},
                      {"an NPC on 13", 13, Row::npc},
                      {"the player's health on another layer", 10, Row::none}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fps->hitPoints = 100;
    GameObject* struck = nullptr;
    if (row.receiver == Row::npc) {
      // Stays inactive until everything is on it, so the brain is first enabled with `spawned`
      // already true.
      struck = wall(row.layer).Inactive().With<AIR>([](AIR& a) { a.spawned = true; }).With<CharacterDamage>().Build();
      struck->SetActive(true);
    } else if (row.receiver == Row::lean) {
      struck = wall(row.layer).With<game::LeanColliderDamage>().Build();
      // The lean collider has no health of its own and passes the damage to this player, which is
      // why `fps` is refilled for every row and read back below.
      struck->GetComponent<game::LeanColliderDamage>()->FPSPlayerComponent = fps;
    } else {
      struck = wall(row.layer).With<game::FPSPlayer>().Build();
    }
    // The shot follows in the same frame, so physics has to be told of the new collider by hand.
    engine::Physics::SyncTransforms();
    AimAt(n, {0, 0.4f, 6});
    n.weapon->FireOneShot();
    EXPECT_TRUE(n.weapon->hitObject);
    // The amount varies between damage and twice damage, here 10 to 20, so the loss is compared
    // with the value this shot used.
    const float amount = n.weapon->damageAmt;
    EXPECT_GE(amount, 10);
    EXPECT_LE(amount, 20);
    float taken = 0;
    switch (row.receiver) {
      case Row::player:
      case Row::none:
        taken = 100 - struck->GetComponent<game::FPSPlayer>()->hitPoints;
        break;
      case Row::lean:
        taken = 100 - fps->hitPoints;
        break;
      case Row::npc:
        taken = 100 - struck->GetComponent<CharacterDamage>()->hitPoints;
        break;
    }
    EXPECT_FLOAT_EQ(taken, row.receiver == Row::none ? 0 : amount);
    engine::Destroy(struck);
    // Lets the destroyed wall go before the next one takes its place.
    w.StepFrames(1);
  }
}

TEST_F(NpcAttackTest, ShotTakesTheNearestForeignHitAndSkipsItsOwnBody) {
  AddPlayer({30, 0, 0});
  Npc n = AddNpc({.name = "Shooter", .ragdoll = true});
  n.weapon->inaccuracy = 0;
  n.weapon->force = 20;
  Npc near = AddNpc({.name = "Near", .position = {0, 0, 4}, .hitPoints = 1000});
  Npc far = AddNpc({.name = "Far", .position = {0, 0, 8}, .hitPoints = 1000});
  for (Npc* v : {&near, &far}) {
    Obj("Torso").Layer(13).At({0, 1.4f, 0})
        .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {1, 1, 0.2f}; })
        .With<engine::Rigidbody>([](engine::Rigidbody& r) { r.isKinematic = true; })
        .With<CharacterDamage>()
        .Build(v->obj->transform());
  }
  w.StepFrames(1);
  // From the eye (0.4 m) through its own chest and head bodies (raised above it) to the others.
  n.bodies[1]->transform()->SetPosition({0, 1.4f, 1});
  engine::Physics::SyncTransforms();
  // Level with the target point, so the line runs at 1.4 m through the shooter's own chest at z =
  // 1, then the near torso at 4 and the far one at 8.
  n.brain->eyeHeight = 1.4f;
  AimAt(n, {0, 1.4f, 10});
  n.weapon->FireOneShot();
  EXPECT_TRUE(n.weapon->hitObject);
  auto torsoHealth = [](Npc& v) { return v.obj->transform()->Find("Torso")->GetComponent<CharacterDamage>()->hitPoints; };
  // The torsos carry health of their own that starts at 100. The 1000 given above belongs to the
  // root objects.
  EXPECT_LT(torsoHealth(near), 100);
  EXPECT_FLOAT_EQ(torsoHealth(far), 100);
  EXPECT_FLOAT_EQ(n.health->hitPoints, 100);
}

TEST_F(NpcAttackTest, ShotSoundAndMuzzleFlash) {
  testing_support::SeededRandom seeded(9);
  Npc n = Shooter();
  n.weapon->fireRate = 0.3f;
  n.weapon->firesnd = Clip("shot");
  n.weapon->aSource->volume = 0.5f;
  n.weapon->muzzleFlash = Obj("Flash").With<engine::MeshRenderer>().Build(n.gun->transform())->GetComponent<engine::MeshRenderer>();
  n.weapon->OnEnable();
  w.StepFrames(1);
  EXPECT_FALSE(n.weapon->muzzleFlash->enabled());

  n.weapon->Fire();
  EXPECT_EQ(n.weapon->aSource->PlayCount("shot"), 1);
  EXPECT_GE(n.weapon->aSource->pitch, 0.86f);
  EXPECT_LE(n.weapon->aSource->pitch, 1.0f);
  EXPECT_EQ(n.weapon->aSource->clip.get(), n.weapon->firesnd.get());
  // One frame is about 0.017 s, well within a third of the 0.3 s rate, so the flash is still lit.
  // The 0.2 s stepped below is past that third.
  w.StepFrames(1);  // within 0.33 of the fire interval
  EXPECT_TRUE(n.weapon->muzzleFlash->enabled());
  // Already false while the renderer is lit, so the flash isn't held on by this flag.
  EXPECT_FALSE(n.weapon->mFlashState);
  w.StepSeconds(0.2f);
  EXPECT_FALSE(n.weapon->muzzleFlash->enabled());
}

}  // namespace
}  // namespace npc_damage_rig
