/*
 * Runs a sniper mission in which enemies arrive in waves. Start sets the timer, counts the enemies
 * and schedules StartInstantiation, which starts the first wave as a coroutine. The coroutine
 * spawns one soldier at a time through Spawn, which hands alerted soldiers to Target, and advances
 * Index once the wave is out. Update waits for the enemy registry to empty, then starts the next
 * wave, loops or schedules completion. Index and waveRunning tie these steps together, and the
 * presence of a TimerClass instance selects the timed variant of a wave.
 */
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/AirborneLogic.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/CoverPosition.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/sniper/DamageManager.h"
#include "game/sniper/TimerClass.h"
#include "game/vehicles/TruckEnemyInstantiation.h"

namespace game {

engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> KillAllEnemies_EnemiesInstantiatingMission::Instance;

KESTREL_STATICS(KillAllEnemies_EnemiesInstantiatingMission) {
  KillAllEnemies_EnemiesInstantiatingMission::Instance = nullptr;
}

namespace {

using AIstates = EnemyAI::AIstates;
// Written to the range shared by all EnemyAI instances, once when the waves begin and again on
// each Update.
constexpr float kActiveRange = 100000;

// Dereferences through engine::Ref rather than the raw pointer, so a missing component meets Ref's
// own handling of null. Use it for components the mission cannot do without.
template <class T>
T& Need(T* component) {
  return *engine::Ref<T>(component);
}

// Empty entries in the list are skipped.
void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& obj : objects) {
    if (engine::GameObject* o = obj.get()) o->SetActive(shown);
  }
}

// Clears the running flag however the wave ends (finished, failed or stopped).
struct WaveRun {
  // Refers to the mission's own flag, so the mission has to outlive the running wave.
  bool& running;
  explicit WaveRun(bool& flag) : running(flag) { running = true; }
  ~WaveRun() { running = false; }
  // A copy would clear the flag in its destructor while the wave is still running, and a second
  // wave could then start.
  WaveRun(const WaveRun&) = delete;
  WaveRun& operator=(const WaveRun&) = delete;
};

// The stats and the animator each hold an alert flag; this function and Calm write both together
// so that behaviour and animation agree.
void AlertSetUp(engine::GameObject& soldier) {
  CharacterStats& stats = Need(soldier.GetComponent<CharacterStats>());
  stats.alert = true;
  stats.alertLevel = 100;
  stats.run = true;
  Need(soldier.GetComponent<engine::Animator>()).SetBool("Alert", true);
}

void Calm(engine::GameObject& soldier) {
  Need(soldier.GetComponent<CharacterStats>()).alert = false;
  Need(soldier.GetComponent<engine::Animator>()).SetBool("Alert", false);
}

}  // namespace

// These nodes go off in Awake, before Start; the nodes in EnablingScenenodes come on only when
// StartInstantiation runs.
void KillAllEnemies_EnemiesInstantiatingMission::Awake() { Show(DisablingScenenodes, false); }

