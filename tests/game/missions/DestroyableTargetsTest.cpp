// The objective targets: the tank or flak target's wreck and blast, the blast's sweep of the
// characters around it, and the objective model in each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/missions/ButtonController.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/ModelDestroy.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/ObjCount.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/Turret.h"
#include "../weapons/blast_rig.h"

namespace game {
namespace destroyable_targets_test {

using engine::GameObject;
using engine::Vector3;
using testing_hits::BlastWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// The targets stand here, and soldiers, villager and guns are placed by offsets from this point,
// so a row's offset is also its distance from the blast.
const Vector3 kAt{40, 0, 0};

// Handles to one built target and the objects around it. They are plain pointers into the world of
// the BlastWorld it was built in, so they must not be used after that world has gone.
struct Target {
  GameObject* root = nullptr;
  DestroyTank* tank = nullptr;
  GameObject *hull = nullptr, *turret = nullptr, *fire = nullptr, *arrow = nullptr, *intact = nullptr;
  GameObject *next = nullptr, *speech = nullptr, *crew = nullptr;
};

// Builds a target ready to be destroyed. The order of the children matters: the handles below go
// by index, and a target tagged Flak88 loses whichever child is first, here Crew. The wrecks,
// fire, next point and voice line start inactive, so finding them active later shows that the
// destruction switched them on.
Target AddTarget(BlastWorld& h, const std::string& tag, bool blastForce) {
  Target t;
  t.root = Obj("Flak").Tag(tag).At(kAt).With<engine::BoxCollider>().With<DestroyTank>()
               .Children({Obj("Crew"), Obj("Intact"), Obj("Hull Wreck").Inactive(), Obj("Turret Wreck").Inactive(),
                          Obj("Fire").Inactive(), Obj("Arrow")})
               .Build();
  // The children are looked up now, while they all still hang under the root. Destruction detaches
  // the wrecks, and an index used after that could give a different child.
  auto child = [&](int i) { return t.root->transform()->GetChild(i)->gameObject(); };
  t.crew = child(0);
  t.intact = child(1);
  t.hull = child(2);
  t.turret = child(3);
  t.fire = child(4);
  t.arrow = child(5);
  t.next = Obj("Next Point").Inactive().Build();
  t.speech = Obj("Gun Down Line").Inactive().Build();
  t.tank = t.root->GetComponent<DestroyTank>();
  t.tank->DestroyBody = t.hull;
  t.tank->DestroyedTurret = t.turret;
  t.tank->Fire = t.fire;
  t.tank->ArrowObj = t.arrow;
  t.tank->EnablePoint = t.next;
  t.tank->PlayerSpeakOnDestroy = true;
  t.tank->PlayerSpeak = t.speech;
  t.tank->DestroyObj = t.intact;
  t.tank->BlastForce = blastForce;
  // Moves the new colliders to their places in the physics world before the frame is stepped, so
  // the blast's sweep finds them at kAt and around it.
  engine::Physics::SyncTransforms();
  h.w.StepFrames(1);
  return t;
}

// The blast takes a flat 100 health from each character in reach, whatever the distance: 250 at 8
// m becomes 150, and 60 at 6 m becomes -40. The rows at 10 m and 16 m and the guns at 12 m and 20
// m lie on either side of the limit.
TEST(DestroyTank, TheBlastSweepsEveryCharacterWithinFifteenMetres) {
  BlastWorld h;
  // Two soldiers die, but one of them is marked as already counted, so the counter goes from 3 to
  // 2 and not to 1.
  h.count->Counter = 3;
  struct Row {
    const char* name;
    Vector3 offset;
    float health;
    bool counted;  // already counted dead by the enemies-left counter
    bool mainObjective;
    float healthAfter;
    bool dies;
  };
  const std::vector<Row> rows = {
      {"a soldier of 100", {5, 0, 0}, 100, false, false, 0, true},
      {"a soldier of 250", {0, 0, 8}, 250, false, false, 150, false},
      {"a soldier already counted", {-6, 0, 0}, 60, true, false, -40, true},
      {"a main objective", {0, 0, -10}, 300, false, true, 200, false},
      {"a soldier 16 m away", {16, 0, 0}, 100, false, false, 100, false},
  };
  std::vector<Soldier> soldiers;
  for (const Row& r : rows) {
    Soldier s = h.BlastSoldier(r.name, kAt + r.offset);
    s.stats->health = r.health;
    // Alert state is cleared so that the alert and the level of 100 read afterwards can only come
    // from the blast.
    s.stats->alert = false;
    s.stats->alertLevel = 0;
    s.stats->EnemyNotDied = !r.counted;
    s.stats->MainObjective = r.mainObjective;
    soldiers.push_back(s);
  }
  // About 4.2 m away and without the soldier's other parts. He drops to -50, yet the counter is
  // still expected to be 2, so his loss must not be taken off it.
  GameObject* plain = Obj("Villager").At(kAt + Vector3{3, 0, 3}).With<engine::CapsuleCollider>().With<CharacterStats>().Build();
  auto* plainStats = plain->GetComponent<CharacterStats>();
  plainStats->health = 50;
  GameObject* gun = Obj("Emplacement").At(kAt + Vector3{0, 0, 12}).With<engine::BoxCollider>().With<Turret>().Build();
  GameObject* farGun = Obj("Far Emplacement").At(kAt + Vector3{0, 0, 20}).With<engine::BoxCollider>().With<Turret>().Build();
  Target t = AddTarget(h, "Untagged", false);

  t.tank->DestroyedTank();
  h.w.StepFrames(1);

  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const Soldier& s = soldiers[i];
    SCOPED_TRACE(r.name);
    // Only x is compared. That is enough for these rows: those placed along z are 8 m and 10 m
    // out, both in reach, and the one far row lies on positive x. A new row out of reach has to be
    // put there too.
    const bool inReach = r.offset.x < 15;
    EXPECT_FLOAT_EQ(s.stats->health, r.healthAfter);
    EXPECT_EQ(s.stats->alert, inReach);
    EXPECT_EQ(s.stats->alertLevel, inReach ? 100 : 0);
    // The soldier already counted still dies once; being counted only keeps him from lowering the
    // counter again.
    EXPECT_EQ(h.Deaths(s), r.dies ? 1 : 0);
    EXPECT_EQ(s.point->objectiveHits, r.mainObjective ? 1 : 0) << "a main objective reports even when it lives";
    // Comparing the whole list checks the number of calls as well as the value: one call with 40
    // for a soldier in reach, none for the one outside.
    EXPECT_EQ(s.allies->ranges, inReach ? std::vector<float>{40} : std::vector<float>{});
    if (r.dies) {
      EXPECT_FALSE(s.HeadCapsule());
      EXPECT_TRUE(s.dropped->activeSelf());
    }
  }
  EXPECT_EQ(h.count->Counter, 2) << "only the uncounted soldier that died";
  EXPECT_FLOAT_EQ(plainStats->health, -50) << "a character without a brain only loses health";
  EXPECT_TRUE(plainStats->alert);
  EXPECT_TRUE(gun->GetComponent<Turret>()->AlertForSniper);
  EXPECT_FALSE(farGun->GetComponent<Turret>()->AlertForSniper);
}

// The tag and blastForce act separately. The tag decides whether the first child goes; blastForce
// decides whether the wrecks get rigid bodies, whether the fire stays on the target at first, and
// whether the wrecks vanish later.
TEST(DestroyTank, TheTargetLeavesItsWrecksFireAndLayer) {
  struct Case {
    const char* name;
    std::string tag;
    bool blastForce;
  };
  for (const Case& c : {Case{"a tank", "Untagged", false}, Case{"a flak gun", "Flak88", false},
                        Case{"a thrown flak gun", "Flak88", true}}) {
    SCOPED_TRACE(c.name);
    BlastWorld h;
    Target t = AddTarget(h, c.tag, c.blastForce);
    // A Ref turns false once its object is destroyed, which the raw pointer in t.intact cannot
    // show, so it is taken before the blast.
    engine::Ref<GameObject> intact = t.intact;

    t.tank->DestroyedTank();
    EXPECT_TRUE(t.tank->Destroyed);
    EXPECT_TRUE(t.speech->activeSelf());
    EXPECT_FALSE(t.arrow->activeSelf());
    EXPECT_TRUE(t.next->activeSelf());
    for (GameObject* wreck : {t.hull, t.turret}) {
      EXPECT_TRUE(wreck->activeSelf());
      EXPECT_EQ(wreck->transform()->parent(), nullptr);
      EXPECT_EQ(wreck->GetComponent<engine::Rigidbody>() != nullptr, c.blastForce);
    }
    EXPECT_TRUE(t.fire->activeSelf());
    // The comparison with the root is itself compared with blastForce: a thrown target keeps its
    // fire as a child, while one left in place has its fire detached at once.
    EXPECT_EQ(t.fire->transform()->parent() == t.root->transform(), c.blastForce) << "a thrown wreck's fire stays on";
    EXPECT_EQ(t.root->layer, 2);
    EXPECT_EQ(t.crew->activeSelf(), c.tag != "Flak88") << "a flak gun loses its first child";
    h.w.StepFrames(1);
    EXPECT_FALSE(intact) << "the intact model is destroyed";

    // The two steps bracket the 6 s limit: just over 5.8 s the wrecks must still be there, and by
    // 6.2 s thrown ones must be off.
    h.w.StepSeconds(5.8f);
    EXPECT_TRUE(t.hull->activeSelf());
    h.w.StepSeconds(0.4f);
    EXPECT_EQ(t.hull->activeSelf(), !c.blastForce) << "thrown wrecks go after 6 s";
    EXPECT_EQ(t.turret->activeSelf(), !c.blastForce);
    // By now the fire is detached in every case, the thrown one included, and it still burns after
    // thrown wrecks have gone.
    EXPECT_EQ(t.fire->transform()->parent(), nullptr);
    EXPECT_TRUE(t.fire->activeSelf());
  }
}

// A second call is not ignored: 250 - 100 - 100 leaves 50, and the starting health is high enough
// for the soldier to live through both. The wrecks must not gain a second body from it. No frame
// is stepped in between, so the damage is applied within the call.
TEST(DestroyTank, HitTwiceItBlastsTwiceAndThrowsEachWreckWithOneBody) {
  BlastWorld h;
  Soldier s = h.BlastSoldier("Enemy", kAt + Vector3{4, 0, 0});
  s.stats->health = 250;
  Target t = AddTarget(h, "Untagged", true);
  t.tank->DestroyedTank();
  t.tank->DestroyedTank();
  EXPECT_FLOAT_EQ(s.stats->health, 50);
  EXPECT_EQ(t.hull->GetComponents<engine::Rigidbody>().size(), 1u);
  EXPECT_EQ(t.turret->GetComponents<engine::Rigidbody>().size(), 1u);
}

// ---- the objective model ----

enum class Mode { Soldier, DeadSoldier, Tanker, Sniper, Tank };

// A scene with one objective model, set up for one mode. The mode shows in what the model finds: a
// health bar at 0 for a dead player, the Tanker flag, a Gun instance, or a player tank. The world
// comes first among the members because the constructor builds everything else in it.
struct ModelRig {
  BlastWorld h;
  ModelDestroy* model = nullptr;
  GameObject *wreck = nullptr, *fire = nullptr, *panel = nullptr, *line = nullptr, *message = nullptr;
  GameObject *enable = nullptr, *disable = nullptr, *speech = nullptr;
  Soldier near;

