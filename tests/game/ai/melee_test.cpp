// The soldier's close fight: the melee at its target, the bayonet run at the player with its
// distance bands, the war cry and start sound, and the blows the melee clips' events deal.
#include <algorithm>
#include <memory>
#include <string>

#include "cover_rig.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LODGroup.h"
#include "engine/ui/Image.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/CameraShake.h"
#include "game/player/InputControl.h"
#include "game/player/PainFade.h"
#include "game/story/CamShake.h"

namespace soldier_rig {
namespace {

// Rifle poses told apart by height.
game::Pos Pose(float y) { return {{0, y, 0}, {0, 0, 0}, {1, 1, 1}}; }
// Three different heights, none of them 0, since the bayonet run table uses 0 for a rifle that no
// pose was applied to.
constexpr float kDefaultY = 0.1f, kRunY = 0.2f, kStabY = 0.3f;

// Handles to one soldier and its models, filled in by Bayonet. They are plain pointers to objects
// of the test world and own nothing.
struct Melee {
  Soldier s;
  GameObject* rifle = nullptr;
  GameObject* german = nullptr;  // the body model; its children 1 and 2 are the face parts
  GameObject* cap = nullptr;     // child 3 of the other model, hidden with them
  GameObject* knife = nullptr;
  GameObject* blade = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  // Reads the rifle object itself and not the soldier's Gun reference, so it still works in the
  // row that sets Gun to null.
  float RifleY() const { return rifle->transform()->localPosition().y; }
};

// SetUp builds what one test shares among its rows: floor, sounds, shake switch and view. Each
// call of Bayonet then adds a fresh player and soldier, so damage and animator flags start anew
// per row, while sound counts and a running shake carry over unless the row clears them or takes a
// difference.
class MeleeTest : public Battlefield {
 protected:
  // Owns the clips that the sound helper points at. Holding them by pointer keeps their addresses
  // fixed while the vector grows.
  std::vector<std::unique_ptr<engine::AudioClip>> sfxClips;
  engine::AudioSource* sfx = nullptr;
  game::CameraShake* shakeSwitch = nullptr;
  game::CamShake* shaker = nullptr;
  engine::Camera* viewCamera = nullptr;
  GameObject* bombFade = nullptr;
  // Counts the calls of Bayonet, which sets each new pair 20 m further along x.
  int lanes = 0;

  void SetUp() override {
    Battlefield::SetUp();
    // The box is 1 m thick and centred at y -0.5, so its top lies at y 0, where the soldiers and
    // players are placed. It spans x -50 to 50 and z -15 to 15.
    Obj("Floor").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {100, 1, 30}; }).Build();
    Obj("Surface").With<engine::NavMeshSurface>().Build();
    shakeSwitch = Obj("Camera").With<game::CameraShake>().Build()->GetComponent<game::CameraShake>();
    GameObject* view = Obj("View").With<engine::Camera>().Children({Obj("Shakes").With<game::CamShake>()}).Build();
    viewCamera = view->GetComponent<engine::Camera>();
    shaker = view->transform()->GetChild(0)->gameObject()->GetComponent<game::CamShake>();
    // Long, still presets: only one given a swing per case, so a moving view names the preset.
    shaker->ShakeDataSet.assign(18, game::CamShake::ShakeData{});
    // The 18 presets cover indices 0 to 17, and 17 is the highest that a blow row names. The curve
    // is 1 at both ends, so a swing doesn't fade out before the test looks at it.
    for (auto& preset : shaker->ShakeDataSet) {
      preset.Duration = 10;
      preset.ShakeSpeed = 3;
      preset.Curve.keys = {{0, 1, 0, 0}, {1, 1, 0, 0}};
    }
    GameObject* sounds = Obj("SoundEffects").With<engine::AudioSource>().With<game::SoundEffectsHelper>().Build();
    sfx = sounds->GetComponent<engine::AudioSource>();
    auto* helper = sounds->GetComponent<game::SoundEffectsHelper>();
    helper->audioSource = sfx;
    // Hands out a plain pointer and leaves ownership with sfxClips. The name given here is what
    // Played looks up, and it can differ from the field's: MeleeAttackStartSound holds
    // "MeleeAttackStart".
    auto clip = [this](const char* name) {
      sfxClips.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
      return sfxClips.back().get();
    };
    helper->MeleeAttack1 = clip("MeleeAttack1");
    helper->MeleeAttack2 = clip("MeleeAttack2");
    helper->MeleeAttackStartSound = clip("MeleeAttackStart");
    helper->AaaMeleeSound = clip("AaaMelee");
    helper->MeleeStartHit1 = clip("MeleeStartHit1");
    helper->MeleeStartHit2 = clip("MeleeStartHit2");
    engine::PlayerPrefs::SetInt("Blood", 1);
  }