// Chooses the time limit from the name of the object to protect. With no such object the limit is
// 50 seconds and no bar is shown; for "Hostage" it is 130 seconds with the bar. The flag is a
// pointer to member, so each row names which TimerClass switch to set.
void KillAllEnemies_EnemiesInstantiatingMission::SetUpTimer() {
  struct Row {
    bool bar;           // the fail bar is shown
    bool barRequired;   // and must exist
    bool TimerClass::*flag;
    float seconds;
  };
  Row row{};
  if (!TargetOtherThenPlayer) {
    row = {false, false, &TimerClass::PointForEnemies2, 50};
  } else {
    const std::string& name = TargetOtherThenPlayer->GetName();
    // Names are compared whole, so "Soldier (Player)" does not also match "Soldier (Player) 3".
    // Renaming one of these scene objects changes its limit, and a name not listed leaves through
    // the return below, with neither bar nor timer touched.
    if (name == "Hostage") row = {true, true, &TimerClass::HostageRescue, 130};
    else if (name == "Soldier (Player)") row = {true, false, &TimerClass::PointForEnemies2, 70};
    else if (name == "Soldier (Player) 3") row = {true, false, &TimerClass::PointForEnemies2, 170};
    else if (name == "Soldier (Player) (1)") row = {true, false, &TimerClass::PointForEnemies2, 100};
    else if (name == "PointForEnemies") row = {false, false, &TimerClass::PointForEnemies, 30};
    else if (name == "PointForEnemies2") row = {false, false, &TimerClass::PointForEnemies2, 60};
    else return;
  }
  // The hostage row uses the bar without a check, so that mission must have one; the other rows
  // that show it accept its absence.
  if (row.barRequired) BarGameOverAndComplete->SetActive(true);
  else if (row.bar && BarGameOverAndComplete) BarGameOverAndComplete->SetActive(true);
  engine::GameObject* timerObj = Timer.get();
  if (!timerObj) return;
  TimerClass& timer = Need(timerObj->GetComponent<TimerClass>());
  // The closing line is handed over before the timer object is activated, so it is already there
  // when the timer wakes.
  if (Timer_End_PlayerSpeak) timer.PlayerCharacterSpeakObj = Timer_End_PlayerSpeak;
  timerObj->SetActive(true);
  // Flag and time are written after activation, so they replace whatever the timer sets for itself
  // while waking.
  timer.*row.flag = true;
  timer.time = row.seconds;
}

void KillAllEnemies_EnemiesInstantiatingMission::Start() {
  // Counted afresh below, so a value saved in the scene has no effect.
  HowManyEnemies = 0;
  if (engine::GameObject* light = DirectionLight.get()) {
    light->transform()->SetLocalPosition(DirectionLightPos);
    light->transform()->SetLocalEulerAngles(DirectionLightRot);
  }
  SetUpTimer();
  Instance = this;
  // Invoked by name after one second, which leaves the rest of this method to finish before the
  // first soldier is made.
  Invoke("StartInstantiation", 1);

  // The total covers all waves at once. A wave with four positions and a truck whose riders have
  // three adds 7. A wave without a truck, or a truck without riders, adds only its own positions.
  for (const EnemiesInstantiation& wave : enemiesInstantiation) {
    HowManyEnemies += static_cast<int>(wave.PositionsOfInstantiation.size());
    if (engine::GameObject* truck = wave.Truck_with_Enemies.get()) {
      if (auto* riders = truck->GetComponentInChildren<TruckEnemyInstantiation>(true)) {
        HowManyEnemies += static_cast<int>(riders->enemiesInstantiation.PositionsOfInstantiation.size());
      }
    }
  }
  if (engine::GameObject* shown = EnemiesCounter.get()) {
    shown->SetActive(true);
    // The number is shown by the Text on the counter's first child, so that child must stay first.
    Need(shown->transform()->GetChild(0)->GetComponent<engine::Text>()).text = std::to_string(HowManyEnemies);
  }

  // The volume is set on the templates themselves, before any soldier is copied from them.
  // AirborneEnemyObj is a separate template and is not changed here.
  if (EnemyFireVolumeDecrease) {
    for (const auto& enemy : InstantiateEnemyObj) {
      AttackBehavior& attack = Need(enemy->GetComponent<AttackBehavior>());
      attack.audioSource->volume = EnemyFireVolume;
    }
  }
}

void KillAllEnemies_EnemiesInstantiatingMission::StartInstantiation() {
  // TempGameManager must exist by now, but a mission without a sniper rig simply skips the health
  // bar.
  if (engine::GameObject* rig = TempGameManager::Instance->ControlSniper.get()) {
    DamageManager& health = Need(rig->GetComponent<DamageManager>());
    health.HealthBar->SetActive(ActiveSniperHealth);
  }
  Show(EnablingScenenodes, true);
  // Set before the wave starts, since the coroutine reads Index to choose its wave.
  Index = 0;
  KillAllEnemiesInstantiateFunc();
  EnemyAI::ActiveRange = kActiveRange;
}

