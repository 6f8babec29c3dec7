// The slow-motion bullet on a small range: a player, a soldier (or a prop) straight ahead, the
// bullet-time controller, the dispatcher that ticks the bullet, and the level's counters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/missions/CameraCount.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/ModelDestroy.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/sniper/RaycastFromBullet.h"
#include "game/weapons/OilDrum.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_support::Obj;

// Checks what a slow-motion bullet does to the target it was launched at. The spies replace calls
// that would kill, burn, destroy, switch cameras or end the sequence with counters that can be
// read after the frames have run. Range builds the shared level objects and puts them into the
// static Instance fields, where game code can find them. Most tests then add a target, call Fire,
// which runs ActiveBullet before Launch, and step the world until the bullet has arrived or
// passed. Preferences and target state have to be in place before the shot.
struct QuietAI : EnemyAI {
  int chases = 0;
  void Start() override {}
  void AI_State_Chase() override { ++chases; }
};

// KillCharacter is replaced by a counter, so the health, SlowMooKill and alertLevel values
// expected after a kill cannot come from it. Looking up CharacterStats on a soldier also finds
// this derived spy.
struct SpyStats : CharacterStats {
  int deaths = 0;
  void KillCharacter() override { ++deaths; }
};

// The camera calls append to one string, so repeats and mixtures stay visible: one first-style
// call leaves "first;", two would leave "first;first;".
struct SpyBulletTime : BulletTimeController {
  int ends = 0;
  std::string camera;  // the hit camera asked for
  void DestroySlowMoo() override { ++ends; }
  void ChangeCamera() override { camera += "first;"; }
  void SniperChangeCamera() override { camera += "sniper;"; }
  void Sequence2ChangeCamera() override { camera += "second;"; }
};

struct SpyCount : EnemyCount {
  void ActiveObjectivePanel() override {}
};

struct SpyModel : ModelDestroy {
  int destroyed = 0;
  void Start() override {}
  void DestroyModel() override { ++destroyed; }
};

// With Start emptied, Counter keeps the value a test writes. LevelCompleteOrNot is counted and
// decides nothing here.
struct SpyCameras : CameraCount {
  int checks = 0;
  void Start() override {}
  void LevelCompleteOrNot() override { ++checks; }
};

struct SpyDrum : OilDrum {
  int fires = 0;
  void OilDrumOnFire() override { ++fires; }
};

struct Range {
  testing_support::TestWorld w;
  testing_support::TempPrefs prefs;
  SpyBulletTime* bulletTime = nullptr;
  CodeOptimizationManager* dispatcher = nullptr;
  SpyCount* count = nullptr;
  KillAllEnemies_EnemiesInstantiatingMission* waves = nullptr;
  engine::Text* waveText = nullptr;
  CharacterStats* playerStats = nullptr;

  // The order matters: the objects are built, one frame lets their start-up run, and the counters
  // are written after that, so start-up in that frame cannot overwrite them.
  Range() {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::GameObject* player = Obj("Player").Inactive().With<FPSPlayer>().With<CharacterStats>().Build();
    FPSPlayer::Instance = player->GetComponent<FPSPlayer>();
    playerStats = player->GetComponent<CharacterStats>();
    bulletTime = Obj("Bullet Time").With<SpyBulletTime>().Build()->GetComponent<SpyBulletTime>();
    BulletTimeController::Instance = bulletTime;
    dispatcher = Obj("Dispatcher").With<CodeOptimizationManager>().Build()->GetComponent<CodeOptimizationManager>();
    count = Obj("Counter").With<SpyCount>().Build()->GetComponent<SpyCount>();
    // The label is a child of the counter object and is found through it. Its text stays empty
    // until a wave kill is shown, which lets a test tell "not written" from a number.
    engine::GameObject* counter = Obj("Waves Left").Children({Obj("Label").With<engine::Text>()}).Build();
    waves = Obj("Waves").With<KillAllEnemies_EnemiesInstantiatingMission>().Build()
                ->GetComponent<KillAllEnemies_EnemiesInstantiatingMission>();
    w.StepFrames(1);
    EnemyCount::Instance = count;
    count->Counter = 3;
    count->KillAllEnemies = true;
    KillAllEnemies_EnemiesInstantiatingMission::Instance = waves;
    waves->EnemiesCounter = counter;
    waves->HowManyEnemies = 5;
    waveText = counter->GetComponentInChildren<engine::Text>();
  }

