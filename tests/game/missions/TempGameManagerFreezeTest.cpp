// The level manager's HUD freezes and restores: what each pair hides and gives back, when the
// full restore's halves land, the tank hand-over, the shells, and the enemies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/CameraShake.h"
#include "game/player/FPSPlayer.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/Gun.h"
#include "game/sniper/GunHanddle.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankButtonHandler.h"
#include "game/vehicles/TankTurret.h"
#include "game/weapons/PlayerWeapons.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioSource;
using engine::CanvasGroup;
using engine::GameObject;
using game::EnemiesManager;
using game::TempGameManager;

// Length of one stepped frame in seconds. The times in the tests are turned into whole frames of
// this size, so 0.1 s is 5 frames and one second is 50.
constexpr float kDt = 0.02f;

// A plain function, not a member pointer: g++ 12 with the sanitizers warns falsely on calls
// through pointers to virtual members.
using Member = void (*)(TempGameManager&);

// Counts the forced leaves of the tank's aim view.
class SpyTankButtons : public game::TankButtonHandler {
 public:
  // The override counts and does not call the base version, so the tank tests see how often the
  // level asked for it and none of the base's own effects.
  int aimLeaves = 0;
  void AimDeactiveNormalValues() override { ++aimLeaves; }
};

// A level scene with every singleton the freezes reach; tests remove what they want missing.
class FreezeWorld : public ::testing::Test {
 protected:
  // The scene comes first, then the objects the freezes touch. The static Instance pointers are
  // assigned by hand, so the fixture does not rely on the components registering themselves.
  void SetUp() override {
    w.world().CreateScene("level");

    level = GameObject::Create("Level")->AddComponent<TempGameManager>();

    GameObject* playerObj = GameObject::Create("FPS Player");
    player = playerObj->AddComponent<game::FPSPlayer>();
    body = playerObj->AddComponent<engine::Rigidbody>();
    input = playerObj->AddComponent<game::InputControl>();
    footsteps = playerObj->AddComponent<game::Footsteps>();
    game::FPSPlayer::Instance = player;
    game::InputControl::Instance = input;
    game::Footsteps::Instance = footsteps;

    GameObject* cam = GameObject::Create("Main Camera");
    shake = cam->AddComponent<game::CameraShake>();
    auto* rig = cam->AddComponent<game::CameraControl>();
    GameObject* weaponObj = GameObject::Create("Weapons");
    weapons = weaponObj->AddComponent<game::PlayerWeapons>();
    // Two different values, so the restore test can tell a reselected weapon (the previous index
    // becomes 2) from one that was left alone (it stays -1).
    weapons->currentWeapon = 2;
    weapons->PreviousWeaponIndex = -1;
    // The level is handed just the camera object. The shake sits on that object, and its camera
    // control holds the link to the weapons object.
    rig->weaponObj = weaponObj;
    level->CamObj = cam;

    GameObject* sound = GameObject::Create("Sound Effects");
    GameObject* banner = GameObject::Create("Head Shot");
    bannerText = GameObject::Create("Head Shot Text");
    // The tests switch this child on and expect a restore to switch it off, so it must hang below
    // the object the sound helper calls its banner.
    bannerText->transform()->SetParent(banner->transform(), false);
    sound->AddComponent<game::SoundEffectsHelper>()->HeadShootObj = banner;

    GameObject* sniperRig = GameObject::Create("Sniper Rig");
    auto* holder = sniperRig->AddComponent<game::GunHanddle>();
    for (const char* name : {"Rifle A", "Rifle B"}) {
      GameObject* rifle = GameObject::Create(name);
      rifle->transform()->SetParent(sniperRig->transform(), false);
      holder->Guns.push_back(rifle->AddComponent<game::Gun>());
    }
    // The second rifle is the one in hand. Code that took the first entry of Guns instead of the
    // one at GunIndex would fail the checks on rifleInHand.
    holder->GunIndex = 1;
    rifleInHand = holder->Guns[1]->gameObject();

    enemies = GameObject::Create("Enemies")->AddComponent<EnemiesManager>();
    level->enemiesManager = enemies;

    w.StepFrames(1);  // first frames: the managers let enemies shoot
    // Starts pressed, so the false expected after a freeze shows that the freeze changed it.
    input->zoomPress = true;
  }