void KillAllEnemies_EnemiesInstantiatingMission::KillAllEnemiesInstantiateFunc() {
  // One wave at a time: a wave whose first soldiers die before the rest are out must not be
  // spawned a second time.
  if (waveRunning) return;
  // Started by name, so the string has to match the method registered at the end of the file.
  // WaveRun raises waveRunning inside the coroutine.
  StartCoroutine("KillAllEnemiesInstantiating");
}

void KillAllEnemies_EnemiesInstantiatingMission::Update() {
  EnemiesManager* registry = EnemiesManager::instance.get();
  // The registry is also empty before the first soldier appears. Index stays 0 until the first
  // wave is fully out, so requiring at least 1 keeps that moment from counting as a victory. With
  // three waves, Index 1 and 2 start the next wave and 3 ends the round.
  if (registry && registry->AllEnemies.empty() && Index >= 1) {
    if (Index < static_cast<int>(enemiesInstantiation.size())) {
      KillAllEnemiesInstantiateFunc();
    } else {
      // Resetting Index makes the condition above fail on the next frame, so completion is
      // scheduled once. When looping, it also selects the first wave again.
      Index = 0;
      if (Loop) {
        // Completion is scheduled when this flag is true; when it is false, clearing the last wave
        // schedules nothing here.
        KillAllEnemiesInstantiateFunc();
      } else if (DoNotCompleteAfterKillingAllEnemiesInSniperModeOfDestroyingTarget) {
        // Two seconds unless a final line is played, in which case the wait is that line's length.
        float wait = 2;
        if (engine::GameObject* line = Final_PlayerSpeak.get(); line && objectives::PlayerCanSpeak()) {
          line->SetActive(true);
          wait = objectives::LineLength(*line, false);
        }
        Invoke("GameComplete", wait);
      }
    }
  }
  // Written again each frame, so a value set elsewhere lasts no longer than the next Update.
  EnemyAI::ActiveRange = kActiveRange;
}

engine::Sequence KillAllEnemies_EnemiesInstantiatingMission::KillAllEnemiesInstantiating() {
  // Checked before WaveRun exists, so leaving here does not touch the flag.
  if (Index < 0 || Index >= static_cast<int>(enemiesInstantiation.size())) co_return;
  WaveRun run(waveRunning);
  // Read once, so that all soldiers of the wave follow the same rules even if the timer goes away
  // between them.
  const bool timed = static_cast<bool>(TimerClass::Instance);
  if (timed) {
    // Out of time: the wave ends before any spawn, WaveRun lowers the flag, and Index does not
    // advance.
    if (TimerClass::Instance->time <= 0) co_return;
    if (IndexCounter < static_cast<int>(PlayerSpeakObj.size())) PlayerSpeakObj.at(IndexCounter++)->SetActive(true);
  }
  // A copy: the editor list may change while the wave waits between soldiers.
  const EnemiesInstantiation wave = enemiesInstantiation[static_cast<std::size_t>(Index)];
  for (std::size_t i = 0; i < wave.PositionsOfInstantiation.size(); ++i) {
    // Static, so the limit on failure logging is shared by all waves rather than starting afresh
    // with each.
    static engine::LogRateLimit failures;
    engine::Guarded(failures, this, "KillAllEnemiesInstantiating", [&] { Spawn(wave, i, timed); });
    co_await engine::Wait(wave.DelayBetweenInstantation);
    // EnemyObj therefore refers to the newest soldier only until its delay has passed.
    EnemyObj = nullptr;
  }
  // Reached after the last soldier's delay, so Update cannot start the next wave earlier, even if
  // everyone is already dead. A wave without positions gets here at once.
  ++Index;
}