  // Puts the soldier on the bullet's line, straight ahead on +z. The name matters on a boss level,
  // where the objective counter drops for "Boss" and not for "Enemy".
  engine::GameObject* Soldier(float distance, const std::string& name = "Enemy") {
    return Obj(name).Layer(15).At({0, 0, distance}).With<QuietAI>().With<SpyStats>().Build();
  }

  // A bullet at the origin, looking down +z, launched at `point` on `target`.
  BulletSlowMoo* Fire(engine::Transform* target, engine::Vector3 point, float force,
                      const std::function<void(engine::GameObject&)>& extra = {}) {
    Obj bullet("Slow Bullet");
    bullet.With<BulletSlowMoo>();
    engine::GameObject* obj = bullet.Build();
    // Runs before ActiveBullet and Launch, so the fields and components it adds are present when
    // the bullet starts. The check is needed because calling an empty std::function throws.
    if (extra) extra(*obj);
    auto* b = obj->GetComponent<BulletSlowMoo>();
    b->ActiveBullet(3);
    b->Launch(force, target, point);
    return b;
  }
};

struct KillCase {
  const char* label;
  float force;  // 6: 0.1 a frame, the bullet stops inside the window; 600: 10 a frame, it jumps past
  std::function<void(Range&, engine::GameObject& soldier)> setup;
  // The rows are filled by position, so each one has to spell out the name, default or not, to
  // reach the expected values behind it.
  const char* name = "Enemy";
  int deaths;
  int counter;      // enemies left (from 3)
  int waves;        // wave enemies left (from 5)
  int ends;         // sequence ended for a prop
  const char* camera;
};

// With the soldier at 3, force 6 brings the bullet there after about 30 of the 60 frames. Force
// 600 puts it at 10 after a single frame, so the hit has to be noticed from having gone past. A
// hit camera is expected in the passing rows and in none of the arrival rows.
TEST(BulletSlowMoo, ResolvesTheHitOnceByArrivalOrByPassing) {
  auto none = [](Range&, engine::GameObject&) {};
  auto boss = [](Range& r, engine::GameObject&) { r.count->BossLevel = true; };
  const std::vector<KillCase> cases = {
      {"arrival kills", 6, none, "Enemy", 1, 2, 4, 0, ""},
      {"passing kills after the hit camera", 600, none, "Enemy", 1, 2, 4, 0, "first;"},
      {"arrival on a boss level: only the boss counts", 6, boss, "Enemy", 1, 3, 4, 0, ""},
      // Passing is no different: the kill-all objective must wait for the boss, and the wave
      // counter shows the kill either way.
      {"passing on a boss level: only the boss counts", 600, boss, "Enemy", 1, 3, 4, 0, "first;"},
      {"passing the boss on a boss level", 600, boss, "Boss", 1, 2, 4, 0, "first;"},
      {"second-style hit camera", 600,
       [](Range& r, engine::GameObject&) { r.bulletTime->IfChangeCamera = false; }, "Enemy", 1, 2, 4, 0, "second;"},
      {"sniper hit camera", 600,
       [](Range&, engine::GameObject&) {
         // Range has already set SoldierMode to 1, so this row must clear it as well as turn
         // SniperMode on.
         engine::PlayerPrefs::SetInt("SoldierMode", 0);
         engine::PlayerPrefs::SetInt("SniperMode", 1);
       },
       "Enemy", 1, 2, 4, 0, "sniper;"},
      {"a soldier under the dog's attack is left to the dog", 6,
       [](Range&, engine::GameObject& s) { s.GetComponent<CharacterStats>()->DogAttacking = true; }, "Enemy", 0, 3, 5,
       1, ""},
      {"a dead soldier is not killed again", 6,
       [](Range&, engine::GameObject& s) { s.GetComponent<CharacterStats>()->health = 0; }, "Enemy", 0, 3, 5, 1, ""},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new Range for each row starts again from 3 enemies, 5 wave enemies and spies with no
    // calls.
    Range r;
    engine::GameObject* soldier = r.Soldier(3, c.name);
    // Runs once the soldier exists and before the shot, because some rows change the soldier and
    // others the level or the preferences.
    c.setup(r, *soldier);
    BulletSlowMoo* bullet = r.Fire(soldier->transform(), {0, 0, 3}, c.force);
    r.w.StepFrames(60);
    auto* stats = soldier->GetComponent<SpyStats>();
    EXPECT_EQ(stats->deaths, c.deaths);
    EXPECT_EQ(r.count->Counter, c.counter);
    EXPECT_EQ(r.waves->HowManyEnemies, c.waves);
    // A count still at 5 means no kill reached the waves, so the label must be untouched; after
    // one kill it reads "4".
    EXPECT_EQ(r.waveText->text, c.waves == 5 ? "" : std::to_string(c.waves));
    // The sequence is ended directly in just the rows where nobody is killed: the dog's victim and
    // the soldier already dead.
    EXPECT_EQ(r.bulletTime->ends, c.ends);
    EXPECT_EQ(r.bulletTime->camera, c.camera);
    EXPECT_FALSE(bullet->HitOnce);
    if (c.deaths) {
      EXPECT_FLOAT_EQ(stats->health, 0);
      EXPECT_TRUE(stats->SlowMooKill);
      EXPECT_EQ(stats->alertLevel, 100);
      auto* ai = soldier->GetComponent<QuietAI>();
      // The victim is turned on the player: its target becomes the player's stats, and the chase
      // state is entered once.
      EXPECT_EQ(ai->target.get(), r.playerStats);
      EXPECT_EQ(ai->chases, 1);
    }
  }
}