  // Half a frame is added before the cut to int, because a float division may land just below a
  // whole number. Run(1.1f) must step 55 frames and not 54.
  void Run(float seconds) { w.StepFrames(static_cast<int>(seconds / kDt + 0.5f)); }

  // The fixture owns the clip and hands out a plain reference. Each clip has its own heap block,
  // so references stay valid when the vector grows.
  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 2.0f));
    return clips.back().get();
  }

  testing_support::TestWorld w{kDt};
  testing_support::MemoryPrefs prefs;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  TempGameManager* level = nullptr;
  game::FPSPlayer* player = nullptr;
  engine::Rigidbody* body = nullptr;
  game::InputControl* input = nullptr;
  game::Footsteps* footsteps = nullptr;
  game::CameraShake* shake = nullptr;
  game::PlayerWeapons* weapons = nullptr;
  GameObject* bannerText = nullptr;
  GameObject* rifleInHand = nullptr;
  EnemiesManager* enemies = nullptr;
};

// ---- the three freeze pairs over one HUD list ----

struct PairCase {
  const char* name;
  // The tables fill these with lambdas that capture nothing, since those convert to a plain
  // function pointer.
  Member freeze;
  Member restore;
  float secondHalf;        // seconds until the HUD shows again (0: at once)
  bool enemyFireStopped;   // enemy fire off with the freeze and on again with the restore
  bool enemiesFrozen;
  bool bodyKinematic;      // the player body is held while frozen
  bool voiceClipRemoved;
  bool weaponReselected;
  bool hideTankStep;       // canvas groups lose their buttons in tank mode on the freeze ...
  bool showTankStep;       // ... and regain them on the restore
  bool inputVoiceHiddenAsVoice;  // an input object with a voice source: silenced, else fire cleared
  bool inputVoiceShownAsVoice;
};

// The full pair freezes the enemies and takes the tank step both ways. The second pair leaves the
// enemies moving but holds the player body and drops the voice clip. The dog pair restores at
// once, leaves enemy fire and the weapon choice alone, and takes the tank step on the restore
// only.
const PairCase kPairs[] = {
    {"Full", [](TempGameManager& t) { t.DisableCanvases(); }, [](TempGameManager& t) { t.EnableCanvases(); }, 1.0f, true, true, false, false,
     true, true, true, true, false},
    {"EnemiesNotFreeze", [](TempGameManager& t) { t.EnemiesNotFreeze_DisableCanvases(); },
     [](TempGameManager& t) { t.EnemiesNotFreeze_EnableCanvases(); }, 1.0f, true, false, true, true, true, false, false, true,
     false},
    {"DogAttack", [](TempGameManager& t) { t.DisableCanvases_ForSlowMooDogAttack(); },
     [](TempGameManager& t) { t.EnableCanvases_ForSlowMooDogAttack(); }, 0.0f, false, false, false, false, false, false, true,
     false, true},
};

// The level with a HUD list of every kind: the marker canvas, a group, an input, the voice channel,
// a plain object, a group and an input that also carry a voice, an unset and a removed entry.
class HudWorld : public FreezeWorld {
 protected:
  // The base set-up must run first, because it creates the level whose list is filled here. The
  // fire flags and the playing voices start in the state a freeze has to change, so that a skipped
  // entry shows up in the checks.
  void SetUp() override {
    FreezeWorld::SetUp();
    marker = GameObject::Create("Waymark Canvas");
    marker->AddComponent<engine::Canvas>();
    group = GameObject::Create("HUD Canvas")->AddComponent<CanvasGroup>();
    fireInput = GameObject::Create("Fire Pad")->AddComponent<game::InputControl>();
    fireInput->fireHold = fireInput->firePress = true;
    voice = VoiceOn(GameObject::Create("Enemy Voice"));
    plain = GameObject::Create("Minimap");
    GameObject* groupVoiceObj = GameObject::Create("Panel With Voice");
    groupWithVoice = groupVoiceObj->AddComponent<CanvasGroup>();
    groupVoice = VoiceOn(groupVoiceObj);
    GameObject* inputVoiceObj = GameObject::Create("Fire Pad With Voice");
    inputWithVoice = inputVoiceObj->AddComponent<game::InputControl>();
    inputWithVoice->fireHold = inputWithVoice->firePress = true;
    inputVoice = VoiceOn(inputVoiceObj);
    GameObject* gone = GameObject::Create("Removed Panel");

    // The list deliberately mixes a null and an object that is destroyed right after it is listed.
    // Both stand before other entries, so a pass that stopped at them instead of skipping them
    // would leave the later ones unchanged.
    level->CanvasesObjs = {marker,          nullptr, group->gameObject(), fireInput->gameObject(), gone,
                           voice->gameObject(), plain, groupVoiceObj,     inputVoiceObj};
    engine::Destroy(gone);
    w.StepFrames(1);
  }