// Creates soldier i of the wave and fits it out. The wave's lists run parallel to
// PositionsOfInstantiation. SlowMooEnable needs an entry for each position; enemyType, CanCrouch,
// PlayerSpeakOnEnemyKill and GunInteriorSlowMoo may be empty, but once filled must reach i,
// because at() throws beyond the end. WayPoint and PointOfInterest may be shorter.
void KillAllEnemies_EnemiesInstantiatingMission::Spawn(const EnemiesInstantiation& wave, std::size_t i, bool timed) {
  if (!timed && IndexCounter < static_cast<int>(PlayerSpeakObj.size())) {
    PlayerSpeakObj.at(IndexCounter++)->SetActive(true);
  }
  // Advances before use: with three templates, a counter at 0 goes on to 1, 2 and then 0.
  // Paratroopers use up a turn too, although they come from their own template.
  if (++counter >= static_cast<int>(InstantiateEnemyObj.size())) counter = 0;
  EnemiesManager::RunUpdate = false;
  if (!timed) {
    AirborneEnemy = false;
    if (engine::GameObject* truck = wave.Truck_with_Enemies.get()) truck->SetActive(true);
  }
  if (engine::GameObject* line = wave.PlayerSpeakOnInstantiation.get()) line->SetActive(true);

  engine::Transform* point = wave.PositionsOfInstantiation.at(i)->transform();
  // Only untimed missions drop paratroopers; a timed one ignores enemyType and uses the ordinary
  // templates.
  const bool paratrooper = !timed && !wave.enemyType.empty() && wave.enemyType.at(i).type == "Airborne";
  if (paratrooper) {
    AirborneEnemy = true;
    EnemyObj = engine::Instantiate(AirborneEnemyObj.get(), point->position(), point->rotation());
    Need(EnemyObj->GetComponent<CharacterStats>()).airborne = true;
    AirborneLogic& descent = Need(EnemyObj->GetComponent<AirborneLogic>());
    // A default that ParatroperSpeed replaces further down when it is not zero.
    descent.moveSpeed = 1.5f;
    // The descent runs from the spawn point to this entry's landing point, so an airborne entry
    // must have one.
    descent.current = point;
    descent.target = wave.enemyType.at(i).airborneLandingPoint->transform();
    Need(EnemyObj->GetComponent<EnemyAI>()).SlowMoo = false;
  } else {
    const engine::GameObject* original = InstantiateEnemyObj.at(static_cast<std::size_t>(counter)).get();
    if (!original) throw engine::MissingReference("InstantiateEnemyObj has an empty template");
    // The rotation given here is provisional; the spawn point's angles are applied just below, to
    // both kinds of soldier.
    EnemyObj = engine::Instantiate(original, point->position(), engine::Quaternion{1, 0, 0, 0});
  }
  engine::GameObject& enemy = *EnemyObj;
  enemy.transform()->SetLocalEulerAngles(point->localEulerAngles());
  if (!timed) Show(wave.Planes, true);

  EnemyAI& ai = Need(enemy.GetComponent<EnemyAI>());
  CharacterStats& stats = Need(enemy.GetComponent<CharacterStats>());
  // A false entry leaves the template's own setting alone, whereas crouching below is always
  // overwritten and becomes false when the list is empty.
  if (wave.SlowMooEnable.at(i)) {
    ai.SlowMoo = true;
    if (!wave.GunInteriorSlowMoo.empty()) ai.GunInteriorShow = wave.GunInteriorSlowMoo.at(i);
  }
  ai.Crouch_whenSeesPlayer = !wave.CanCrouch.empty() && wave.CanCrouch.at(i);
  if (!wave.PlayerSpeakOnEnemyKill.empty()) stats.PlayerSpeak = wave.PlayerSpeakOnEnemyKill.at(i);

  if (const engine::GameObject* marker = SimpleEnemyHUD.get()) {
    engine::GameObject* hud = engine::Instantiate(marker, enemy.transform(), false);
    // Marker height above the soldier's origin: 3.0 when SoldierMode is 1, whatever the mission;
    // otherwise 2.2 in a timed mission and 2.5 in an untimed one.
    const float h = engine::PlayerPrefs::GetInt("SoldierMode") == 1 ? 3.0f : (timed ? 2.2f : 2.5f);
    hud->transform()->SetLocalPosition({0, h, 0});
    stats.HUD = hud;
    hud->SetActive(true);
  }

  // A paratrooper is neither given a target nor calmed here; only its fall speed is adjusted.
  if (paratrooper) {
    if (ParatroperSpeed != 0) Need(enemy.GetComponent<AirborneLogic>()).moveSpeed = ParatroperSpeed;
  } else if (Alert) {
    Target(wave, i, timed);
  } else {
    if (!timed && i < wave.WayPoint.size() && wave.WayPoint[i]) {
      CommonBehavior& patrol = Need(enemy.GetComponent<CommonBehavior>());
      engine::Transform* route = wave.WayPoint[i]->transform();
      // Each child of the route object becomes a waypoint that is both walked to and looked at, in
      // child order. They are added after any waypoints the soldier already has.
      for (int c = 0; c < route->childCount(); ++c) {
        WaypointsBase waypoint;
        waypoint.targetDestination = route->GetChild(c);
        waypoint.targetToLookTo = route->GetChild(c);
        patrol.waypoints.push_back(waypoint);
      }
    }
    Calm(enemy);
  }
}