// The arm has no stats of its own, so the kill can succeed only if the bullet follows ParentObj to
// the soldier. Both stand at the same point, so the flight is the same for either.
TEST(BulletSlowMoo, ABodyPartIsReplacedByItsSoldier) {
  Range r;
  engine::GameObject* soldier = r.Soldier(3);
  engine::GameObject* arm = Obj("Arm").At({0, 0, 3}).With<HitAtBodyPart>([&](HitAtBodyPart& p) {
    p.ParentObj = soldier;
  }).Build();
  BulletSlowMoo* bullet = r.Fire(arm->transform(), {0, 0, 3}, 6);
  r.w.StepFrames(60);
  EXPECT_EQ(bullet->hitTransform.get(), soldier->transform());
  EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
}

TEST(BulletSlowMoo, PropsBreakOrBurnAndEndTheSequence) {
  struct PropCase {
    const char* label;
    float force;
    bool model;  // a destroyable model, else an oil drum
    // Cameras left, counted from 1, and how often level completion was checked. A destroyed model
    // takes the count to 0 and triggers one check; a drum leaves 1 and triggers none.
    int camerasLeft, checks;
  };
  for (const PropCase& c : std::vector<PropCase>{{"model, arrival", 6, true, 0, 1},
                                                 {"model, passing", 600, true, 0, 1},
                                                 {"oil drum, arrival", 6, false, 1, 0}}) {
    SCOPED_TRACE(c.label);
    Range r;
    auto* cameras = Obj("Cameras").With<SpyCameras>().Build()->GetComponent<SpyCameras>();
    CameraCount::Instance = cameras;
    cameras->Counter = 1;
    engine::GameObject* prop = c.model ? Obj("Radio").At({0, 0, 3}).With<SpyModel>().Build()
                                       : Obj("Drum").At({0, 0, 3}).With<SpyDrum>().Build();
    r.Fire(prop->transform(), {0, 0, 3}, c.force);
    r.w.StepFrames(60);
    EXPECT_EQ(r.bulletTime->ends, 1);
    EXPECT_EQ(cameras->Counter, c.camerasLeft);
    EXPECT_EQ(cameras->checks, c.checks);
    if (c.model) {
      EXPECT_EQ(prop->GetComponent<SpyModel>()->destroyed, 1);
    } else {
      EXPECT_EQ(prop->GetComponent<SpyDrum>()->fires, 1);
    }
  }
}