  // The player at `playerAt` with its input component and the bomb flash; one lane per call.
  void AddMeleePlayer(Vector3 at) {
    AddPlayer(at);
    auto* input = player->AddComponent<game::InputControl>();
    // The singleton has to follow the newest player, because every row of a table brings its own.
    game::InputControl::Instance = input;
    // Starts inactive, so that finding it active after a blow shows that the blow switched it on.
    bombFade = Obj("PainBombFade").Inactive().With<engine::Image>().With<game::PainFade>().Build(player->transform());
    fps->painBombFade = bombFade;
  }

  // A bayonet soldier `distance` m from the player, facing away from it.
  Melee Bayonet(float distance, AIstates state = AIstates::onlymeeleattack) {
    // Calls one to five land at x -40, -20, 0, 20 and 40. A sixth would stand at x 60, past the
    // floor's edge at 50, so a table in one test can have five rows at most unless the floor or
    // the spacing changes.
    const Vector3 origin{-40.0f + 20.0f * static_cast<float>(lanes++), 0, -10};
    // The player has to exist before the soldier is given its target below, as playerStats must be
    // this row's player and not the last one's. It stands on the soldier's +z side.
    AddMeleePlayer(origin + Vector3{0, 0, distance});
    Melee m;
    m.s = AddSoldier({.name = "Bayonet", .position = origin, .state = state, .setup = GiveWeapons});
    engine::Transform* root = m.s.obj->transform();
    // The order of the children matters: the tests find the body at index 0, the face parts at 1
    // and 2, and the cap at 3 of the second model only.
    GameObject* models = Obj("Models").Children({
        // The imported model's own animator, which the movement set-up takes over and removes.
        Obj("German").With<engine::Animator>().With<engine::LODGroup>([](engine::LODGroup& l) { l.lodCount = 2; })
            .Children({Obj("Body"), Obj("Eyes"), Obj("Mouth")}),
        Obj("Japanese").With<engine::LODGroup>().Children({Obj("Body"), Obj("Eyes"), Obj("Mouth"), Obj("Cap")})}).Build(root);
    models->transform()->SetAsFirstSibling();
    m.german = models->transform()->GetChild(0)->gameObject();
    m.cap = models->transform()->GetChild(1)->GetChild(3)->gameObject();
    m.rifle = Obj("Rifle").Build(root);
    // The knife and its blade are both switched off by themselves. Activating the knife alone
    // would leave the blade's own flag off, and the start test checks the two separately.
    m.knife = Obj("Bayonet Knife").Inactive().With<engine::LODGroup>().Build(root);
    m.blade = Obj("Blade").Inactive().With<engine::MeshRenderer>().Build(m.knife->transform());
    EnemyAI& ai = *m.s.ai;
    ai.meleeWeaponPos.Gun = m.rifle;
    ai.meleeWeaponPos.Default_GunPos = Pose(kDefaultY);
    ai.meleeWeaponPos.MeleeRun_GunPos = Pose(kRunY);
    ai.meleeWeaponPos.MeleeAttack_GunPos = Pose(kStabY);
    ai.Kar98_Knife = m.knife;
    ai.target = playerStats;
    m.agent = m.s.obj->GetComponent<engine::NavMeshAgent>();
    return m;
  }