// Gives an alerted soldier its target and first behaviour. The protected object comes before the
// player, and the player before the machine gunner; if none exists, the target stays as it was.
// The point of interest then decides: none means chase at once, a plain point means walk there,
// and one with a CoverPosition means take cover.
void KillAllEnemies_EnemiesInstantiatingMission::Target(const EnemiesInstantiation& wave, std::size_t i, bool timed) {
  engine::GameObject& enemy = *EnemyObj;
  EnemyAI& ai = Need(enemy.GetComponent<EnemyAI>());
  if (engine::GameObject* protectedTarget = TargetOtherThenPlayer.get()) {
    ai.target = protectedTarget->GetComponent<CharacterStats>();
    ai.TargetOtherthenPlayer = true;
    // A protected object that has an EnemyAI of its own is itself a soldier, so this one is set to
    // detect it.
    if (protectedTarget->GetComponent<EnemyAI>()) ai.DetectFriendlyPlayer = true;
  } else if (FPSPlayer* player = FPSPlayer::Instance.get()) {
    ai.target = player->GetComponent<CharacterStats>();
  } else if (engine::GameObject* gunner = ifMachineGunner.get()) {
    ai.target = gunner->GetComponent<CharacterStats>();
  }

  // A list that is too short counts as having no point of interest, just like an empty entry.
  engine::GameObject* poi = i < wave.PointOfInterest.size() ? wave.PointOfInterest[i].PointOfInterest.get() : nullptr;
  if (!poi) {
    ai.ChangeAIBehaviour("AI_State_Chase", 0);
    AlertSetUp(enemy);
    return;
  }
  ai.PointOfInterest = poi;
  CoverPosition* cover = poi->GetComponent<CoverPosition>();
  if (!cover) {
    // This branch skips AlertSetUp, so the soldier walks to the point with its alert state
    // unchanged.
    ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = wave.PointOfInterest[i].EnemyCanBeAlertingOrSeePlayer;
    ai.aiStates = AIstates::moveToPos;
    return;
  }
  engine::Transform* marker = cover->transform();
  const engine::Vector3 player = FPSPlayer::Instance->transform()->position();
  // The sign of the dot product tells which side of the cover the player is on. With the marker at
  // the origin facing (0, 0, 1) and the player at (3, 0, -5), the result is -5, so the back
  // positions are used. Exactly 0 counts as the front.
  const bool playerBehind = engine::Dot(player - marker->position(), marker->forward()) < 0;
  // A reference, not a copy: the occupied mark set below must reach the cover that other soldiers
  // look at.
  std::vector<CoverBase>& side = playerBehind ? cover->BackPositions : cover->FrontPositions;
  // Only the first position of the chosen side is considered, so that list must not be empty. If
  // it is taken, spot stays null.
  CoverBase* spot = side.at(0).occupied ? nullptr : &side.at(0);
  // Timed missions do not claim the position, so several soldiers may be given the same one.
  if (spot && !timed) spot->occupied = true;
  // Replaces the target chosen above with the stats found beside InputControl. A timed mission can
  // fall back on the player object; an untimed one cannot do without InputControl.
  engine::GameObject* recordHolder = nullptr;
  if (InputControl* input = InputControl::Instance.get()) recordHolder = input->gameObject();
  else if (timed) recordHolder = FPSPlayer::Instance->gameObject();
  else throw engine::MissingReference("no InputControl for the player's record");
  ai.target = recordHolder->GetComponent<CharacterStats>();
  AlertSetUp(enemy);
  AttackBehavior& attack = Need(enemy.GetComponent<AttackBehavior>());
  attack.currentCoverPosition = spot;
  attack.findCoverPositions = true;
  ai.aiStates = AIstates::specifiedcover;
}