  // Puts a playing source and the voice component on one object. The source has to be playing and
  // hold a clip, or ExpectSilenced could not tell a silenced source from an idle one.
  AudioSource* VoiceOn(GameObject* obj) {
    auto* source = obj->AddComponent<AudioSource>();
    obj->AddComponent<game::EnemyVoiceManager>();
    source->clip = Clip(obj->GetName());
    source->Play();
    return source;
  }

  void Call(Member m) { m(*level); }

  // Silenced means pitch 0, disabled and stopped. Whether the clip is also taken away depends on
  // the pair, so the caller passes that in.
  static void ExpectSilenced(const AudioSource& s, bool clipRemoved) {
    EXPECT_EQ(s.pitch, 0);
    EXPECT_FALSE(s.enabled());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.clip.get() == nullptr, clipRemoved);
  }
  // Looks at pitch and the enabled flag only. The restore test uses it after a freeze that may
  // have removed the clip, so clip and playback must stay out of it.
  static void ExpectUntouched(const AudioSource& s) {
    EXPECT_EQ(s.pitch, 1);
    EXPECT_TRUE(s.enabled());
  }

  GameObject* marker = nullptr;
  CanvasGroup* group = nullptr;
  game::InputControl* fireInput = nullptr;
  AudioSource* voice = nullptr;
  GameObject* plain = nullptr;
  CanvasGroup* groupWithVoice = nullptr;
  AudioSource* groupVoice = nullptr;
  game::InputControl* inputWithVoice = nullptr;
  AudioSource* inputVoice = nullptr;
};

class FreezePairTest : public HudWorld, public ::testing::WithParamInterface<PairCase> {};

// Runs one freeze from a fresh scene and checks the list entry by entry, then the player, the
// camera, the rifle and the enemies. What differs between the pairs is read from the row, and the
// rest must hold for all three.
TEST_P(FreezePairTest, FreezeHidesTheListedHudAndStopsThePlayer) {
  const PairCase& c = GetParam();
  Call(c.freeze);

  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(marker->GetComponent<engine::Canvas>()->enabled());
  // A canvas group is hidden through its alpha while its object stays active, unlike the marker
  // and the plain object, which are switched off.
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_TRUE(group->interactable) << "no tank step outside tank mode";
  EXPECT_TRUE(group->gameObject()->activeSelf());
  EXPECT_FALSE(fireInput->fireHold);
  EXPECT_FALSE(fireInput->firePress);
  ExpectSilenced(*voice, c.voiceClipRemoved);
  EXPECT_FALSE(plain->activeSelf());
  // A canvas group with a voice source is a group only.
  EXPECT_EQ(groupWithVoice->alpha(), 0);
  ExpectUntouched(*groupVoice);
  // An entry is handled as one kind only. Taken for a voice, it is silenced and keeps its fire
  // flags; taken for an input, it loses the fire flags and its source plays on.
  if (c.inputVoiceHiddenAsVoice) {
    ExpectSilenced(*inputVoice, c.voiceClipRemoved);
    EXPECT_TRUE(inputWithVoice->fireHold);
  } else {
    ExpectUntouched(*inputVoice);
    EXPECT_FALSE(inputWithVoice->fireHold);
  }

  EXPECT_FALSE(input->ActiveInput);
  EXPECT_FALSE(input->zoomPress) << "the view is unzoomed";
  EXPECT_TRUE(shake->DisableCameraShake);
  EXPECT_FALSE(footsteps->FootStepSound);
  EXPECT_FALSE(rifleInHand->activeSelf());
  EXPECT_EQ(body->isKinematic, c.bodyKinematic);
  // Enemy fire was on before the freeze, since the fixture stepped the managers' first frame, so
  // false here comes from the freeze.
  EXPECT_EQ(EnemiesManager::EnemyCanShoot, !c.enemyFireStopped);
  EXPECT_EQ(enemies->EnemyFreezesOrNot, c.enemiesFrozen);
}