TEST(BulletSlowMoo, ShowsTheModelOfTheWeaponClassAndJoinsTheDispatcher) {
  // The loop covers the classes 1 to 5 and one number beyond each end. For 0 and 6 no model may be
  // shown and visualTransform must be null.
  for (int num = 0; num <= 6; ++num) {
    SCOPED_TRACE(num);
    Range r;
    engine::GameObject* obj = Obj("Slow Bullet").With<BulletSlowMoo>().Children({
        Obj("Pistol"), Obj("Twin"), Obj("Rifle"), Obj("Smg"), Obj("Mg")}).Build();
    auto* b = obj->GetComponent<BulletSlowMoo>();
    std::vector<engine::GameObject*> models;
    for (int i = 0; i < 5; ++i) models.push_back(obj->transform()->GetChild(i)->gameObject());
    b->PistolBullet = models[0];
    b->TwinPistolBullet = models[1];
    b->RilfeBullet = models[2];
    b->SubMachineGunBullet = models[3];
    b->MachineGunBullet = models[4];
    b->ActiveBullet(num);
    EXPECT_EQ(BulletSlowMoo::Instance.get(), b);
    // Fatal on a mismatch, because the next line reads element 0. The size is 1 since each number
    // gets its own Range and dispatcher.
    ASSERT_EQ(r.dispatcher->BulletObjs.size(), 1u);
    EXPECT_EQ(r.dispatcher->BulletObjs[0].get(), b);
    // Class numbers start at 1 and the list at 0: number 3 shows models[2], the rifle, and hides
    // the other four.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(models[i]->activeSelf(), i + 1 == num) << i;
    EXPECT_EQ(b->visualTransform.get(), num >= 1 && num <= 5 ? models[num - 1]->transform() : nullptr);
  }
}

TEST(BulletSlowMoo, TheDogForgetsTheVictimOutsideSniperLevelsOnly) {
  for (bool sniper : {false, true}) {
    SCOPED_TRACE(sniper ? "sniper level" : "soldier level");
    Range r;
    // The rifle's existence is the one difference between the two passes. The pass without it
    // comes first, before this test has made one.
    if (sniper) Gun::Instance = Obj("Rifle").With<Gun>().Build()->GetComponent<Gun>();
    engine::GameObject* dogObj = Obj("Dog").Inactive().With<DogScript>().With<DogSigth>().Build();
    DogScript::Instance = dogObj->GetComponent<DogScript>();
    DogSigth::Instance = dogObj->GetComponent<DogSigth>();
    engine::GameObject* soldier = r.Soldier(3);
    DogScript::Instance->Target = soldier;
    r.Fire(soldier->transform(), {0, 0, 3}, 6);
    r.w.StepFrames(60);
    EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
    // The kill happens in both passes, but the dog's Target is cleared only when there is no
    // rifle.
    EXPECT_EQ(DogScript::Instance->Target.get(), sniper ? soldier : nullptr);
  }
}

// The pass with blood comes first, so the second also shows that the static BloodParticle no
// longer gives the first pass's copy.
TEST(BulletSlowMoo, TheBloodIsPlacedAheadOnceAndShownAtTheKill) {
  for (int blood : {1, 0}) {
    SCOPED_TRACE(blood);
    Range r;
    engine::PlayerPrefs::SetInt("Blood", blood);
    engine::GameObject* soldier = Obj("Enemy").Layer(15).At({0, 0, 3}).With<QuietAI>().With<SpyStats>()
                                      .With<engine::BoxCollider>().Build();
    engine::GameObject* bloodTemplate = Obj("Blood").Build();
    // The hit point is the front face of the soldier's unit box: centre 3 minus 0.5. Force 3 moves
    // the bullet 0.05 a frame, so 20 frames take it to 1.0, and the next 60 carry it beyond 2.5.
    r.Fire(soldier->transform(), {0, 0, 2.5f}, 3, [&](engine::GameObject& b) {
      b.GetComponent<BulletSlowMoo>()->Blood = bloodTemplate;
      b.AddComponent<RaycastFromBullet>();
    });
    r.w.StepFrames(20);  // within range, short of the hit point
    engine::GameObject* copy = RaycastFromBullet::BloodParticle.get();
    if (blood == 0) {
      EXPECT_EQ(copy, nullptr);
      r.w.StepFrames(60);
      EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
      // Skips the remaining checks, which would go through a null copy.
      continue;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    // The copy hangs on the victim, still hidden, while the bullet is on its way.
    EXPECT_EQ(copy->transform()->parent(), soldier->transform());
    r.w.StepFrames(60);
    EXPECT_EQ(soldier->GetComponent<SpyStats>()->deaths, 1);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(RaycastFromBullet::BloodParticle.get(), copy);  // made once
  }
}

}  // namespace
}  // namespace game