// Called by name from Update once the closing wait is over.
void KillAllEnemies_EnemiesInstantiatingMission::GameComplete() {
  GameOverAndCompleteHandler::Instance->GameCompleteFunc();
}

void KillAllEnemies_EnemiesInstantiatingMission::HeadShootVoiceOver() {
  if (!OnlyOnceHeadShootVoiceOver) return;
  // Cleared before the line is played, so later headshots stay silent even if the list turns out
  // to be empty.
  OnlyOnceHeadShootVoiceOver = false;
  PlayerSpeakObj_HeadShoot.at(0)->SetActive(true);
}

using KillAllMission = KillAllEnemies_EnemiesInstantiatingMission;
using KillAllEnemyType = KillAllMission::EnemyType;
using KillAllPoint = KillAllMission::PointOfInterestEnemy;
using KillAllWave = KillAllMission::EnemiesInstantiation;

// The nested types are registered under their outer class's name, and the aliases above keep the
// commas and scopes of the macro arguments simple.
KESTREL_DESCRIBE_NAMED(KillAllEnemyType, "KillAllEnemies_EnemiesInstantiatingMission.EnemyType", "") {
  t.Field("type", &KillAllEnemyType::type);
  t.Field("airborneLandingPoint", &KillAllEnemyType::airborneLandingPoint);
}

KESTREL_DESCRIBE_NAMED(KillAllPoint, "KillAllEnemies_EnemiesInstantiatingMission.PointOfInterestEnemy", "") {
  t.Field("PointOfInterest", &KillAllPoint::PointOfInterest);
  t.Field("EnemyCanBeAlertingOrSeePlayer", &KillAllPoint::EnemyCanBeAlertingOrSeePlayer);
}

KESTREL_DESCRIBE_NAMED(KillAllWave, "KillAllEnemies_EnemiesInstantiatingMission.EnemiesInstantiation", "") {
  t.Field("enemyType", &KillAllWave::enemyType);
  t.Field("SlowMooEnable", &KillAllWave::SlowMooEnable);
  t.Field("GunInteriorSlowMoo", &KillAllWave::GunInteriorSlowMoo);
  t.Field("CanCrouch", &KillAllWave::CanCrouch);
  t.Field("PlayerSpeakOnInstantiation", &KillAllWave::PlayerSpeakOnInstantiation);
  t.Field("PlayerSpeakOnEnemyKill", &KillAllWave::PlayerSpeakOnEnemyKill);
  t.Field("WayPoint", &KillAllWave::WayPoint);
  t.Field("PositionsOfInstantiation", &KillAllWave::PositionsOfInstantiation);
  t.Field("PointOfInterest", &KillAllWave::PointOfInterest);
  t.Field("DelayBetweenInstantation", &KillAllWave::DelayBetweenInstantation);
  t.Field("Planes", &KillAllWave::Planes);
  t.Field("Truck_with_Enemies", &KillAllWave::Truck_with_Enemies);
}