TEST_P(FreezePairTest, RestoreGivesTheHudBackAfterItsDelay) {
  const PairCase& c = GetParam();
  Call(c.freeze);
  // The crosshair and the banner text are put in the state opposite to the expected one, because
  // the freeze alone might leave them already right.
  player->crosshairEnabled = false;
  bannerText->SetActive(true);
  EnemiesManager::EnemyCanShoot = false;  // as a slow-motion caller holds it
  Call(c.restore);

  // Controls come back at once with every pair.
  EXPECT_TRUE(input->ActiveInput);
  EXPECT_TRUE(player->crosshairEnabled);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(rifleInHand->activeSelf());
  // The fixture's weapon index is 2 and the previous index starts at -1, so 2 here means the
  // current weapon was selected again.
  EXPECT_EQ(weapons->PreviousWeaponIndex, c.weaponReselected ? 2 : -1);
  if (c.secondHalf > 0) {
    // For a one second delay this stops at 0.94 s, or 47 frames, where the HUD must still be
    // hidden. The 0.1 s that follows ends at 1.04 s, just past the delay.
    Run(c.secondHalf - 0.06f);
    EXPECT_EQ(group->alpha(), 0) << "the HUD waits for the second half";
    EXPECT_FALSE(plain->activeSelf());
    Run(0.1f);
  }

  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(marker->GetComponent<engine::Canvas>()->enabled());
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(plain->activeSelf());
  ExpectUntouched(*voice);
  EXPECT_EQ(groupWithVoice->alpha(), 1);
  if (c.inputVoiceShownAsVoice) {
    ExpectUntouched(*inputVoice);
  } else {
    EXPECT_FALSE(inputVoice->enabled()) << "the show pass takes it for an input";
  }
  EXPECT_FALSE(shake->DisableCameraShake);
  EXPECT_TRUE(footsteps->FootStepSound);
  EXPECT_FALSE(bannerText->activeSelf());
  // Fire was forced off before the restore. The two pairs that stop fire must turn it on again,
  // while the dog pair has to leave it off.
  EXPECT_EQ(EnemiesManager::EnemyCanShoot, c.enemyFireStopped) << "the dog pair leaves enemy fire to its caller";
}