  // Counts the calls and does not pass them on to ObjCount, so the test sees how often an update
  // was asked for without the base method's own work.
  struct SpyObjCount : ObjCount {
    int updates = 0;
    void UpdateObjCount() override { ++updates; }
  };
  SpyObjCount* objects = nullptr;

  explicit ModelRig(Mode mode) {
    near = h.BlastSoldier("Guard", kAt + Vector3{6, 0, 0});
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 1);
    // The model is handed only the Fuel Depot line, yet the panel two levels above must open and
    // the line's first child must show. The second child, Other, is there to prove that nothing
    // else is switched on.
    panel = Obj("Objectives Panel").Inactive().Children({Obj("Objectives").Children({Obj("Fuel Depot").Children({
                Obj("Done").Inactive(), Obj("Other").Inactive()})})}).Build();
    line = panel->transform()->GetChild(0)->GetChild(0)->gameObject();
    message = line->transform()->GetChild(0)->gameObject();
    GameObject* health = Obj("Health Bar").With<engine::Slider>().Build();
    auto* slider = health->GetComponent<engine::Slider>();
    slider->SetMaxValue(100);
    // The maximum is raised first so that 100 is within the slider's range when it is set.
    slider->SetValue(mode == Mode::DeadSoldier ? 0 : 100);
    Obj("HUD Hub").With<ButtonController>([health](ButtonController& b) { b.HealthbarObj = health; }).Build();
    if (mode == Mode::Sniper) Gun::Instance = Obj("Rifle").With<Gun>().Build()->GetComponent<Gun>();
    if (mode == Mode::Tank) {
      // The hull becomes the live tank on its first frame, its pain arrow first.
      Obj("Player Tank").With<game::PainDirectionIndicator>().With<TankController>().Build();
      // Three objectives left: the counter counts its children on its first frame.
      objects = Obj("Objects Left").Children({Obj("Depot 1"), Obj("Depot 2"), Obj("Depot 3")}).With<SpyObjCount>()
                    .Build()->GetComponent<SpyObjCount>();
    }
    GameObject* root = Obj("Generator").At(kAt).With<engine::BoxCollider>().With<ModelDestroy>()
                           .Children({Obj("Wreck").Inactive(), Obj("Fire").Inactive()}).Build();
    wreck = root->transform()->GetChild(0)->gameObject();
    fire = root->transform()->GetChild(1)->gameObject();
    enable = Obj("Next Point").Inactive().Build();
    disable = Obj("Guards").Inactive().Build();
    speech = Obj("Depot Line").Inactive().Build();
    model = root->GetComponent<ModelDestroy>();
    model->DestroyBody = wreck;
    model->Fire = fire;
    model->Objective_Which_Is_Completed = line;
    model->Tanker = mode == Mode::Tanker;
    model->EnablePoint = enable;
    model->DisablePoint = disable;
    model->OnDestroy_PlayerSpeak = true;
    model->PlayerSpeak = speech;
    engine::Physics::SyncTransforms();
    // All fields are set before this frame, and the tank and the counter do their first-frame work
    // in it. The counter must reach 3 here for DestroyModel to bring it down to 2.
    h.w.StepFrames(1);
  }
};