KESTREL_COMPONENT(KillAllEnemies_EnemiesInstantiatingMission, Behaviour) {
  using M = KillAllMission;
  t.Field("enemiesInstantiation", &M::enemiesInstantiation);
  t.Field("InstantiateEnemyObj", &M::InstantiateEnemyObj);
  t.Field("AirborneEnemyObj", &M::AirborneEnemyObj);
  t.Field("EnemyObj", &M::EnemyObj);
  t.Field("Index", &M::Index);
  t.Field("counter", &M::counter);
  t.Field("IndexCounter", &M::IndexCounter);
  t.Field("DisablingScenenodes", &M::DisablingScenenodes);
  t.Field("EnablingScenenodes", &M::EnablingScenenodes);
  t.Field("ifMachineGunner", &M::ifMachineGunner);
  t.Field("Loop", &M::Loop);
  t.Field("TargetOtherThenPlayer", &M::TargetOtherThenPlayer);
  t.Field("Timer", &M::Timer);
  t.Field("Timer_End_PlayerSpeak", &M::Timer_End_PlayerSpeak);
  t.Field("BarGameOverAndComplete", &M::BarGameOverAndComplete);
  t.Field("SimpleEnemyHUD", &M::SimpleEnemyHUD);
  t.Field("NormalSniperLevel", &M::NormalSniperLevel);
  t.Field("PlayerDamagelevel", &M::PlayerDamagelevel);
  t.Field("MeeleAttacklevel", &M::MeeleAttacklevel);
  t.Field("GoingToAttackPlayer", &M::GoingToAttackPlayer);
  t.Field("ActiveSniperHealth", &M::ActiveSniperHealth);
  t.Field("DoNotCompleteAfterKillingAllEnemiesInSniperModeOfDestroyingTarget",
          &M::DoNotCompleteAfterKillingAllEnemiesInSniperModeOfDestroyingTarget);
  t.Field("Alert", &M::Alert);
  t.Field("DirectionLight", &M::DirectionLight);
  t.Field("DirectionLightPos", &M::DirectionLightPos);
  t.Field("DirectionLightRot", &M::DirectionLightRot);
  t.Field("EnemiesCounter", &M::EnemiesCounter);
  t.Field("HowManyEnemies", &M::HowManyEnemies);
  t.Field("ParatroperSpeed", &M::ParatroperSpeed);
  t.Field("PlayerSpeakObj", &M::PlayerSpeakObj);
  t.Field("PlayerSpeakObj_HeadShoot", &M::PlayerSpeakObj_HeadShoot);
  t.Field("Final_PlayerSpeak", &M::Final_PlayerSpeak);
  t.Field("OnlyOnceHeadShootVoiceOver", &M::OnlyOnceHeadShootVoiceOver);
  t.Field("EnemyFireVolumeDecrease", &M::EnemyFireVolumeDecrease);
  t.Field("EnemyFireVolume", &M::EnemyFireVolume);
  t.Field("AirborneEnemy", &M::AirborneEnemy);
  // Invoke and StartCoroutine look these methods up by string, so renaming one means changing both
  // the string here and the one at the call.
  t.Method("StartInstantiation", &M::StartInstantiation);
  t.Method("KillAllEnemiesInstantiateFunc", &M::KillAllEnemiesInstantiateFunc);
  t.Method("KillAllEnemiesInstantiating", &M::KillAllEnemiesInstantiating);
  t.Method("GameComplete", &M::GameComplete);
  t.Method("HeadShootVoiceOver", &M::HeadShootVoiceOver);
}

}  // namespace game