TEST_P(FreezePairTest, CanvasGroupsLoseTheirButtonsInTankModeOnlyWithTheTankStep) {
  const PairCase& c = GetParam();
  engine::PlayerPrefs::SetInt("TankMode", 1);
  // This camera is not assigned to the level's Krell_CameraRef, so a cleared flag shows that the
  // tank step does not depend on that field.
  auto* orbit = GameObject::Create("Orbit")->AddComponent<game::KrellCamera>();  // not the level's tank camera
  orbit->Inside_CheckCamCollision = true;

  Call(c.freeze);
  EXPECT_EQ(group->interactable, !c.hideTankStep);
  EXPECT_EQ(orbit->Inside_CheckCamCollision, !c.hideTankStep);
  EXPECT_EQ(group->alpha(), 0);

  // Both flags are set against what a tank step would leave, so the checks below measure the
  // restore alone. The dog pair needs this: its freeze skips the step and its restore takes it.
  group->interactable = false;
  orbit->Inside_CheckCamCollision = true;
  Call(c.restore);
  Run(c.secondHalf + 0.1f);
  EXPECT_EQ(group->interactable, c.showTankStep);
  EXPECT_EQ(orbit->Inside_CheckCamCollision, !c.showTankStep);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_P(FreezePairTest, ShellsAreHiddenInSoldierModeOnly) {
  GameObject* shellTemplate = GameObject::Create("Shell");
  shellTemplate->SetActive(false);
  auto* pool = GameObject::Create("Pool")->AddComponent<game::OrnObjectPool>();
  // The registry gets 22 slots but only slots 1 and 2 are filled, with two shells each. These are
  // the slots whose shells the freezes are expected to hide.
  pool->objRegistry.resize(22);
  for (int e : {1, 2}) {
    pool->objRegistry[e].blueprint = shellTemplate;
    pool->objRegistry[e].poolSize = 2;
  }
  pool->Init();

  // No restore runs between the rounds, so the second freeze comes on top of the first. The shells
  // are switched on again in each round, so with the mode at 0 they must simply stay on.
  for (int soldierMode : {1, 0}) {
    SCOPED_TRACE(soldierMode);
    engine::PlayerPrefs::SetInt("SoldierMode", soldierMode);
    for (int e : {1, 2})
      for (auto& shell : pool->objRegistry[e].pooledObjs) shell->SetActive(true);
    Call(GetParam().freeze);
    for (int e : {1, 2})
      for (auto& shell : pool->objRegistry[e].pooledObjs) EXPECT_EQ(shell->activeSelf(), soldierMode == 0);
  }
}

// The row's name becomes part of the test name. GoogleTest needs these to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, FreezePairTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// ---- the full restore's timeline ----

using FullRestoreTest = HudWorld;

// Checks sit two frames on either side of each event. The HUD and enemy fire are looked at after
// 48 and 52 frames, around one second, and enemy movement after 73 and 77 frames, around one and a
// half.
TEST_F(FullRestoreTest, ShakeAtOnceHudAndEnemyFireAfterOneSecondEnemiesMoveHalfASecondLater) {
  level->DisableCanvases();
  ASSERT_TRUE(enemies->EnemyFreezesOrNot);
  level->EnableCanvases();
  EXPECT_FALSE(shake->DisableCameraShake);
  EXPECT_TRUE(input->ActiveInput);

  Run(0.96f);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(footsteps->FootStepSound);
  EXPECT_FALSE(EnemiesManager::EnemyCanShoot);
  Run(0.08f);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(footsteps->FootStepSound);
  EXPECT_TRUE(EnemiesManager::EnemyCanShoot);
  EXPECT_TRUE(enemies->EnemyFreezesOrNot);
  Run(0.42f);
  EXPECT_TRUE(enemies->EnemyFreezesOrNot);
  Run(0.08f);
  EXPECT_FALSE(enemies->EnemyFreezesOrNot);
}

TEST_F(FullRestoreTest, TheTimelineCountsGameTime) {
  level->DisableCanvases();
  level->EnableCanvases();
  // The scale changes after the restore has begun, so the pending wait must slow down too. The 55
  // frames stepped next are worth 0.55 s of game time, and the 50 after them bring it to 1.05 s,
  // past the one second mark.
  w.SetTimeScale(0.5f);
  Run(1.1f);
  EXPECT_EQ(group->alpha(), 0);
  Run(1.0f);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(FullRestoreTest, SecondHalvesRunWithoutPlayerOrEnemies) {
  level->DisableCanvases();
  // The objects go while the freeze is on, so the restore finds references to removed objects. The
  // player takes the body, input and footsteps with it, the camera takes the shake, and the sniper
  // rig takes both rifles.
  for (GameObject* obj : {player->gameObject(), shake->gameObject(), enemies->gameObject(), rifleInHand->transform()->parent()->gameObject()})
    engine::Destroy(obj);
  w.StepFrames(1);
  level->EnableCanvases();
  Run(1.1f);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(plain->activeSelf());
  EXPECT_FALSE(EnemiesManager::EnemyCanShoot) << "without an enemies manager nobody lets enemies fire";
}

// Two freezes and one restore leave nothing frozen; a second restore changes nothing. A freeze that
// comes while the restore's second half is pending stays until a restore of its own.
TEST_F(FullRestoreTest, NestedFreezesAndAFreezeInsideAPendingRestore) {
  // Freezes are not counted: one restore undoes both. The 1.6 s wait passes the HUD step at 1.0 s
  // and the enemy movement step at 1.5 s.
  level->DisableCanvases();
  level->DisableCanvases();
  level->EnableCanvases();
  Run(1.6f);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(EnemiesManager::EnemyCanShoot);
  EXPECT_FALSE(enemies->EnemyFreezesOrNot);

  // Nothing is frozen at this point, so this restore must not disturb the HUD. The freeze 0.3 s
  // later and the 1.3 s after it reach 1.6 s, past both late steps, and still everything must stay
  // frozen.
  level->EnableCanvases();
  Run(0.3f);
  level->DisableCanvases();
  EXPECT_EQ(group->alpha(), 0);
  Run(1.3f);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(EnemiesManager::EnemyCanShoot);
  EXPECT_TRUE(enemies->EnemyFreezesOrNot);
  level->EnableCanvases();
  Run(1.1f);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(EnemiesManager::EnemyCanShoot);
  Run(0.5f);
  EXPECT_FALSE(enemies->EnemyFreezesOrNot);
}

struct LaterFreezeCase {
  const char* name;
  Member freeze;
  Member restore;  // the later freeze's own restore
  // With a flag false, the earlier full restore is allowed to finish that part although the later
  // freeze is on.
  bool hudHeld, fireHeld, moveHeld;   // what stays frozen past the earlier restore's late halves
};

class LaterFreezeTest : public FullRestoreTest, public ::testing::WithParamInterface<LaterFreezeCase> {};

// Each freeze keeps what it took from the full restore pending before it, and gives the rest
// back with it; its own restore then frees what it held.
TEST_P(LaterFreezeTest, KeepsWhatItTookFromAPendingFullRestore) {
  const LaterFreezeCase& c = GetParam();
  level->DisableCanvases();
  level->EnableCanvases();
  // The later freeze arrives 0.4 s into the pending restore, before either late step. The next 1.3
  // s end at 1.7 s, when both would have run.
  Run(0.4f);
  c.freeze(*level);
  Run(1.3f);
  EXPECT_EQ(group->alpha(), c.hudHeld ? 0 : 1);
  EXPECT_EQ(EnemiesManager::EnemyCanShoot, !c.fireHeld);
  EXPECT_EQ(enemies->EnemyFreezesOrNot, c.moveHeld);
  c.restore(*level);
  Run(1.6f);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FALSE(enemies->EnemyFreezesOrNot);
}

// The dog freeze takes just the HUD, so fire and movement return on the earlier restore's
// schedule. The second freeze takes the HUD and fire, and movement still returns. The full freeze
// holds all three.
const LaterFreezeCase kLaterFreezes[] = {
    {"Full", [](TempGameManager& l) { l.DisableCanvases(); }, [](TempGameManager& l) { l.EnableCanvases(); }, true,
     true, true},
    {"EnemiesNotFrozen", [](TempGameManager& l) { l.EnemiesNotFreeze_DisableCanvases(); },
     [](TempGameManager& l) { l.EnemiesNotFreeze_EnableCanvases(); }, true, true, false},
    {"DogSlowMotion", [](TempGameManager& l) { l.DisableCanvases_ForSlowMooDogAttack(); },
     [](TempGameManager& l) { l.EnableCanvases_ForSlowMooDogAttack(); }, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Freezes, LaterFreezeTest, ::testing::ValuesIn(kLaterFreezes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the enemies ----

struct EnemiesCase {
  const char* name;
  bool instance;  // EnemiesManager.Instance exists
  bool field;     // the level's enemiesManager is set
  // This flag and the next are the state expected after one full freeze.
  bool canShoot;
  bool frozen;
};

class FreezeEnemiesTest : public FreezeWorld, public ::testing::WithParamInterface<EnemiesCase> {};

// Stopping fire needs the static manager alone, while freezing needs both the manager and the
// level's field. With the field set but no manager, neither happens: fire stays on and the enemies
// are not frozen.
TEST_P(FreezeEnemiesTest, FullFreezeStopsFireWhenTheManagerExistsAndFreezesTheLevelsOwn) {
  const EnemiesCase& c = GetParam();
  // Cleared after the fixture's first frame, so fire is already on, and a false flag later can
  // only come from the freeze.
  if (!c.instance) EnemiesManager::Instance = nullptr;
  if (!c.field) level->enemiesManager = nullptr;
  level->DisableCanvases();
  EXPECT_EQ(EnemiesManager::EnemyCanShoot, c.canShoot);
  EXPECT_EQ(enemies->EnemyFreezesOrNot, c.frozen);
}

const EnemiesCase kEnemies[] = {
    {"ManagerAndField", true, true, false, true},
    {"ManagerWithoutField", true, false, false, false},
    {"FieldWithoutManager", false, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Enemies, FreezeEnemiesTest, ::testing::ValuesIn(kEnemies),
                         [](const ::testing::TestParamInfo<EnemiesCase>& info) { return std::string(info.param.name); });

// ---- the tank ----

enum class Step { Freeze, Restore, DogRestore };

struct TankCase {
  const char* name;
  // With this set, a full freeze must leave the tank alone, and the restore after it then has
  // nothing to give back.
  bool tankShellRunning;  // BulletTimeController.TankSlowMooStart
  bool cameraOnAtStart;
  bool turretHeldAtStart;
  std::vector<Step> steps;
  // From here on the fields are results, read after all steps and a further 1.6 s.
  bool cameraOn;
  bool turretHeld;
  bool hullKinematic;
  bool runFlag;  // Run_Krell_CameraRefCode
  int aimLeaves;
};

class TankFreezeTest : public FreezeWorld, public ::testing::WithParamInterface<TankCase> {
 protected:
  void SetUp() override {
    FreezeWorld::SetUp();
    GameObject* hull = GameObject::Create("Player Tank");
    hullBody = hull->AddComponent<engine::Rigidbody>();
    turret = hull->AddComponent<game::TankTurret>();
    hull->AddComponent<game::FireScript>();
    orbit = GameObject::Create("Tank Camera")->AddComponent<game::KrellCamera>();
    // The level is given the camera only, and the camera's tank field is the link to the hull with
    // its body and turret.
    orbit->tank = hull->transform();
    buttons = GameObject::Create("Tank HUD")->AddComponent<SpyTankButtons>();
    bullets = GameObject::Create("Bullet Time")->AddComponent<game::BulletTimeController>();
    level->Krell_CameraRef = orbit;
    w.StepFrames(1);
  }

  engine::Rigidbody* hullBody = nullptr;
  game::TankTurret* turret = nullptr;
  game::KrellCamera* orbit = nullptr;
  SpyTankButtons* buttons = nullptr;
  game::BulletTimeController* bullets = nullptr;
};

TEST_P(TankFreezeTest, ARestoreGivesBackOnlyWhatItsFreezeTook) {
  const TankCase& c = GetParam();
  bullets->TankSlowMooStart = c.tankShellRunning;
  orbit->SetEnabled(c.cameraOnAtStart);
  turret->TurretToZeroRotation = c.turretHeldAtStart;
  // Starts true, so that a tank step clearing it can be seen at the end.
  orbit->Inside_CheckCamCollision = true;
  // The steps run back to back with no frame between them, so a nested freeze or a second restore
  // meets the state the previous call left behind.
  for (Step s : c.steps) {
    if (s == Step::Freeze) level->DisableCanvases();
    if (s == Step::Restore) level->EnableCanvases();
    if (s == Step::DogRestore) level->EnableCanvases_ForSlowMooDogAttack();
  }
  Run(1.6f);
  EXPECT_EQ(orbit->enabled(), c.cameraOn);
  EXPECT_EQ(turret->TurretToZeroRotation, c.turretHeld);
  // In each row a held hull goes with a switched-off turret, so one expected value serves both
  // checks.
  EXPECT_EQ(turret->enabled(), !c.hullKinematic);
  EXPECT_EQ(hullBody->isKinematic, c.hullKinematic);
  EXPECT_EQ(level->Run_Krell_CameraRefCode, c.runFlag);
  // Each freeze that takes the tank counts one, and so does the restore that gives it back. Two
  // freezes and one restore make 3, while a second restore adds nothing and the count stays at 2.
  EXPECT_EQ(buttons->aimLeaves, c.aimLeaves);
  EXPECT_EQ(orbit->Inside_CheckCamCollision, c.aimLeaves == 0) << "every tank step resets the blocked view";
}

// Two rows start with the camera off. A restore must not switch it on there, because no freeze
// took it: once there was no freeze at all, and once a tank shell was running. The dog restore
// likewise leaves a frozen tank frozen.
const TankCase kTank[] = {
    {"FreezeOnly", false, true, false, {Step::Freeze}, false, true, true, true, 1},
    {"FreezeThenRestore", false, true, false, {Step::Freeze, Step::Restore}, true, false, false, false, 2},
    {"NestedFreezesOneRestore", false, true, false, {Step::Freeze, Step::Freeze, Step::Restore}, true, false, false,
     false, 3},
    {"SecondRestoreLeavesTankAlone", false, true, false, {Step::Freeze, Step::Restore, Step::Restore}, true, false,
     false, false, 2},
    {"RestoreWithoutFreeze", false, false, true, {Step::Restore}, false, true, false, false, 0},
    {"FreezeDuringTankShell", true, false, false, {Step::Freeze, Step::Restore}, false, false, false, false, 0},
    {"DogRestoreLeavesTankFrozen", false, true, false, {Step::Freeze, Step::DogRestore}, false, true, true, true, 1},
};

INSTANTIATE_TEST_SUITE_P(Tank, TankFreezeTest, ::testing::ValuesIn(kTank),
                         [](const ::testing::TestParamInfo<TankCase>& info) { return std::string(info.param.name); });

}  // namespace