// The wreck, fire, both points and voice line come on in every mode. Only the report differs: a
// living soldier and the tank get the objective line and later 30 points, the sniper level sweeps
// the guard 6 m away from 100 to 0, and the tanker and the dead player get neither.
TEST(ModelDestroy, EachModeReportsTheModelItsOwnWay) {
  struct Case {
    const char* name;
    Mode mode;
    bool objectiveLine;
    bool sweeps;
  };
  const std::vector<Case> cases = {
      {"soldier level", Mode::Soldier, true, false},
      {"soldier level, player dead", Mode::DeadSoldier, false, false},
      {"fuel tanker", Mode::Tanker, false, false},
      {"sniper level", Mode::Sniper, false, true},
      {"tank level", Mode::Tank, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig r(c.mode);
    GameObject* model = r.model->gameObject();
    r.model->DestroyModel();

    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(r.wreck->activeSelf());
    EXPECT_EQ(r.wreck->transform()->parent(), nullptr);
    EXPECT_TRUE(r.fire->activeSelf());
    EXPECT_TRUE(r.enable->activeSelf());
    // DisablePoint is switched on by the destruction, just like EnablePoint; the rig starts both
    // inactive.
    EXPECT_TRUE(r.disable->activeSelf());
    EXPECT_TRUE(r.speech->activeSelf());
    EXPECT_EQ(r.panel->activeSelf(), c.objectiveLine);
    EXPECT_EQ(r.message->activeSelf(), c.objectiveLine);
    EXPECT_FALSE(r.line->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(r.near.stats->health, c.sweeps ? 0 : 100);
    if (c.mode == Mode::Tank) {
      EXPECT_EQ(ObjCount::objCount, 2);
      EXPECT_EQ(r.objects->updates, 1);
    }

    // Brackets the 2 s delay: nothing is paid at 1.9 s, and 30 is there at 2.1 s. The payment has
    // to run while the model's own object is inactive.
    r.h.w.StepSeconds(1.9f);
    EXPECT_EQ(r.h.score->Objective, 0);
    r.h.w.StepSeconds(0.2f);
    EXPECT_EQ(r.h.score->Objective, c.objectiveLine ? 30 : 0) << "paid 2 s later, the model's object long off";
    EXPECT_FALSE(r.panel->activeSelf());
  }
}

TEST(ModelDestroy, ItsPointsComeOnAtTheStartOnlyWhenAskedAndItSpeaksOnlyWithVoices) {
  for (bool atStart : {false, true}) {
    SCOPED_TRACE(atStart);
    BlastWorld h;
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
    GameObject* enable = Obj("Next Point").Inactive().Build();
    GameObject* disable = Obj("Guards").Inactive().Build();
    GameObject* speech = Obj("Line").Inactive().Build();
    GameObject* root = Obj("Tanker").With<ModelDestroy>([&](ModelDestroy& m) {
                         m.EnablePointOnStart = m.DisablePointOnStart = atStart;
                         m.EnablePoint = enable;
                         m.DisablePoint = disable;
                         m.OnDestroy_PlayerSpeak = true;
                         m.PlayerSpeak = speech;
                         // A tanker shows no objective line, so this rig can do without the panel,
                         // health bar and HUD hub.
                         m.Tanker = true;
                       }).Children({Obj("Wreck").Inactive()}).Build();
    // The wreck is a child made by Build, so it can only be assigned afterwards, but still before
    // the first frame.
    root->GetComponent<ModelDestroy>()->DestroyBody = root->transform()->GetChild(0)->gameObject();
    h.w.StepFrames(1);
    // The points are read before DestroyModel, which turns both on whatever the start flags say.
    EXPECT_EQ(enable->activeSelf(), atStart);
    EXPECT_EQ(disable->activeSelf(), atStart);
    EXPECT_TRUE(root->GetComponent<ModelDestroy>()->Cursor_ChangeColor);
    root->GetComponent<ModelDestroy>()->DestroyModel();
    EXPECT_FALSE(speech->activeSelf()) << "no voice lines in this language";
  }
}

}  // namespace destroyable_targets_test
}  // namespace game