  // The player is on the +z side, so a yaw of 0 faces it and 180 turns the back to it.
  float Yaw(const Melee& m) const { return m.s.obj->transform()->eulerAngles().y; }
  int Played(const char* clip) const { return sfx->PlayCount(clip); }
};

TEST_F(MeleeTest, TheMeleeAtATargetEndsBeyondThreeMetresWithTheRifleBackInItsDefaultPose) {
  struct Row {
    const char* label;
    float distance;
    bool rifle;
    AIstates after;
    bool meleeFlag;
    float rifleY;
    bool targetGone = false;
  };
  // A target 3.5 m off is past the 3 m limit, so the soldier returns to attack. A missing target
  // has the same result even though the player stands at 2 m. Without a rifle model the state
  // stays meeleAttack, but neither melee flag is set and the rifle object stays at height 0.
  const Row rows[] = {{"target walked to 3.5 m", 3.5f, true, AIstates::attack, false, kDefaultY},
                      {"target at 2 m", 2, true, AIstates::meeleAttack, true, kStabY},
                      {"target at 2 m, no rifle model", 2, false, AIstates::meeleAttack, false, 0},
                      {"target killed and cleared at 2 m", 2, true, AIstates::attack, false, kDefaultY, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Melee m = Bayonet(row.distance, AIstates::meeleAttack);
    if (!row.rifle) m.s.ai->meleeWeaponPos.Gun = nullptr;
    if (row.targetGone) m.s.ai->target = nullptr;
    // This flag and the two below are set to the opposite of what the step should leave, so the
    // checks prove that the step cleared them.
    m.s.body->SetBool("DisableIK", true);
    m.s.stats->run = true;
    m.s.ai->goToPos = true;
    Frames(1);
    EXPECT_EQ(m.s.ai->aiStates, row.after);
    EXPECT_EQ(m.s.stats->MeleeAttack, row.meleeFlag);
    EXPECT_EQ(m.s.body->GetBool("MeeleAttack"), row.meleeFlag);
    EXPECT_FLOAT_EQ(m.RifleY(), row.rifleY);
    if (row.after == AIstates::attack) {
      EXPECT_FALSE(m.s.body->GetBool("DisableIK"));
    }
    if (row.meleeFlag) {
      EXPECT_FALSE(m.s.stats->run);
      EXPECT_FALSE(m.s.ai->goToPos);
    }
    StepByHand();
  }
}

// Each row is a single step from a given distance and pair of animator flags. At 3.5 m, either
// flag leads to the step back; at 2.75 m with neither set, the soldier doesn't move, turn or
// change its rifle pose, yet its MeleeAttack stat is still on.
TEST_F(MeleeTest, TheBayonetRunRunsInStabsStepsBackAndHoldsStillBetween) {
  enum class Move { None, ToPlayer };
  struct Row {
    const char* label;
    float distance;
    bool stabbedBefore, awayBefore;
    float rifleY;  // 0: untouched
    bool stabAfter, awayAfter;
    Move move;
    bool facesPlayer;
    bool facePartsHidden;
  };
  const Row rows[] = {
      {"running in from 8 m", 8, false, false, kRunY, false, false, Move::ToPlayer, false, false},
      {"just stabbed, 3.5 m off", 3.5f, true, false, kDefaultY, false, true, Move::None, true, false},
      {"stepping back, 3.5 m off", 3.5f, false, true, kDefaultY, false, true, Move::None, true, false},
      {"between 2.5 and 3 m", 2.75f, false, false, 0, false, false, Move::None, false, false},
      {"within 2.5 m: the stab", 2, false, false, kStabY, true, false, Move::None, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Melee m = Bayonet(row.distance);
    // Starting with its back turned makes a turn visible: rows that face the player must go from
    // 180 to 0 degrees within the one frame stepped below.
    m.s.obj->transform()->SetRotation(engine::Euler(0, 180, 0));  // back to the player
    // Height 0 belongs to no pose, so reading 0 afterwards means the step left the rifle alone.
    m.rifle->transform()->SetLocalPosition({0, 0, 0});
    m.s.body->SetBool("MeeleAttack", row.stabbedBefore);
    m.s.body->SetBool("MeleeAway", row.awayBefore);
    Frames(1);

    EXPECT_TRUE(m.s.stats->MeleeAttack);
    EXPECT_FLOAT_EQ(m.RifleY(), row.rifleY);
    EXPECT_EQ(m.s.body->GetBool("MeeleAttack"), row.stabAfter);
    EXPECT_EQ(m.s.body->GetBool("MeleeAway"), row.awayAfter);
    auto* unit = m.s.obj->GetComponent<game::UnitControl>();
    if (row.move == Move::ToPlayer) {
      EXPECT_TRUE(unit->moveToPosition);
      EXPECT_LT(engine::Distance(unit->destPosition, player->transform()->position()), 1e-3f);
      EXPECT_TRUE(m.s.stats->meeleRun);
      EXPECT_TRUE(m.s.ai->goToPos);
    } else {
      EXPECT_FALSE(unit->moveToPosition);
      EXPECT_FALSE(m.s.stats->meeleRun);
    }
    EXPECT_NEAR(Yaw(m), row.facesPlayer ? 0 : 180, 0.5f);
    EXPECT_EQ(!m.german->transform()->GetChild(1)->gameObject()->activeSelf(), row.facePartsHidden);
    EXPECT_EQ(!m.german->transform()->GetChild(2)->gameObject()->activeSelf(), row.facePartsHidden);
    EXPECT_EQ(!m.german->GetComponent<engine::LODGroup>()->enabled(), row.facePartsHidden);
    // The cap hangs on the other model, yet it disappears together with this model's eyes and
    // mouth.
    EXPECT_EQ(!m.cap->activeSelf(), row.facePartsHidden);
    EXPECT_TRUE(m.german->transform()->GetChild(0)->gameObject()->activeSelf());
    // Holds for the 2 m row alone; 2.75 m is outside the stab's reach. Standing still shows as an
    // agent destination at the soldier's own position.
    if (row.distance < 2.5f) {
      EXPECT_LT(engine::Distance(m.agent->destination(), m.s.obj->transform()->position()), 0.2f) << "held where it stands";
    }

    // A stab is followed by the step back, which ends 0.7 s later.
    Seconds(0.75f);
    // The wait of 0.75 s leaves 0.05 s to spare over the step back. The row that began with
    // MeleeAway set by hand isn't held to this timing.
    if (row.stabbedBefore) {
      EXPECT_FALSE(m.s.body->GetBool("MeleeAway"));
      EXPECT_FALSE(m.s.body->GetBool("MeeleAttack"));
    }
    StepByHand();
  }
}

TEST_F(MeleeTest, TheWarCryComesOnceWhileRunningInBetweenFourAndSixMetres) {
  struct Row {
    const char* label;
    std::vector<float> distances;  // one step at each
    int cries;
  };
  // Both ends of the band count, so 4 m and 6 m each give a cry. The first row has three steps
  // inside the band (5, 4.5 and 4) and still cries once, and leaving for 8 m doesn't earn a second
  // cry. A leap from 7 to 3.5 m never has a step inside it.
  const Row rows[] = {{"from 7 m through 5 and 4.5", {7, 5, 4.5f, 4}, 1},
                      {"at exactly 4 m", {4}, 1},
                      {"at exactly 6 m", {6}, 1},
                      {"past the band in one leap", {7, 3.5f}, 0},
                      {"back out and in again", {5, 8, 5}, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Melee m = Bayonet(row.distances.front());
    const Vector3 target = player->transform()->position();
    // The sound source is shared by all rows and its counts add up, so the row compares against
    // the count at its start.
    const int before = Played("AaaMelee");
    for (float d : row.distances) {
      // Moves the soldier and not the player. In the last row the player is at z -5, so 8 m puts
      // the soldier at z -13, still on the floor that ends at -15.
      m.s.obj->transform()->SetPosition(target - Vector3{0, 0, d});
      Frames(1);
    }
    EXPECT_EQ(Played("AaaMelee") - before, row.cries);
    // The shipped face takes the cry's flag at once and plays it.
    EXPECT_EQ(m.s.face->GetCurrentAnimatorStateInfo(1).IsName("AaaMelee"), row.cries > 0);
    // The flag reads as "cry still to come": it stays true until the cry is given and false after
    // it.
    EXPECT_EQ(m.s.ai->OnlyOnceMeleeAaaSound, row.cries == 0);
    StepByHand();
  }
}

TEST_F(MeleeTest, InAJapaneseLevelTheOtherModelLosesItsFaceParts) {
  // Set before the soldier is built, so the preference holds from its first step. The 2 m distance
  // is within the stab's reach, where the face parts are hidden.
  engine::PlayerPrefs::SetInt("NoGermanSoldier", 1);
  Melee m = Bayonet(2);
  Frames(1);
  engine::Transform* japanese = m.cap->transform()->parent();
  EXPECT_FALSE(japanese->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(japanese->GetChild(2)->gameObject()->activeSelf());
  EXPECT_FALSE(japanese->GetComponent<engine::LODGroup>()->enabled());
  EXPECT_TRUE(m.german->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(m.german->GetComponent<engine::LODGroup>()->enabled());
}

TEST_F(MeleeTest, TheRunStartsWithItsSoundOnceAndTheBayonetShown) {
  Melee m = Bayonet(10);
  Seconds(1);
  // One second covers many steps of the run, so a count of 1 shows that the sound isn't started
  // again on each of them.
  EXPECT_EQ(Played("MeleeAttackStart"), 1);
  EXPECT_TRUE(m.knife->activeSelf());
  EXPECT_TRUE(m.blade->activeSelf());
  EXPECT_FALSE(m.knife->GetComponent<engine::LODGroup>()->enabled());
  EXPECT_EQ(m.s.ai->target.get(), playerStats) << "the bayonet always runs at the player";
  EXPECT_TRUE(m.s.obj->GetComponent<game::UnitControl>()->run);
}

TEST_F(MeleeTest, EachBlowHurtsFlashesShakesAndSounds) {
  struct Row {
    const char* event;
    float damage;
    int preset;
    const char* sound;
    bool agentReset;
  };
  const Row rows[] = {{"MeeleHitKar98FromAnimation", 2, 17, "MeleeAttack1", true},
                      {"MeeleHitFromAnimation", 1, 3, "MeleeAttack1", true},
                      {"MeeleHitFromAnimation2", 1, 4, "MeleeAttack2", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // At 1.5 m a soldier in onlymeeleattack would stab by itself, and its clip's event would add a
    // blow. The alert state leaves the event sent below as the one source of damage.
    Melee m = Bayonet(1.5f, AIstates::onAlertBehaviours);
    Frames(1);
    // Gives the agent a path to lose; without one, a blow that resets the agent would look the
    // same as one that doesn't.
    ASSERT_TRUE(m.agent->SetDestination(m.s.obj->transform()->position() + Vector3{10, 0, 0}));
    Frames(2);
    ASSERT_TRUE(m.agent->hasPath());
    const int sounds = Played(row.sound);
    // Presets last 10 s, so the last row's shake could still be running here. With every rotX at 0
    // except this row's, a nonzero x rotation can come from the named preset alone.
    game::CamShake::stopall();
    for (auto& preset : shaker->ShakeDataSet) preset.rotX = 0;
    shaker->ShakeDataSet.at(row.preset).rotX = 10;

    // No frame is stepped between the event and the checks up to the flash's alpha, so damage,
    // sound, shake and flash must all happen within this call.
    m.s.obj->SendMessage(row.event, {}, true);

    EXPECT_FLOAT_EQ(fps->hitPoints, 100 - row.damage);
    EXPECT_EQ(Played(row.sound) - sounds, 1);
    EXPECT_TRUE(viewCamera->worldToCameraOverridden()) << "the view shakes";
    EXPECT_NE(shaker->RandRotMov.x, 0) << "by the blow's own preset";
    // The first two events drop the agent's path, while MeeleHitFromAnimation2 leaves it in place.
    EXPECT_EQ(m.agent->hasPath(), !row.agentReset);
    EXPECT_TRUE(bombFade->activeSelf());
    EXPECT_GT(bombFade->GetComponent<engine::Image>()->color.a, 1) << "the flash starts white-hot";
    Seconds(1);
    EXPECT_FALSE(bombFade->activeSelf()) << "the flash has faded and put itself away";
    StepByHand();
  }
}

TEST_F(MeleeTest, NoBlowLandsDuringACinematicOrOnADeadPlayer) {
  struct Row {
    const char* label;
    bool noSwitch, switchedOff, playerDead;
  };
  const Row rows[] = {{"no camera-shake switch in the scene", true, false, false},
                      {"camera shake switched off by a cinematic", false, true, false},
                      {"the player is dead", false, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Melee m = Bayonet(1.5f, AIstates::onAlertBehaviours);
    Frames(1);
    // The row without a switch empties only the singleton; the component stays in the scene and is
    // put back at the end of the row.
    game::CameraShake::Instance = row.noSwitch ? nullptr : shakeSwitch;
    shakeSwitch->DisableCameraShake = row.switchedOff;
    if (row.playerDead) fps->hitPoints = 0;
    // Read after the player is killed, so the dead row expects 0 to stay 0 and not go below it.
    const float hp = fps->hitPoints;
    sfx->ClearPlayed();
    game::CamShake::stopall();
    // All six events go to the same soldier before anything is checked, so a single one that gets
    // through fails the row. The face events must be silent here as well.
    for (const char* event : {"MeeleHitKar98FromAnimation", "MeeleHitFromAnimation", "MeeleHitFromAnimation2",
                              "HittingMeleeMp40Face1", "HittingMeleeMp40Face2", "HittingMeleeFace2"}) {
      m.s.obj->SendMessage(event, {}, true);
    }
    EXPECT_FLOAT_EQ(fps->hitPoints, hp);
    EXPECT_TRUE(sfx->played().empty());
    EXPECT_FALSE(viewCamera->worldToCameraOverridden()) << "the view stays still";
    EXPECT_FALSE(bombFade->activeSelf());
    EXPECT_TRUE(m.s.face->GetBool("HittingMeleeFace1")) << "the face reacts all the same";
    // The singleton and its flag outlive the row, so both are restored before the next soldier is
    // built and stepped.
    game::CameraShake::Instance = shakeSwitch;
    shakeSwitch->DisableCameraShake = false;
    StepByHand();
  }
}

TEST_F(MeleeTest, FaceEventsSetTheFaceAndPlayTheirSound) {
  struct Row {
    const char* event;
    std::vector<const char*> sounds;  // any one of them
  };
  // All three events set the same face flag. The last may play either start sound, so its row
  // lists both and the check accepts one of them.
  const Row rows[] = {{"HittingMeleeMp40Face1", {"MeleeStartHit1"}},
                      {"HittingMeleeMp40Face2", {"MeleeStartHit2"}},
                      {"HittingMeleeFace2", {"MeleeStartHit1", "MeleeStartHit2"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    Melee m = Bayonet(1.5f, AIstates::onAlertBehaviours);
    Frames(1);
    sfx->ClearPlayed();
    m.s.obj->SendMessage(row.event, {}, true);
    EXPECT_TRUE(m.s.face->GetBool("HittingMeleeFace1"));
    // Exactly one sound may play. The test stops here if there is none, because front() on an
    // empty list is undefined.
    ASSERT_EQ(sfx->played().size(), 1u);
    const std::string played = sfx->played().front().clip;
    EXPECT_TRUE(std::find(row.sounds.begin(), row.sounds.end(), played) != row.sounds.end()) << played;
    EXPECT_FLOAT_EQ(fps->hitPoints, 100) << "a face event hurts nobody";
    StepByHand();
  }
}

// Nothing is sent by hand here: the step starts the stab, the clip runs and its own event deals
// the blow. Waiting 0.6 s passes the event at 0.4 s, and 99 points left means it landed once.
TEST_F(MeleeTest, TheStabLandsThroughTheMeleeClipsEvent) {
  Melee m = Bayonet(2);
  Frames(1);
  EXPECT_TRUE(m.s.body->GetBool("MeeleAttack"));
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(fps->hitPoints, 99) << "the Stab clip's event at 0.4 s";
  EXPECT_EQ(Played("MeleeAttack1"), 1);
}

// The ally's model has no blow in its stab: the blows always land on the player.
TEST_F(MeleeTest, AnAllysStabAtItsEnemyLeavesThePlayerUnhurt) {
  AddMeleePlayer({0, 0, -8});
  Soldier enemy = AddSoldier({.name = "Enemy", .position = {0, 0, 1.5f}, .state = AIstates::onAlertBehaviours});
  Soldier ally = AddSoldier({.name = "Ally", .team = 0, .ally = true, .state = AIstates::hastarget});
  // The ally's target is the enemy soldier, while the player stands well away from both at z -8.
  ally.ai->target = enemy.stats;
  bool stabbed = false;
  // The melee state may come and go within the 90 frames, so it is looked for after every frame
  // and remembered once seen.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    stabbed = stabbed || ally.body->GetCurrentAnimatorStateInfo(0).IsName("MeleeAttack");
  }
  // Without a stab, an unhurt player would prove nothing, so the test ends here if none was seen.
  ASSERT_TRUE(stabbed) << "within 2 m the ally fights with the bayonet";
  EXPECT_FLOAT_EQ(fps->hitPoints, 100);
  EXPECT_EQ(Played("MeleeAttack1"), 0);
}

TEST_F(MeleeTest, ADogBitePausesBothMeleeStepsForAsLongAsItLasts) {
  struct Row {
    const char* label;
    AIstates state;
    float distance;
  };
  // Both distances would make an unbitten soldier act on its first step: at 3.5 m the melee would
  // end in attack, and at 2 m the bayonet would stab. A full second without either change shows
  // the pause.
  for (const Row& row : {Row{"melee at a target walking off", AIstates::meeleAttack, 3.5f},
                         Row{"bayonet run within reach", AIstates::onlymeeleattack, 2}}) {
    SCOPED_TRACE(row.label);
    Melee m = Bayonet(row.distance, row.state);
    m.s.stats->DogAttacking = true;
    Seconds(1);
    EXPECT_EQ(m.s.ai->aiStates, row.state);
    EXPECT_FALSE(m.s.stats->MeleeAttack);
    EXPECT_FALSE(m.s.body->GetBool("MeeleAttack"));
    EXPECT_EQ(Played("MeleeAttackStart"), 0);
    m.s.stats->DogAttacking = false;
    // One frame after the bite ends is enough for the held-back step to happen, so the pause
    // leaves no delay behind.
    Frames(1);
    if (row.state == AIstates::meeleAttack) {
      EXPECT_EQ(m.s.ai->aiStates, AIstates::attack);
    } else {
      EXPECT_TRUE(m.s.body->GetBool("MeeleAttack"));
    }
    // The start sound is expected at a count of 0 in each row, so sounds from this row must not
    // carry over to the next.
    sfx->ClearPlayed();
    StepByHand();
  }
}

}  // namespace
}  // namespace soldier_rig
